#pragma once

#include "editor/editor_window.h"
#include "modal_watch.h"
#include "scripted_prompter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

namespace k26::test {

// One editor on its own project and scripted prompter, with hooks that record what they see.
struct EditorFixture
{
    Project project;
    ScriptedPrompter prompter;
    std::unique_ptr<EditorWindow> editor;
    QStringList hookCalls; // "pause", "resume", "search", "dset", "down:<word>", "scene", "album"
    bool linked = false;
    std::optional<bool> useLan;
    // The pop-up menus shown ("format" or "page", then "paste" or "no paste" for the state of
    // their Paste item) and the items to choose, in turn; with none left the menu is closed
    // without a choice.
    QStringList popups;
    std::deque<PopupChoice> popupChoices;

    EditorFixture()
    {
        editor = std::make_unique<EditorWindow>(project, prompter);
        EditorServices s;
        s.pauseAutoLink = [this] { hookCalls << QStringLiteral("pause"); };
        s.resumeAutoLink = [this] { hookCalls << QStringLiteral("resume"); };
        s.deviceLinked = [this] { return linked; };
        s.setUseLan = [this](bool lan) { useLan = lan; };
        s.showSearch = [this] { hookCalls << QStringLiteral("search"); };
        s.showDeviceSettings = [this] { hookCalls << QStringLiteral("dset"); };
        s.downLoadCom = [this](const QString &w) { hookCalls << QStringLiteral("down:") + w; };
        s.showSceneList = [this] { hookCalls << QStringLiteral("scene"); };
        s.showAlbum = [this] { hookCalls << QStringLiteral("album"); };
        s.showPopup = [this](PopupMenu menu, QPoint, bool pasteEnabled) {
            popups << QStringLiteral("%1, %2").arg(
                menu == PopupMenu::Format ? QStringLiteral("format") : QStringLiteral("page"),
                pasteEnabled ? QStringLiteral("paste") : QStringLiteral("no paste"));
            if (popupChoices.empty())
                return PopupChoice::None;
            const PopupChoice c = popupChoices.front();
            popupChoices.pop_front();
            return c;
        };
        editor->setServices(s);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        settle();
    }

    // Page 0 holds one Button per rectangle (captioned B1, B2, ...), shown, with a history
    // that starts from it.
    void placeButtons(const QList<QRect> &rects)
    {
        Page &pg = project.Pages(0);
        for (int k = 1; k <= rects.size(); ++k) {
            pg.Buttons[k] = defaultButton(k);
            pg.Buttons[k].Caption = QStringLiteral("B%1").arg(k);
            const QRect &r = rects[k - 1];
            pg.Buttons[k].Left = qint16(r.left());
            pg.Buttons[k].Top = qint16(r.top());
            pg.Buttons[k].Width = qint16(r.width());
            pg.Buttons[k].Height = qint16(r.height());
        }
        pg.ButtonNum = qint16(rects.size());
        editor->Reflesh_Data(0);
        settle();
        editor->Mundo_Clear();
    }

    // Lets the one-shot rebuild run.
    void settle() { QTest::qWait(30); }

    Page &page() { return project.Pages(editor->currentPage()); }
    // Shows page `index` as the page list would, and lets the rebuild run.
    void showPage(int index)
    {
        editor->Reflesh_Data(index);
        settle();
    }
    // A click in the middle of a component.
    void click(Kind kind, int index, Qt::KeyboardModifiers mods = {})
    {
        press(component(kind, index)->geometry().center(), mods);
    }
    void rightClick(Kind kind, int index)
    {
        press(component(kind, index)->geometry().center(), {}, Qt::RightButton);
    }
    PageCanvas *canvas() { return editor->canvas(); }

    void press(QPoint canvasPx, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(canvas(), b, mods, canvasPx);
        QTest::mouseRelease(canvas(), b, mods, canvasPx);
    }
    void doubleClick(QPoint canvasPx)
    {
        QTest::mouseDClick(canvas(), Qt::LeftButton, {}, canvasPx);
    }
    // One mouse event straight to the canvas. A move carries the buttons held, which
    // QTest::mouseMove does not.
    void mouse(QEvent::Type type, QPoint canvasPx, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        if (type == QEvent::MouseMove)
            b = Qt::NoButton;
        QMouseEvent e(type, QPointF(canvasPx), canvas()->mapToGlobal(QPointF(canvasPx)), b, held,
                      mods);
        QApplication::sendEvent(canvas(), &e);
    }
    void down(QPoint canvasPx, Qt::KeyboardModifiers mods = {})
    {
        mouse(QEvent::MouseButtonPress, canvasPx, Qt::LeftButton, mods);
    }
    void moveHeld(QPoint canvasPx, Qt::KeyboardModifiers mods = {})
    {
        mouse(QEvent::MouseMove, canvasPx, Qt::LeftButton, mods);
    }
    void up(QPoint canvasPx, Qt::KeyboardModifiers mods = {})
    {
        mouse(QEvent::MouseButtonRelease, canvasPx, Qt::NoButton, mods);
    }
    // Press at `from`, a move to each point of `path` with the button held, release at the last.
    void drag(QPoint from, const QList<QPoint> &path, Qt::KeyboardModifiers mods = {})
    {
        down(from, mods);
        for (const QPoint &p : path)
            moveHeld(p, mods);
        up(path.isEmpty() ? from : path.last(), mods);
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(canvas(), Qt::Key(k), mods);
    }
    Component *component(Kind kind, int index) { return canvas()->component(kind, index); }
    int selectedCount()
    {
        int n = 0;
        for (Kind kind : AllKinds)
            for (int i = 1; i <= canvas()->loaded(kind); ++i)
                if (canvas()->component(kind, i)->B_SelH())
                    ++n;
        return n;
    }
};

} // namespace k26::test
