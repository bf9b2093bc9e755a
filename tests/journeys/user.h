#pragma once

// A user at the screen for the journey tests: acts on each modal window as it opens, in the
// order the steps were given, and notes what every message box said.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace k26::test {

class User : public QObject
{
public:
    using Act = std::function<void(QWidget *)>;

    explicit User(QObject *parent = nullptr) : QObject(parent)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &User::look);
        m_timer.start();
    }

    // The next modal window that opens: `act` closes it, or opens the next one.
    User &then(Act act)
    {
        m_steps.push_back(std::move(act));
        return *this;
    }
    // Clicks a message box's button.
    User &press(QMessageBox::StandardButton button)
    {
        return then([button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY2(box, w->metaObject()->className());
            QAbstractButton *b = box->button(button);
            QVERIFY2(b, qPrintable(box->text()));
            QTest::mouseClick(b, Qt::LeftButton);
        });
    }
    // Types a file name into a file chooser and presses Return.
    User &typeFileName(const QString &name)
    {
        return then([name](QWidget *w) {
            auto *edit = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY2(edit, w->metaObject()->className());
            // Set whole: typed key by key, the name would open the completer's list, which
            // would take the Return.
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
    // Escape in whatever window it is.
    User &escape()
    {
        return then([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    }

    // "title: text" of every message box shown, in order.
    QStringList boxes;
    // Modal windows that opened with no step left for them (closed unanswered).
    QStringList unexpected;
    bool done() const { return m_steps.empty(); }

private:
    void look()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        // The download's progress window is modal but asks nothing: a user watches it, and a
        // journey that means to cancel finds it and clicks.
        if (w->objectName() == QLatin1String("downloadProgress"))
            return;
        for (const QPointer<QWidget> &seen : m_seen)
            if (seen == w)
                return;
        m_seen.push_back(w);
        if (qEnvironmentVariableIsSet("K26_JOURNEY_TRACE"))
            qDebug() << "modal" << w->metaObject()->className() << w->windowTitle()
                     << (m_steps.empty() ? "unexpected" : "");
        if (auto *box = qobject_cast<QMessageBox *>(w))
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (m_steps.empty()) {
            unexpected << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" ") +
                              w->windowTitle();
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
            return;
        }
        // Taken off before acting, and run from a timer of its own: the act may open the next
        // window and wait in it, and a timer does not fire again while its own slot runs.
        Act act = std::move(m_steps.front());
        m_steps.pop_front();
        QTimer::singleShot(0, this, [act = std::move(act), window = QPointer<QWidget>(w)] {
            if (window)
                act(window);
        });
    }

    QTimer m_timer;
    std::deque<Act> m_steps;
    QList<QPointer<QWidget>> m_seen;
};

// Chooses an item of the next pop-up menu by clicking it.
inline void clickNextPopupItem(QObject *context, const QString &actionName)
{
    auto *timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, context, [timer, actionName] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        for (QAction *a : menu->actions()) {
            if (a->objectName() == actionName) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        }
        menu->close();
    });
    timer->start();
}

} // namespace k26::test
