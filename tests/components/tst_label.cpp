// The Label: its six shapes on a white background, the fill and text colours, caption placement
// and its saved property set.

#include "kind_fixture.h"

#include "components/paint_helpers.h"
#include "components/ux_lable.h"

#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {

// Same colour values as the factory test. Here Green and Red are checked against Qt::green and
// Qt::red in the rendered label.
constexpr qint64 Red = 0x0000FF;
constexpr qint64 Green = 0x00FF00;
constexpr qint64 Blue = 0xFF0000;
const QColor White(Qt::white);
const QColor Black(Qt::black);

// A 90 x 30 label, green fill, red text, no caption, solid one-pixel outline.
LabelRec plainRecord()
{
    // Starts from defaultLabel(1) and overrides every field a test relies on, so each test changes
    // one field at a time from a known base.
    LabelRec r = defaultLabel(1);
    r.Left = 5;
    r.Top = 6;
    r.Width = 90;
    r.Height = 30;
    // An empty caption keeps text out of the shape tests, which allow only outline, fill and
    // background pixels.
    r.Caption = QString();
    r.TextPosition = 4;
    r.BorderShape = 0;
    r.BorderWidth = 1;
    r.BorderStyle = 1;
    r.BackColor = Green;
    r.ForeColor = Red;
    return r;
}

std::unique_ptr<uxLable> labelFrom(const LabelRec &r)
{
    return fromRecord<uxLable>(r);
}

} // namespace

class TestLabel : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void unknownShapeKeepsShape();
    void wideBorder_data();
    void wideBorder();
    void colours();
    void restoreColours_data();
    void restoreColours();
    void captionPlacement_data();
    void captionPlacement();
    void multiLineCaption();
    void fontBoldKeepsPlace();
    void disabledGreysCaption();
    void captionPart();
    void savedSetOrder();
    void savedSetRoundTripAndDefaults();
    void keptImageFollowsEachAssignment_data();
    void keptImageFollowsEachAssignment();
};

// figure is the pixel rectangle the shape occupies. Square kinds (1, 3, 5) take the shorter side,
// centred along the longer one: in 90 x 30 the 30-pixel square starts at x = (90 - 30) / 2 = 30.
void TestLabel::shapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("figure");
    QTest::addColumn<bool>("roundCorners");
    QTest::newRow("0 rectangle") << 0 << QSize(90, 30) << QRect(0, 0, 90, 30) << false;
    QTest::newRow("1 square") << 1 << QSize(90, 30) << QRect(30, 0, 30, 30) << false;
    QTest::newRow("2 oval") << 2 << QSize(90, 30) << QRect(0, 0, 90, 30) << true;
    QTest::newRow("3 circle") << 3 << QSize(90, 30) << QRect(30, 0, 30, 30) << true;
    QTest::newRow("4 rounded rectangle") << 4 << QSize(90, 30) << QRect(0, 0, 90, 30) << true;
    QTest::newRow("5 rounded square") << 5 << QSize(90, 30) << QRect(30, 0, 30, 30) << true;
    QTest::newRow("3 circle, tall") << 3 << QSize(30, 90) << QRect(0, 30, 30, 30) << true;
    // In 41 x 20 the spare 21 pixels do not halve evenly. The square starts at 10, so the odd
    // pixel falls on the right.
    QTest::newRow("1 square, odd spare") << 1 << QSize(41, 20) << QRect(10, 0, 20, 20) << false;
}

void TestLabel::shapes()
{
    QFETCH(int, shape);
    QFETCH(QSize, size);
    QFETCH(QRect, figure);
    QFETCH(bool, roundCorners);
    LabelRec r = plainRecord();
    r.BorderShape = qint16(shape);
    r.Width = qint16(size.width());
    r.Height = qint16(size.height());
    auto l = labelFrom(r);
    QCOMPARE(int(l->BorderShape()), shape);
    QCOMPARE(l->figurePx(), figure);
    const QImage img = l->render();
    QCOMPARE(img.size(), size);
    // Only the figure is drawn: the white background shows on both sides of it.
    QCOMPARE(inkBoxOn(img, White), figure);
    QCOMPARE(at(img, figure.center().x(), figure.center().y()), QColor(Qt::green));
    // The outline runs through the middle of each side, in black whatever the colours.
    QCOMPARE(at(img, figure.center().x(), figure.top()), Black);
    QCOMPARE(at(img, figure.left(), figure.center().y()), Black);
    QCOMPARE(at(img, figure.right(), figure.center().y()), Black);
    // At the corner pixel a rounded shape leaves the white background, while a square-cornered one
    // draws the outline there.
    QCOMPARE(at(img, figure.topLeft().x(), figure.topLeft().y()), roundCorners ? White : Black);
    QCOMPARE(at(img, figure.right(), figure.bottom()), roundCorners ? White : Black);
    // Nothing but background, outline and fill.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = at(img, x, y);
            QVERIFY(c == White || c == Black || c == QColor(Qt::green));
        }
}

// Out-of-range codes given to setBorderShape are ignored: the property and the kept image both
// stay those of the circle (3).
void TestLabel::unknownShapeKeepsShape()
{
    LabelRec r = plainRecord();
    r.BorderShape = 3;
    auto l = labelFrom(r);
    const QImage circle = l->render();
    for (qint16 v : {qint16(6), qint16(-1), qint16(100)}) {
        l->setBorderShape(v);
        QCOMPARE(int(l->BorderShape()), 3);
        QCOMPARE(l->image(), circle);
    }
    // A record with such a code leaves the template's rounded rectangle.
    r.BorderShape = 9;
    QCOMPARE(int(labelFrom(r)->BorderShape()), 4);
}

// At 15 twips a pixel, width 4 takes 45 twips off each dimension (1350 to 1305, 450 to 405) and
// moves the origin 22 twips in. In pixels that is origin (1, 1) and size 87 x 27. For the square,
// 472 twips gives x = 31.
void TestLabel::wideBorder_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRectF>("shapeTwips");
    QTest::addColumn<QRect>("figure");
    // 90 x 30 pixels = 1350 x 450 twips.
    QTest::newRow("rectangle, 1") << 0 << 1 << QRectF(0, 0, 1350, 450) << QRect(0, 0, 90, 30);
    QTest::newRow("rectangle, 4") << 0 << 4 << QRectF(22, 22, 1305, 405) << QRect(1, 1, 87, 27);
    // The square of 405 twips stands (1305 - 405) / 2 = 450 twips into the shape: 472 twips.
    QTest::newRow("square, 4") << 1 << 4 << QRectF(22, 22, 1305, 405) << QRect(31, 1, 27, 27);
}

void TestLabel::wideBorder()
{
    QFETCH(int, shape);
    QFETCH(int, width);
    QFETCH(QRectF, shapeTwips);
    QFETCH(QRect, figure);
    LabelRec r = plainRecord();
    r.BorderShape = qint16(shape);
    r.BorderWidth = qint16(width);
    auto l = labelFrom(r);
    QCOMPARE(l->shapeTwips(), shapeTwips);
    QCOMPARE(l->figurePx(), figure);
    const QImage img = l->render();
    // Scans one horizontal line through the figure's centre row, from the left edge to the right
    // edge.
    const int y = figure.center().y();
    // White outside the figure, `width` pixels of outline inside it, then the fill.
    for (int x = 0; x < figure.left(); ++x)
        QCOMPARE(at(img, x, y), White);
    for (int x = figure.left(); x < figure.left() + width; ++x)
        QCOMPARE(at(img, x, y), Black);
    QCOMPARE(at(img, figure.left() + width, y), QColor(Qt::green));
    for (int x = figure.right() + 1; x < img.width(); ++x)
        QCOMPARE(at(img, x, y), White);
    // Widths the shape cannot take keep the previous one.
    l->setBorderWidth(0);
    QCOMPARE(int(l->BorderWidth()), width);
    QCOMPARE(l->shapeTwips(), shapeTwips);
}

void TestLabel::colours()
{
    LabelRec r = plainRecord();
    r.Caption = QStringLiteral("HM");
    auto l = labelFrom(r);
    // BackColor alone changes the fill at once; the outline and the background stay.
    l->setBackColor(Blue);
    QImage img = l->image();
    QCOMPARE(at(img, 45, 3), QColor(Qt::blue));
    QCOMPARE(at(img, 0, 15), Black);
    // No green is left anywhere, so the whole fill changed, not only the sampled pixel.
    QVERIFY(inkBox(img, QColor(Qt::green)).isEmpty());
    QVERIFY(!inkBox(img, QColor(Qt::red)).isEmpty()); // the caption in ForeColor
    l->setForeColor(Green);
    img = l->image();
    QVERIFY(inkBox(img, QColor(Qt::red)).isEmpty());
    // The caption's ink, now in the new ForeColor, must lie inside the caption rectangle in pixels
    // grown by one pixel to the right and down.
    QVERIFY(
        twipsToPx(l->captionTwips()).adjusted(0, 0, 1, 1).contains(inkBox(img, QColor(Qt::green))));
    // A rounded shape shows the background in its corners: always white.
    l->setBorderShape(4);
    QCOMPARE(at(l->image(), 0, 0), White);
}

// A bag saved from a label with a blue BackColor is restored into a green label. Without the
// BackColor entry the fill falls back to white, not to the green the label had.
void TestLabel::restoreColours_data()
{
    QTest::addColumn<bool>("withBackColor");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("BackColor saved") << true << QColor(Qt::blue);
    QTest::newRow("BackColor missing: white") << false << White;
}

void TestLabel::restoreColours()
{
    QFETCH(bool, withBackColor);
    QFETCH(QColor, fill);
    uxLable source;
    source.setBackColor(Blue);
    PropertyBag bag = source.save();
    if (!withBackColor)
        bag.remove("BackColor");
    auto l = labelFrom(plainRecord()); // green before the restore
    l->restore(bag);
    // Unlike the Button's, a Label's restored colours show without any colour assignment.
    QCOMPARE(at(l->image(), 45, 15), fill);
    // The kept image must equal a fresh render, so restore rebuilt the kept image as well.
    QCOMPARE(l->image(), l->render());
}

// At 120 x 80 pixels the element is 1800 x 1200 twips. Position 0 puts the caption's left edge 100
// twips in, but position 6 only 6 twips.
void TestLabel::captionPlacement_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("left"); // "c" centred, "r" right, or twips
    QTest::addColumn<QString>("top");  // "m" margin, "c" centred, "b" bottom
    QTest::newRow("0 top left") << 0 << "100"
                                << "m";
    QTest::newRow("4 centre") << 4 << "c"
                              << "c";
    QTest::newRow("5 middle right") << 5 << "r"
                                    << "c";
    QTest::newRow("6 bottom left is 6 twips in") << 6 << "6"
                                                 << "b";
    QTest::newRow("8 bottom right") << 8 << "r"
                                    << "b";
}

void TestLabel::captionPlacement()
{
    QFETCH(int, position);
    QFETCH(QString, left);
    QFETCH(QString, top);
    LabelRec r = plainRecord();
    r.Width = 120;
    r.Height = 80;
    r.Caption = QStringLiteral("HM");
    r.FontSize = 14;
    r.TextPosition = qint16(position);
    auto l = labelFrom(r);
    const QRectF cap = l->captionTwips();
    // W and H are the element size in twips: 120 * 15 = 1800 and 80 * 15 = 1200.
    const double W = 1800, H = 1200;
    // Centred and right-hand places depend on the measured caption size. Right and bottom keep a
    // 100-twip margin, as the top does at position 0.
    const double expLeft = left == "c"   ? W / 2 - cap.width() / 2
                           : left == "r" ? W - cap.width() - 100
                                         : left.toDouble();
    const double expTop = top == "m"   ? 100
                          : top == "c" ? H / 2 - cap.height() / 2
                                       : H - cap.height() - 100;
    QCOMPARE(cap.topLeft(), QPointF(expLeft, expTop));
    const QRect ink = inkBox(l->render(), QColor(Qt::red));
    QVERIFY(!ink.isEmpty());
    // The rendered red ink must fall inside the caption rectangle in pixels grown by one pixel
    // right and down.
    QVERIFY(twipsToPx(cap).adjusted(0, 0, 1, 1).contains(ink));
    // Positions outside 0..8 leave the caption where it is.
    l->setTextPosition(9);
    QCOMPARE(l->captionTwips().topLeft(), cap.topLeft());
}

// A CR LF splits the caption into two lines. The block grows taller than 1.5 single lines and
// stays centred vertically under plainRecord's position 4.
void TestLabel::multiLineCaption()
{
    LabelRec r = plainRecord();
    r.Width = 120;
    r.Height = 80;
    r.FontSize = 10;
    r.Caption = QStringLiteral("I");
    const double oneLine = labelFrom(r)->captionTwips().height();
    r.Caption = QStringLiteral("WWWWWW\r\nI");
    auto l = labelFrom(r);
    const QRectF cap = l->captionTwips();
    QVERIFY(cap.height() > 1.5 * oneLine);
    QCOMPARE(cap.top(), 1200 / 2 - cap.height() / 2);
    // Lines are centred: the short second line's ink lies in the middle of the element.
    const QImage img = l->render();
    const QRect element = twipsToPx(cap);
    QRect second;
    // Collects red pixels below the element's middle, where only the second line "I" lies. Its ink
    // must sit within 2 pixels of the element's centre and be far narrower than the element.
    for (int y = element.top() + element.height() / 2 + 1; y <= element.bottom(); ++y)
        for (int x = element.left(); x <= element.right(); ++x)
            if (at(img, x, y) == QColor(Qt::red))
                second |= QRect(x, y, 1, 1);
    QVERIFY(!second.isEmpty());
    QVERIFY(qAbs(second.center().x() - element.center().x()) <= 2);
    QVERIFY(second.width() < element.width() / 3);
}

// Bold widens the caption but keeps its top-left. A later setFontSize places it again, centred in
// the 1350-twip width.
void TestLabel::fontBoldKeepsPlace()
{
    LabelRec r = plainRecord();
    r.Caption = QStringLiteral("Wide caption");
    auto l = labelFrom(r);
    const QRectF before = l->captionTwips();
    l->setFontBold(true);
    QCOMPARE(l->captionTwips().topLeft(), before.topLeft());
    QVERIFY(l->captionTwips().width() > before.width());
    l->setFontSize(8);
    QCOMPARE(l->captionTwips().left(), 1350 / 2 - l->captionTwips().width() / 2);
}

// Disabling draws the caption in grey (128, 128, 128) instead of ForeColor.
void TestLabel::disabledGreysCaption()
{
    LabelRec r = plainRecord();
    r.Caption = QStringLiteral("Cap");
    auto l = labelFrom(r);
    l->setEnabled(false);
    const QImage img = l->image();
    QVERIFY(inkBox(img, QColor(Qt::red)).isEmpty());
    QVERIFY(!inkBox(img, QColor(128, 128, 128)).isEmpty());
}

// partAt hit-tests in pixels: the caption's centre is Caption and a corner point is Body.
// eventTwips turns a Body point into twips at 15 per pixel, so (3, 4) becomes (45, 60).
void TestLabel::captionPart()
{
    LabelRec r = plainRecord();
    r.Caption = QStringLiteral("Cap");
    r.TextPosition = 5;
    auto l = labelFrom(r);
    const QRect cap = twipsToPx(l->captionTwips());
    QCOMPARE(l->partAt(cap.center()), ComponentPart::Caption);
    QCOMPARE(l->partAt(QPoint(2, 2)), ComponentPart::Body);
    QCOMPARE(l->partOriginTwips(ComponentPart::Caption), l->captionTwips().topLeft());
    QCOMPARE(l->eventTwips(ComponentPart::Body, QPointF(3, 4)), QPointF(45, 60));
}

void TestLabel::savedSetOrder()
{
    uxLable l;
    PropertyBag withProperty;
    withProperty.write("Property", QStringLiteral("x"), QStringLiteral("0"));
    // The restore comes first because it resets every entry missing from the bag to its default,
    // which would undo the setters below.
    l.restore(withProperty);
    l.setAutoRedraw(true);
    l.setCaption(QStringLiteral("Go"));
    l.setEnabled(false);
    l.setBorderShape(3);
    l.setTextPosition(2);
    l.setFanSe(1);
    l.setB_SelH(true);
    l.setBorderWidth(2);
    l.setBorderStyle(3);
    l.setFontBold(true);
    l.setFontItalic(true);
    l.setFontName(QStringLiteral("Arial"));
    l.setDont_showHd(true);
    l.setForeColor(Red);
    l.setBackColor(Blue);
    const QStringList expected = {
        "AutoRedraw", "Caption",     "Enabled",     "BorderShape", "TextPosition", "FanSe",
        "B_SelH",     "BorderWidth", "BorderStyle", "FontBold",    "FontItalic",   "FontName",
        "FontSize",   "Property",    "Dont_showHd", "ForeColor",   "BackColor"};
    QCOMPARE(l.save().names(), expected);
    // A new instance writes its font face (away from the empty default) and the font size, the
    // one entry written whatever its value.
    QCOMPARE(uxLable().save().names(), (QStringList{"FontName", "FontSize"}));
}

void TestLabel::savedSetRoundTripAndDefaults()
{
    uxLable source;
    source.setGeometry(0, 0, 60, 30);
    source.setFontBold(true); // before the placement, which a restore runs with the bold font
    source.setCaption(QStringLiteral("Go"));
    source.setBorderShape(5);
    source.setTextPosition(8);
    source.setBorderWidth(3);
    source.setBorderStyle(2);
    source.setFanSe(4);
    source.setForeColor(Red);
    source.setBackColor(Green);
    uxLable copy;
    copy.setGeometry(0, 0, 60, 30);
    // Given the same geometry, the copy must save the same names and render pixel for pixel the
    // same as the source.
    copy.restore(source.save());
    QCOMPARE(copy.save().names(), source.save().names());
    QCOMPARE(copy.render(), source.render());
    QCOMPARE(copy.Caption(), QStringLiteral("Go"));
    QCOMPARE(int(copy.FanSe()), 4);

    // Every entry missing: the defaults, whatever the label held before.
    copy.restore(PropertyBag());
    QCOMPARE(copy.Caption(), QStringLiteral("Red"));
    QCOMPARE(int(copy.BorderShape()), 4);
    QCOMPARE(int(copy.TextPosition()), 0);
    QCOMPARE(int(copy.BorderWidth()), 1);
    QCOMPARE(int(copy.BorderStyle()), 1);
    QCOMPARE(copy.FontBold(), false);
    QCOMPARE(int(copy.FanSe()), 0);
    QCOMPARE(copy.ForeColor(), qint64(0));
    QCOMPARE(copy.BackColor(), qint64(0xFFFFFF));
    QCOMPARE(copy.Enabled(), true);
    // Default placement is position 0, 100 twips in from the top left. Default shape 4 fills the
    // whole 60 x 30 element: 900 x 450 twips.
    QCOMPARE(copy.captionTwips().topLeft(), QPointF(100, 100));
    QCOMPARE(copy.shapeTwips(), QRectF(0, 0, 900, 450));
}

namespace {
// Each entry names one assignment and applies a value that differs from plainRecord's. The names
// become the data row names.
const Assignments<uxLable> &labelAssignments()
{
    // The function-local static is built once, on first use, and shared by the _data slot and the
    // test.
    static const Assignments<uxLable> list = {
        {"Caption", [](uxLable &l) { l.setCaption(QStringLiteral("Other")); }},
        {"BorderShape", [](uxLable &l) { l.setBorderShape(3); }},
        {"TextPosition", [](uxLable &l) { l.setTextPosition(0); }},
        {"BorderWidth", [](uxLable &l) { l.setBorderWidth(4); }},
        {"BorderStyle", [](uxLable &l) { l.setBorderStyle(3); }},
        {"FontBold", [](uxLable &l) { l.setFontBold(true); }},
        {"FontItalic", [](uxLable &l) { l.setFontItalic(true); }},
        {"FontName", [](uxLable &l) { l.setFontName(QStringLiteral("DejaVu Serif")); }},
        {"FontSize", [](uxLable &l) { l.setFontSize(14); }},
        {"ForeColor", [](uxLable &l) { l.setForeColor(Blue); }},
        {"BackColor", [](uxLable &l) { l.setBackColor(Blue); }},
        {"Enabled", [](uxLable &l) { l.setEnabled(false); }},
        {"size", [](uxLable &l) { l.setGeometry(l.Left(), l.Top(), 50, 50); }},
        {"restore", [](uxLable &l) { l.restore(uxLable().save()); }},
    };
    return list;
}
} // namespace

void TestLabel::keptImageFollowsEachAssignment_data()
{
    QTest::addColumn<int>("which");
    for (int i = 0; i < int(labelAssignments().size()); ++i)
        QTest::newRow(labelAssignments()[i].first) << i;
}

// After each assignment the kept image must match a fresh render and differ from the image before,
// so every listed assignment rebuilds the kept image.
void TestLabel::keptImageFollowsEachAssignment()
{
    QFETCH(int, which);
    LabelRec r = plainRecord();
    r.Caption = QStringLiteral("Cap");
    auto l = labelFrom(r);
    const QImage before = l->image();
    labelAssignments()[which].second(*l);
    QCOMPARE(l->image(), l->render());
    QVERIFY(l->image() != before);
}

QTEST_MAIN(TestLabel)
#include "tst_label.moc"
