// The Bar: a fixed-size black strip with thirteen segments, the bottom three lit, whatever size
// is asked for; no frame.

#include "kind_fixture.h"

#include "components/paint_helpers.h"
#include "components/ux_bar.h"

#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {
const QColor Lit(255, 165, 43);
const QColor Black(Qt::black);

std::unique_ptr<uxBar> barFrom(QRect geometry)
{
    BarRec r = defaultBar();
    r.Left = qint16(geometry.left());
    r.Top = qint16(geometry.top());
    r.Width = qint16(geometry.width());
    r.Height = qint16(geometry.height());
    return fromRecord<uxBar>(r);
}
} // namespace

class TestBar : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsSize_data();
    void keepsItsSize();
    void segments_data();
    void segments();
    void noFrame();
    void pictureUnderSegments();
    void savedSet();
    void keptImageFollowsEachAssignment();
};

void TestBar::keepsItsSize_data()
{
    QTest::addColumn<QRect>("record");
    QTest::addColumn<QSize>("assigned");
    QTest::newRow("the stored size") << QRect(5, 6, 21, 98) << QSize(40, 40);
    QTest::newRow("a larger record") << QRect(5, 6, 100, 200) << QSize(300, 10);
    QTest::newRow("an empty record") << QRect(5, 6, 0, 0) << QSize(0, 0);
    QTest::newRow("negative") << QRect(5, 6, -3, -4) << QSize(1, 1);
}

void TestBar::keepsItsSize()
{
    QFETCH(QRect, record);
    QFETCH(QSize, assigned);
    auto b = barFrom(record);
    QCOMPARE(b->geometry(), QRect(record.topLeft(), QSize(21, 98)));
    const QImage img = b->image();
    b->setGeometry(50, 60, assigned.width(), assigned.height());
    QCOMPARE(b->geometry(), QRect(50, 60, 21, 98));
    QCOMPARE(b->image(), img);
    QCOMPARE(img.size(), QSize(21, 98));
    // The record gets the fixed size back.
    Page page;
    page.BarNum = 1;
    storeGeometry(*b, page, 1);
    QCOMPARE(QRect(page.Bars[1].Left, page.Bars[1].Top, page.Bars[1].Width, page.Bars[1].Height),
             QRect(50, 60, 21, 98));
}

void TestBar::segments_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("lit");
    // 255 x 90 twips from the left at 30: 17 x 6 pixels from 2; tops at 50, 155, ... twips.
    const int tops[13] = {3, 10, 17, 24, 31, 38, 45, 52, 59, 66, 73, 80, 87};
    for (int i = 0; i < 13; ++i)
        QTest::addRow("segment %d", i) << i << QRect(2, tops[i], 17, 6) << (i >= 10);
}

void TestBar::segments()
{
    QFETCH(int, segment);
    QFETCH(QRect, rect);
    QFETCH(bool, lit);
    QCOMPARE(uxBar::segmentPx(segment), rect);
    const QImage img = barFrom(QRect(0, 0, 21, 98))->render();
    if (!lit) { // hidden: the black surface shows
        QVERIFY(allOf(img, rect, Black));
        return;
    }
    // Filled, with a one-pixel outline in the window-text colour (black on the black surface).
    QVERIFY(allOf(img, rect.adjusted(1, 1, -1, -1), Lit));
    QCOMPARE(at(img, rect.left(), rect.top() + 2), Black);
    QCOMPARE(at(img, rect.right(), rect.top() + 2), Black);
    QCOMPARE(at(img, rect.left() + 5, rect.top()), Black);
    QCOMPARE(at(img, rect.left() + 5, rect.bottom()), Black);
}

void TestBar::noFrame()
{
    auto b = barFrom(QRect(0, 0, 21, 98));
    const QImage img = b->image();
    // Three lit segments of 15 x 4 inner pixels, black everywhere else.
    int lit = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            lit += at(img, x, y) == Lit;
            QVERIFY(at(img, x, y) == Lit || at(img, x, y) == Black);
        }
    QCOMPARE(lit, 3 * 15 * 4);
    for (bool dash : {false, true, false}) {
        b->setDashFrame(dash);
        QCOMPARE(b->DashFrame(), dash);
        QCOMPARE(b->image(), img);
        QCOMPARE(b->image(Look::Panel), img);
    }
    QVERIFY(b->onPanelBackground());
}

void TestBar::pictureUnderSegments()
{
    QTemporaryDir dir;
    QImage pic(30, 90, QImage::Format_RGB32);
    pic.fill(QColor(0, 0, 255));
    const QString path = dir.filePath(QStringLiteral("blue.png"));
    QVERIFY(pic.save(path));
    auto b = barFrom(QRect(0, 0, 21, 98));
    b->setPicture(path);
    const QImage img = b->image();
    QCOMPARE(img, b->render());
    QCOMPARE(at(img, 0, 0), QColor(Qt::blue));
    QCOMPARE(at(img, 20, 89), QColor(Qt::blue));
    QCOMPARE(at(img, 20, 90), Black); // below the picture, cut at the right edge
    QCOMPARE(at(img, 10, 83), Lit);   // the segments lie over the picture
    // FanSe 1 with no active path keeps the picture; a path that does not load does too.
    b->setFanSe(1);
    QCOMPARE(b->image(), img);
    b->setActPic(dir.filePath(QStringLiteral("none.png")));
    QCOMPARE(b->image(), img);
    b->setFanSe(0);
    b->setPicture(QStringLiteral("0"));
    QCOMPARE(b->image(), img);
}

void TestBar::savedSet()
{
    auto t = makeTemplate(Kind::Bar);
    auto &templ = static_cast<uxBar &>(*t);
    QVERIFY(templ.AutoRedraw());
    QCOMPARE(templ.Picture(), QStringLiteral("0"));
    QCOMPARE(templ.save().names(), QStringList{"AutoRedraw"});

    uxBar b;
    PropertyBag withProperty;
    withProperty.write("Property", QStringLiteral("x"), QStringLiteral("0"));
    b.restore(withProperty);
    b.setAutoRedraw(true);
    b.setEnabled(false);
    b.setPic(2);
    b.setFanSe(1);
    b.setB_SelH(true);
    b.setDont_showHd(true);
    b.setPicture(QStringLiteral("/nowhere/a.bmp"));
    b.setActPic(QStringLiteral("/nowhere/b.bmp"));
    b.setDashFrame(false);
    const PropertyBag bag = b.save();
    QCOMPARE(bag.names(),
             (QStringList{"AutoRedraw", "Enabled", "Pic", "FanSe", "B_SelH", "Property",
                          "Dont_showHd", "Picture", "ActPic", "DashFrame"}));
    uxBar copy;
    copy.restore(bag);
    QCOMPARE(copy.save().names(), bag.names());
    QCOMPARE(copy.Picture(), QStringLiteral("/nowhere/a.bmp"));
    QCOMPARE(int(copy.FanSe()), 1);
    QCOMPARE(int(copy.pic()), 2);
    QCOMPARE(copy.geometry().size(), QSize(21, 98)); // the restore's layout fixes the size

    copy.restore(PropertyBag());
    QCOMPARE(copy.Picture(), QStringLiteral("0"));
    QCOMPARE(copy.ActPic(), QString());
    QCOMPARE(int(copy.FanSe()), 0);
    QVERIFY(copy.DashFrame());
    QVERIFY(copy.Enabled());
    QVERIFY(copy.save().isEmpty());
}

void TestBar::keptImageFollowsEachAssignment()
{
    // The only assignments that change a bar's pixels load a picture onto its surface.
    QTemporaryDir dir;
    QImage pic(5, 5, QImage::Format_RGB32);
    pic.fill(Qt::red);
    QVERIFY(pic.save(dir.filePath(QStringLiteral("red.png"))));
    pic.fill(Qt::green);
    QVERIFY(pic.save(dir.filePath(QStringLiteral("green.png"))));
    auto b = barFrom(QRect(0, 0, 21, 98));
    QImage before = b->image();
    auto follows = [&](const char *what) {
        QVERIFY2(b->image() == b->render(), what);
        QVERIFY2(b->image() != before, what);
        before = b->image();
    };
    b->setPicture(dir.filePath(QStringLiteral("red.png")));
    follows("Picture");
    b->setActPic(dir.filePath(QStringLiteral("green.png")));
    QCOMPARE(b->image(), before); // FanSe 0: the active path is only stored
    b->setFanSe(1);
    follows("FanSe");
    pic.fill(Qt::blue);
    QVERIFY(pic.save(dir.filePath(QStringLiteral("green.png"))));
    b->Refresh();
    follows("Refresh");
    b->setGeometry(0, 0, 40, 40); // reloads, but the same file gives the same pixels
    QCOMPARE(b->image(), b->render());
}

QTEST_MAIN(TestBar)
#include "tst_bar.moc"
