/*
 * Checks the fixed lists behind the button function controls, the conversion between level and
 * percent, the image tile widget's look, selection and picture placement, and the remote control
 * picture's clickable spots. Each test builds its own widget and inspects it directly, with no
 * dialog around it. The data-driven cases pair a _data method that fills columns with a method
 * that fetches them.
 */
#include "tst_button_parts.h"

#include "components/builtin_images.h"
#include "model/key_functions.h"
#include "widgets/remote_picture.h"
#include "widgets/ux_show_wd.h"

#include <QSignalSpy>
#include <QTest>

namespace k26::test {

void TestButtonParts::keyTables()
{
    // The function list has seven entries and is indexed by key code, so KeyBellPress finds its
    // own name.
    QCOMPARE(keyFunctionEntries().size(), 7);
    QCOMPARE(keyFunctionEntries().at(KeyBellPress), QStringLiteral("Bell Press"));
    // The special-page lists are indexed from SpecialPageFirst, so code 105 sits at 105 -
    // SpecialPageFirst; the button and picture lists share codes but not all names, as entry 106
    // shows.
    QCOMPARE(specialPageEntries(SpecialPageList::Button).at(105 - SpecialPageFirst),
             QStringLiteral("Time set"));
    QCOMPARE(specialPageEntries(SpecialPageList::Button).at(106 - SpecialPageFirst),
             QStringLiteral("Album"));
    QCOMPARE(specialPageEntries(SpecialPageList::Picture).at(106 - SpecialPageFirst),
             QStringLiteral("KRn Alumb"));
    QCOMPARE(specialPageEntries(SpecialPageList::Picture).size(), 6);
    QCOMPARE(zoneEntries().size(), 40);
    QCOMPARE(zoneEntries().first(), QStringLiteral("1"));
    QCOMPARE(sceneEntries(), (QStringList{"Off", "01", "02", "03", "04", "05", "06", "07", "08",
                                          "09", "10", "11", "12"}));
    // Channel entries show one more than their index, so index 299 reads "300".
    QCOMPARE(channelEntries().size(), 512);
    QCOMPARE(channelEntries().at(299), QStringLiteral("300"));
    QCOMPARE(percentEntries().size(), 101);
    QCOMPARE(fadeEntries().size(), 15);
    QCOMPARE(fadeEntries().at(8), QStringLiteral("over 1.5 minute"));
    // There is one more IR entry than there are remote spots; the Button dialog stores spot n as
    // IR code n + 1, so entry 17 matches spot 16, "Set".
    QCOMPARE(irEntries().size(), RemoteSpotCount + 1);
    QCOMPARE(irEntries().at(17), QStringLiteral("Set"));
    // What the panel receives for them.
    QCOMPARE(irWireCode(1), 14);
    // Code 18 is one past the last IR entry and gives 0.
    QCOMPARE(irWireCode(17), 31);
    QCOMPARE(irWireCode(18), 0);
    // rampCode is checked at the first fade entry, at the last one (14 of 15) and at one past the
    // end, which gives 0.
    QCOMPARE(rampCode(0), 255);
    QCOMPARE(rampCode(14), 224);
    QCOMPARE(rampCode(15), 0);
}

// The rows agree with rounding level × 100 / 255 and percent × 255 / 100: 127 and 128 both show
// 50, which maps back to 128, and 2 shows 1 (0.78) but 1 maps back to 3 (2.55), so level to
// percent and back need not return the same level.
void TestButtonParts::levelPercent_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("back");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("128 is 50") << 128 << 50 << 128;
    QTest::newRow("127 is 50 too") << 127 << 50 << 128;
    QTest::newRow("1 shows 0") << 1 << 0 << 0;
    QTest::newRow("2 shows 1") << 2 << 1 << 3;
    QTest::newRow("255") << 255 << 100 << 255;
}

void TestButtonParts::levelPercent()
{
    QFETCH(int, level);
    QFETCH(int, percent);
    QFETCH(int, back);
    QCOMPARE(levelToPercent(level), percent);
    QCOMPARE(percentToLevel(percent), back);
}

void TestButtonParts::tileLook()
{
    uxShowWd tile;
    tile.resize(tile.sizeHint());
    QCOMPARE(tile.size(), QSize(37, 37));
    QVERIFY(tile.customShown());
    QCOMPARE(tile.frameStyle(), int(QFrame::NoFrame));
    const QColor face = tile.palette().color(QPalette::Window);
    QCOMPARE(face, QColor(212, 208, 200));

    // Selecting twice must not overwrite the remembered unselected face colour, which the deselect
    // below checks against face.
    tile.setSel(true);
    tile.setSel(true);
    QCOMPARE(tile.frameStyle(), int(QFrame::Panel | QFrame::Raised));
    QCOMPARE(tile.palette().color(QPalette::Window), QColor(255, 192, 192));
    // Sampling a grabbed pixel near the top edge checks that the selected colour is actually
    // painted and not only set in the palette.
    QCOMPARE(tile.grab().toImage().pixelColor(18, 3), QColor(255, 192, 192));
    tile.setSel(false);
    QCOMPARE(tile.frameStyle(), int(QFrame::NoFrame));
    QCOMPARE(tile.palette().color(QPalette::Window), face);

    // Showing a picture turns the custom drawing off, and a click near the corner still emits
    // clicked exactly once.
    tile.setPic(5);
    QVERIFY(!tile.customShown());
    QSignalSpy clicked(&tile, &uxShowWd::clicked);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(clicked.count(), 1);
}

void TestButtonParts::tileCentresImage()
{
    uxShowWd tile;
    tile.resize(60, 50);
    tile.setPic(5);
    const QImage img = builtinImage(6);
    // The expected corner uses integer halves; for example, a 32×32 image in the 60×50 tile would
    // start at (14, 9).
    QCOMPARE(tile.pictureRect(),
             QRect(QPoint((60 - img.width()) / 2, (50 - img.height()) / 2), img.size()));
    // The tile shows the picture's own pixels there.
    const QImage shot = tile.grab().toImage();
    const QPoint at = tile.pictureRect().topLeft();
    int same = 0;
    // Only opaque picture pixels are counted, since transparent ones let the tile show through;
    // the pass mark is a quarter of the whole image area, not of its opaque part.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            same += img.pixelColor(x, y).alpha() == 255 &&
                    shot.pixelColor(at + QPoint(x, y)) == img.pixelColor(x, y);
    QVERIFY(same > img.width() * img.height() / 4);
}

// Each twips column holds a spot's top-left corner; the test divides it by 15 and rounds, so Off
// at (145, 1440) gives (10, 96).
void TestButtonParts::remoteSpots_data()
{
    QTest::addColumn<int>("spot");
    QTest::addColumn<QPoint>("twips");
    QTest::newRow("Off") << 0 << QPoint(145, 1440);
    QTest::newRow("Sc1") << 1 << QPoint(145, 220);
    QTest::newRow("Fcn") << 9 << QPoint(1020, 220);
    QTest::newRow("Down") << 13 << QPoint(740, 2080);
    QTest::newRow("Right") << 15 << QPoint(1060, 1780);
    QTest::newRow("Set") << 16 << QPoint(740, 1780);
}

void TestButtonParts::remoteSpots()
{
    QFETCH(int, spot);
    QFETCH(QPoint, twips);
    RemotePicture remote;
    QCOMPARE(remote.size(), QSize(97, 169));
    const QRect r = RemotePicture::spotRect(spot);
    QCOMPARE(r.size(), QSize(13, 13));
    QCOMPARE(r.topLeft(), QPoint(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0)));
    QSignalSpy clicked(&remote, &RemotePicture::spotClicked);
    // A click on the centre of the spot's 13×13 rectangle must emit spotClicked once, carrying the
    // spot number.
    QTest::mouseClick(&remote, Qt::LeftButton, {}, r.center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), spot);
    // Between keys nothing is chosen.
    QTest::mouseClick(&remote, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(clicked.count(), 1);
}

} // namespace k26::test
