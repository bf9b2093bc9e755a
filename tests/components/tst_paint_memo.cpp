// Drawing remembers fonts, caption sizes, captions, shapes, decoded pictures and the templates a
// page starts from. Whatever is remembered must give the very pixels that drawing afresh gives,
// and a picture file that changes must be read again.
#include "components/page_components.h"
#include "components/paint_helpers.h"
#include "components/picture_surface.h"
#include "model/records.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace k26;

Q_DECLARE_METATYPE(k26::ShapeKind)
Q_DECLARE_METATYPE(k26::Kind)

namespace {

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QImage canvas()
{
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(QColor(30, 140, 60));
    return img;
}

} // namespace

class TestPaintMemo : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void captions_data();
    void captions();
    void hugeCaption();
    void fontsLoadedOnce();
    void pictureFileChanges();
    void buildEqualsCloneEach_data();
    void buildEqualsCloneEach();
};

void TestPaintMemo::shapes_data()
{
    QTest::addColumn<ShapeKind>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    const QColor face(212, 208, 200);
    QTest::newRow("rectangle solid")
        << ShapeKind::Rectangle << QRect(3, 5, 40, 20) << face << 1 << 1;
    QTest::newRow("rectangle dotted")
        << ShapeKind::Rectangle << QRect(0, 0, 33, 33) << face << 1 << 3;
    QTest::newRow("oval wide line at odd place")
        << ShapeKind::Oval << QRect(7, 11, 61, 37) << QColor(Qt::yellow) << 4 << 1;
    QTest::newRow("oval dash-dot-dot") << ShapeKind::Oval << QRect(1, 2, 50, 50) << face << 1 << 5;
    QTest::newRow("rounded dash") << ShapeKind::RoundedRectangle << QRect(13, 9, 72, 32) << face
                                  << 1 << 2;
    QTest::newRow("rounded thick")
        << ShapeKind::RoundedRectangle << QRect(2, 3, 90, 70) << QColor(Qt::blue) << 9 << 4;
    QTest::newRow("frame without fill")
        << ShapeKind::Rectangle << QRect(5, 5, 50, 40) << QColor(Qt::transparent) << 1 << 3;
    QTest::newRow("no line") << ShapeKind::Oval << QRect(4, 4, 30, 20) << face << 0 << 0;
}

void TestPaintMemo::shapes()
{
    QFETCH(ShapeKind, kind);
    QFETCH(QRect, rect);
    QFETCH(QColor, fill);
    QFETCH(int, width);
    QFETCH(int, style);
    QImage direct = canvas();
    {
        QPainter p(&direct);
        drawShapeDirect(p, rect, kind, fill, Qt::black, width, style);
    }
    // Twice: once drawn and remembered, once taken from the memo, each time elsewhere too.
    for (const QPoint shift : {QPoint(0, 0), QPoint(0, 0), QPoint(9, 4)}) {
        QImage memo = canvas();
        QImage expected = canvas();
        {
            QPainter p(&memo);
            drawShape(p, rect.translated(shift), kind, fill, Qt::black, width, style);
            QPainter q(&expected);
            drawShapeDirect(q, rect.translated(shift), kind, fill, Qt::black, width, style);
        }
        QCOMPARE(memo, expected);
    }
    QImage again = canvas();
    {
        QPainter p(&again);
        drawShape(p, rect, kind, fill, Qt::black, width, style);
    }
    QCOMPARE(again, direct);
}

void TestPaintMemo::captions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("template") << "Button1"
                              << "MS Sans Serif" << 8.25 << false << false;
    QTest::newRow("two lines") << "On\r\nlonger line"
                               << "" << 12.0 << false << false;
    QTest::newRow("bold italic overhang") << "fjord/Wf"
                                          << "DejaVu Serif" << 18.0 << true << true;
    QTest::newRow("Chinese") << QStringLiteral("灯光场景") << "" << 10.5 << false << false;
    QTest::newRow("empty") << ""
                           << "" << 9.0 << false << false;
    QTest::newRow("too large to remember") << "Big caption"
                                           << "DejaVu Serif" << 40.0 << false << true;
    QTest::newRow("font larger than the panel") << "Ab"
                                                << "" << 700.0 << true << false;
}

void TestPaintMemo::captions()
{
    QFETCH(QString, text);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QFont font = captionFont(face, points, bold, italic);
    QCOMPARE(captionSizeTwips(text, face, points, bold, italic), captionSizeTwips(text, font));
    for (const QPoint at : {QPoint(4, 6), QPoint(4, 6), QPoint(-3, 50)}) {
        QImage memo = canvas();
        QImage direct = canvas();
        {
            QPainter p(&memo);
            drawCaption(p, at, text, font, Qt::white);
            QPainter q(&direct);
            drawCaptionDirect(q, at, text, font, Qt::white);
        }
        QCOMPARE(memo, direct);
    }
}

// A font of thousands of points (the record allows far more than a panel can show) makes a
// caption many times larger than the panel. It shows clipped, as drawing afresh shows it, and
// costs no image of the whole caption (here about 700 MB).
void TestPaintMemo::hugeCaption()
{
    const QString blocks(8, QChar(0x2588)); // full blocks: ink everywhere in their boxes
    const QFont font = captionFont(QString(), 2000, false, false);
    const long before = peakRssKb();
    QImage memo = canvas();
    QImage direct = canvas();
    {
        QPainter p(&memo);
        drawCaption(p, QPoint(-500, -1000), blocks, font, Qt::white);
        QPainter q(&direct);
        drawCaptionDirect(q, QPoint(-500, -1000), blocks, font, Qt::white);
    }
    QCOMPARE(direct.pixel(60, 45), qRgb(255, 255, 255));
    QCOMPARE(memo, direct);
    QCOMPARE_LT(peakRssKb() - before, 64 * 1024);
}

// A project may hold a thousand fonts (faces, sizes, styles). Each is loaded once a thread and
// kept: a font dropped and asked for again is looked up among the system's fonts anew, which
// made every page of such a project slower than the one before.
void TestPaintMemo::fontsLoadedOnce()
{
    const QFont first = captionFont(QStringLiteral("MS Sans Serif"), 8, false, false);
    for (int size = 6; size < 6 + 300; ++size)
        for (bool bold : {false, true})
            QVERIFY(
                !captionFont(QStringLiteral("DejaVu Serif"), size, bold, false).isCopyOf(first));
    QVERIFY(captionFont(QStringLiteral("MS Sans Serif"), 8, false, false).isCopyOf(first));
    // Sizes that come to the same pixel size are the same font.
    QVERIFY(captionFont(QStringLiteral("MS Sans Serif"), 8.25, false, false).isCopyOf(first));
}

void TestPaintMemo::pictureFileChanges()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));
    QCOMPARE(readPictureFile(path).pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(readPictureFile(path).size(), QSize(20, 10));

    // Rewritten by a paint program: another size, other pixels.
    QImage blue(30, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(path));
    QCOMPARE(readPictureFile(path).size(), QSize(30, 10));
    QCOMPARE(readPictureFile(path).pixelColor(0, 0), QColor(Qt::blue));

    // The same size and a time stamp of its own.
    QImage green(30, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    QCOMPARE(readPictureFile(path).pixelColor(0, 0), QColor(Qt::green));

    QVERIFY(QFile::remove(path));
    QVERIFY(readPictureFile(path).isNull());
}

void TestPaintMemo::buildEqualsCloneEach_data()
{
    QTest::addColumn<Kind>("kind");
    for (Kind k : AllKinds)
        QTest::newRow(qPrintable(kindName(k))) << k;
}

// A page's instances are copies of one clone of the template; each must be what a clone of its
// own would have been.
void TestPaintMemo::buildEqualsCloneEach()
{
    QFETCH(Kind, kind);
    Page page;
    for (int i = 1; i <= 3; ++i)
        setRecordAt(page, i, defaultRecord(kind, i));
    page.count(kind) = 3;
    PageComponents built;
    built.build(page);
    PageComponents one;
    for (int i = 1; i <= 3; ++i) {
        Component &c = one.load(kind);
        applyRecord(c, page, i);
        const Component *b = built.component(kind, i);
        QVERIFY(b);
        QCOMPARE(b->geometry(), c.geometry());
        QCOMPARE(b->image(Look::Editor), c.image(Look::Editor));
        QCOMPARE(b->image(Look::Panel), c.image(Look::Panel));
        QCOMPARE(b->renderActive(recordAt(page, kind, i), Look::Panel),
                 c.renderActive(recordAt(page, kind, i), Look::Panel));
    }
}

QTEST_MAIN(TestPaintMemo)
#include "tst_paint_memo.moc"
