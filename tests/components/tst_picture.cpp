// The Picture: its file at natural size from the top-left of a white surface, the dotted design
// frame (never in the panel look), the caption over both, and the reload rules of Picture,
// ActPic and FanSe.

#include "kind_fixture.h"

#include "components/paint_helpers.h"
#include "components/ux_picture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

Q_DECLARE_METATYPE(k26::Look)

namespace {

// White is the plain surface and Black the dotted frame. The gradient picture never takes either
// colour: red runs 20 to 215, green 20 to 223, blue stays 90. So a white or black pixel in a
// render always comes from the surface or the frame.
const QColor White(Qt::white);
const QColor Black(Qt::black);

// A 40 x 30 picture whose every pixel differs from its neighbours and from white and black.
QImage gradient()
{
    // Format_RGB32 keeps every pixel opaque, so pixelColor comparisons are exact. For example,
    // pixel (0,0) is (20,20,90), which is the top-left colour the later tests expect, and pixel
    // (10,10) is (70,90,90).
    QImage img(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor(20 + x * 5, 20 + y * 7, 90));
    return img;
}

// The default size matches the gradient's 40 x 30, so the JPEG written from it has the same
// natural size that formats_data expects.
QImage solid(QColor c, QSize size = QSize(40, 30))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A 1 x 1 red GIF (Qt reads GIF but does not write it).
const QByteArray RedGif = QByteArray::fromHex("474946383961" // header
                                              "01000100800000"
                                              "ff0000000000"         // screen, colours
                                              "2c000000000100010000" // one 1 x 1 image
                                              "02024401003b");       // its pixel, end

// Compares each colour channel within the tolerance and ignores alpha. Only the JPEG row passes a
// non-zero tolerance (8), because lossy compression shifts the solid blue slightly.
bool closeTo(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Number of black pixels along the top edge.
int blackOnTopEdge(const QImage &img)
{
    // Counts only exact black in row 0. A dotted frame on the 40-wide image inks about every other
    // pixel, which gives roughly 20.
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += at(img, x, 0) == Black;
    return n;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void naturalSizeFromTopLeft_data();
    void naturalSizeFromTopLeft();
    void formats_data();
    void formats();
    void failedLoadKeepsPrevious_data();
    void failedLoadKeepsPrevious();
    void fanSeChoosesThePicture();
    void frame_data();
    void frame();
    void restoredDashFrameWaitsForLayout();
    void captionOverPicture();
    void activeLook();
    void captionPart();
    void savedSetOrder();
    void savedSetRoundTripAndDefaults();
    void restoreStopsAtEntryThatCannotApply();
    void keptImageFollowsEachAssignment_data();
    void keptImageFollowsEachAssignment();

private:
    // Every fixture file lives in m_dir.
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Defaults to 60 x 50, larger than the 40 x 30 pictures, so white space shows to the right of
    // and below a picture.
    PictureRec record(const QString &picture, QSize size = QSize(60, 50)) const;
    // Lives as long as the test object, so files written in initTestCase are there for every slot
    // and go away with the object.
    QTemporaryDir m_dir;
};

void TestPicture::initTestCase()
{
    // Checked first because every save below writes into this directory.
    QVERIFY(m_dir.isValid());
    // The same gradient goes into two lossless formats, so both rows in formats expect (20,20,90)
    // with tolerance 0.
    QVERIFY(gradient().save(file("grad.bmp")));
    QVERIFY(gradient().save(file("grad.png")));
    QVERIFY(solid(QColor(0, 0, 255)).save(file("blue.jpg"), "JPEG", 95));
    // Kept at 10 x 10 so activeLook can check that pixel (15,15) lies past it and shows white.
    QVERIFY(solid(QColor(0, 200, 0), QSize(10, 10)).save(file("green.png")));
    // The GIF bytes go straight to disk through QFile rather than through QImage::save.
    QFile gif(file("red.gif"));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    gif.write(RedGif);
    gif.close();
    // The name carries a picture extension but the content is text, so loading it fails.
    // failedLoadKeepsPrevious and activeLook rely on this.
    QFile text(file("text.bmp"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\r\n");
}

PictureRec TestPicture::record(const QString &picture, QSize size) const
{
    // Starts from the template and overrides only position, size, paths, caption and colour. The
    // empty caption keeps text ink out of the pixel checks unless a test sets one.
    PictureRec r = defaultPicture();
    r.Left = 7;
    r.Top = 8;
    r.Width = qint16(size.width());
    r.Height = qint16(size.height());
    r.Picture = picture;
    r.Caption = QString();
    // captionOverPicture looks for ink of exactly this colour, so the two must stay in step.
    r.FontColor = qint64(0x0000FF); // red
    return r;
}

void TestPicture::naturalSizeFromTopLeft_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller: the top-left part") << QSize(20, 10);
    QTest::newRow("same size") << QSize(40, 30);
    QTest::newRow("larger: white right and below") << QSize(60, 50);
    // Wider than the picture but shorter: the right columns are white and the picture's bottom
    // rows are cut off.
    QTest::newRow("wider, lower") << QSize(70, 12);
}

void TestPicture::naturalSizeFromTopLeft()
{
    QFETCH(QSize, size);
    auto p = fromRecord<uxPicture>(record(file("grad.bmp"), size));
    // The held picture keeps its natural size whatever the component's size.
    QCOMPARE(p->picture().size(), QSize(40, 30));
    const QImage img = p->render(Look::Panel);
    // The render takes the component's size, not the picture's.
    QCOMPARE(img.size(), size);
    const QImage source = gradient();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Inside 40 x 30 the source pixel is expected, elsewhere white. For size 60 x 50,
            // pixel (10,10) must be (70,90,90) and pixel (45,10) white.
            const QColor expected = x < 40 && y < 30 ? source.pixelColor(x, y) : White;
            // Stops at the first wrong pixel and names it, instead of reporting thousands of
            // comparisons.
            if (at(img, x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

void TestPicture::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("bmp") << "grad.bmp" << QSize(40, 30) << QColor(20, 20, 90) << 0;
    QTest::newRow("png") << "grad.png" << QSize(40, 30) << QColor(20, 20, 90) << 0;
    QTest::newRow("jpeg") << "blue.jpg" << QSize(40, 30) << QColor(0, 0, 255) << 8;
    // The 1 x 1 GIF checks that even a single pixel is drawn at natural size.
    QTest::newRow("gif") << "red.gif" << QSize(1, 1) << QColor(255, 0, 0) << 0;
}

void TestPicture::formats()
{
    QFETCH(QString, name);
    QFETCH(QSize, natural);
    QFETCH(QColor, topLeft);
    QFETCH(int, tolerance);
    // The record's default 60 x 50 leaves room past every natural size tested here.
    auto p = fromRecord<uxPicture>(record(m_dir.filePath(name)));
    QCOMPARE(p->picture().size(), natural);
    const QImage img = p->render(Look::Panel);
    QVERIFY2(closeTo(at(img, 0, 0), topLeft, tolerance), qPrintable(at(img, 0, 0).name()));
    // The pixel diagonally past the natural corner must be white, which shows the picture was not
    // stretched.
    QCOMPARE(at(img, natural.width(), natural.height()), White);
}

void TestPicture::failedLoadKeepsPrevious_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    // "0" is the path an empty saved set restores to, and it must fail like any other bad path.
    QTest::newRow("the default 0") << "0";
    QTest::newRow("missing file") << m_dir.filePath("none.bmp");
    QTest::newRow("not a picture") << m_dir.filePath("text.bmp");
    QTest::newRow("a folder") << m_dir.path();
}

void TestPicture::failedLoadKeepsPrevious()
{
    QFETCH(QString, path);
    // Loads the gradient first so a failed load has something to keep.
    auto p = fromRecord<uxPicture>(record(file("grad.bmp")));
    const QImage before = p->image(Look::Panel);
    p->setPicture(path);
    // The new path is stored even though nothing loaded from it.
    QCOMPARE(p->Picture(), path);
    // Converting the gradient to the held image's format makes the comparison a matter of pixels
    // alone.
    QCOMPARE(p->picture(), gradient().convertToFormat(p->picture().format()));
    QCOMPARE(p->image(Look::Panel), before);
    // With nothing loaded before, the surface stays plain white.
    auto fresh = fromRecord<uxPicture>(record(path));
    QVERIFY(fresh->picture().isNull());
    // With no earlier picture, the whole 60 x 50 default size stays white.
    QVERIFY(allOf(fresh->render(Look::Panel), QRect(0, 0, 60, 50), White));
}

void TestPicture::fanSeChoosesThePicture()
{
    auto p = fromRecord<uxPicture>(record(file("grad.bmp")));
    // Renders afresh on each call, so each check sees the current FanSe and paths.
    auto topLeft = [&] { return at(p->render(Look::Panel), 0, 0); };
    const QColor grad(20, 20, 90);
    QCOMPARE(topLeft(), grad);
    // FanSe 1 with an empty ActPic: the reload fails and the inactive picture stays.
    p->setFanSe(1);
    QCOMPARE(topLeft(), grad);
    // Assigning ActPic while FanSe is non-zero reloads at once.
    p->setActPic(file("green.png"));
    QCOMPARE(topLeft(), QColor(0, 200, 0));
    // The inactive path is stored but not shown while FanSe chooses the active one.
    p->setPicture(file("red.gif"));
    QCOMPARE(topLeft(), QColor(0, 200, 0));
    // Returning FanSe to 0 reloads the inactive path assigned while it was hidden.
    p->setFanSe(0);
    QCOMPARE(topLeft(), QColor(255, 0, 0));
    // An ActPic change while FanSe is 0 is stored without being shown.
    p->setActPic(file("grad.bmp"));
    QCOMPARE(topLeft(), QColor(255, 0, 0));
    p->setFanSe(7); // any non-zero value chooses the active picture
    QCOMPARE(topLeft(), grad);
}

void TestPicture::frame_data()
{
    QTest::addColumn<bool>("dashFrame");
    QTest::addColumn<Look>("look");
    QTest::addColumn<bool>("shown");
    // The frame shows only in the editor look with DashFrame true.
    QTest::newRow("editor, DashFrame true") << true << Look::Editor << true;
    QTest::newRow("editor, DashFrame false") << false << Look::Editor << false;
    QTest::newRow("panel, DashFrame true") << true << Look::Panel << false;
    QTest::newRow("panel, DashFrame false") << false << Look::Panel << false;
}

void TestPicture::frame()
{
    QFETCH(bool, dashFrame);
    QFETCH(Look, look);
    QFETCH(bool, shown);
    // No picture at 40 x 20, so only white and any frame remain.
    auto p = fromRecord<uxPicture>(record(QString(), QSize(40, 20)));
    p->setDashFrame(dashFrame);
    // A direct assignment makes frameShown follow DashFrame at once, unlike a restore.
    QCOMPARE(p->frameShown(), dashFrame);
    const QImage img = p->image(look);
    // The kept image must match a fresh render in every row.
    QCOMPARE(img, p->render(look));
    const int dots = blackOnTopEdge(img);
    if (!shown) {
        QVERIFY(allOf(img, img.rect(), White));
        return;
    }
    // A dotted one-pixel line round the whole component: every other pixel, all four sides,
    // transparent inside.
    QVERIFY2(dots >= 16 && dots <= 24, qPrintable(QString::number(dots)));
    QCOMPARE(inkBoxOn(img, White), img.rect());
    // Inset by one pixel, everything is white, so the line is one pixel wide.
    QVERIFY(allOf(img, img.rect().adjusted(1, 1, -1, -1), White));
    int left = 0, right = 0, bottom = 0;
    for (int y = 0; y < 20; ++y) {
        left += at(img, 0, y) == Black;
        right += at(img, 39, y) == Black;
    }
    for (int x = 0; x < 40; ++x)
        bottom += at(img, x, 19) == Black;
    // The 20-pixel sides give about 10 dots each; the 40-pixel bottom gives about 20.
    QVERIFY(left >= 8 && left <= 12);
    QVERIFY(right >= 8 && right <= 12);
    QVERIFY(bottom >= 16 && bottom <= 24);
}

void TestPicture::restoredDashFrameWaitsForLayout()
{
    auto p = fromRecord<uxPicture>(record(QString(), QSize(40, 20)));
    uxPicture source;
    source.setDashFrame(false);
    // The restore's default source saves DashFrame false.
    p->restore(source.save());
    QVERIFY(!p->DashFrame());
    QVERIFY(p->frameShown()); // the restore lays out before it reads DashFrame
    // The frame still shows because it was decided during the restore's layout.
    QVERIFY(blackOnTopEdge(p->image()) > 0);
    // A one-pixel width change lays out again, and this time DashFrame false is read.
    p->setGeometry(p->Left(), p->Top(), 41, 20);
    QVERIFY(!p->frameShown());
    QCOMPARE(blackOnTopEdge(p->image()), 0);
}

void TestPicture::captionOverPicture()
{
    // The component is the picture's size, so everything around the caption is picture.
    PictureRec r = record(file("grad.bmp"), QSize(40, 30));
    r.Caption = QStringLiteral("HM");
    r.TextPosition = 4;
    r.FontSize = 12;
    auto p = fromRecord<uxPicture>(r);
    const QImage img = p->render(Look::Panel);
    const QRect ink = inkBox(img, QColor(Qt::red));
    QVERIFY(!ink.isEmpty());
    // The caption rectangle in pixels, widened by one pixel right and below, must hold all the red
    // ink.
    QVERIFY(twipsToPx(p->captionTwips()).adjusted(0, 0, 1, 1).contains(ink));
    // Outside the caption's ink the picture shows through its transparent background.
    QCOMPARE(at(img, 0, 0), QColor(20, 20, 90));
    // The Picture never greys its caption.
    p->setEnabled(false);
    // Disabling changes nothing in the red ink box.
    QCOMPARE(inkBox(p->image(Look::Panel), QColor(Qt::red)), ink);
}

void TestPicture::activeLook()
{
    PictureRec r = record(file("grad.bmp"), QSize(50, 40));
    // The active picture is the 10 x 10 green file; the component stays 50 x 40.
    r.ActivePicture = file("green.png");
    auto p = fromRecord<uxPicture>(r);
    for (Look look : {Look::Panel, Look::Editor}) {
        const QImage inactive = p->image(look);
        // renderActive reads the active path from the record passed in, not from the component's
        // ActPic.
        const QImage active = p->renderActive(r, look);
        QCOMPARE(at(active, 5, 5), QColor(0, 200, 0));
        QCOMPARE(at(active, 15, 15), White); // past the 10 x 10 active picture
        // The frame follows the look just as in frame().
        QCOMPARE(blackOnTopEdge(active) > 0, look == Look::Editor);
        // The component itself is untouched.
        QCOMPARE(p->Picture(), file("grad.bmp"));
        QCOMPARE(p->render(look), inactive);
    }
    // An active picture that does not load leaves the inactive one on show.
    r.ActivePicture = QString();
    // An empty active path gives exactly the kept panel image.
    QCOMPARE(p->renderActive(r, Look::Panel), p->image(Look::Panel));
    r.ActivePicture = file("text.bmp");
    QCOMPARE(p->renderActive(r, Look::Panel), p->image(Look::Panel));
}

void TestPicture::captionPart()
{
    PictureRec r = record(QString(), QSize(80, 40));
    r.Caption = QStringLiteral("Cap");
    r.TextPosition = 4;
    auto p = fromRecord<uxPicture>(r);
    const QRect cap = twipsToPx(p->captionTwips());
    // The caption's centre belongs to the Caption part, while pixel (1,1) falls on the Body.
    QCOMPARE(p->partAt(cap.center()), ComponentPart::Caption);
    QCOMPARE(p->partAt(QPoint(1, 1)), ComponentPart::Body);
    QCOMPARE(p->partOriginTwips(ComponentPart::Caption), p->captionTwips().topLeft());
}

void TestPicture::savedSetOrder()
{
    uxPicture p;
    PropertyBag withProperty;
    // No setter is called for Property; restoring a bag that holds it is how it gets into the
    // saved set here.
    withProperty.write("Property", QStringLiteral("x"), QStringLiteral("0"));
    p.restore(withProperty);
    p.setAutoRedraw(true);
    p.setEnabled(false);
    p.setPic(3);
    p.setFanSe(1);
    p.setB_SelH(true);
    p.setDont_showHd(true);
    p.setPicture(file("grad.bmp"));
    p.setActPic(file("green.png"));
    p.setDashFrame(false);
    p.setCaption(QStringLiteral("Go"));
    p.setFontBold(true);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.setTextPosition(4);
    p.setFontItalic(true);
    p.setFontColor(0x0000FF);
    const QStringList expected = {
        "AutoRedraw",  "Enabled",  "Pic",          "FanSe",      "B_SelH",   "Property",
        "Dont_showHd", "Picture",  "ActPic",       "DashFrame",  "Caption",  "FontBold",
        "FontName",    "FontSize", "TextPosition", "FontItalic", "FontColor"};
    // The names come out in a fixed order. Property sits sixth although it was set first, and each
    // assigned property appears.
    QCOMPARE(p.save().names(), expected);
    // An untouched instance saves only FontName and FontSize.
    QCOMPARE(uxPicture().save().names(), (QStringList{"FontName", "FontSize"}));
}

void TestPicture::savedSetRoundTripAndDefaults()
{
    uxPicture source;
    // Both instances share a geometry so their renders can be compared pixel for pixel.
    source.setGeometry(0, 0, 50, 40);
    source.setPicture(file("grad.bmp"));
    source.setActPic(file("green.png"));
    source.setCaption(QStringLiteral("Go"));
    source.setTextPosition(8);
    source.setFontBold(true);
    source.setFontSize(11);
    source.setFontColor(0xFF0000);
    source.setPic(5);
    uxPicture copy;
    copy.setGeometry(0, 0, 50, 40);
    // Restoring the saved set must give back the same names, paths, pic value and both looks.
    copy.restore(source.save());
    QCOMPARE(copy.save().names(), source.save().names());
    QCOMPARE(copy.Picture(), file("grad.bmp"));
    QCOMPARE(copy.ActPic(), file("green.png"));
    QCOMPARE(int(copy.pic()), 5);
    QCOMPARE(copy.render(), source.render());
    QCOMPARE(copy.render(Look::Panel), source.render(Look::Panel));

    // A set without entries: the defaults. The picture that showed stays (the default path
    // "0" does not load).
    copy.restore(PropertyBag());
    QCOMPARE(copy.Picture(), QStringLiteral("0"));
    QCOMPARE(copy.ActPic(), QString());
    QCOMPARE(int(copy.FanSe()), 0);
    QVERIFY(copy.DashFrame());
    QCOMPARE(copy.Caption(), QStringLiteral("主卧室"));
    QCOMPARE(copy.FontColor(), qint64(0));
    QCOMPARE(copy.FontBold(), false);
    QCOMPARE(int(copy.pic()), 0);
    // The gradient is still held, 40 x 30, because the default path failed to load.
    QCOMPARE(copy.picture().size(), QSize(40, 30));
}

void TestPicture::restoreStopsAtEntryThatCannotApply()
{
    uxPicture source;
    source.setCaption(QStringLiteral("Go"));
    source.setTextPosition(8);
    source.setFontItalic(true);
    source.setFontColor(0xFF0000);
    PropertyBag bag = source.save();
    // In save order, Caption comes before FontSize and TextPosition after it. The restore stops at
    // this entry, so the later TextPosition keeps its default 0.
    bag.writeAlways("FontSize", QStringLiteral("big")); // not a size
    uxPicture copy;
    copy.setGeometry(0, 0, 50, 40);
    copy.restore(bag);
    QCOMPARE(copy.Caption(), QStringLiteral("Go")); // before the failing entry
    QCOMPARE(int(copy.TextPosition()), 0);          // after it: not applied
    // The unreadable "big" leaves FontSize at its default 8.25.
    QCOMPARE(copy.FontSize(), 8.25f);
    QVERIFY(copy.FontItalic()); // applied whatever came before
    QCOMPARE(copy.FontColor(), qint64(0xFF0000));
}

namespace {
using PictureAssignment = std::function<void(uxPicture &, const QTemporaryDir &)>;
// Built once and shared by the data and test slots, so row indices match entries. Each entry takes
// the temporary directory so it can name or rewrite files.
const std::vector<std::pair<const char *, PictureAssignment>> &pictureAssignments()
{
    auto path = [](const QTemporaryDir &d, const char *n) {
        return d.filePath(QString::fromLatin1(n));
    };
    static const std::vector<std::pair<const char *, PictureAssignment>> list = {
        {"Picture", [=](uxPicture &p, auto &d) { p.setPicture(path(d, "green.png")); }},
        {"ActPic",
         [=](uxPicture &p, auto &d) {
             // Sets FanSe before ActPic, while the FanSe entry sets them the other way round. The
             // reload must happen in whichever setter comes last.
             p.setFanSe(1);
             p.setActPic(path(d, "green.png"));
         }},
        {"FanSe",
         [=](uxPicture &p, auto &d) {
             p.setActPic(path(d, "green.png"));
             p.setFanSe(1);
         }},
        {"Refresh",
         [=](uxPicture &p, auto &d) {
             // Rewrites the shown file yellow at the same 40 x 30 size. Only rereading the file in
             // Refresh can change the image.
             QVERIFY(solid(Qt::yellow).save(path(d, "changing.bmp")));
             p.Refresh();
         }},
        {"DashFrame", [](uxPicture &p, auto &) { p.setDashFrame(false); }},
        {"Caption", [](uxPicture &p, auto &) { p.setCaption(QStringLiteral("Other")); }},
        {"TextPosition", [](uxPicture &p, auto &) { p.setTextPosition(8); }},
        {"FontBold", [](uxPicture &p, auto &) { p.setFontBold(true); }},
        {"FontItalic", [](uxPicture &p, auto &) { p.setFontItalic(true); }},
        {"FontName", [](uxPicture &p, auto &) { p.setFontName(QStringLiteral("DejaVu Serif")); }},
        {"FontSize", [](uxPicture &p, auto &) { p.setFontSize(14); }},
        {"FontColor", [](uxPicture &p, auto &) { p.setFontColor(0xFF0000); }},
        {"size", [](uxPicture &p, auto &) { p.setGeometry(p.Left(), p.Top(), 30, 20); }},
        {"restore", [](uxPicture &p, auto &) { p.restore(uxPicture().save()); }},
    };
    return list;
}
} // namespace

void TestPicture::keptImageFollowsEachAssignment_data()
{
    QTest::addColumn<int>("which");
    // Each row is named after its assignment.
    for (int i = 0; i < int(pictureAssignments().size()); ++i)
        QTest::newRow(pictureAssignments()[i].first) << i;
}

void TestPicture::keptImageFollowsEachAssignment()
{
    QFETCH(int, which);
    // Rewritten with the gradient for every row, because the Refresh row leaves it yellow.
    QVERIFY(gradient().save(file("changing.bmp")));
    PictureRec r = record(file("changing.bmp"));
    r.Caption = QStringLiteral("Cap");
    auto p = fromRecord<uxPicture>(r);
    const QImage before = p->image();
    const QImage beforePanel = p->image(Look::Panel);
    pictureAssignments()[which].second(*p, m_dir);
    // After any assignment the kept images must equal fresh renders.
    QCOMPARE(p->image(), p->render());
    QCOMPARE(p->image(Look::Panel), p->render(Look::Panel));
    QVERIFY(p->image() != before);
    // The panel look never shows the frame, so a DashFrame change can leave the panel image as it
    // was.
    if (QByteArray(pictureAssignments()[which].first) != "DashFrame")
        QVERIFY(p->image(Look::Panel) != beforePanel);
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
