/*
 * Checks the conversions the scene editor uses between a typed percent and a stored level, and the
 * list of ramp rates. levelOfPercent gives the level stored for a percent, percentOfLevel gives
 * the whole percent shown for a level, and percentFromText parses what the user types into an
 * optional percent.
 */
#include "tst_scene_levels.h"

#include "model/key_functions.h"
#include "scenes/scene_levels.h"

#include <QTest>

namespace k26::test {

void TestSceneLevels::percentRoundTrip_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("shown");
    QTest::newRow("0 %") << 0.0 << 0 << 0;
    QTest::newRow("1 % is cut, not rounded") << 1.0 << 2 << 1;
    QTest::newRow("10 %") << 10.0 << 25 << 10;
    QTest::newRow("50 %") << 50.0 << 127 << 50;
    QTest::newRow("90 %: 229.5 in decimals, below it in doubles") << 90.0 << 229 << 90;
    QTest::newRow("100 % stores 254, not 255") << 100.0 << 254 << 100;
    QTest::newRow("a fraction") << 12.5 << 31 << 12;
}

// Both directions run on one row, so a change in either function's rounding shows up here. For
// example, 12.5 percent stores 31, which reads back as 12 rather than 12.5.
void TestSceneLevels::percentRoundTrip()
{
    QFETCH(double, percent);
    QFETCH(int, level);
    QFETCH(int, shown);
    QCOMPARE(levelOfPercent(percent), level);
    QCOMPARE(percentOfLevel(level), shown);
}

void TestSceneLevels::percentText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("percent");
    QTest::newRow("whole") << "50" << true << 50.0;
    QTest::newRow("spaces around") << " 7 " << true << 7.0;
    QTest::newRow("decimal") << "12.5" << true << 12.5;
    QTest::newRow("bounds low") << "0" << true << 0.0;
    QTest::newRow("bounds high") << "100" << true << 100.0;
    // Only 0 to 100 inclusive is accepted. Surrounding spaces are allowed, but a trailing % sign
    // is rejected.
    QTest::newRow("above") << "101" << false << 0.0;
    QTest::newRow("negative") << "-1" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("number then letters") << "50%" << false << 0.0;
}

void TestSceneLevels::percentText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, percent);
    // The percent column is only read when the text is accepted; rejected text must give an empty
    // optional.
    const std::optional<double> got = percentFromText(text);
    QCOMPARE(got.has_value(), accepted);
    if (accepted)
        QCOMPARE(*got, percent);
}

// The scene editor's ramp rates are the keys' fade times with one more at the end, and each has
// its short name for the channel table.
void TestSceneLevels::rampList()
{
    const QStringList ramps = rampEntries();
    QCOMPARE(ramps.size(), RampCount);
    QCOMPARE(ramps.first(), QStringLiteral("instantaneously"));
    // Every entry except the last must match the fade list exactly, in order.
    QCOMPARE(ramps.mid(0, RampCount - 1), fadeEntries());
    QCOMPARE(ramps.last(), QStringLiteral("over 17 minute"));
    QCOMPARE(rampShortName(RampCount - 1), QStringLiteral("17m"));
    QCOMPARE(rampShortName(8), QStringLiteral("1.5m"));
}

} // namespace k26::test
