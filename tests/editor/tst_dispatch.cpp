/*
 * Tests how the editor window dispatches commands from its tool buttons, its two word dispatchers
 * (DoMainFuc and DoFunction), its port list and its keyboard. Each test builds a fresh
 * EditorFixture, which holds the project, the editor, a prompter that records questions, a
 * hookCalls log and the link and port flags. The test then drives the editor with simulated mouse
 * and key events or direct calls. It checks the outcome through signal spies, the hook log, page
 * counts and the canvas. Main commands are expected to be wrapped in a "pause"/"resume" pair in
 * the hook log, while editing words call their hooks without one.
 */
#include "tst_dispatch.h"

#include "editor_fixture.h"
#include "widgets/tool_button.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QWindow>

namespace k26::test {

namespace {

// Widget-local coordinates, with integer halves, so the press lands inside the widget wherever it
// sits in the window.
QPoint centreOf(QWidget *w)
{
    return QPoint(w->width() / 2, w->height() / 2);
}

} // namespace

// A fresh fixture has one page, two ports with Usb current, no components, no background, no grips
// and nothing to undo. Align buttons 20 and 21 are the ones undoRedoKeys shows following the undo
// and redo history, so both start disabled.
void TestDispatch::startUp()
{
    EditorFixture f;
    QCOMPARE(f.project.MaxPageIndex, qint16(0));
    QCOMPARE(f.project.Pages(0).Name, QStringLiteral("Page1"));
    QCOMPARE(f.editor->pageList()->count(), 1);
    QCOMPARE(f.editor->pageList()->currentText(), QStringLiteral("Page1"));
    QCOMPARE(f.editor->portList()->count(), 2);
    QCOMPARE(f.editor->portList()->itemText(0), QStringLiteral("Usb"));
    QCOMPARE(f.editor->portList()->itemText(1), QStringLiteral("Lan"));
    QCOMPARE(f.editor->portList()->currentText(), QStringLiteral("Usb"));
    for (Kind k : AllKinds)
        QCOMPARE(f.canvas()->loaded(k), 0);
    QVERIFY(f.canvas()->background().isNull());
    QVERIFY(!f.canvas()->gripsShown());
    // An empty page: the canvas is white all over.
    const QImage shot = f.canvas()->grabPage();
    QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::white));
    // (319, 239) is the last pixel of the 320 by 240 area that the clamping test keeps components
    // in; the canvas widget itself is one pixel larger each way.
    QCOMPARE(shot.pixelColor(319, 239), QColor(Qt::white));
    QCOMPARE(f.canvas()->size(), QSize(321, 241));
    QVERIFY(!f.editor->cmdAlignBtn(20)->isEnabled());
    QVERIFY(!f.editor->cmdAlignBtn(21)->isEnabled());
}

// Row i ties main button i to its caption and its tag word, and the button's picture is expected
// to equal i.
void TestDispatch::mainButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("word");
    const char *rows[][2] = {
        {"Open", "Load"},     {"Save", "Save"},   {"New Pg", "NewPg"},      {"Del Pg", "DelPg"},
        {"Search", "Search"}, {"D-set", "Dset"},  {"All Page", "DownLoad"}, {"Now Page", "DnLdNow"},
        {"Now Time", "Time"}, {"Album", "Album"}, {"Scene", "Scene"},       {"All", "All"}};
    // The bound must match the twelve rows above or rows are skipped or read past the array.
    for (int i = 0; i < 12; ++i)
        QTest::newRow(rows[i][1]) << i << QString::fromLatin1(rows[i][0])
                                  << QString::fromLatin1(rows[i][1]);
}

void TestDispatch::mainButtons()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, word);
    EditorFixture f;
    uxrNewBtn *b = f.editor->cmdFnc(index);
    QCOMPARE(b->Caption(), caption);
    QCOMPARE(b->tag(), word);
    QCOMPARE(b->pic(), index);
    // Dialogs the commands open are closed as soon as they show.
    if (word == QLatin1String("NewPg"))
        onNextModal(f.editor.get(), [](QWidget *w) { w->close(); });
    QSignalSpy main(f.editor.get(), &EditorWindow::mainCommandCalled);
    QSignalSpy edit(f.editor.get(), &EditorWindow::editFunctionCalled);
    const QPoint before = b->pos();
    QTest::mousePress(b, Qt::LeftButton, {}, centreOf(b));
    // Pressed look: 2 px right and down while held; nothing runs before the release.
    QCOMPARE(b->pos(), before + QPoint(2, 2));
    QCOMPARE(main.count(), 0);
    // While held, the button has moved by (2, 2), so this local point is the same screen spot as
    // the press.
    QTest::mouseRelease(b, Qt::LeftButton, {}, centreOf(b) - QPoint(2, 2));
    QCOMPARE(b->pos(), before);
    QCOMPARE(main.count(), 1);
    QCOMPARE(main.at(0).at(0).toString(), word);
    QCOMPARE(edit.count(), 0);
    // The main dispatcher stops the link poll first and restarts it last, with the command's own
    // hook calls in between.
    QVERIFY(f.hookCalls.startsWith(QStringLiteral("pause")));
    QCOMPARE(f.hookCalls.last(), QStringLiteral("resume"));
}

// Same layout as the main rows, plus an expected picture; -1 marks a row whose picture is not
// checked.
void TestDispatch::alignButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("pic");
    const char *rows[][2] = {
        {"Lefts", "Left"},     {"Centers", "Center"}, {"Rights", "Right"},  {"Tops", "Top"},
        {"Middles", "Middle"}, {"Bottoms", "Buttom"}, {"Width", "Width"},   {"Height", "Height"},
        {"Both", "Both"},      {"HEqual", "Hequal"},  {"VEqual", "Vequal"}, {"Button", "Button"},
        {"Label", "Label"},    {"Bar", "Bar"},        {"Clock", "clock"},   {"Picture", "Picture"},
        {"Value", "Value"},    {"Scene", "Scene"},    {"Album", "Album"}};
    // Scene and Album keep the picture they were made with.
    for (int i = 0; i < 19; ++i)
        QTest::newRow(rows[i][1]) << i << QString::fromLatin1(rows[i][0])
                                  << QString::fromLatin1(rows[i][1]) << (i <= 16 ? i : -1);
}

void TestDispatch::alignButtons()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, word);
    QFETCH(int, pic);
    EditorFixture f;
    frmAlignBtn *b = f.editor->cmdAlignBtn(index);
    QCOMPARE(b->Caption(), caption);
    QCOMPARE(b->tag(), word);
    // Rows 17 and 18 carry -1, so Scene and Album skip the picture check.
    if (pic >= 0)
        QCOMPARE(b->pic(), pic);
    QSignalSpy edit(f.editor.get(), &EditorWindow::editFunctionCalled);
    QSignalSpy main(f.editor.get(), &EditorWindow::mainCommandCalled);
    // A full click must give exactly one edit signal carrying the tag word and no main command.
    QTest::mouseClick(b, Qt::LeftButton, {}, centreOf(b));
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.at(0).at(0).toString(), word);
    QCOMPARE(main.count(), 0);
}

// An align button does its work on the press: the Button is inserted while the mouse is still
// down, and the release inserts nothing more.
void TestDispatch::alignButtonActsOnPress()
{
    EditorFixture f;
    frmAlignBtn *b = f.editor->cmdAlignBtn(11); // "Button"
    const QPoint before = b->pos();
    QTest::mousePress(b, Qt::LeftButton, {}, centreOf(b));
    QCOMPARE(b->pos(), before + QPoint(2, 2));
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
    QTest::mouseRelease(b, Qt::LeftButton, {}, centreOf(b) - QPoint(2, 2));
    QCOMPARE(b->pos(), before);
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
    // The unused button carries no word and is not shown.
    QCOMPARE(f.editor->cmdAlignBtn(19)->tag(), QString());
    QCOMPARE(f.editor->cmdAlignBtn(19)->Caption(), QString());
    // Buttons 20 and 21, disabled in startUp, carry pictures 17 and 18.
    QCOMPARE(f.editor->cmdAlignBtn(20)->pic(), 17);
    QCOMPARE(f.editor->cmdAlignBtn(21)->pic(), 18);
}

void TestDispatch::alignButtonOpeningModalComesBack()
{
    // The scene list opens on the press; the release happens while it is open, so the editor
    // window never receives it.
    EditorFixture f;
    // Copies the services, swaps in a scene list that runs a nested modal loop, and installs them
    // back.
    EditorServices s = f.editor->services();
    s.showSceneList = [&f] {
        QDialog dlg(f.editor.get());
        dlg.exec();
    };
    f.editor->setServices(s);
    frmAlignBtn *b = f.editor->cmdAlignBtn(17);
    const QPoint before = b->pos();
    // Events go to the window handle at a point mapped into editor coordinates, so Qt routes them
    // as real input and honours the modal dialog's block.
    const QPoint at = b->mapTo(f.editor.get(), QPoint(10, 10));
    QWindow *window = f.editor->windowHandle();
    // Runs once the scene dialog is up: the release is sent while the dialog blocks the editor,
    // then the dialog is closed so exec returns.
    onNextModal(f.editor.get(), [window, at](QWidget *w) {
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        w->close();
    });
    // The press lands on align button 17, whose word "Scene" calls showSceneList.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    // Lets the queued events drain after the nested loop ends.
    QTest::qWait(30);
    // The button must drop its pressed offset even though its release never arrived.
    QCOMPARE(b->pos(), before);
    // The next press still works and comes back too.
    QSignalSpy edit(f.editor.get(), &EditorWindow::editFunctionCalled);
    // Exactly one edit signal shows the tool buttons are not stuck waiting for the lost release.
    QTest::mouseClick(f.editor->cmdAlignBtn(11), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(edit.count(), 1);
}

// Search maps to the hook "search"; each download-family word maps to "down:" followed by the word
// itself.
void TestDispatch::mainCommandHooks_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("hook");
    QTest::newRow("Search") << "Search"
                            << "search";
    for (const char *w : {"DownLoad", "DnLdNow", "Time", "Album", "Scene", "All"})
        QTest::newRow(w) << QString::fromLatin1(w)
                         << QStringLiteral("down:") + QString::fromLatin1(w);
}

void TestDispatch::mainCommandHooks()
{
    QFETCH(QString, word);
    QFETCH(QString, hook);
    EditorFixture f;
    f.editor->DoMainFuc(word);
    // The whole hook log must be exactly pause, the command's hook, resume, in that order.
    QCOMPARE(f.hookCalls, (QStringList{QStringLiteral("pause"), hook, QStringLiteral("resume")}));
}

// Matching is exact and case-sensitive: "load" and "NEWPG" miss "Load" and "NewPg", and "Buttom",
// an edit word, means nothing to DoMainFuc.
void TestDispatch::unknownWords()
{
    EditorFixture f;
    // A copy taken before any word runs, compared afterwards by content.
    const Project before = f.project;
    for (const char *w : {"Schedule", "load", "", "NEWPG", "Buttom"}) {
        f.hookCalls.clear();
        f.editor->DoMainFuc(QString::fromLatin1(w));
        // The link poll stops and restarts even for a word that does nothing.
        QCOMPARE(f.hookCalls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));
    }
    f.hookCalls.clear();
    // Main words, lowercase "scene" and "undo" reach DoFunction and must call no hook, not even a
    // pause.
    for (const char *w : {"Schedule", "", "undo", "Load", "NewPg", "scene"})
        f.editor->DoFunction(QString::fromLatin1(w));
    // Lets any deferred work run before the log and project are checked.
    f.settle();
    QVERIFY(f.hookCalls.isEmpty());
    QVERIFY(f.project.sameContent(before));
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestDispatch::insertWordsAreExact()
{
    EditorFixture f;
    // "Clock" and "button" are refused; only "clock" and "Button" insert.
    f.editor->DoFunction(QStringLiteral("Clock"));
    f.editor->DoFunction(QStringLiteral("button"));
    QCOMPARE(f.project.Pages(0).ClockNum, qint16(0));
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(0));
    f.editor->DoFunction(QStringLiteral("clock"));
    QCOMPARE(f.project.Pages(0).ClockNum, qint16(1));
    const struct
    {
        const char *word;
        Kind kind;
    } words[] = {{"Button", Kind::Button},
                 {"Label", Kind::Label},
                 {"Value", Kind::Value},
                 {"Picture", Kind::Picture},
                 {"Bar", Kind::Bar}};
    for (const auto &w : words) {
        f.editor->DoFunction(QString::fromLatin1(w.word));
        QCOMPARE(f.project.Pages(0).count(w.kind), qint16(1));
        QCOMPARE(f.canvas()->loaded(w.kind), 1);
    }
    // Each insert also recorded an edit.
    QCOMPARE(f.editor->history().pos(), 6);
}

// Dset asks for a linked panel: unlinked it shows one information prompt and calls no hook; once
// f.linked is set it calls "dset" without a second prompt.
void TestDispatch::dsetNeedsLinkedPanel()
{
    EditorFixture f;
    f.editor->DoMainFuc(QStringLiteral("Dset"));
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Device not connect!"));
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("HVN-K26"));
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Information);
    QVERIFY(!f.hookCalls.contains(QStringLiteral("dset")));
    f.linked = true;
    f.editor->DoMainFuc(QStringLiteral("Dset"));
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.hookCalls.contains(QStringLiteral("dset")));
}

void TestDispatch::editFunctionHooks()
{
    EditorFixture f;
    f.editor->DoFunction(QStringLiteral("Scene"));
    f.editor->DoFunction(QStringLiteral("Album"));
    // The editing words do not pause the link; "Scene" here is the scene list, not a download.
    QCOMPARE(f.hookCalls, (QStringList{QStringLiteral("scene"), QStringLiteral("album")}));
}

// Combo index 1 selects Lan and index 0 selects Usb, reported through the fixture's optional flag,
// which stays empty until a choice is made.
void TestDispatch::portChoice()
{
    EditorFixture f;
    QComboBox *port = f.editor->portList();
    emit port->activated(1);
    QCOMPARE(f.useLan, std::optional<bool>(true));
    emit port->activated(0);
    QCOMPARE(f.useLan, std::optional<bool>(false));
}

void TestDispatch::keyboard_data()
{
    // Two Buttons (the second selected and anchored) and a key; what remains afterwards.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("left"); // Left of Button 2 afterwards
    const int none = 0, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
              alt = Qt::AltModifier;
    // Ctrl+A selects both. A, and Ctrl+A with Shift or Alt, do nothing. Delete removes the
    // selected button with or without Shift or Ctrl. Right moves from Left 16 to 17 and Shift+Left
    // to 15. Ctrl+Z undoes only the second insert, leaving one button. Ctrl+C and an empty Ctrl+V
    // both clear the selection. In rows where the second button is gone, left is -1 and the
    // position check is skipped.
    QTest::newRow("Ctrl+A selects all") << int(Qt::Key_A) << ctrl << 2 << 2 << 16;
    QTest::newRow("A") << int(Qt::Key_A) << none << 2 << 1 << 16;
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << (ctrl | shift) << 2 << 1 << 16;
    QTest::newRow("Ctrl+Alt+A") << int(Qt::Key_A) << (ctrl | alt) << 2 << 1 << 16;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 1 << 0 << -1;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << shift << 1 << 0 << -1;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << 1 << 0 << -1;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 2 << 0 << 16;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << 2 << 1 << 17;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << 2 << 1 << 17;
    QTest::newRow("Left at 16") << int(Qt::Key_Left) << shift << 2 << 1 << 15;
    QTest::newRow("Ctrl+Z undoes the insert") << int(Qt::Key_Z) << ctrl << 1 << 0 << -1;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << 2 << 1 << 16;
    QTest::newRow("Z") << int(Qt::Key_Z) << none << 2 << 1 << 16;
    QTest::newRow("Ctrl+C copies and clears the selection")
        << int(Qt::Key_C) << ctrl << 2 << 0 << 16;
    QTest::newRow("C") << int(Qt::Key_C) << none << 2 << 1 << 16;
    QTest::newRow("Ctrl+V with nothing copied") << int(Qt::Key_V) << ctrl << 2 << 0 << 16;
    QTest::newRow("other key") << int(Qt::Key_Q) << ctrl << 2 << 1 << 16;
}

void TestDispatch::keyboard()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, buttons);
    QFETCH(int, selected);
    QFETCH(int, left);
    EditorFixture f;
    // Clearing history first means Ctrl+Z can only undo the second insert.
    f.editor->Mundo_Clear();
    f.editor->DoFunction(QStringLiteral("Button"));
    f.editor->DoFunction(QStringLiteral("Button"));
    f.settle();
    // The second insert leaves only the new button selected.
    QCOMPARE(f.selectedCount(), 1);
    // The editor sees the key wherever the focus is inside it.
    f.editor->pageList()->setFocus();
    QTest::keyClick(f.editor->pageList(), Qt::Key(key), Qt::KeyboardModifiers(mods));
    f.settle();
    QCOMPARE(int(f.project.Pages(0).ButtonNum), buttons);
    QCOMPARE(f.selectedCount(), selected);
    if (left >= 0)
        QCOMPARE(int(f.project.Pages(0).Buttons[2].Left), left);
    // Keys that the editor handles must not also change the focused page list.
    QCOMPARE(f.editor->pageList()->currentIndex(), 0);
}

void TestDispatch::arrowsClampAndStore()
{
    EditorFixture f;
    f.editor->DoFunction(QStringLiteral("Button"));
    Page &pg = f.project.Pages(0);
    const int snapshots = f.editor->history().recordedCount();
    // Move the Button to the right edge, then try to go further.
    for (int i = 0; i < 300; ++i)
        f.key(Qt::Key_Right);
    // The default Button is 72 wide, so the right-edge clamp is 320 - 72 = 248; 300 presses is
    // more than enough to reach it.
    QCOMPARE(int(pg.Buttons[1].Left), 320 - 72);
    for (int i = 0; i < 300; ++i)
        f.key(Qt::Key_Up);
    QCOMPARE(int(pg.Buttons[1].Top), 0);
    f.key(Qt::Key_Down);
    QCOMPARE(int(pg.Buttons[1].Top), 1);
    QCOMPARE(f.canvas()->component(Kind::Button, 1)->Top(), 1);
    QVERIFY(f.canvas()->gripsShown());
    // Grip 0 sits 7 px up and left of the component's top-left corner at (248, 1).
    QCOMPARE(f.canvas()->gripRect(0).topLeft(), QPoint(248 - 7, 1 - 7));
    // Nudges are not recorded as edits.
    QCOMPARE(f.editor->history().recordedCount(), snapshots);
    // With nothing selected the arrows change nothing and no grips come back.
    f.key(Qt::Key_Escape);
    QVERIFY(!f.canvas()->gripsShown());
    f.key(Qt::Key_Down);
    QCOMPARE(int(pg.Buttons[1].Top), 1);
    QVERIFY(!f.canvas()->gripsShown());

    // A Button larger than the canvas ends flush with the far edges, partly outside.
    pg.Buttons[1].Left = 0;
    pg.Buttons[1].Top = 0;
    pg.Buttons[1].Width = 400;
    pg.Buttons[1].Height = 300;
    f.editor->Reflesh_Data(0);
    f.settle();
    // (100, 100) falls inside the oversized Button, so the press selects it.
    f.press(QPoint(100, 100));
    QCOMPARE(f.selectedCount(), 1);
    // Any nudge first clamps the box: 320 - 400 = -80 and 240 - 300 = -60 put its right and bottom
    // edges on the canvas edges.
    f.key(Qt::Key_Up);
    QCOMPARE(int(pg.Buttons[1].Left), 320 - 400);
    QCOMPARE(int(pg.Buttons[1].Top), 240 - 300);
    QCOMPARE(f.canvas()->component(Kind::Button, 1)->geometry(), QRect(-80, -60, 400, 300));
}

void TestDispatch::undoRedoKeys()
{
    EditorFixture f;
    f.editor->Mundo_Clear();
    // Ctrl+Z with an empty history must leave the page untouched.
    f.key(Qt::Key_Z, Qt::ControlModifier); // nothing to undo
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(0));
    f.editor->DoFunction(QStringLiteral("Button"));
    // After the insert, button 20 follows undo and becomes enabled; after the undo, button 21
    // follows redo.
    QVERIFY(f.editor->cmdAlignBtn(20)->isEnabled());
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(0));
    QCOMPARE(f.canvas()->loaded(Kind::Button), 0);
    QVERIFY(!f.editor->cmdAlignBtn(20)->isEnabled());
    QVERIFY(f.editor->cmdAlignBtn(21)->isEnabled());
    // Ctrl+Y redoes the insert and reloads the Button onto the canvas.
    f.key(Qt::Key_Y, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
    QCOMPARE(f.canvas()->loaded(Kind::Button), 1);
}

// The link picture keeps its state in a "linked" property and takes the given text as its tooltip.
void TestDispatch::linkIndicator()
{
    EditorFixture f;
    auto *img = f.editor->findChild<QLabel *>(QStringLiteral("imgLink"));
    QVERIFY(img);
    QVERIFY(!img->property("linked").toBool());
    f.editor->setLinkIndicator(true, QStringLiteral("Panel at 127.0.0.2"));
    QVERIFY(img->property("linked").toBool());
    QCOMPARE(img->toolTip(), QStringLiteral("Panel at 127.0.0.2"));
    auto *version = f.editor->findChild<QLabel *>(QStringLiteral("lblVersion"));
    QCOMPARE(version->text(), QStringLiteral("Version: 1.5.1.091020 (DMX)"));
}

} // namespace k26::test
