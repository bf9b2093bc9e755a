/*
 * Drives the editor's alignment, same-size and equal-spacing tool buttons through an
 * EditorFixture. After each command it checks both the canvas geometry and the page records. Each
 * test places components on page 0 and selects them with a plain click followed by Ctrl-clicks, so
 * the last one pressed becomes the anchor. It then presses a tool button by its word and compares
 * positions and sizes. The history position shows that each command adds exactly one snapshot, and
 * Undo brings the records back. Further cases cover an anchor clicked out of the selection, a
 * selection left without an anchor after a rebuild, kinds that size themselves, and a Clock spaced
 * between Buttons.
 */
#include "tst_align_commands.h"

#include "editor_fixture.h"
#include "model/records.h"
#include "widgets/tool_button.h"

namespace k26::test {

namespace {

// The tool button that carries each alignment word.
int toolButtonOf(const QString &word)
{
    // A word's index in this list is the tool button number passed to cmdAlignBtn. The words are
    // spelled as the buttons' tags are, "Buttom" included, because pressTool compares the two.
    static const QStringList words = {
        QStringLiteral("Left"),   QStringLiteral("Center"), QStringLiteral("Right"),
        QStringLiteral("Top"),    QStringLiteral("Middle"), QStringLiteral("Buttom"),
        QStringLiteral("Width"),  QStringLiteral("Height"), QStringLiteral("Both"),
        QStringLiteral("Hequal"), QStringLiteral("Vequal")};
    // A word missing from the list yields -1.
    return int(words.indexOf(word));
}

// Presses the word's tool button: the command runs on the press.
void pressTool(EditorFixture &f, const QString &word)
{
    frmAlignBtn *b = f.editor->cmdAlignBtn(toolButtonOf(word));
    // Guards the list above: the button fetched by index must carry the same word as its tag, so a
    // reordered list fails here rather than pressing the wrong button.
    QCOMPARE(b->tag(), word);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
}

// Rebuilds the rectangle a record stores, so it can be compared directly with a component's
// geometry.
QRect recordRect(const ButtonRec &b)
{
    return QRect(b.Left, b.Top, b.Width, b.Height);
}

} // namespace

void TestAlignCommands::alignWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("other");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QRect>("anchorAfter");
    const QRect anchor(16, 16, 72, 32); // centre 52, middle 32
    const QRect other(150, 100, 40, 20);
    // Expected rects trace from the anchor (16, 16, 72, 32). Right puts a 40-wide at 16 + 72 - 40
    // = 48, Middle puts a 20-high at 32 - 10 = 22, and Buttom puts it at 16 + 32 - 20 = 28. Width,
    // Height and Both copy 72 and 32 and keep the position.
    QTest::newRow("Left") << "Left" << anchor << other << QRect(16, 100, 40, 20) << anchor;
    QTest::newRow("Center: 52 puts a 40-wide at 32")
        << "Center" << anchor << other << QRect(32, 100, 40, 20) << anchor;
    QTest::newRow("Right") << "Right" << anchor << other << QRect(48, 100, 40, 20) << anchor;
    QTest::newRow("Top") << "Top" << anchor << other << QRect(150, 16, 40, 20) << anchor;
    QTest::newRow("Middle") << "Middle" << anchor << other << QRect(150, 22, 40, 20) << anchor;
    QTest::newRow("Buttom") << "Buttom" << anchor << other << QRect(150, 28, 40, 20) << anchor;
    QTest::newRow("Width") << "Width" << anchor << other << QRect(150, 100, 72, 20) << anchor;
    QTest::newRow("Height") << "Height" << anchor << other << QRect(150, 100, 40, 32) << anchor;
    QTest::newRow("Both") << "Both" << anchor << other << QRect(150, 100, 72, 32) << anchor;
    // Centre 33.5 rounds to 34; 34 - 20.5 = 13.5 rounds to 14. The anchor is selected too and
    // takes 34 - 22.5 = 11.5, which rounds to 12: it moves by a pixel.
    QTest::newRow("Center on half pixels")
        << "Center" << QRect(11, 150, 45, 30) << QRect(150, 100, 41, 20) << QRect(14, 100, 41, 20)
        << QRect(12, 150, 45, 30);
    // A 20-wide anchor at 0 puts a 60-wide's Left at 0 + 20 - 60 = -40. The negative Left is kept
    // in both widget and record.
    QTest::newRow("Right past the canvas edge")
        << "Right" << QRect(0, 150, 20, 20) << QRect(150, 100, 60, 20) << QRect(-40, 100, 60, 20)
        << QRect(0, 150, 20, 20);
}

void TestAlignCommands::alignWords()
{
    QFETCH(QString, word);
    QFETCH(QRect, anchor);
    QFETCH(QRect, other);
    QFETCH(QRect, expected);
    QFETCH(QRect, anchorAfter);
    EditorFixture f;
    // The order matters: other becomes Button 1 and anchor becomes Button 2, and the clicks below
    // rely on that numbering.
    f.placeButtons({other, anchor});
    // The anchor is the one pressed last.
    f.click(Kind::Button, 1);
    f.click(Kind::Button, 2, Qt::ControlModifier);
    QCOMPARE(f.selectedCount(), 2);
    // Taken before the press, so the check afterwards counts only the snapshots this one command
    // adds.
    const int pos = f.editor->history().pos();

    pressTool(f, word);
    QCOMPARE(f.component(Kind::Button, 1)->geometry(), expected);
    // Widget and record are checked separately, so a command that updated only one of them fails.
    QCOMPARE(recordRect(f.page().Buttons[1]), expected);
    QCOMPARE(f.component(Kind::Button, 2)->geometry(), anchorAfter);
    QCOMPARE(recordRect(f.page().Buttons[2]), anchorAfter);
    // One snapshot per command, "Both" included.
    QCOMPARE(f.editor->history().pos(), pos + 1);

    // Undo goes through the same word dispatch as the tool buttons. settle lets the rebuild it
    // starts finish before the record is read.
    f.editor->DoFunction(QStringLiteral("Undo"));
    f.settle();
    QCOMPARE(recordRect(f.page().Buttons[1]), other);
}

void TestAlignCommands::spacing_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<int>>("expected"); // Lefts (Hequal) or Tops (Vequal) afterwards
    // Lefts 0, 50 and 200 with widths of 40 span 0 to 240. That leaves 240 - 120 = 120 free over
    // two gaps of 60, so the middle Left becomes 40 + 60 = 100.
    QTest::newRow("gap 60") << "Hequal"
                            << QList<QRect>{{0, 100, 40, 20}, {50, 100, 40, 20}, {200, 100, 40, 20}}
                            << QList<int>{0, 100, 200};
    // Free space 100 over three gaps: 33, 33 and the last one 34.
    QTest::newRow("gap 33, the last gap absorbs")
        << "Hequal"
        << QList<QRect>{{0, 20, 30, 20}, {10, 60, 30, 20}, {20, 100, 30, 20}, {190, 140, 30, 20}}
        << QList<int>{0, 63, 126, 190};
    // With two components there is no inner one to move, so they stay at 0 and 50.
    QTest::newRow("two change nothing")
        << "Hequal" << QList<QRect>{{0, 100, 40, 20}, {50, 100, 40, 20}} << QList<int>{0, 50};
    // Tops 0, 50 and 200 with heights of 30 span 0 to 230. That leaves 230 - 90 = 140 free over
    // two gaps of 70, so the middle Top becomes 30 + 70 = 100.
    QTest::newRow("vertical gap 70")
        << "Vequal" << QList<QRect>{{10, 0, 40, 30}, {100, 50, 40, 30}, {200, 200, 40, 30}}
        << QList<int>{0, 100, 200};
}

void TestAlignCommands::spacing()
{
    QFETCH(QString, word);
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<int>, expected);
    EditorFixture f;
    f.placeButtons(rects);
    for (int k = 1; k <= rects.size(); ++k)
        f.click(Kind::Button, k, k == 1 ? Qt::NoModifier : Qt::ControlModifier);
    QCOMPARE(f.selectedCount(), rects.size());
    const int pos = f.editor->history().pos();

    pressTool(f, word);
    // Any word other than Hequal is read as vertical, so rows must use only Hequal or Vequal.
    const bool horizontal = word == QLatin1String("Hequal");
    for (int k = 1; k <= rects.size(); ++k) {
        const ButtonRec &b = f.page().Buttons[k];
        QCOMPARE(horizontal ? int(b.Left) : int(b.Top), expected[k - 1]);
        // The other axis and the size stay.
        QCOMPARE(horizontal ? int(b.Top) : int(b.Left),
                 horizontal ? rects[k - 1].top() : rects[k - 1].left());
        // The canvas must agree with the record for every Button, whether it moved or not.
        QCOMPARE(f.component(Kind::Button, k)->geometry(), recordRect(b));
    }
    // Recorded also when nothing moved.
    QCOMPARE(f.editor->history().pos(), pos + 1);
}

void TestAlignCommands::anchorOutOfSelection()
{
    EditorFixture f;
    // Button 1, the wide one at (16, 16), becomes the anchor; Buttons 2 and 3 are the ones
    // aligned.
    f.placeButtons({{16, 16, 72, 32}, {150, 100, 40, 20}, {150, 160, 40, 20}});
    f.click(Kind::Button, 2);
    f.click(Kind::Button, 3, Qt::ControlModifier);
    // Ctrl-clicking Button 1 adds it to the selection and makes it the anchor.
    f.click(Kind::Button, 1, Qt::ControlModifier);
    // Ctrl-clicked out again: no longer selected, still the anchor.
    f.click(Kind::Button, 1, Qt::ControlModifier);
    QVERIFY(!f.component(Kind::Button, 1)->B_SelH());
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Button, 1}));

    pressTool(f, QStringLiteral("Left"));
    // Both selected Buttons take the unselected anchor's Left of 16, and the anchor's own record
    // stays as it was.
    QCOMPARE(f.page().Buttons[2].Left, qint16(16));
    QCOMPARE(f.page().Buttons[3].Left, qint16(16));
    QCOMPARE(recordRect(f.page().Buttons[1]), QRect(16, 16, 72, 32));
}

void TestAlignCommands::nothingAlignsAfterRebuild_data()
{
    QTest::addColumn<bool>("byUndo");
    QTest::newRow("after a page change") << false;
    QTest::newRow("after an undo") << true;
}

void TestAlignCommands::nothingAlignsAfterRebuild()
{
    QFETCH(bool, byUndo);
    EditorFixture f;
    // A second page gives the page-change row somewhere to switch to.
    f.project.MaxPageIndex = 1;
    f.project.Pages(1).Name = QStringLiteral("Two");
    f.placeButtons({{16, 16, 72, 32}, {150, 100, 40, 20}});
    f.click(Kind::Button, 2);
    f.click(Kind::Button, 1, Qt::ControlModifier);
    if (byUndo) {
        f.key(Qt::Key_Delete); // a recorded edit to undo
        f.editor->DoFunction(QStringLiteral("Undo"));
        f.settle();
    } else {
        // Switching away and back rebuilds the canvas, which is what clears the anchor in this
        // row.
        f.showPage(1);
        f.showPage(0);
    }
    QVERIFY(!f.editor->selection().AnchorComponent());
    // Select every component the way that sets no anchor: straight on the components.
    for (int k = 1; k <= 2; ++k)
        f.component(Kind::Button, k)->setB_SelH(true);
    const Page before = f.page();
    const int pos = f.editor->history().pos();
    pressTool(f, QStringLiteral("Left"));
    // Without an anchor the command leaves the page untouched, yet it still adds one history
    // entry.
    QVERIFY(f.page().sameContent(before));
    QCOMPARE(f.editor->history().pos(), pos + 1);
}

void TestAlignCommands::sizeByKind()
{
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    pg.Buttons[1] = defaultButton(1); // 72 x 32 at (16, 16)
    pg.ButtonNum = 1;
    // A Clock record holds only a position. The test relies on its drawn size differing from 72 x
    // 32.
    pg.Clocks[1] = ClockRec{.Top = 100, .Left = 20};
    pg.ClockNum = 1;
    pg.Values[1] = defaultValue();
    pg.Values[1].Left = 120;
    pg.Values[1].Top = 100;
    pg.ValueNum = 1;
    pg.Bars[1] = defaultBar();
    pg.Bars[1].Left = 250;
    pg.Bars[1].Top = 100;
    pg.BarNum = 1;
    f.showPage(0);
    const QSize clockSize = f.component(Kind::Clock, 1)->geometry().size();
    const QSize valueSize = f.component(Kind::Value, 1)->geometry().size();
    // Without this, the Both check below could pass even if the Clock was never resized.
    QVERIFY(clockSize != QSize(72, 32));

    f.click(Kind::Clock, 1);
    f.click(Kind::Value, 1, Qt::ControlModifier);
    f.click(Kind::Bar, 1, Qt::ControlModifier);
    // Button 1 is pressed last, so it is the anchor whose 72 x 32 the others are asked to take.
    f.click(Kind::Button, 1, Qt::ControlModifier);
    pressTool(f, QStringLiteral("Both"));
    // The Clock takes the size on the canvas; its record has none to keep.
    QCOMPARE(f.component(Kind::Clock, 1)->geometry(), QRect(20, 100, 72, 32));
    // A Value sizes itself to its text, a Bar has a fixed size.
    QCOMPARE(f.component(Kind::Value, 1)->geometry().size(), valueSize);
    QCOMPARE(f.component(Kind::Bar, 1)->geometry(), QRect(250, 100, 21, 98));
    QCOMPARE(f.page().Bars[1].Width, qint16(21));
    QCOMPARE(f.page().Bars[1].Height, qint16(98));
    // The next rebuild shows the Clock at its own size again.
    f.showPage(0);
    QCOMPARE(f.component(Kind::Clock, 1)->geometry(), QRect(QPoint(20, 100), clockSize));
}

void TestAlignCommands::clockSpacedBetweenButtons()
{
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    // Buttons 40 wide at Lefts 0 and 250 bound the row, and the Clock at Left 60 lies between
    // them.
    for (int k = 1; k <= 2; ++k) {
        pg.Buttons[k] = defaultButton(k);
        pg.Buttons[k].Left = qint16(k == 1 ? 0 : 250);
        pg.Buttons[k].Top = 100;
        pg.Buttons[k].Width = 40;
    }
    pg.ButtonNum = 2;
    pg.Clocks[1] = ClockRec{.Top = 30, .Left = 60};
    pg.ClockNum = 1;
    f.showPage(0);
    f.click(Kind::Button, 1);
    f.click(Kind::Clock, 1, Qt::ControlModifier);
    // Button 2 is pressed last and becomes the anchor.
    f.click(Kind::Button, 2, Qt::ControlModifier);
    pressTool(f, QStringLiteral("Hequal"));
    const QRect clock = f.component(Kind::Clock, 1)->geometry();
    QCOMPARE(f.page().Clocks[1].Left, qint16(clock.left()));
    // The Clock started at 60, so any other Left shows that the spacing moved it.
    QVERIFY(clock.left() != 60);
    // The gaps either side differ by the rounding at most.
    const int before = clock.left() - 40;
    const int after = 250 - (clock.left() + clock.width());
    QVERIFY2(qAbs(before - after) <= 1, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    QCOMPARE(f.page().Buttons[1].Left, qint16(0));
    QCOMPARE(f.page().Buttons[2].Left, qint16(250));
}

} // namespace k26::test
