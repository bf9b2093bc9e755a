#include "tst_placing.h"

#include "editor_fixture.h"
#include "model/records.h"

namespace k26::test {

namespace {

// Buttons 1..n on page 0, each at its own place and captioned B<k>.
void placeButtons(EditorFixture &f, int n)
{
    Page &pg = f.project.Pages(0);
    for (int k = 1; k <= n; ++k) {
        pg.Buttons[k] = defaultButton(k);
        pg.Buttons[k].Caption = QStringLiteral("B%1").arg(k);
        pg.Buttons[k].Left = qint16(10 + (k - 1) * 60);
        pg.Buttons[k].Top = 100;
        pg.Buttons[k].Width = 50;
    }
    pg.ButtonNum = qint16(n);
    f.editor->Reflesh_Data(0);
    f.settle();
}

QPoint centreOf(const Component *c)
{
    return c->geometry().center();
}

} // namespace

void TestPlacing::threeButtons()
{
    EditorFixture f;
    for (int i = 0; i < 3; ++i)
        f.editor->DoFunction(QStringLiteral("Button"));
    const Page &pg = f.project.Pages(0);
    QCOMPARE(pg.ButtonNum, qint16(3));
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(pg.Buttons[k].Caption, QStringLiteral("Cmd%1").arg(k));
        QCOMPARE(pg.Buttons[k].ActiveCaption, QStringLiteral("Cmd%1").arg(k));
        QCOMPARE(f.canvas()->component(Kind::Button, k)->geometry(), QRect(16, 16, 72, 32));
    }
    QCOMPARE(f.selectedCount(), 1);
    QVERIFY(f.canvas()->component(Kind::Button, 3)->B_SelH());
    QVERIFY(f.canvas()->component(Kind::Button, 3)->Dont_showHd());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 3}));
    QVERIFY(f.canvas()->gripsShown());
    QCOMPARE(f.canvas()->gripRect(0), QRect(9, 9, 8, 8));
    QCOMPARE(f.canvas()->gripRect(7), QRect(88, 48, 7, 7));
    // The newest is in front: a press at (20, 20) hits Button 3.
    QCOMPARE(f.canvas()->componentAt(QPoint(20, 20)),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 3}));
}

void TestPlacing::defaultRecords()
{
    // Whole records, so a field set by mistake (or left unset) shows up too.
    ButtonRec b;
    b.Top = 16;
    b.Left = 16;
    b.Width = 72;
    b.Height = 32;
    b.Caption = b.ActiveCaption = QStringLiteral("Cmd4");
    b.ViewPart = 1;
    b.pic = 14;
    b.picPosition = 3;
    b.TextPosition = 5;
    b.BorderShape = 2;
    b.BorderWidth = 1;
    b.BorderStyle = 1;
    b.FontName = QStringLiteral("MS Sans Serif");
    b.FontSize = 8;
    b.BackColor = b.ActiveBackColor = b.FillColor = qint64(0xFFFFFF);
    b.FontColor = b.ActiveFontColor = b.BorderColor = qint64(0);
    QCOMPARE(defaultButton(4), b);
    QVERIFY(defaultButton(4).BackColor.isNumber());
    QVERIFY(defaultButton(4).BorderColor.isNumber());

    ButtonRec ret = b;
    ret.Top = 212;
    ret.Left = 248;
    ret.Height = 28;
    ret.Caption = ret.ActiveCaption = QStringLiteral("Return");
    ret.pic = 7;
    ret.KeyFunction = 1;
    ret.LinkPage = 1;
    QCOMPARE(returnButton(), ret);

    LabelRec l;
    l.Top = 16;
    l.Left = 16;
    l.Width = 80;
    l.Height = 16;
    l.Caption = QStringLiteral("Label2");
    l.TextPosition = 4;
    l.BorderShape = 4;
    l.BorderWidth = 1;
    l.BorderStyle = 1;
    l.FontName = QStringLiteral("MS Sans Serif");
    l.FontSize = 8;
    l.BackColor = qint64(0xFFFFFF);
    l.ForeColor = qint64(0);
    QCOMPARE(defaultLabel(2), l);
    QVERIFY(defaultLabel(2).ForeColor.isNumber());

    QCOMPARE(defaultValue(), (ValueRec{16, 16, 8, 0}));
    QCOMPARE(defaultClock(), (ClockRec{16, 16}));

    PictureRec p;
    p.Top = 16;
    p.Left = 16;
    p.Width = 50;
    p.Height = 50;
    p.TextPosition = 5;
    p.FontName = QStringLiteral("MS Sans Serif");
    p.FontSize = 8;
    p.FontColor = qint64(0);
    p.Reserved2 = qint64(0);
    QCOMPARE(defaultPicture(), p);
    QVERIFY(defaultPicture().FontColor.isNumber());
    QVERIFY(defaultPicture().Reserved2.isNumber());

    QCOMPARE(defaultBar(), (BarRec{16, 16, 21, 98, 1, 0, 0}));
}

void TestPlacing::deleteHoleFilling_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("Button 2") << QList<int>{2} << QStringList{"B1", "B5", "B3", "B4"};
    QTest::newRow("Buttons 2 and 5") << QList<int>{2, 5} << QStringList{"B1", "B4", "B3"};
    QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5} << QStringList{};
    QTest::newRow("none") << QList<int>{} << QStringList{"B1", "B2", "B3", "B4", "B5"};
}

void TestPlacing::deleteHoleFilling()
{
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, remaining);
    EditorFixture f;
    placeButtons(f, 5);
    f.editor->Mundo_Clear();
    // Select with the mouse: the first plainly, the rest with Ctrl.
    for (int i = 0; i < selected.size(); ++i)
        f.press(centreOf(f.canvas()->component(Kind::Button, selected[i])),
                i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    QCOMPARE(f.selectedCount(), selected.size());
    f.key(Qt::Key_Delete);
    const Page &pg = f.project.Pages(0);
    QCOMPARE(int(pg.ButtonNum), remaining.size());
    QCOMPARE(f.canvas()->loaded(Kind::Button), remaining.size());
    for (int k = 1; k <= remaining.size(); ++k) {
        QCOMPARE(pg.Buttons[k].Caption, remaining[k - 1]);
        // The canvas shows the record that now fills the slot.
        QCOMPARE(f.canvas()->component(Kind::Button, k)->Left(), int(pg.Buttons[k].Left));
    }
    QCOMPARE(f.selectedCount(), 0);
    QVERIFY(!f.canvas()->gripsShown());
    // Delete records an edit even when nothing was selected.
    QCOMPARE(f.editor->history().pos(), 1);
}

void TestPlacing::deleteAcrossKinds()
{
    EditorFixture f;
    f.editor->DoFunction(QStringLiteral("Label"));
    f.editor->DoFunction(QStringLiteral("Bar"));
    f.editor->DoFunction(QStringLiteral("clock"));
    f.key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.selectedCount(), 3);
    // Several selected: no grips, each shows its own marks; the anchor is the last kind hit.
    QVERIFY(!f.canvas()->gripsShown());
    QVERIFY(!f.canvas()->component(Kind::Label, 1)->Dont_showHd());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Bar, 1}));
    f.key(Qt::Key_Delete);
    for (Kind k : AllKinds)
        QCOMPARE(f.project.Pages(0).count(k), qint16(0));
}

void TestPlacing::fullPageRefuses()
{
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    for (int k = 1; k <= 100; ++k)
        pg.Buttons[k] = defaultButton(k);
    pg.ButtonNum = 100;
    for (int k = 1; k <= 50; ++k)
        pg.Clocks[k] = defaultClock();
    pg.ClockNum = 50;
    f.editor->Reflesh_Data(0);
    f.settle();
    f.editor->Mundo_Clear();
    f.press(QPoint(20, 20));
    QCOMPARE(f.selectedCount(), 1);
    f.editor->DoFunction(QStringLiteral("Button"));
    f.editor->DoFunction(QStringLiteral("clock"));
    QCOMPARE(pg.ButtonNum, qint16(100));
    QCOMPARE(pg.ClockNum, qint16(50));
    QCOMPARE(f.canvas()->loaded(Kind::Button), 100);
    QCOMPARE(f.canvas()->loaded(Kind::Clock), 50);
    // The selection is cleared and the refused inserts still count as edits.
    QCOMPARE(f.selectedCount(), 0);
    QVERIFY(!f.canvas()->gripsShown());
    QCOMPARE(f.editor->history().pos(), 2);
    QVERIFY(f.prompter.asked.isEmpty());
    // Labels can still be added, up to their own maximum.
    for (int i = 0; i < 101; ++i)
        f.editor->DoFunction(QStringLiteral("Label"));
    QCOMPARE(pg.LabelNum, qint16(100));
    QCOMPARE(pg.Labels[100].Caption, QStringLiteral("Label100"));
}

void TestPlacing::pressSelects()
{
    EditorFixture f;
    placeButtons(f, 2);
    Component *a = f.canvas()->component(Kind::Button, 1);
    Component *b = f.canvas()->component(Kind::Button, 2);
    f.press(centreOf(a));
    QVERIFY(a->B_SelH() && a->Dont_showHd());
    QVERIFY(f.canvas()->gripsShown());
    QCOMPARE(f.canvas()->gripRect(0).topLeft(), a->geometry().topLeft() - QPoint(7, 7));
    f.press(centreOf(b));
    QVERIFY(!a->B_SelH());
    QVERIFY(b->B_SelH());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 2}));
    QCOMPARE(f.canvas()->gripRect(0).topLeft(), b->geometry().topLeft() - QPoint(7, 7));
    // The right button opens the format menu, which adds the Button to the selection and
    // anchors it.
    f.press(centreOf(a), {}, Qt::RightButton);
    QVERIFY(a->B_SelH() && b->B_SelH());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 1}));
    // A press on empty canvas clears the selection.
    f.press(QPoint(300, 20));
    QCOMPARE(f.selectedCount(), 0);
    QVERIFY(!f.canvas()->gripsShown());
    QCOMPARE(f.editor->tool().action(), SelectionTool::Action::None);
}

void TestPlacing::ctrlPress()
{
    EditorFixture f;
    placeButtons(f, 2);
    Component *a = f.canvas()->component(Kind::Button, 1);
    Component *b = f.canvas()->component(Kind::Button, 2);
    f.press(centreOf(a));
    f.press(centreOf(b), Qt::ControlModifier);
    QVERIFY(a->B_SelH() && b->B_SelH());
    QVERIFY(!f.canvas()->gripsShown());
    QVERIFY(!a->Dont_showHd() && !b->Dont_showHd());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 2}));
    // A plain press on a selected one keeps both (ready to drag).
    f.press(centreOf(a));
    QCOMPARE(f.selectedCount(), 2);
    // Ctrl on a selected one removes it; it stays the anchor and the grips stay hidden.
    f.press(centreOf(b), Qt::ControlModifier);
    QVERIFY(a->B_SelH() && !b->B_SelH());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 2}));
    QVERIFY(!f.canvas()->gripsShown());
    // Ctrl+Shift is not Ctrl: the press replaces the selection.
    f.press(centreOf(b), Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!a->B_SelH() && b->B_SelH());
}

void TestPlacing::bandSelects()
{
    EditorFixture f;
    placeButtons(f, 3); // at x 10..60, 70..120, 130..180; y 100..132
    // From lower right to upper left over the first two.
    QTest::mousePress(f.canvas(), Qt::LeftButton, {}, QPoint(100, 140));
    QTest::mouseMove(f.canvas(), QPoint(50, 120));
    QTest::mouseRelease(f.canvas(), Qt::LeftButton, {}, QPoint(5, 90));
    QVERIFY(f.canvas()->component(Kind::Button, 1)->B_SelH());
    QVERIFY(f.canvas()->component(Kind::Button, 2)->B_SelH());
    QVERIFY(!f.canvas()->component(Kind::Button, 3)->B_SelH());
    // A band whose edge only touches Button 3's left edge does not take it.
    QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(125, 90));
    QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(130, 140));
    QCOMPARE(f.selectedCount(), 2);
}

void TestPlacing::pressAfterDialogReleaseLost()
{
    // A double-click on empty canvas opens the page dialog; the release of the second click
    // happens while the dialog is open and never reaches the canvas.
    EditorFixture f;
    placeButtons(f, 2);
    const QPoint empty(200, 30);
    const auto send = [&](QEvent::Type type, QPoint pos) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(pos), f.canvas()->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      held, Qt::NoModifier);
        QApplication::sendEvent(f.canvas(), &e);
    };
    onNextModal(f.editor.get(), [](QWidget *w) { w->close(); });
    send(QEvent::MouseButtonPress, empty);
    send(QEvent::MouseButtonRelease, empty);
    send(QEvent::MouseButtonPress, empty);
    send(QEvent::MouseButtonDblClick, empty);
    f.settle();
    // The next click on a Button selects that Button, and only it.
    Component *b1 = f.canvas()->component(Kind::Button, 1);
    f.press(centreOf(b1));
    QVERIFY(b1->B_SelH());
    QCOMPARE(f.selectedCount(), 1);
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 1}));
    // And a click on empty canvas after another such double-click selects nothing.
    onNextModal(f.editor.get(), [](QWidget *w) { w->close(); });
    send(QEvent::MouseButtonPress, empty);
    send(QEvent::MouseButtonRelease, empty);
    send(QEvent::MouseButtonPress, empty);
    send(QEvent::MouseButtonDblClick, empty);
    f.settle();
    f.press(QPoint(5, 200));
    QCOMPARE(f.selectedCount(), 0);
}

} // namespace k26::test
