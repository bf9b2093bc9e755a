// The geometry behind alignment, same size and equal spacing, without an editor.

#include "model/alignment.h"

#include <QTest>

// Lets QTest::addColumn and QFETCH carry these enums as column values.
Q_DECLARE_METATYPE(k26::AlignHow)
Q_DECLARE_METATYPE(k26::Axis)

using namespace k26;

// Qt Test pairs each slot with its _data slot by name and runs the test once per row.
class TstAlignment : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void reference_data();
    void reference();
    void aligned_data();
    void aligned();
    void spacing_data();
    void spacing();
    void spacingListBounds();
};

void TstAlignment::words_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("spaces");
    QTest::newRow("Left") << "Left" << true << 1 << false;
    // The misspelling is the accepted word, and the correct spelling below is rejected.
    QTest::newRow("Buttom, as spelled") << "Buttom" << true << 1 << false;
    QTest::newRow("Bottom is not a word") << "Bottom" << false << 0 << false;
    QTest::newRow("case matters") << "left" << false << 0 << false;
    QTest::newRow("Both sizes twice") << "Both" << true << 2 << false;
    QTest::newRow("Hequal") << "Hequal" << true << 0 << true;
    QTest::newRow("HEqual is a caption, not a word") << "HEqual" << false << 0 << false;
    QTest::newRow("empty") << "" << false << 0 << false;
}

void TstAlignment::words()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    QFETCH(int, steps);
    QFETCH(bool, spaces);
    const std::optional<AlignCommand> c = alignCommandOf(word);
    QCOMPARE(c.has_value(), known);
    // An unknown word has no steps to check.
    if (!c)
        return;
    QCOMPARE(int(c->steps.size()), steps);
    QCOMPARE(c->spacing.has_value(), spaces);
    if (word == QLatin1String("Both")) {
        QCOMPARE(c->steps[0], AlignHow::Width);
        QCOMPARE(c->steps[1], AlignHow::Height);
    }
    if (word == QLatin1String("Buttom"))
        QCOMPARE(c->steps[0], AlignHow::Bottom);
}

void TstAlignment::reference_data()
{
    QTest::addColumn<AlignHow>("how");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("r");
    const QRect odd(10, 22, 5, 7); // halves: centre 12.5, middle 25.5
    QTest::newRow("left") << AlignHow::Left << odd << 10;
    // Right and bottom are one past the last pixel (10 + 5 = 15, 22 + 7 = 29), not QRect::right()
    // or bottom().
    QTest::newRow("right") << AlignHow::Right << odd << 15;
    QTest::newRow("top") << AlignHow::Top << odd << 22;
    QTest::newRow("bottom") << AlignHow::Bottom << odd << 29;
    QTest::newRow("width") << AlignHow::Width << odd << 5;
    QTest::newRow("height") << AlignHow::Height << odd << 7;
    QTest::newRow("centre half down to even") << AlignHow::Center << odd << 12;
    QTest::newRow("middle half up to even") << AlignHow::Middle << odd << 26;
    // 16 + 72 / 2 = 52; the row below gives 16 + 32 / 2 = 32.
    QTest::newRow("centre of a 72-wide at 16") << AlignHow::Center << QRect(16, 16, 72, 32) << 52;
    QTest::newRow("middle of a 32-high at 16") << AlignHow::Middle << QRect(16, 16, 72, 32) << 32;
}

void TstAlignment::reference()
{
    QFETCH(AlignHow, how);
    QFETCH(QRect, anchor);
    QFETCH(int, r);
    QCOMPARE(alignReference(how, anchor), r);
}

void TstAlignment::aligned_data()
{
    QTest::addColumn<AlignHow>("how");
    QTest::addColumn<int>("r");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("expected");
    const QRect r40(100, 50, 40, 20);
    QTest::newRow("left") << AlignHow::Left << 7 << r40 << QRect(7, 50, 40, 20);
    // 52 - 40 / 2 = 32.
    QTest::newRow("centre 52 puts a 40-wide at 32")
        << AlignHow::Center << 52 << r40 << QRect(32, 50, 40, 20);
    // 12 - 2.5 = 9.5 rounds to the even 10; in the next row, 13 - 2.5 = 10.5 also rounds to 10.
    QTest::newRow("centre on a half pixel rounds to even")
        << AlignHow::Center << 12 << QRect(0, 0, 5, 5) << QRect(10, 0, 5, 5);
    QTest::newRow("centre on the other half")
        << AlignHow::Center << 13 << QRect(0, 0, 5, 5) << QRect(10, 0, 5, 5);
    // 20 - 40 = -20 is kept as it is, with no clamping.
    QTest::newRow("right may leave the canvas")
        << AlignHow::Right << 20 << r40 << QRect(-20, 50, 40, 20);
    QTest::newRow("top") << AlignHow::Top << 3 << r40 << QRect(100, 3, 40, 20);
    // 10 - 1.5 = 8.5 rounds to the even 8.
    QTest::newRow("middle on a half pixel")
        << AlignHow::Middle << 10 << QRect(0, 0, 9, 3) << QRect(0, 8, 9, 3);
    // 240 - 20 = 220.
    QTest::newRow("bottom") << AlignHow::Bottom << 240 << r40 << QRect(100, 220, 40, 20);
    QTest::newRow("width keeps the place")
        << AlignHow::Width << 72 << r40 << QRect(100, 50, 72, 20);
    QTest::newRow("height keeps the place")
        << AlignHow::Height << 32 << r40 << QRect(100, 50, 40, 32);
}

void TstAlignment::aligned()
{
    QFETCH(AlignHow, how);
    QFETCH(int, r);
    QFETCH(QRect, rect);
    QFETCH(QRect, expected);
    QCOMPARE(alignedRect(how, r, rect), expected);
}

// Components given by position and extent along one axis, in walking order; the expected
// positions are every component's after spacing, in the same order.
void TstAlignment::spacing_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("extents");
    QTest::addColumn<QList<int>>("expected");
    // The span is 0..240, the extents total 120 and the free 120 splits into two gaps of 60,
    // giving 0, 100 and 200.
    QTest::newRow("three, gap 60") << Axis::Horizontal << QList<int>{0, 50, 200}
                                   << QList<int>{40, 40, 40} << QList<int>{0, 100, 200};
    // free 100 over three gaps: 33 each, the last gap takes the 34th pixel.
    QTest::newRow("four, gap 33, last gap absorbs")
        << Axis::Horizontal << QList<int>{0, 10, 20, 190} << QList<int>{30, 30, 30, 30}
        << QList<int>{0, 63, 126, 190};
    // Sorted by position, the order is component 2 (0), 3 (50), 1 (200), so only the one at 50
    // moves, to 100.
    QTest::newRow("walking order is not position order")
        << Axis::Horizontal << QList<int>{200, 0, 50} << QList<int>{40, 40, 40}
        << QList<int>{200, 0, 100};
    QTest::newRow("two change nothing")
        << Axis::Horizontal << QList<int>{0, 50} << QList<int>{40, 40} << QList<int>{0, 50};
    QTest::newRow("one changes nothing")
        << Axis::Horizontal << QList<int>{7} << QList<int>{40} << QList<int>{7};
    // The span is 0..110 but 150 is taken, so the free space is -40 and each of the two gaps is
    // -20: 0+50-20 = 30.
    QTest::newRow("no room overlaps the middle ones")
        << Axis::Horizontal << QList<int>{0, 10, 60} << QList<int>{50, 50, 50}
        << QList<int>{0, 30, 60};
    // Equal Lefts keep their walking order: the first of them stays first.
    QTest::newRow("equal positions keep walking order")
        << Axis::Horizontal << QList<int>{0, 0, 100} << QList<int>{10, 20, 10}
        << QList<int>{0, 45, 100};
    QTest::newRow("gap rounds to the nearest")
        << Axis::Horizontal << QList<int>{0, 1, 2, 100} << QList<int>{10, 10, 10, 10}
        << QList<int>{0, 33, 66, 100}; // free 70 / 3 = 23.33 -> 23
    QTest::newRow("half gap rounds to even")
        << Axis::Horizontal << QList<int>{0, 5, 25} << QList<int>{10, 10, 10}
        << QList<int>{0, 12, 25}; // free 5 / 2 = 2.5 -> 2
    QTest::newRow("vertical uses tops and heights")
        << Axis::Vertical << QList<int>{0, 50, 200} << QList<int>{40, 40, 40}
        << QList<int>{0, 100, 200};
}

void TstAlignment::spacing()
{
    QFETCH(Axis, axis);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, extents);
    QFETCH(QList<int>, expected);
    // `after` starts as a copy of the input, so entries that spaced() does not return keep their
    // positions.
    SpacingList list(axis);
    // The other axis carries numbers that must not leak into the result.
    for (int i = 0; i < positions.size(); ++i) {
        const QRect r = axis == Axis::Horizontal ? QRect(positions[i], 99, extents[i], 7)
                                                 : QRect(99, positions[i], 7, extents[i]);
        // Indices are 1-based, and the result is mapped back through e.index - 1.
        list.add(Kind::Button, i + 1, r);
    }
    QList<int> after = positions;
    for (const SpacingEntry &e : list.spaced()) {
        QCOMPARE(e.kind, Kind::Button);
        QCOMPARE(axis == Axis::Horizontal ? e.rect.top() : e.rect.left(), 99);
        after[e.index - 1] = axis == Axis::Horizontal ? e.rect.left() : e.rect.top();
    }
    QCOMPARE(after, expected);
}

void TstAlignment::spacingListBounds()
{
    SpacingList list(Axis::Horizontal);
    // An empty list has no smallest or largest value, rather than a zero.
    QVERIFY(!list.smallest() && !list.largest());
    // Negative positions are real positions, not "none yet".
    list.add(Kind::Label, 3, QRect(-100, 0, 10, 10));
    list.add(Kind::Bar, 1, QRect(-150, 0, 10, 10));
    list.add(Kind::Clock, 2, QRect(40, 0, 10, 10));
    QCOMPARE(list.smallest(), std::optional<int>(-150));
    QCOMPARE(list.largest(), std::optional<int>(40));
    // All three entries count, whatever their kinds.
    QCOMPARE(list.count(), 3);
    // More than a fixed table's 101 entries are taken and spaced.
    SpacingList big(Axis::Horizontal);
    // 150 one-pixel entries at 0..149, then a last one at 449.
    for (int i = 0; i < 150; ++i)
        big.add(Kind::Button, i + 1, QRect(i, 0, 1, 1));
    big.add(Kind::Button, 151, QRect(449, 0, 1, 1));
    const std::vector<SpacingEntry> moved = big.spaced();
    // 151 entries minus the first and the last gives 149, so these two ends are not among the
    // returned entries; the back one is index 150, at 447.
    QCOMPARE(int(moved.size()), 149);
    // free = 449 - 150 = 299 over 150 gaps: 1.99 -> 2; entry k sits at 3k.
    QCOMPARE(moved.back().rect.left(), 3 * 149);
}

// Runs the tests with no GUI application, which geometry alone does not need; the .moc include
// builds the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TstAlignment)
#include "tst_alignment.moc"
