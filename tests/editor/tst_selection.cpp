/*
 * Tests mouse selection on the editor canvas. Each test builds its own EditorFixture, places
 * Buttons, and drives presses, moves, releases and keys. It then checks which Buttons report
 * B_SelH, the selection's anchor, which overlays the canvas shows (grips, band, edge bars), the
 * tool's action and the undo position. selectedButtons reads the selection back from the canvas
 * components and is shared by the tests.
 */
#include "tst_selection.h"

#include "editor_fixture.h"

namespace k26::test {

namespace {

// Three Buttons side by side: x 10..60, 70..120, 130..180; y 100..132.
const QList<QRect> Row = {QRect(10, 100, 50, 32), QRect(70, 100, 50, 32), QRect(130, 100, 50, 32)};

// Returns the numbers of the selected Buttons in ascending order, from 1 to the loaded count, and
// an empty list when none is selected. The order matters, because QCOMPARE against lists such as
// {1, 3} compares element by element.
QList<int> selectedButtons(EditorFixture &f)
{
    QList<int> out;
    for (int i = 1; i <= f.canvas()->loaded(Kind::Button); ++i)
        if (f.component(Kind::Button, i)->B_SelH())
            out << i;
    return out;
}

} // namespace

// Each row's coordinates are set against Row. A band that overlaps a Button only partly still
// takes it: x 20..70 takes Button 1 (10..60). Where rows take several Buttons, the anchor is the
// highest-numbered one taken, 2 for {1, 2}.
void TestSelection::band_data()
{
    QTest::addColumn<bool>("preselect3"); // Button 3 clicked first
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("anchor"); // Button number, 0 for none
    const int none = 0, ctrl = Qt::ControlModifier;
    QTest::newRow("down-right over 1 and 2")
        << false << QPoint(5, 90) << QPoint(100, 140) << none << QList<int>{1, 2} << 2;
    QTest::newRow("up-left, the same")
        << false << QPoint(100, 140) << QPoint(5, 90) << none << QList<int>{1, 2} << 2;
    QTest::newRow("up-right, the same")
        << false << QPoint(5, 140) << QPoint(100, 90) << none << QList<int>{1, 2} << 2;
    QTest::newRow("right edge on 2's left edge")
        << false << QPoint(20, 90) << QPoint(70, 140) << none << QList<int>{1} << 1;
    QTest::newRow("left edge on 1's right edge")
        << false << QPoint(60, 90) << QPoint(125, 140) << none << QList<int>{2} << 2;
    // The band spans y 50..100 and the Buttons start at y 100, so only edges touch and nothing is
    // taken.
    QTest::newRow("bottom edge on their tops")
        << false << QPoint(0, 50) << QPoint(300, 100) << none << QList<int>{} << 0;
    QTest::newRow("plain band clears first")
        << true << QPoint(5, 90) << QPoint(40, 140) << none << QList<int>{1} << 1;
    QTest::newRow("Ctrl+band adds")
        << true << QPoint(5, 90) << QPoint(40, 140) << ctrl << QList<int>{1, 3} << 1;
    // Clearing the selection leaves the anchor on Button 3, so the expected anchor is 3 even
    // though the list is empty.
    QTest::newRow("click on empty canvas clears")
        << true << QPoint(200, 50) << QPoint(200, 50) << none << QList<int>{} << 3;
    QTest::newRow("Ctrl+click on empty canvas keeps")
        << true << QPoint(200, 50) << QPoint(200, 50) << ctrl << QList<int>{3} << 3;
}

void TestSelection::band()
{
    QFETCH(bool, preselect3);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, mods);
    QFETCH(QList<int>, selected);
    QFETCH(int, anchor);
    EditorFixture f;
    f.placeButtons(Row);
    // Clicking Button 3's centre makes it the only selected Button and the anchor before the band
    // starts.
    if (preselect3)
        f.press(f.component(Kind::Button, 3)->geometry().center());
    const auto m = Qt::KeyboardModifiers(mods);
    f.down(from, m);
    // The move goes through the integer midpoint, for example (5, 90) and (100, 140) give (52,
    // 115). A click row has from == to and sends no move.
    if (from != to)
        f.moveHeld((from + to) / 2, m);
    f.up(to, m);
    QCOMPARE(selectedButtons(f), selected);
    const std::optional<ComponentRef> expectedAnchor =
        anchor ? std::optional<ComponentRef>(ComponentRef{Kind::Button, anchor}) : std::nullopt;
    QCOMPARE(f.editor->selection().AnchorComponent(), expectedAnchor);
    // One selected: the grips; several: every one shows its own marks.
    QCOMPARE(f.canvas()->gripsShown(), selected.size() == 1);
    for (int i : selected)
        QCOMPARE(f.component(Kind::Button, i)->handlesShown(), selected.size() > 1);
    QVERIFY(!f.canvas()->bandShown());
    QCOMPARE(f.editor->tool().action(), SelectionTool::Action::None);
    // Selecting, whether by band or by click, leaves the undo position at 0.
    QCOMPARE(f.editor->history().pos(), 0);
}

void TestSelection::bandDrawnInverting()
{
    EditorFixture f;
    f.placeButtons(Row);
    const QImage before = f.canvas()->grabPage();
    // The band's bottom edge (y 120) crosses all three Buttons, its left edge (x 30) Button 1.
    f.down(QPoint(30, 90));
    f.moveHeld(QPoint(100, 110));
    f.moveHeld(QPoint(150, 120));
    QVERIFY(f.canvas()->bandShown());
    QCOMPARE(f.editor->tool().action(), SelectionTool::Action::Banding);
    const QImage during = f.canvas()->grabPage();
    // Every pixel of an edge is either as it was or inverted; dotted, so some of each.
    const auto checkEdge = [&](QPoint a, QPoint b) {
        // The per-axis sign of b - a gives a unit step. For (30, 120) to (150, 120) the step is
        // (1, 0). The loop then visits both endpoints.
        const QPoint unit((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
        int inverted = 0, kept = 0;
        for (QPoint p = a;; p += unit) {
            // The alpha byte is masked off so that only the RGB values are compared and inverted.
            const QRgb was = before.pixel(p) & 0xffffff;
            const QRgb now = during.pixel(p) & 0xffffff;
            QVERIFY2(now == was || now == (~was & 0xffffff),
                     qPrintable(QStringLiteral("pixel %1,%2").arg(p.x()).arg(p.y())));
            (now == was ? kept : inverted) += 1;
            if (p == b)
                break;
        }
        QVERIFY2(inverted > 0 && kept > 0, "a dotted line");
    };
    // The bottom edge at y 120 runs across x 30..150 and passes through all three Buttons, which
    // span y 100..132.
    checkEdge(QPoint(30, 120), QPoint(150, 120));
    checkEdge(QPoint(30, 90), QPoint(30, 120));
    // Inside and outside the band nothing changes.
    QCOMPARE(during.pixel(100, 105), before.pixel(100, 105));
    QCOMPARE(during.pixel(160, 130), before.pixel(160, 130));
    f.up(QPoint(150, 120));
    QVERIFY(!f.canvas()->bandShown());
    // The band x 30..150, y 90..120 overlaps each Button at least partly, so releasing takes all
    // three.
    QCOMPARE(selectedButtons(f), (QList<int>{1, 2, 3}));
}

// The Button spans x 100..171 and y 80..111. Side grips are centred: x = 100 + 72 / 2 - 3 = 133
// and y = 80 + 32 / 2 - 3 = 93. Right and bottom grips sit at 100 + 72 = 172 and 80 + 32 = 112.
// Grip 0 is 8 x 8, offset 7 up and left.
void TestSelection::grips_data()
{
    QTest::addColumn<int>("grip");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("cursor");
    // Around a 72 x 32 Button at (100, 80).
    QTest::newRow("0 top left") << 0 << QRect(93, 73, 8, 8) << int(Qt::SizeFDiagCursor);
    QTest::newRow("1 top") << 1 << QRect(133, 73, 7, 7) << int(Qt::SizeVerCursor);
    QTest::newRow("2 top right") << 2 << QRect(172, 73, 7, 7) << int(Qt::SizeBDiagCursor);
    QTest::newRow("3 left") << 3 << QRect(93, 93, 7, 7) << int(Qt::SizeHorCursor);
    QTest::newRow("4 right") << 4 << QRect(172, 93, 7, 7) << int(Qt::SizeHorCursor);
    QTest::newRow("5 bottom left") << 5 << QRect(93, 112, 7, 7) << int(Qt::SizeBDiagCursor);
    QTest::newRow("6 bottom") << 6 << QRect(133, 112, 7, 7) << int(Qt::SizeVerCursor);
    QTest::newRow("7 bottom right") << 7 << QRect(172, 112, 7, 7) << int(Qt::SizeFDiagCursor);
}

void TestSelection::grips()
{
    QFETCH(int, grip);
    QFETCH(QRect, rect);
    QFETCH(int, cursor);
    EditorFixture f;
    f.placeButtons({QRect(100, 80, 72, 32)});
    // The press lands inside the only Button, so it becomes the sole selection and the grips
    // appear.
    f.press(QPoint(130, 95));
    QVERIFY(f.canvas()->gripsShown());
    QCOMPARE(f.canvas()->gripRect(grip), rect);
    // The grip is drawn over the page.
    const QImage shown = f.canvas()->grabPage();
    QVERIFY(shown.pixel(rect.center()) != shown.pixel(rect.topLeft()));
    // Hovering it shows which way it resizes; off the grips the pointer is plain again.
    f.mouse(QEvent::MouseMove, rect.center(), Qt::NoButton);
    QCOMPARE(int(f.canvas()->cursor().shape()), cursor);
    f.mouse(QEvent::MouseMove, QPoint(250, 200), Qt::NoButton);
    QCOMPARE(f.canvas()->cursor().shape(), Qt::ArrowCursor);
}

void TestSelection::edgeBarsOnPress()
{
    EditorFixture f;
    f.placeButtons(Row);
    // A single press outlines the pressed component while the button is down.
    f.down(QPoint(30, 110));
    QVERIFY(f.canvas()->edgeBarsShown());
    QCOMPARE(f.canvas()->edgeBarBox(), Row[0]);
    // While the button is held, the drag box equals the pressed Button's rectangle.
    QCOMPARE(f.editor->tool().DragBox(), DragRect::of(Row[0]));
    f.up(QPoint(30, 110));
    QVERIFY(!f.canvas()->edgeBarsShown());
    QVERIFY(f.canvas()->gripsShown());
    // Adding a second with Ctrl: the box is the selection's bounds, and no bars are shown.
    f.down(QPoint(150, 110), Qt::ControlModifier);
    QVERIFY(!f.canvas()->edgeBarsShown());
    // The bounds are left, top, right and bottom edges: 10 and 100 come from Button 1, and 180 =
    // 130 + 50 comes from Button 3.
    QCOMPARE(f.editor->tool().DragBox(), (DragRect{10, 100, 180, 132}));
    QCOMPARE(f.editor->tool().DragStart().box, (DragRect{10, 100, 180, 132}));
    QVERIFY(f.editor->tool().DragArmed());
    f.up(QPoint(150, 110), Qt::ControlModifier);
    // Releasing without a move disarms the drag. With two selected, no grips come back.
    QVERIFY(!f.editor->tool().DragArmed());
    QVERIFY(!f.canvas()->gripsShown());
}

void TestSelection::rebuildForgetsSelection()
{
    EditorFixture f;
    f.placeButtons(Row);
    f.press(QPoint(30, 110));
    f.press(QPoint(90, 110), Qt::ControlModifier);
    QCOMPARE(f.selectedCount(), 2);
    // Rebuilding page 0 recreates its components, and the selection and anchor are lost with them.
    f.editor->Reflesh_Data(0);
    f.settle();
    QCOMPARE(f.selectedCount(), 0);
    QCOMPARE(f.editor->selection().AnchorComponent(), std::nullopt);
    QVERIFY(!f.editor->selection().AnySelected());
    QVERIFY(!f.canvas()->gripsShown());
    // Without an anchor the arrows bring no grips back.
    f.key(Qt::Key_Right);
    QVERIFY(!f.canvas()->gripsShown());
    // Escape clears a selection and its grips.
    f.press(QPoint(30, 110));
    QVERIFY(f.canvas()->gripsShown());
    f.key(Qt::Key_Escape);
    QCOMPARE(f.selectedCount(), 0);
    QVERIFY(!f.canvas()->gripsShown());
}

} // namespace k26::test
