/*
 * Exercises the editor's three clipboards through an EditorFixture. The component clipboard is
 * driven by Ctrl+C and Ctrl+V, the format clipboard by the component pop-up menu, and the
 * whole-page clipboard by right-clicking the empty canvas. Each test builds records on a page,
 * shows it, and acts through keys or scripted menu choices. It then checks the records, canvas
 * geometry, selection and anchor, and history position. A component paste puts the group's
 * top-left corner at (8, 8), keeps every other field and adds one history entry. A format paste
 * starts the history over, and a whole-page paste leaves it where it was.
 */
#include "tst_clipboard.h"

#include "editor_fixture.h"
#include "model/records.h"
#include "widgets/tool_button.h"

#include <QComboBox>

namespace k26::test {

namespace {

// A default Button numbered k, moved to (left, top). Its caption stays the default, which the
// tests read as Cmd followed by k.
ButtonRec buttonAt(int k, int left, int top)
{
    ButtonRec b = defaultButton(k);
    b.Left = qint16(left);
    b.Top = qint16(top);
    return b;
}

QPoint placeOf(const ButtonRec &b)
{
    return QPoint(b.Left, b.Top);
}

} // namespace

void TestClipboard::copyPaste()
{
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    pg.Buttons[1] = buttonAt(1, 40, 30);
    pg.Buttons[2] = buttonAt(2, 100, 60);
    pg.Buttons[2].KeyFunction = 3;
    pg.ButtonNum = 2;
    f.showPage(0);
    // As in placeButtons, the history starts from the page as shown.
    f.editor->Mundo_Clear();
    f.click(Kind::Button, 1);
    f.click(Kind::Button, 2, Qt::ControlModifier);
    const int pos = f.editor->history().pos();

    f.key(Qt::Key_C, Qt::ControlModifier);
    // The copy also clears the selection, so the paste below starts with nothing selected.
    QCOMPARE(f.selectedCount(), 0);
    QCOMPARE(f.editor->history().pos(), pos); // a copy records nothing

    f.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.page().ButtonNum, qint16(4));
    // The pair's corner (40, 30) moves to (8, 8), a shift of (-32, -22). Button 2 at (100, 60)
    // therefore lands at (68, 38).
    QCOMPARE(placeOf(f.page().Buttons[3]), QPoint(8, 8));
    QCOMPARE(placeOf(f.page().Buttons[4]), QPoint(68, 38));
    QCOMPARE(f.component(Kind::Button, 4)->geometry().topLeft(), QPoint(68, 38));
    // Everything else comes along unchanged, captions included.
    QCOMPARE(f.page().Buttons[4].Caption, QStringLiteral("Cmd2"));
    QCOMPARE(f.page().Buttons[4].KeyFunction, qint16(3));
    // The copies are selected (each showing its own marks), the last one anchored.
    QVERIFY(f.component(Kind::Button, 3)->B_SelH() && f.component(Kind::Button, 4)->B_SelH());
    QVERIFY(!f.component(Kind::Button, 1)->B_SelH());
    QVERIFY(f.component(Kind::Button, 3)->handlesShown());
    // With two components selected, each shows its own marks, and the canvas's single set of grips
    // stays hidden.
    QVERIFY(!f.canvas()->gripsShown());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 4}));
    QCOMPARE(f.editor->history().pos(), pos + 1);

    // Pasting again stacks a second pair on the first.
    f.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.page().ButtonNum, qint16(6));
    // The clipboard keeps the copied corner, so the second pair lands at (8, 8) on top of the
    // first.
    QCOMPARE(placeOf(f.page().Buttons[5]), QPoint(8, 8));
    // Only the newest pair is selected.
    QCOMPARE(f.selectedCount(), 2);
    f.editor->DoFunction(QStringLiteral("Undo"));
    f.settle();
    // One Undo takes back both Buttons of the second paste.
    QCOMPARE(f.page().ButtonNum, qint16(4));
}

void TestClipboard::pasteOntoAnotherPage()
{
    EditorFixture f;
    f.project.MaxPageIndex = 1;
    f.project.Pages(1).Name = QStringLiteral("Two");
    Page &pg = f.project.Pages(0);
    pg.Labels[1] = defaultLabel(1);
    pg.Labels[1].Left = 50;
    pg.Labels[1].Top = 70;
    pg.LabelNum = 1;
    f.showPage(0);
    f.click(Kind::Label, 1);
    f.key(Qt::Key_C, Qt::ControlModifier);
    // The clipboard survives a page change. The copy lands on page 1, while page 0 keeps its
    // Label.
    f.showPage(1);
    f.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.project.Pages(1).LabelNum, qint16(1));
    QCOMPARE(f.project.Pages(1).Labels[1].Caption, QStringLiteral("Label1"));
    // A lone component is its own corner, so (50, 70) moves to (8, 8).
    QCOMPARE(f.project.Pages(1).Labels[1].Left, qint16(8));
    QCOMPARE(f.component(Kind::Label, 1)->geometry().topLeft(), QPoint(8, 8));
    QCOMPARE(f.project.Pages(0).LabelNum, qint16(1));
    // A single pasted component gets the editor's handles.
    QVERIFY(f.canvas()->gripsShown());
}

void TestClipboard::emptyCopy()
{
    EditorFixture f;
    f.project.Pages(0).Buttons[1] = buttonAt(1, 40, 30);
    f.project.Pages(0).ButtonNum = 1;
    f.showPage(0);
    f.click(Kind::Button, 1);
    f.key(Qt::Key_C, Qt::ControlModifier); // fills the clipboard
    QCOMPARE(int(f.editor->componentClipboard().records().size()), 1);
    f.key(Qt::Key_C, Qt::ControlModifier); // nothing selected now: empties it
    QVERIFY(f.editor->componentClipboard().records().empty());
    const int pos = f.editor->history().pos();
    f.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.page().ButtonNum, qint16(1));
    // Pasting an empty clipboard adds nothing to the page, yet it still adds a history entry.
    QCOMPARE(f.editor->history().pos(), pos + 1);
}

void TestClipboard::pasteIntoFullKind()
{
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    pg.Buttons[1] = buttonAt(1, 40, 30);
    pg.Buttons[2] = buttonAt(2, 200, 30);
    pg.ButtonNum = 2;
    pg.Labels[1] = defaultLabel(1);
    pg.Labels[1].Top = 150;
    pg.LabelNum = 1;
    f.showPage(0);
    // Ctrl+A selects both Buttons and the Label, so the copy holds records of two kinds.
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.key(Qt::Key_C, Qt::ControlModifier);
    // The page fills up to one Button short of the limit.
    for (int k = 3; k <= MaxComponents - 1; ++k)
        pg.Buttons[k] = buttonAt(k, 0, 0);
    pg.ButtonNum = MaxComponents - 1;
    f.showPage(0);
    f.key(Qt::Key_V, Qt::ControlModifier);
    // Only one of the two copied Buttons fits, so the count stops at MaxComponents while the Label
    // is still pasted.
    QCOMPARE(f.page().ButtonNum, qint16(MaxComponents));
    // The group's corner is at (8, 8): the Label's Left and the Buttons' Top.
    QCOMPARE(placeOf(f.page().Buttons[MaxComponents]), QPoint(32, 8));
    // The corner is (16, 30) by these numbers, a shift of (-8, -22). Button 1 at (40, 30) lands at
    // (32, 8), and the Label at (16, 150) lands at (8, 128).
    QCOMPARE(QPoint(f.page().Labels[2].Left, f.page().Labels[2].Top), QPoint(8, 128));
    QCOMPARE(f.page().LabelNum, qint16(2));
    // As in copyPaste, the last record pasted, here the Label, takes the anchor.
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Label, 2}));
}

void TestClipboard::keyModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("pastes");
    // Only Ctrl on its own pastes. No Ctrl, or Ctrl with Shift or Alt, leaves both the page and
    // the history alone.
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << true;
    QTest::newRow("plain V") << int(Qt::Key_V) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << false;
    QTest::newRow("Ctrl+Alt+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier)
                                << false;
}

void TestClipboard::keyModifiers()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, pastes);
    EditorFixture f;
    f.project.Pages(0).Buttons[1] = buttonAt(1, 40, 30);
    f.project.Pages(0).ButtonNum = 1;
    f.showPage(0);
    f.click(Kind::Button, 1);
    f.key(Qt::Key_C, Qt::ControlModifier);
    const int pos = f.editor->history().pos();
    // The modifiers are rebuilt from the int the row stores.
    f.key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(f.page().ButtonNum, qint16(pastes ? 2 : 1));
    QCOMPARE(f.editor->history().pos(), pos + (pastes ? 1 : 0));
    // Ctrl+C with Shift held does not copy (it would empty the clipboard).
    f.click(Kind::Button, 1);
    f.key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The Button stays selected and the clipboard keeps its one record, showing the copy did not
    // run.
    QVERIFY(f.component(Kind::Button, 1)->B_SelH());
    QCOMPARE(int(f.editor->componentClipboard().records().size()), 1);
}

void TestClipboard::formatMenuOffers()
{
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    pg.Buttons[1] = buttonAt(1, 10, 10);
    pg.Buttons[2] = buttonAt(2, 10, 60);
    pg.ButtonNum = 2;
    pg.Labels[1] = defaultLabel(1);
    pg.Labels[1].Left = 150;
    pg.Labels[1].Top = 10;
    pg.LabelNum = 1;
    pg.Values[1] = defaultValue();
    pg.Values[1].Left = 150;
    pg.Values[1].Top = 100;
    pg.ValueNum = 1;
    f.showPage(0);

    // Before any copy: Paste is offered nowhere.
    f.rightClick(Kind::Label, 1);
    // Only the next menu opened chooses Copy. Later menus find no choices left and close without
    // one.
    f.popupChoices = {PopupChoice::Copy};
    f.rightClick(Kind::Button, 1); // Format Copy on Button 1
    // A Button's copied format is not offered to a Label, so its menu still shows no paste.
    f.rightClick(Kind::Label, 1);
    // Another Button is offered the copied format.
    f.rightClick(Kind::Button, 2);
    QCOMPARE(f.popups, (QStringList{"format, no paste", "format, no paste", "format, no paste",
                                    "format, paste"}));
    // FormatKind reports the kind word of the component the format was copied from.
    QCOMPARE(f.editor->formatClipboard().FormatKind(), QStringLiteral("frBtn"));
    // The right-clicked component joins the selection, takes the anchor and the handles.
    QVERIFY(f.component(Kind::Button, 2)->B_SelH());
    QVERIFY(f.component(Kind::Label, 1)->B_SelH());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 2}));
    QVERIFY(f.canvas()->gripsShown());
    // Button 2 sits at (10, 60), and its first grip's top-left at (3, 53) is 7 pixels up and to
    // the left of it.
    QCOMPARE(f.canvas()->gripRect(0).topLeft(), QPoint(3, 53));
    // A Value's right-click opens nothing.
    f.rightClick(Kind::Value, 1);
    // Still four menus, since the Value's right-click opened none.
    QCOMPARE(f.popups.size(), 4);
}

void TestClipboard::formatPaste()
{
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    pg.Buttons[1] = defaultButton(1); // 72 x 32, white
    pg.Buttons[1].FontBold = true;
    pg.Buttons[1].FontSize = 12;
    pg.Buttons[1].BorderColor = qint64(0x0000FF);
    pg.Buttons[2] = buttonAt(3, 100, 100); // Cmd3
    pg.Buttons[2].Width = 50;
    pg.Buttons[2].Height = 20;
    pg.Buttons[2].BackColor = qint64(0x00FF00);
    pg.Buttons[2].BorderWidth = 3;
    pg.Buttons[2].pic = 21;
    pg.ButtonNum = 2;
    f.showPage(0);
    f.key(Qt::Key_Delete); // leaves something to undo
    f.showPage(0);
    // Button 1's menu takes Copy, then Button 2's menu takes Paste.
    f.popupChoices = {PopupChoice::Copy, PopupChoice::Paste};
    f.rightClick(Kind::Button, 1);
    f.rightClick(Kind::Button, 2);

    // Button 2 ends as Button 1's format with its own place, captions, BorderWidth and pic kept.
    // Its 50 x 20 size and BackColor give way to Button 1's.
    ButtonRec expected = pg.Buttons[1];
    expected.Top = expected.Left = 100;
    expected.Caption = expected.ActiveCaption = QStringLiteral("Cmd3");
    expected.BorderWidth = 3;
    expected.pic = 21;
    QCOMPARE(f.page().Buttons[2], expected);
    // The widget shows Button 1's 72 x 32 at Button 2's place.
    QCOMPARE(f.component(Kind::Button, 2)->geometry(), QRect(100, 100, 72, 32));
    // The history starts over: nothing to undo.
    QVERIFY(!f.editor->cmdAlignBtn(20)->isEnabled());
    QCOMPARE(f.editor->history().pos(), 0);
    // The Buttons were built afresh: unselected, and the anchor among them is gone.
    QCOMPARE(f.selectedCount(), 0);
    QVERIFY(!f.editor->selection().AnchorComponent());
}

void TestClipboard::wholePage_data()
{
    QTest::addColumn<bool>("copyFirst");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("copied page 2, edited, pasted") << true << false;
    QTest::newRow("before any copy: page 0") << false << false;
    QTest::newRow("cancelled") << true << true;
}

void TestClipboard::wholePage()
{
    QFETCH(bool, copyFirst);
    QFETCH(bool, cancel);
    EditorFixture f;
    // Four pages, each with its own name, picture path and one Button whose Left is 10 times the
    // page index, so the source of a paste can be told apart.
    f.project.MaxPageIndex = 3;
    for (int i = 0; i <= 3; ++i) {
        Page &p = f.project.Pages(i);
        p.Name = QStringLiteral("P%1").arg(i);
        p.Picture = QStringLiteral("/none/p%1.bmp").arg(i);
        p.Buttons[1] = buttonAt(i + 1, 10 * i, 10);
        p.ButtonNum = 1;
    }
    f.showPage(2);
    if (copyFirst) {
        f.popupChoices = {PopupChoice::Copy};
        // A right-click at (300, 200), clear of the top-left Buttons, opens the page menu rather
        // than a component's.
        f.press(QPoint(300, 200), {}, Qt::RightButton);
        QCOMPARE(f.editor->pageClipboard().CopiedPageIndex(), 2);
    }
    // An edit after the copy: the paste takes the page as it is then.
    f.editor->DoFunction(QStringLiteral("Label"));
    f.showPage(3);
    const Page before = f.project.Pages(3);
    const int pos = f.editor->history().pos();
    if (cancel)
        f.prompter.answers = {Prompter::Answer::Cancel};
    f.popupChoices = {PopupChoice::Paste};
    f.press(QPoint(300, 200), {}, Qt::RightButton);
    f.settle();

    // Paste is offered on the page menu even before any copy.
    QCOMPARE(f.popups.back(), QStringLiteral("page, paste"));
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text,
             QStringLiteral("Paste whole copied page to overwrite current page?"));
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("Paste Whole Page"));
    QCOMPARE(f.prompter.asked[0].buttons, Prompter::Buttons::OkCancel);
    const Page &now = f.project.Pages(3);
    if (cancel) {
        // A cancel leaves every record of page 3 as it was.
        QVERIFY(now.sameContent(before));
        return;
    }
    // The target keeps its own name, while the picture, Labels and Buttons come from the source.
    QCOMPARE(now.Name, QStringLiteral("P3"));
    // Before any copy the source is page 0. Otherwise it is the copied page 2, which by now holds
    // the added Label.
    const int source = copyFirst ? 2 : 0;
    QCOMPARE(now.Picture, f.project.Pages(source).Picture);
    QCOMPARE(now.LabelNum, f.project.Pages(source).LabelNum);
    QCOMPARE(now.LabelNum, qint16(copyFirst ? 1 : 0));
    QCOMPARE(now.Buttons[1], f.project.Pages(source).Buttons[1]);
    // The canvas shows it, and the paste records nothing.
    QCOMPARE(f.editor->currentPage(), 3);
    QCOMPARE(f.canvas()->loaded(Kind::Label), int(now.LabelNum));
    QCOMPARE(f.editor->history().pos(), pos);
    // The page list still shows the target's own name.
    QCOMPARE(f.editor->pageList()->itemText(3), QStringLiteral("P3"));
}

} // namespace k26::test
