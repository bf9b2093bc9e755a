/*
 * Tests the button component (uxTouch) as built from a stored record: the shape, border, caption
 * and picture layout in twips, the selection handles, hit-testing of parts, the active look and
 * the kept image. Each test starts from plainRecord, changes a few fields and makes the button
 * through buttonFrom. It then compares the geometry getters against hand-computed twips and checks
 * rendered pixels against colours chosen so each part can be told apart. The data rows map pixels
 * to twips at 15 per pixel, so 60 x 40 pixels is 900 x 600 twips.
 */
#include "components/builtin_images.h"
#include "components/paint_helpers.h"
#include "components/ux_touch.h"

#include <QTest>
#include <functional>
#include <vector>

using namespace k26;

namespace {

// Contrasting colours as 0x00BBGGRR values.
constexpr qint64 White = 0xFFFFFF;
// Red sits in the low byte, so 0x0000FF is pure red; colourValuesAreRedLowByte checks this mapping
// both ways.
constexpr qint64 Red = 0x0000FF;
constexpr qint64 Green = 0x00FF00;
constexpr qint64 Blue = 0xFF0000;
constexpr qint64 Black = 0;

// A plain button record: 60 x 40 pixels, white face, black outline, green background, red
// caption, no picture, square corners.
ButtonRec plainRecord()
{
    // Every field the tests read is set, so each test starts from a known look. Positions 4 centre
    // the picture and caption, and FillColor is the colour seen outside the shape.
    ButtonRec r;
    r.Left = 10;
    r.Top = 20;
    r.Width = 60;
    r.Height = 40;
    r.Caption = QString();
    r.ViewPart = 0;
    r.pic = 0;
    r.picPosition = 4;
    r.TextPosition = 4;
    r.BorderShape = 0;
    r.BorderWidth = 1;
    r.BorderStyle = 1;
    r.FontName = QStringLiteral("MS Sans Serif");
    r.FontSize = 8;
    r.BackColor = White;
    r.FontColor = Red;
    r.BorderColor = Black;
    r.FillColor = Green;
    return r;
}

// A button as the editor makes it: a copy of the template with the record applied.
std::unique_ptr<uxTouch> buttonFrom(const ButtonRec &r)
{
    // Only ButtonNum and slot 1 are filled, and applyRecord reads record 1 of that page into the
    // template's clone; the static_cast relies on the Button template being a uxTouch.
    auto page = std::make_unique<Page>();
    page->Buttons[1] = r;
    page->ButtonNum = 1;
    std::unique_ptr<Component> c = makeTemplate(Kind::Button)->clone();
    applyRecord(*c, *page, 1);
    return std::unique_ptr<uxTouch>(static_cast<uxTouch *>(c.release()));
}

QColor at(const QImage &img, int x, int y)
{
    return QColor(img.pixel(x, y));
}

// The bounding box of the pixels of one colour.
QRect inkBox(const QImage &img, const QColor &c)
{
    // An empty QRect united with a 1 x 1 rect becomes that rect, so the box grows from nothing;
    // with no matching pixel it stays empty, which tests use to assert that a colour is absent.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (at(img, x, y) == c)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestButton : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void borderWidth_data();
    void borderWidth();
    void borderWidthBelowOneKeepsPreviousWidth();
    void borderStyles_data();
    void borderStyles();
    void captionPlacement_data();
    void captionPlacement();
    void captionOutOfRangeStays();
    void fontNameKeepsPlaceFontSizeReplaces();
    void picturePlacement_data();
    void picturePlacement();
    void viewPart();
    void picKeepsPositionTakesNaturalSize();
    void handles_data();
    void handles();
    void handlesOfZeroWidthComponent();
    void dontShowHandles();
    void partsAndEventOrigins();
    void activeLook();
    void keptImageFollowsEachAssignment_data();
    void keptImageFollowsEachAssignment();
    void disabledGreysCaption();
    void renderIsDeterministic();
    void colourValuesAreRedLowByte();
};

void TestButton::shapes_data()
{
    // Shape numbers other than 0 and 1 read back as 2, so 7 and -1 draw rounded; the corner is
    // black on the rectangle's outline and green where a curved shape lets the background show.
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<QColor>("corner");
    QTest::addColumn<QColor>("edgeMiddle");
    QTest::newRow("rectangle") << 0 << 0 << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("oval") << 1 << 1 << QColor(Qt::green) << QColor(Qt::black);
    QTest::newRow("rounded") << 2 << 2 << QColor(Qt::green) << QColor(Qt::black);
    QTest::newRow("7 draws rounded") << 7 << 2 << QColor(Qt::green) << QColor(Qt::black);
    QTest::newRow("negative draws rounded") << -1 << 2 << QColor(Qt::green) << QColor(Qt::black);
}

void TestButton::shapes()
{
    QFETCH(int, shape);
    QFETCH(int, readBack);
    QFETCH(QColor, corner);
    QFETCH(QColor, edgeMiddle);
    ButtonRec r = plainRecord();
    r.BorderShape = qint16(shape);
    auto b = buttonFrom(r);
    QCOMPARE(int(b->BorderShape()), readBack);
    const QImage img = b->render();
    QCOMPARE(img.size(), QSize(60, 40));
    QCOMPARE(at(img, 0, 0), corner);
    QCOMPARE(at(img, 59, 39), corner);
    QCOMPARE(at(img, 30, 0), edgeMiddle);
    QCOMPARE(at(img, 0, 20), edgeMiddle);
    // The face is filled with BackColor, never with FillColor.
    QCOMPARE(at(img, 30, 20), QColor(Qt::white));
    QCOMPARE(at(img, 8, 8), QColor(Qt::white));
}

void TestButton::borderWidth_data()
{
    // The shape is inset by (width - 1) * 15 / 2 twips, halves rounded to even, and shrinks by
    // (width - 1) * 15. For example, width 4 gives 22.5, rounded to 22, and 900 - 45 = 855.
    // firstLinePx is that inset in pixels, as 38 twips gives pixel 3.
    QTest::addColumn<int>("width");
    QTest::addColumn<QRectF>("shape");
    QTest::addColumn<int>("firstLinePx");
    // 60 x 40 pixels = 900 x 600 twips.
    QTest::newRow("1: fills the component") << 1 << QRectF(0, 0, 900, 600) << 0;
    QTest::newRow("4: inset 22, 45 smaller") << 4 << QRectF(22, 22, 855, 555) << 1;
    QTest::newRow("2: inset 8 (7.5 to even)") << 2 << QRectF(8, 8, 885, 585) << 1;
    QTest::newRow("6: inset 38 (37.5 to even)") << 6 << QRectF(38, 38, 825, 525) << 3;
}

void TestButton::borderWidth()
{
    QFETCH(int, width);
    QFETCH(QRectF, shape);
    QFETCH(int, firstLinePx);
    ButtonRec r = plainRecord();
    r.BorderWidth = qint16(width);
    auto b = buttonFrom(r);
    QCOMPARE(b->shapeTwips(), shape);
    const QImage img = b->render();
    // Outside the shape the component's background shows; the line is `width` pixels inside.
    for (int x = 0; x < firstLinePx; ++x)
        QCOMPARE(at(img, x, 20), QColor(Qt::green));
    for (int x = firstLinePx; x < firstLinePx + width; ++x)
        QCOMPARE(at(img, x, 20), QColor(Qt::black));
    QCOMPARE(at(img, firstLinePx + width, 20), QColor(Qt::white));
    // right() of a QRectF is left plus width, so this is the first pixel past the shape. The last
    // line pixel lies just before it, and background follows only when the shape stops short of
    // the 60-pixel edge.
    const int right = twipsToPx(shape.right());
    QCOMPARE(at(img, right - 1, 20), QColor(Qt::black));
    if (right < 60)
        QCOMPARE(at(img, right, 20), QColor(Qt::green));
}

void TestButton::borderWidthBelowOneKeepsPreviousWidth()
{
    ButtonRec r = plainRecord();
    r.BorderWidth = 4;
    auto b = buttonFrom(r);
    // Widths below 1 are ignored rather than clamped, so the shape computed for width 4 stays as
    // it was.
    b->setBorderWidth(0);
    QCOMPARE(int(b->BorderWidth()), 4);
    QCOMPARE(b->shapeTwips(), QRectF(22, 22, 855, 555));
    b->setBorderWidth(-3);
    QCOMPARE(int(b->BorderWidth()), 4);
    // (3000 - 1) * 15 = 44985, beyond 32767.
    b->setBorderWidth(3000); // the inset would overflow 16 bits
    QCOMPARE(int(b->BorderWidth()), 4);
    b->setBorderWidth(30); // wider than the button: drawn without failing
    QCOMPARE(b->render().size(), QSize(60, 40));
}

void TestButton::borderStyles_data()
{
    // gaps means some face pixels show along the top edge: the transparent style shows only face,
    // solid shows only line, and the patterned styles mix both.
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("anyLine");
    QTest::addColumn<bool>("gaps");
    QTest::newRow("0 transparent") << 0 << false << true;
    QTest::newRow("1 solid") << 1 << true << false;
    QTest::newRow("2 dash") << 2 << true << true;
    QTest::newRow("3 dot") << 3 << true << true;
    QTest::newRow("4 dash-dot") << 4 << true << true;
    QTest::newRow("5 dash-dot-dot") << 5 << true << true;
}

void TestButton::borderStyles()
{
    QFETCH(int, style);
    QFETCH(bool, anyLine);
    QFETCH(bool, gaps);
    ButtonRec r = plainRecord();
    r.BorderStyle = qint16(style);
    const QImage img = buttonFrom(r)->render();
    int line = 0, face = 0;
    for (int x = 0; x < 60; ++x) {
        const QColor c = at(img, x, 0);
        line += c == QColor(Qt::black);
        face += c == QColor(Qt::white);
    }
    QCOMPARE(line > 0, anyLine);
    QCOMPARE(face > 0, gaps);
    QCOMPARE(line + face, 60); // nothing but line and face along the edge of a rectangle

    // Wider lines of every visible style are solid.
    r.BorderWidth = 3;
    const QImage wide = buttonFrom(r)->render();
    // Width 3 insets the shape by (3 - 1) * 15 / 2 = 15 twips, so row 1 carries the line; a
    // transparent style leaves the face colour there.
    for (int x = 1; x < 59; ++x) // the shape is inset one pixel
        QCOMPARE(at(wide, x, 1), anyLine ? QColor(Qt::black) : QColor(Qt::white));
}

void TestButton::captionPlacement_data()
{
    // Caption margins are 100 twips on each side, except bottom left, whose left edge is 6 twips
    // in; "c" centres within the 1800 x 1200-twip button.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("left"); // "m" margin, "c" centred, "r" right, or twips
    QTest::addColumn<QString>("top");  // "m", "c", "b"
    QTest::newRow("0 top left") << 0 << "100"
                                << "m";
    QTest::newRow("1 top centre") << 1 << "c"
                                  << "m";
    QTest::newRow("2 top right") << 2 << "r"
                                 << "m";
    QTest::newRow("3 middle left") << 3 << "100"
                                   << "c";
    QTest::newRow("4 centre") << 4 << "c"
                              << "c";
    QTest::newRow("5 middle right") << 5 << "r"
                                    << "c";
    QTest::newRow("6 bottom left is 6 twips in") << 6 << "6"
                                                 << "b";
    QTest::newRow("7 bottom centre") << 7 << "c"
                                     << "b";
    QTest::newRow("8 bottom right") << 8 << "r"
                                    << "b";
}

void TestButton::captionPlacement()
{
    QFETCH(int, position);
    QFETCH(QString, left);
    QFETCH(QString, top);
    ButtonRec r = plainRecord();
    r.Width = 120;
    r.Height = 80;
    r.Caption = QStringLiteral("HM");
    r.FontBold = true;
    r.FontSize = 14;
    r.TextPosition = qint16(position);
    auto b = buttonFrom(r);
    const QRectF cap = b->captionTwips();
    QVERIFY(cap.width() > 0 && cap.height() > 0);
    // 120 x 80 pixels is 1800 x 1200 twips; position 2, for example, expects left = 1800 - caption
    // width - 100 and top = 100.
    const double W = 1800, H = 1200;
    const double expLeft = left == "c"   ? W / 2 - cap.width() / 2
                           : left == "r" ? W - cap.width() - 100
                                         : left.toDouble();
    const double expTop = top == "m"   ? 100
                          : top == "c" ? H / 2 - cap.height() / 2
                                       : H - cap.height() - 100;
    QCOMPARE(cap.left(), expLeft);
    QCOMPARE(cap.top(), expTop);

    // The caption's pixels lie inside its element, which sits where the twips say.
    const QImage img = b->render();
    const QRect ink = inkBox(img, QColor(Qt::red));
    // The element in pixels is widened by one on the right and bottom to allow for rounding, and
    // the ink must come within two pixels of each side, so the element cannot be much wider than
    // the text.
    const QRect element = twipsToPx(cap);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(element.adjusted(0, 0, 1, 1).contains(ink),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4 element %5,%6 %7x%8")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(element.x())
                            .arg(element.y())
                            .arg(element.width())
                            .arg(element.height())));
    QVERIFY(ink.left() - element.left() <= 2);
    QVERIFY(element.right() - ink.right() <= 2);
}

void TestButton::captionOutOfRangeStays()
{
    ButtonRec r = plainRecord();
    r.Caption = QStringLiteral("X");
    r.TextPosition = 2;
    auto b = buttonFrom(r);
    const QPointF before = b->captionTwips().topLeft();
    // Positions outside 0 to 8 are ignored, so the caption stays where position 2 placed it.
    b->setTextPosition(9);
    QCOMPARE(b->captionTwips().topLeft(), before);
    b->setTextPosition(-1);
    QCOMPARE(b->captionTwips().topLeft(), before);
}

void TestButton::fontNameKeepsPlaceFontSizeReplaces()
{
    ButtonRec r = plainRecord();
    r.Caption = QStringLiteral("Wide caption");
    r.TextPosition = 4;
    auto b = buttonFrom(r);
    const QRectF before = b->captionTwips();
    // Bold and name changes keep the caption's top-left and alter only its width; a size change
    // places it again, so with position 4 the left becomes 900 / 2 minus half the new width.
    b->setFontBold(true);
    b->setFontName(QStringLiteral("DejaVu Serif"));
    QCOMPARE(b->captionTwips().topLeft(), before.topLeft());
    QVERIFY(b->captionTwips().width() != before.width());
    b->setFontSize(8);
    const QRectF after = b->captionTwips();
    QCOMPARE(after.left(), 900 / 2 - after.width() / 2);
}

void TestButton::picturePlacement_data()
{
    QTest::addColumn<int>("position");
    // Pictures use an 80-twip margin. Middle left is (80, (600 - 360) / 2 = 120), bottom right is
    // (900 - 360 - 80, 600 - 360 - 80) = (460, 160), and bottom left sits 5 twips in.
    QTest::addColumn<QPointF>("expected"); // for a 24 x 24 picture (360 twips) in 900 x 600
    QTest::newRow("3 middle left") << 3 << QPointF(80, 120);
    QTest::newRow("6 bottom left is 5 twips in") << 6 << QPointF(5, 160);
    QTest::newRow("0 top left") << 0 << QPointF(80, 80);
    QTest::newRow("8 bottom right") << 8 << QPointF(460, 160);
}

void TestButton::picturePlacement()
{
    QFETCH(int, position);
    QFETCH(QPointF, expected);
    ButtonRec r = plainRecord();
    r.ViewPart = 1;
    // pic is one less than the built-in image number shown, so pic 6 draws image 7, which must be
    // 24 x 24 to give the expected 360 twips.
    r.pic = 6;
    QCOMPARE(builtinImage(7).size(), QSize(24, 24));
    r.picPosition = qint16(position);
    auto b = buttonFrom(r);
    QCOMPARE(b->pictureTwips(), QRectF(expected, QSizeF(360, 360)));
    // The picture's pixels are drawn over the face where the twips say.
    const QImage img = b->render();
    const QPoint tl = twipsToPx(expected);
    const QImage icon = builtinImage(7);
    // Only fully opaque icon pixels are compared, because partly transparent ones blend with the
    // white face.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (qAlpha(icon.pixel(x, y)) == 255)
                QCOMPARE(img.pixel(tl.x() + x, tl.y() + y), icon.pixel(x, y));
}

void TestButton::viewPart()
{
    ButtonRec r = plainRecord();
    r.ViewPart = 1;
    r.pic = 6;
    r.picPosition = 4;
    auto b = buttonFrom(r);
    const QRect pic = twipsToPx(b->pictureTwips());
    // The picture's area is entirely face colour exactly when the picture is hidden.
    auto faceOnly = [&](const QImage &img) {
        for (int y = pic.top(); y <= pic.bottom(); ++y)
            for (int x = pic.left(); x <= pic.right(); ++x)
                if (at(img, x, y) != QColor(Qt::white))
                    return false;
        return true;
    };
    QVERIFY(!faceOnly(b->render()));
    b->setViewPart(0);
    QVERIFY(faceOnly(b->render()));
    b->setViewPart(2); // other values leave the visibility as it was
    QVERIFY(faceOnly(b->render()));
    b->setViewPart(1);
    QVERIFY(!faceOnly(b->render()));
    b->setViewPart(-5);
    QVERIFY(!faceOnly(b->render()));
}

void TestButton::picKeepsPositionTakesNaturalSize()
{
    ButtonRec r = plainRecord();
    r.ViewPart = 1;
    r.pic = 6;
    r.picPosition = 4;
    auto b = buttonFrom(r);
    const QPointF placed = b->pictureTwips().topLeft();
    b->setPic(0); // number 1, the blank 1 x 1 picture
    QCOMPARE(b->pictureTwips(), QRectF(placed, QSizeF(15, 15)));
    // Setting the same position again recentres for the new 15-twip size: 900 / 2 - 15 / 2 =
    // 442.5, and 600 / 2 - 7.5 = 292.5.
    b->setPicPosition(4);
    QCOMPARE(b->pictureTwips().topLeft(), QPointF(450 - 7.5, 300 - 7.5));
}

void TestButton::handles_data()
{
    // Handles are 7 x 7 pixels, 105 twips, placed at 0, in the middle or at the far edge minus
    // 105. (900 - 105) / 2 = 397.5 is expected as 398, and (600 - 105) / 2 = 247.5 as 248.
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("twips");
    // 60 x 40 pixels = 900 x 600 twips.
    QTest::newRow("0") << 0 << QPointF(0, 0);
    QTest::newRow("1") << 1 << QPointF(398, 0);
    QTest::newRow("2") << 2 << QPointF(795, 0);
    QTest::newRow("3") << 3 << QPointF(0, 248);
    QTest::newRow("4") << 4 << QPointF(795, 248);
    QTest::newRow("5") << 5 << QPointF(0, 495);
    QTest::newRow("6") << 6 << QPointF(398, 495);
    QTest::newRow("7") << 7 << QPointF(795, 495);
}

void TestButton::handles()
{
    QFETCH(int, handle);
    QFETCH(QPointF, twips);
    auto b = buttonFrom(plainRecord());
    QCOMPARE(b->handleTwips(handle), twips);
    const QRect sq = b->handleRectPx(handle);
    QCOMPARE(sq.size(), QSize(7, 7));
    QCOMPARE(sq.topLeft(), twipsToPx(twips));
}

void TestButton::handlesOfZeroWidthComponent()
{
    ButtonRec r = plainRecord();
    // With zero width the far handles go negative: 0 - 105 = -105, and -105 / 2 = -52.5 is
    // expected as -52, so halves round upward here too.
    r.Width = 0;
    auto b = buttonFrom(r);
    QCOMPARE(b->handleTwips(2), QPointF(-105, 0));
    QCOMPARE(b->handleTwips(1), QPointF(-52, 0));
    QCOMPARE(b->handleTwips(7), QPointF(-105, 495));
    b->setB_SelH(true);
    QVERIFY(b->render().isNull()); // nothing to draw, and no crash
}

void TestButton::dontShowHandles()
{
    // The marks are the canvas's overlay: whatever the selection state, the button's own look
    // (what the panel receives) stays the same.
    auto b = buttonFrom(plainRecord());
    const QImage plain = b->render();
    b->setB_SelH(true);
    QVERIFY(b->handlesShown());
    QCOMPARE(b->image(), plain);
    b->setDont_showHd(true);
    QVERIFY(!b->handlesShown());
    QCOMPARE(b->image(), plain);
    b->setDont_showHd(false);
    QVERIFY(b->handlesShown());
    QCOMPARE(b->render(), plain);
    b->setB_SelH(false);
    QVERIFY(!b->handlesShown());
    QCOMPARE(b->image(), plain);
}

void TestButton::partsAndEventOrigins()
{
    // Width 100 gives room for the caption at middle right and the picture at middle left without
    // overlap; position 3 puts the picture origin at (80, 120), as in picturePlacement.
    ButtonRec r = plainRecord();
    r.Width = 100;
    r.Caption = QStringLiteral("Cap");
    r.TextPosition = 5;
    r.ViewPart = 1;
    r.pic = 6;
    r.picPosition = 3;
    auto b = buttonFrom(r);
    const QRect cap = twipsToPx(b->captionTwips());
    const QRect pic = twipsToPx(b->pictureTwips());
    QCOMPARE(b->partAt(cap.center()), ComponentPart::Caption);
    QCOMPARE(b->partAt(pic.center()), ComponentPart::Picture);
    QCOMPARE(b->partAt(QPoint(50, 1)), ComponentPart::Body);
    QCOMPARE(b->partOriginTwips(ComponentPart::Caption), b->captionTwips().topLeft());
    QCOMPARE(b->partOriginTwips(ComponentPart::Picture), QPointF(80, 120));
    QCOMPARE(b->partOriginTwips(ComponentPart::Body), QPointF(0, 0));
    // Event coordinates are twips relative to the pressed part.
    QCOMPARE(b->eventTwips(ComponentPart::Picture, QPointF(10, 12)), QPointF(150 - 80, 180 - 120));
    // Pixel (10, 12) is (150, 180) twips, and the body's origin is (0, 0), so nothing is
    // subtracted.
    QCOMPARE(b->eventTwips(ComponentPart::Body, QPointF(10, 12)), QPointF(150, 180));
    b->setViewPart(0); // a hidden picture takes no presses
    QCOMPARE(b->partAt(pic.center()), ComponentPart::Body);
}

namespace {
using Assignment = std::function<void(uxTouch &)>;
const std::vector<std::pair<const char *, Assignment>> &assignments()
{
    // A function-local static keeps one list, so the row index from the data function picks the
    // same assignment in the test. Each entry must change the starting look built in
    // keptImageFollowsEachAssignment.
    static const std::vector<std::pair<const char *, Assignment>> list = {
        {"Caption", [](uxTouch &b) { b.setCaption(QStringLiteral("Other")); }},
        {"BorderShape", [](uxTouch &b) { b.setBorderShape(0); }},
        {"picPosition", [](uxTouch &b) { b.setPicPosition(8); }},
        {"TextPosition", [](uxTouch &b) { b.setTextPosition(0); }},
        {"ViewPart", [](uxTouch &b) { b.setViewPart(0); }},
        {"pic", [](uxTouch &b) { b.setPic(20); }},
        {"BorderWidth", [](uxTouch &b) { b.setBorderWidth(4); }},
        {"BorderStyle", [](uxTouch &b) { b.setBorderStyle(0); }},
        {"FontBold", [](uxTouch &b) { b.setFontBold(true); }},
        {"FontItalic", [](uxTouch &b) { b.setFontItalic(true); }},
        {"FontName", [](uxTouch &b) { b.setFontName(QStringLiteral("DejaVu Serif")); }},
        {"FontSize", [](uxTouch &b) { b.setFontSize(14); }},
        {"BackColor", [](uxTouch &b) { b.setBackColor(0xFF0000); }},
        {"FontColor", [](uxTouch &b) { b.setFontColor(0x00FF00); }},
        {"BorderColor", [](uxTouch &b) { b.setBorderColor(0x00FF00); }},
        {"FillColor", [](uxTouch &b) { b.setFillColor(0xFF00FF); }},
        {"Enabled", [](uxTouch &b) { b.setEnabled(false); }},
        {"size", [](uxTouch &b) { b.setGeometry(b.Left(), b.Top(), 50, 50); }},
        {"restore",
         [](uxTouch &b) {
             // A default button with only its caption changed; restoring its saved set must change
             // the test button's look.
             uxTouch other;
             other.setCaption(QStringLiteral("Restored"));
             b.restore(other.save());
         }},
    };
    return list;
}
} // namespace

void TestButton::keptImageFollowsEachAssignment_data()
{
    QTest::addColumn<int>("which");
    // Row names are the assignment labels, so a failing row names the property.
    for (int i = 0; i < int(assignments().size()); ++i)
        QTest::newRow(assignments()[i].first) << i;
}

void TestButton::keptImageFollowsEachAssignment()
{
    // The canvas blits kept images; an assignment that forgot to drop its image would leave the
    // canvas (and the download) showing the old look.
    QFETCH(int, which);
    ButtonRec r = plainRecord();
    r.Caption = QStringLiteral("Cap");
    // A caption and a visible picture give the caption, font, position and pic assignments
    // something to move or redraw.
    r.ViewPart = 1;
    r.pic = 6;
    r.BorderShape = 1; // the background shows in the corners
    auto b = buttonFrom(r);
    const QImage before = b->image();
    assignments()[which].second(*b);
    // image() must equal a fresh render and differ from the earlier image, so a stale kept image
    // fails one of the two checks.
    QCOMPARE(b->image(), b->render());
    QVERIFY(b->image() != before);
}

void TestButton::activeLook()
{
    ButtonRec r = plainRecord();
    r.Caption = QStringLiteral("Off");
    r.ActiveCaption = QStringLiteral("On");
    r.ActiveBackColor = Blue;
    r.ActiveFontColor = Green;
    auto b = buttonFrom(r);
    const QImage inactive = b->render();
    // renderActive draws from the record's Active fields: the face turns blue and the caption
    // green, with no red ink left from the inactive font colour.
    const QImage active = b->renderActive(r);
    QCOMPARE(at(active, 30, 2), QColor(Qt::blue));
    QVERIFY(!inkBox(active, QColor(Qt::green)).isEmpty());
    QVERIFY(inkBox(active, QColor(Qt::red)).isEmpty());
    QCOMPARE(b->render(), inactive); // the component itself is untouched
    QCOMPARE(b->Caption(), QStringLiteral("Off"));
}

void TestButton::disabledGreysCaption()
{
    ButtonRec r = plainRecord();
    r.Caption = QStringLiteral("Cap");
    auto b = buttonFrom(r);
    b->setEnabled(false);
    const QImage img = b->render();
    QVERIFY(inkBox(img, QColor(Qt::red)).isEmpty());
    // A disabled caption is drawn in mid grey (128, 128, 128) in place of the red FontColor.
    QVERIFY(!inkBox(img, QColor(128, 128, 128)).isEmpty());
}

void TestButton::renderIsDeterministic()
{
    ButtonRec r = plainRecord();
    r.Caption = QStringLiteral("Scene 1");
    r.BorderShape = 2;
    r.BorderWidth = 3;
    r.BorderStyle = 4;
    r.ViewPart = 1;
    r.pic = 12;
    // Each call builds a fresh button with handles selected, so equal bytes show that rendering
    // repeats exactly. The size 60 * 40 * 4 expects 4 bytes per pixel and no row padding.
    auto bytesOf = [&] {
        auto b = buttonFrom(r);
        b->setB_SelH(true);
        const QImage img = b->render();
        return QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
    };
    const QByteArray first = bytesOf();
    QCOMPARE(first.size(), 60 * 40 * 4);
    QCOMPARE(bytesOf(), first);
}

void TestButton::colourValuesAreRedLowByte()
{
    // winColor reads 0x00BBGGRR, so 0x123456 gives red 0x56, green 0x34 and blue 0x12;
    // winColorValue packs it back to the same number.
    QCOMPARE(winColor(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(winColor(0x00FF00), QColor(0, 255, 0));
    QCOMPARE(winColor(0xFF0000), QColor(0, 0, 255));
    QCOMPARE(winColor(0x123456), QColor(0x56, 0x34, 0x12));
    QCOMPARE(winColorValue(QColor(0x56, 0x34, 0x12)), qint64(0x123456));
}

QTEST_MAIN(TestButton)
#include "tst_button.moc"
