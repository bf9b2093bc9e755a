#pragma once

#include "scenes/frm_edit_sc.h"
#include "scenes/scene_session.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace k26::test {

// Clicks row `row` of a list as a user would, with Shift or Ctrl when asked.
inline void clickRow(QTreeWidget *view, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTreeWidgetItem *item = view->topLevelItem(row);
    QVERIFY(item);
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualItemRect(item).center());
}

// Moves a drop-down list to `index` with the arrow keys, as a user choosing an entry.
inline void chooseEntry(QComboBox *list, int index)
{
    list->setFocus();
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

// Runs `act` on the next modal dialog of type Dialog once it is open (it must close it).
template <typename Dialog>
void onNextDialog(QObject *context, const std::function<void(Dialog *)> &act)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        if (auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(d);
        }
    });
    timer->start();
}

inline void clickButton(QWidget *dialog, const QString &objectName)
{
    auto *b = dialog->findChild<QPushButton *>(objectName);
    QVERIFY2(b, qPrintable(objectName));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The cells of a list, one text per row with the columns joined by "|".
inline QStringList rowTexts(const QTreeWidget *view)
{
    QStringList out;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < view->columnCount(); ++c)
            cells << view->topLevelItem(i)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The scene editor on its own channel names and session, with a preview seam that counts
// what it is given.
struct EditorBench
{
    std::array<QString, ChannelSlots> names{};
    SceneSession session;
    bool linked = true;
    int sent = 0;
    SceneRec lastSent;
    std::unique_ptr<frmEditSc> dialog;

    EditorBench()
    {
        session.preview.linked = [this] { return linked; };
        session.preview.send = [this](const SceneRec &scene) {
            ++sent;
            lastSent = scene;
        };
    }

    frmEditSc &open(const SceneRec &scene = {})
    {
        dialog = std::make_unique<frmEditSc>(scene, names, session);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            qWarning("the scene editor was not shown");
        return *dialog;
    }

    // Selects channels (0-based) in the channel list with Ctrl and presses ">".
    void add(const QList<int> &channels)
    {
        dialog->channelList()->clearSelection();
        for (int ch : channels)
            clickRow(dialog->channelList(), ch, Qt::ControlModifier);
        clickButton(dialog.get(), QStringLiteral("cmdAdd"));
    }

    // The table row of a channel (0-based), or -1.
    int tableRow(int channel) const
    {
        const QTreeWidget *t = dialog->sceneTable();
        const QString address = QStringLiteral("%1").arg(channel + 1, 3, 10, QLatin1Char('0'));
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            if (t->topLevelItem(i)->text(1) == address)
                return i;
        return -1;
    }
};

} // namespace k26::test
