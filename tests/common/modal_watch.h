#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace k26::test {

// Runs `act` on the next modal dialog once it is open (it must close the dialog). The watch ends
// with `context`, so a dialog that never came cannot catch a later test's one.
inline void onNextModal(QObject *context, std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// The same for the next pop-up menu (QApplication::activePopupWidget): `act` chooses an item
// or closes the menu.
inline void onNextPopup(QObject *context, std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        if (QWidget *w = QApplication::activePopupWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

} // namespace k26::test
