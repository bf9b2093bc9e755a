/*
 * Drives the editor through EditorFixture and checks moves and resizes end to end: the stored
 * record, the component's geometry, the grips and edge bars on the canvas, and the undo history.
 * Each test builds a fresh fixture, places Buttons, then sends presses, held moves, releases or
 * key clicks. Data-driven slots pair a _data table of pointer paths, grips or keys with one body
 * that replays them. The figures are a 320 by 240 canvas, steps of 8 pixels for drags and resizes,
 * and 1 pixel for each arrow key.
 */
#include "tst_move_resize.h"

#include "editor_fixture.h"
#include "widgets/tool_button.h"

namespace k26::test {

namespace {

// The Button most tests start from. Its right edge is 172 and its bottom 132, which is where the
// grip positions in resize_data come from.
const QRect Button1(100, 100, 72, 32);

// Builds a rectangle from the stored record so it can be compared with the component's geometry.
// Both are checked, because each can be right while the other is wrong.
QRect recordRect(const ButtonRec &r)
{
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

} // namespace

void TestMoveResize::bodyDrag_data()
{
    // Each point is an offset from the press at (110, 110), inside Button1. One held move is sent
    // for each entry.
    QTest::addColumn<QList<QPoint>>("path"); // pointer offsets from the press, button held
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<bool>("recorded");
    // A drag moves only once the pointer is 8 or more pixels from where the selection stands, and
    // then by 8. So 5 and 7 move nothing, and 8 moves 8.
    QTest::newRow("5 px does nothing") << QList<QPoint>{{5, 0}} << QPoint(100, 100) << false;
    QTest::newRow("8 px moves 8") << QList<QPoint>{{8, 0}} << QPoint(108, 100) << true;
    QTest::newRow("7 then 8") << QList<QPoint>{{7, 0}, {8, 0}} << QPoint(108, 100) << true;
    // Each held move takes at most one step of 8 in each axis, so a pointer at -16 still brings
    // the Button only to (92, 92).
    QTest::newRow("16 up and left moves 8") << QList<QPoint>{{-16, -16}} << QPoint(92, 92) << true;
    QTest::newRow("30 px at once moves 8") << QList<QPoint>{{30, 0}} << QPoint(108, 100) << true;
    // Four moves to the same +30 step the Left to 108, 116 and then 124. The pointer is then 6
    // ahead, which is less than a step, so the Left stays at 124.
    QTest::newRow("30 px, caught up 8 at a time")
        << QList<QPoint>{{30, 0}, {30, 0}, {30, 0}, {30, 0}} << QPoint(124, 100) << true;
    // Going out and back still ends as a recorded drag, even though the Button is back where it
    // started.
    QTest::newRow("there and back still records")
        << QList<QPoint>{{8, 0}, {0, 0}} << QPoint(100, 100) << true;
    // Twenty moves at -150 step the Left down by 8 to 4, then the clamp holds it at 0. In the next
    // row, 208 is 240 less the height of 32.
    QTest::newRow("left edge stops at 0")
        << QList<QPoint>(20, QPoint(-150, 0)) << QPoint(0, 100) << true;
    QTest::newRow("bottom edge stops at 240")
        << QList<QPoint>(20, QPoint(0, 150)) << QPoint(100, 208) << true;
}

void TestMoveResize::bodyDrag()
{
    QFETCH(QList<QPoint>, path);
    QFETCH(QPoint, topLeft);
    QFETCH(bool, recorded);
    EditorFixture f;
    f.placeButtons({Button1});
    const QPoint at(110, 110);
    QList<QPoint> points;
    for (const QPoint &d : path)
        points << at + d;
    f.drag(at, points);
    const QRect moved(topLeft, Button1.size());
    QCOMPARE(recordRect(f.page().Buttons[1]), moved);
    QCOMPARE(f.component(Kind::Button, 1)->geometry(), moved);
    // A drag that never crossed the threshold adds no step to the history.
    QCOMPARE(f.editor->history().pos(), recorded ? 1 : 0);
    QVERIFY(!f.canvas()->edgeBarsShown());
    // Grip 0 sits 7 pixels above and to the left of the component, so its position follows the
    // final top-left.
    QCOMPARE(f.canvas()->gripRect(0).topLeft(), topLeft - QPoint(7, 7));
    // Undo skips a drag that recorded nothing.
    QCOMPARE(f.editor->cmdAlignBtn(20)->isEnabled(), recorded);
}

void TestMoveResize::boxMovesBeforeComponents()
{
    EditorFixture f;
    f.placeButtons({Button1, QRect(20, 20, 40, 20)});
    // Button1 is selected first, then the Ctrl press and release at (30, 30) add the second
    // Button, so both are selected.
    f.press(QPoint(110, 110));
    f.down(QPoint(30, 30), Qt::ControlModifier);
    f.up(QPoint(30, 30), Qt::ControlModifier);
    // A plain press on a selected one keeps both; the drag moves the pair.
    f.down(QPoint(30, 30));
    // Two held moves to the same point are needed. x is 16 away and takes two steps of 8, while y
    // is 8 away and takes one.
    f.moveHeld(QPoint(46, 38));
    f.moveHeld(QPoint(46, 38));
    // While the button is down only the box and its bars move.
    QCOMPARE(f.editor->tool().action(), SelectionTool::Action::Dragging);
    QVERIFY(f.canvas()->edgeBarsShown());
    // The union of (100, 100, 72, 32) and (20, 20, 40, 20) is (20, 20, 152, 112), shifted here by
    // (16, 8).
    QCOMPARE(f.canvas()->edgeBarBox(), QRect(36, 28, 152, 112));
    QCOMPARE(f.component(Kind::Button, 1)->geometry(), Button1);
    QCOMPARE(int(f.page().Buttons[2].Left), 20);
    f.up(QPoint(46, 38));
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1.translated(16, 8));
    QCOMPARE(recordRect(f.page().Buttons[2]), QRect(36, 28, 40, 20));
    QCOMPARE(f.component(Kind::Button, 2)->geometry(), QRect(36, 28, 40, 20));
    QCOMPARE(f.editor->history().pos(), 1);
    QCOMPARE(f.selectedCount(), 2);
    QVERIFY(!f.canvas()->edgeBarsShown());
    QVERIFY(f.component(Kind::Button, 1)->handlesShown());
}

void TestMoveResize::edgeClampKeepsDistances()
{
    EditorFixture f;
    f.placeButtons({QRect(200, 50, 50, 32), QRect(260, 120, 50, 32)});
    // The two right edges are 250 and 310. The whole selection is held by its outermost edge, so
    // both Buttons shift by the same 10 and keep their 60-pixel gap.
    f.press(QPoint(220, 60));
    f.press(QPoint(280, 130), Qt::ControlModifier);
    // The selection's right edge is at 310: 8, then 2, then nothing.
    f.drag(QPoint(220, 60), {{228, 60}, {236, 60}, {244, 60}, {252, 60}});
    QCOMPARE(int(f.page().Buttons[1].Left), 210);
    QCOMPARE(int(f.page().Buttons[2].Left), 270);
    QCOMPARE(int(f.page().Buttons[1].Top), 50);
    QCOMPARE(int(f.page().Buttons[2].Top), 120);
}

void TestMoveResize::resize_data()
{
    QTest::addColumn<int>("grip");
    QTest::addColumn<QList<QPoint>>("path"); // canvas pixels, button held
    QTest::addColumn<QRect>("result");
    // Grips around (100, 100, 72, 32): 0 at (93, 93), 4 at (172, 113), 7 at (172, 132).
    QTest::newRow("right grip to the far left: width stops at 10")
        << 4 << QList<QPoint>(12, QPoint(20, 116)) << QRect(100, 100, 10, 32);
    // The bottom stays at 132 while Top is clamped at 0, so the height grows to 132.
    QTest::newRow("top-left grip above the canvas: Top stops at 0")
        << 0 << QList<QPoint>(15, QPoint(96, -50)) << QRect(100, 0, 72, 132);
    // Distance is measured from the grip corner (172, 132), not from the press 3 pixels inside it.
    // 8 away is not enough, and 9 away moves both edges by 8.
    QTest::newRow("8 away does not move an edge")
        << 7 << QList<QPoint>{{180, 140}} << QRect(100, 100, 72, 32);
    QTest::newRow("9 away moves it 8") << 7 << QList<QPoint>{{181, 141}} << QRect(100, 100, 80, 40);
    // x is 30 away and y 0 away, so only the width grows, by 8 per move: 72 to 88 over two moves.
    QTest::newRow("30 away moves it 8 per move")
        << 7 << QList<QPoint>{{202, 132}, {202, 132}} << QRect(100, 100, 88, 32);
    // The bottom is clamped at 240, and 240 less Top 100 gives a height of 140.
    QTest::newRow("bottom grip far down: Bottom stops at 240")
        << 6 << QList<QPoint>(20, QPoint(133, 400)) << QRect(100, 100, 72, 140);
    // The left edge stops 10 short of the right edge at 172, which is the same minimum width of
    // 10.
    QTest::newRow("left grip past the right edge: Left stops 10 before it")
        << 3 << QList<QPoint>(20, QPoint(300, 113)) << QRect(162, 100, 10, 32);
    // Grip 2, on the top row, pulls the right edge only as far as the canvas edge at 320. Top is
    // unchanged.
    QTest::newRow("right grip past the canvas: Right stops at 320")
        << 2 << QList<QPoint>(30, QPoint(400, 93)) << QRect(100, 100, 220, 32);
}

void TestMoveResize::resize()
{
    QFETCH(int, grip);
    QFETCH(QList<QPoint>, path);
    QFETCH(QRect, result);
    EditorFixture f;
    f.placeButtons({Button1});
    f.press(QPoint(110, 110));
    // The press lands 3 pixels inside the grip's square, so it hits the grip and not the Button's
    // body.
    const QPoint at = f.canvas()->gripRect(grip).topLeft() + QPoint(3, 3);
    f.down(at);
    QCOMPARE(f.editor->tool().action(), SelectionTool::Action::HandleResizing);
    for (const QPoint &p : path)
        f.moveHeld(p);
    // The component waits for the release; the bars show the new box.
    QCOMPARE(f.component(Kind::Button, 1)->geometry(), Button1);
    QCOMPARE(f.canvas()->edgeBarBox(), result);
    f.up(path.last());
    QCOMPARE(f.component(Kind::Button, 1)->geometry(), result);
    QCOMPARE(recordRect(f.page().Buttons[1]), result);
    QVERIFY(!f.canvas()->edgeBarsShown());
    // Grip 7 sits at the bottom-right corner, so its top-left equals the result's top-left plus
    // its size.
    QCOMPARE(f.canvas()->gripRect(7).topLeft(),
             result.topLeft() + QPoint(result.width(), result.height()));
    // Every resize is a step of the history, also one that changed nothing.
    QCOMPARE(f.editor->history().pos(), 1);
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1);
}

void TestMoveResize::resizeStoresEveryKind_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("Button") << QStringLiteral("Button");
    QTest::newRow("Value") << QStringLiteral("Value");
    // The Clock row passes the lowercase word clock. DoFunction and kindOfInsertWord must both
    // accept it.
    QTest::newRow("Clock") << QStringLiteral("clock");
    QTest::newRow("Bar") << QStringLiteral("Bar");
}

void TestMoveResize::resizeStoresEveryKind()
{
    QFETCH(QString, word);
    EditorFixture f;
    f.editor->DoFunction(word);
    // The optional is dereferenced without a check, so every row's word must be a known insert
    // word.
    const Kind kind = *kindOfInsertWord(word);
    QVERIFY(f.canvas()->gripsShown());
    // The top-left grip 14 px right and 18 up moves the corner 8 right and 8 up.
    const QPoint at = f.canvas()->gripRect(0).topLeft() + QPoint(3, 3);
    f.drag(at, {at + QPoint(14, -18)});
    // The press is 4 pixels up and left of the corner (16, 16), so the pointer ends 10 right of it
    // and 22 above it. Each axis takes one step of 8, giving (24, 8).
    QCOMPARE(f.component(kind, 1)->geometry().topLeft(), QPoint(24, 8));
    // The record holds the new place, so a rebuild keeps it there.
    f.editor->Reflesh_Data(0);
    f.settle();
    QCOMPARE(f.component(kind, 1)->geometry().topLeft(), QPoint(24, 8));
}

void TestMoveResize::arrows_data()
{
    QTest::addColumn<QList<QRect>>("buttons"); // all selected
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("times");
    QTest::addColumn<QList<QPoint>>("after");
    QTest::newRow("Left at 0 stays at 0")
        << QList<QRect>{{0, 50, 72, 32}} << int(Qt::Key_Left) << 1 << QList<QPoint>{{0, 50}};
    // 248 + 72 = 320, the right edge of the canvas, so Right has no room to move.
    QTest::newRow("Right at 248, 72 wide, stays at 248")
        << QList<QRect>{{248, 50, 72, 32}} << int(Qt::Key_Right) << 1 << QList<QPoint>{{248, 50}};
    QTest::newRow("Down by one") << QList<QRect>{{10, 50, 72, 32}} << int(Qt::Key_Down) << 1
                                 << QList<QPoint>{{10, 51}};
    // Unlike a drag, arrow keys clamp each component on its own. The first Button stays at 0 while
    // the second walks the 10 pixels to 0, and their gap closes.
    QTest::newRow("a pair squeezed against the left edge")
        << QList<QRect>{{0, 50, 72, 32}, {10, 100, 72, 32}} << int(Qt::Key_Left) << 20
        << QList<QPoint>{{0, 50}, {0, 100}};
    // The first Button stops at 0 after 3 presses, while the second moves all 5 presses to 95.
    QTest::newRow("a pair squeezed against the top")
        << QList<QRect>{{0, 3, 72, 32}, {100, 100, 72, 32}} << int(Qt::Key_Up) << 5
        << QList<QPoint>{{0, 0}, {100, 95}};
}

void TestMoveResize::arrows()
{
    QFETCH(QList<QRect>, buttons);
    QFETCH(int, key);
    QFETCH(int, times);
    QFETCH(QList<QPoint>, after);
    EditorFixture f;
    f.placeButtons(buttons);
    // Ctrl+A selects every placed Button, so each key press moves all of them.
    f.key(Qt::Key_A, Qt::ControlModifier);
    // The count is taken after the selection, so the final check covers only the key presses.
    const int recorded = f.editor->history().recordedCount();
    for (int i = 0; i < times; ++i)
        f.key(key);
    for (int k = 1; k <= buttons.size(); ++k) {
        const QPoint expected = after[k - 1];
        QCOMPARE(f.component(Kind::Button, k)->geometry().topLeft(), expected);
        QCOMPARE(QPoint(f.page().Buttons[k].Left, f.page().Buttons[k].Top), expected);
    }
    // Nudges are not steps of the history.
    QCOMPARE(f.editor->history().recordedCount(), recorded);
}

void TestMoveResize::undoAfterNudge()
{
    EditorFixture f;
    // The history is cleared, so the drag is the only step that undo and redo can act on.
    f.editor->Mundo_Clear();
    f.editor->DoFunction(QStringLiteral("Button")); // at (16, 16)
    f.drag(QPoint(30, 30), {{38, 30}});             // to (24, 16), recorded
    f.key(Qt::Key_Right);                           // to (25, 16), not recorded
    QCOMPARE(int(f.page().Buttons[1].Left), 25);
    // Undo goes back to before the drag: the nudge goes with it.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QCOMPARE(int(f.page().Buttons[1].Left), 16);
    QCOMPARE(f.component(Kind::Button, 1)->Left(), 16);
    // Redo brings back the drag without the nudge.
    f.key(Qt::Key_Y, Qt::ControlModifier);
    f.settle();
    QCOMPARE(int(f.page().Buttons[1].Left), 24);
    QCOMPARE(f.component(Kind::Button, 1)->Left(), 24);
}

void TestMoveResize::rebuildAbortsDrag()
{
    EditorFixture f;
    f.placeButtons({Button1});
    // The button goes down on Button1 and a held move of 16 starts a drag, with no release yet.
    f.down(QPoint(110, 110));
    f.moveHeld(QPoint(126, 110));
    QVERIFY(f.editor->tool().DragMoved());
    // The page is shown afresh while the button is still down.
    f.editor->Reflesh_Data(0);
    f.settle();
    // The rebuild drops the tool's drag and the selection. The later move and release therefore
    // change nothing and record nothing.
    QCOMPARE(f.editor->tool().action(), SelectionTool::Action::None);
    QVERIFY(!f.canvas()->edgeBarsShown());
    f.moveHeld(QPoint(150, 110));
    f.up(QPoint(150, 110));
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1);
    QCOMPARE(f.editor->history().pos(), 0);
    QCOMPARE(f.selectedCount(), 0);
}

} // namespace k26::test
