/*
 * Checks the component factory and the Button (uxTouch) saved property set with Qt Test
 * data-driven slots. The templates and recordRoundTrip tests run once per Kind row. makeTemplate
 * builds a template and clone copies it. applyRecord places the copy from slot 3 of a Page record
 * array, and storeGeometry writes its geometry back to that slot. The uxTouch tests fill a
 * PropertyBag with save and restore it into fresh instances. They check which entries are written,
 * in what order, what a missing entry falls back to, and that restored colours only show after a
 * colour assignment.
 */
#include "components/component.h"
#include "components/ux_touch.h"

#include <QTest>

using namespace k26;

// Registers Kind as a metatype so the data tables can carry it in a column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(k26::Kind)

namespace {
// Red and Blue are compared against Qt::red and Qt::blue in restoreDoesNotApplyColours, so the
// pixels rendered from these values must match those named colours.
constexpr qint64 Red = 0x0000FF;
constexpr qint64 Blue = 0xFF0000;
constexpr qint64 Black = 0;
// The QRgb constructor of QColor ignores the alpha byte, so comparisons look only at the red,
// green and blue channels.
QColor at(const QImage &img, int x, int y)
{
    return QColor(img.pixel(x, y));
}
} // namespace

// Each private slot is a test function. A slot with the _data suffix feeds rows to the slot of the
// same name without it.
class TestComponentFactory : public QObject
{
    Q_OBJECT

private slots:
    void templates_data();
    void templates();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void savedSetRestore();
    void savedSetOrder();
    void restoreDoesNotApplyColours();
    void templateAndClone();
};

// One row per Kind gives the name Property must report and the template's size in pixels. An
// invalid QSize means the test takes the size from the template itself.
void TestComponentFactory::templates_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Button") << Kind::Button << "Button" << QSize(25, 25);
    QTest::newRow("Label") << Kind::Label << "Label" << QSize(25, 25);
    QTest::newRow("Value") << Kind::Value << "Value" << QSize(); // its caption's size
    QTest::newRow("Clock") << Kind::Clock << "Clock" << QSize(33, 13);
    QTest::newRow("Picture") << Kind::Picture << "Picture" << QSize(33, 33);
    QTest::newRow("Bar") << Kind::Bar << "Bar" << QSize(21, 98);
}

void TestComponentFactory::templates()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // makeTemplate returns an owning pointer. Its clone must keep kind and size and render an
    // image of exactly that size.
    auto t = makeTemplate(kind);
    QCOMPARE(t->kind(), kind);
    QCOMPARE(t->Property(), name);
    // Only the Value row has an invalid size here, so its expected size comes from the template,
    // which must at least be non-empty.
    if (!size.isValid()) {
        size = t->geometry().size();
        QVERIFY(size.width() > 0 && size.height() > 0);
    }
    QCOMPARE(t->geometry().size(), size);
    auto c = t->clone();
    QCOMPARE(c->kind(), kind);
    QCOMPARE(c->geometry().size(), size);
    const QImage img = c->render();
    QCOMPARE(img.size(), size);
    // Selection is the canvas's overlay, never part of the component's own look.
    c->setB_SelH(true);
    QCOMPARE(c->render(), img);
}

void TestComponentFactory::recordRoundTrip_data()
{
    QTest::addColumn<Kind>("kind");
    // Whether the component takes the record's size (values and clocks have none; a bar keeps
    // its fixed size).
    QTest::addColumn<bool>("takesSize");
    QTest::newRow("Button") << Kind::Button << true;
    QTest::newRow("Label") << Kind::Label << true;
    QTest::newRow("Value") << Kind::Value << false;
    QTest::newRow("Clock") << Kind::Clock << false;
    QTest::newRow("Picture") << Kind::Picture << true;
    QTest::newRow("Bar") << Kind::Bar << false;
}

void TestComponentFactory::recordRoundTrip()
{
    QFETCH(Kind, kind);
    QFETCH(bool, takesSize);
    auto page = std::make_unique<Page>();
    // Writes the same position into slot 3 of every record array. The requires-expression sets a
    // size only on record types that have a Width field, so one lambda compiles for Values and
    // Clocks too.
    auto set = [](auto &rec) {
        rec.Left = 11;
        rec.Top = 22;
        if constexpr (requires { rec.Width; }) {
            rec.Width = 40;
            rec.Height = 30;
        }
    };
    set(page->Buttons[3]);
    set(page->Labels[3]);
    set(page->Values[3]);
    set(page->Clocks[3]);
    set(page->Pictures[3]);
    set(page->Bars[3]);
    // The template size is kept before applyRecord, because kinds that ignore the record's size
    // must still have it afterwards.
    auto c = makeTemplate(kind)->clone();
    const QSize templateSize = c->geometry().size();
    applyRecord(*c, *page, 3);
    QCOMPARE(c->geometry().topLeft(), QPoint(11, 22));
    QCOMPARE(c->geometry().size(), takesSize ? QSize(40, 30) : templateSize);

    // The new geometry goes back through storeGeometry. Buttons, Labels and Pictures store all
    // four fields, and Values and Clocks store only Left and Top. The Bar row expects 21 x 98, not
    // the 20 x 10 just set.
    c->setGeometry(5, 6, 20, 10);
    storeGeometry(*c, *page, 3);
    const Page &p = *page;
    auto box = [](const auto &r) { return QRect(r.Left, r.Top, r.Width, r.Height); };
    auto at = [](const auto &r) { return QPoint(r.Left, r.Top); };
    switch (kind) {
    case Kind::Button:
        QCOMPARE(box(p.Buttons[3]), QRect(5, 6, 20, 10));
        break;
    case Kind::Label:
        QCOMPARE(box(p.Labels[3]), QRect(5, 6, 20, 10));
        break;
    case Kind::Value:
        QCOMPARE(at(p.Values[3]), QPoint(5, 6));
        break;
    case Kind::Clock:
        QCOMPARE(at(p.Clocks[3]), QPoint(5, 6));
        break;
    case Kind::Picture:
        QCOMPARE(box(p.Pictures[3]), QRect(5, 6, 20, 10));
        break;
    case Kind::Bar:
        QCOMPARE(box(p.Bars[3]), QRect(5, 6, 21, 98));
        break;
    }
    // Other slots are untouched.
    QCOMPARE(p.Buttons[2], ButtonRec());
}

void TestComponentFactory::savedSetRestore()
{
    // A Button set away from its defaults. The asserts below show save writes only entries that
    // differ from their defaults.
    uxTouch source;
    source.setGeometry(0, 0, 40, 30);
    source.setCaption(QStringLiteral("Go"));
    source.setBorderShape(1);
    source.setTextPosition(5);
    source.setCH(12);
    // setBorderShape(1) is saved as 2 and restore turns 2 back into 1, so save and restore
    // translate between the property value and the stored code.
    PropertyBag bag = source.save();
    QCOMPARE(bag.read("BorderShape", 4).toInt(), 2); // the raw code of an oval
    QCOMPARE(bag.read("Ch", 0).toInt(), 12);
    QVERIFY(!bag.contains("BorderWidth")); // equal to its default
    QVERIFY(!bag.contains("ViewPart"));

    uxTouch copy;
    copy.setGeometry(0, 0, 40, 30);
    copy.restore(bag);
    QCOMPARE(copy.Caption(), QStringLiteral("Go"));
    QCOMPARE(int(copy.BorderShape()), 1);
    QCOMPARE(int(copy.TextPosition()), 5);
    QCOMPARE(int(copy.CH()), 12);

    // With Caption removed from the bag, restore gives the default caption rather than keeping
    // this instance's own "other", so a missing entry means its default.
    bag.remove("Caption");
    uxTouch missing;
    missing.setCaption(QStringLiteral("other"));
    missing.restore(bag);
    QCOMPARE(missing.Caption(), QStringLiteral("Red"));
}

void TestComponentFactory::savedSetOrder()
{
    // Every entry away from its default, so every entry is written, in the saved order.
    uxTouch b;
    // "Property" is set only through a restore; the restore comes first as it resets the rest.
    PropertyBag withProperty;
    withProperty.write("Property", QStringLiteral("x"), QStringLiteral("0"));
    b.restore(withProperty);
    b.setFontName(QStringLiteral("Arial"));
    b.setFontSize(10);
    b.setAutoRedraw(true);
    b.setCaption(QStringLiteral("Go"));
    b.setEnabled(false);
    b.setBorderShape(0);
    b.setPicPosition(2);
    b.setTextPosition(3);
    b.setViewPart(1);
    b.setPic(5);
    b.setFanSe(1);
    b.setB_SelH(true);
    b.setBorderWidth(2);
    b.setBorderStyle(3);
    b.setFontBold(true);
    b.setFontItalic(true);
    b.setDont_showHd(true);
    b.setFunc(1);
    b.setPage(2);
    b.setScene(3);
    b.setCH(4);
    b.setUpDn(5);
    b.setValue(6);
    b.setIRNum(7);
    b.setBackColor(Red);
    b.setFontColor(Blue);
    b.setBorderColor(Red);
    b.setFillColor(Blue);
    // The names follow a fixed save order, not the order the setters ran in. FontName and
    // FontSize, set first, come after FontItalic.
    const QStringList expected = {
        "AutoRedraw", "Caption",    "Enabled",   "BorderShape", "PicPosition", "TextPosition",
        "ViewPart",   "Pic",        "FanSe",     "B_SelH",      "BorderWidth", "BorderStyle",
        "FontBold",   "FontItalic", "FontName",  "FontSize",    "Property",    "Dont_showHd",
        "Func",       "Page",       "Scene",     "Ch",          "UpDn",        "Value",
        "IRNum",      "BackColor",  "FontColor", "BorderColor", "FillColor"};
    const PropertyBag bag = b.save();
    QCOMPARE(bag.names(), expected);
    // Shape 0 is written as raw code 0; the 4 passed to read is only the fallback for a missing
    // entry.
    QCOMPARE(bag.read("BorderShape", 4).toInt(), 0);
    QCOMPARE(bag.read("Property", QString()).toString(), QStringLiteral("x"));

    // A new instance writes only the font size, the one entry written whatever its value.
    QCOMPARE(uxTouch().save().names(), (QStringList{"FontName", "FontSize"}));
}

void TestComponentFactory::restoreDoesNotApplyColours()
{
    // Colours taken by restore are stored (BackColor reads back Blue), but they do not reach the
    // rendered image until a colour setter runs.
    uxTouch source;
    source.setBackColor(Blue);
    source.setFillColor(Red);
    uxTouch copy;
    copy.setGeometry(0, 0, 30, 30);
    copy.restore(source.save());
    QCOMPARE(copy.BackColor(), Blue);
    QImage img = copy.render();
    QCOMPARE(at(img, 15, 25), QColor(Qt::white)); // a new instance's face
    QCOMPARE(at(img, 0, 0), QColor(Qt::white));   // and background
    copy.setFontColor(Black);                     // any colour assignment applies all four
    img = copy.render();
    // After the assignment, the face at (15, 25) shows the restored BackColor and the corner (0,
    // 0) shows the restored FillColor.
    QCOMPARE(at(img, 15, 25), QColor(Qt::blue));
    QCOMPARE(at(img, 0, 0), QColor(Qt::red));
}

// Checks the Button template's fixed contents. The clone keeps caption, positions and pic number,
// but its picture stays unloaded.
void TestComponentFactory::templateAndClone()
{
    auto t = makeTemplate(Kind::Button);
    auto *tb = static_cast<uxTouch *>(t.get());
    QCOMPARE(t->Property(), QStringLiteral("Button"));
    QCOMPARE(t->geometry().size(), QSize(25, 25));
    QCOMPARE(tb->Caption(), QStringLiteral("btn"));
    QCOMPARE(int(tb->pic()), 7);
    QCOMPARE(tb->FontName(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(tb->FontSize(), 8.25f);
    // buttonTemplateFont must agree with the font face the template carries.
    QCOMPARE(buttonTemplateFont().name, QStringLiteral("MS Sans Serif"));

    auto c = t->clone();
    auto *cb = static_cast<uxTouch *>(c.get());
    QCOMPARE(cb->Caption(), QStringLiteral("btn"));
    QCOMPARE(int(cb->picPosition()), 3);
    QCOMPARE(int(cb->TextPosition()), 4);
    QCOMPARE(int(cb->pic()), 7);
    QVERIFY(cb->picture().isNull()); // loaded at the next pic assignment
    QCOMPARE(c->geometry().size(), QSize(25, 25));
}

QTEST_MAIN(TestComponentFactory)
#include "tst_component_factory.moc"
