// The Value and the Clock: sample captions the panel replaces with live text. A Value takes its
// caption's size (less the 30 twips the caption stands out on the left); a Clock keeps its own.

#include "kind_fixture.h"

#include "components/paint_helpers.h"
#include "components/ux_clock.h"
#include "components/ux_value.h"

#include <QTest>

using namespace k26;
using namespace k26::test;

Q_DECLARE_METATYPE(k26::Kind)

namespace {

const QColor White(Qt::white);
const QColor Black(Qt::black);

std::unique_ptr<uxValue> valueFromRecord()
{
    ValueRec r = defaultValue();
    r.Left = 30;
    r.Top = 40;
    return fromRecord<uxValue>(r);
}

std::unique_ptr<uxClock> clockFromRecord()
{
    ClockRec r = defaultClock();
    r.Left = 30;
    r.Top = 40;
    return fromRecord<uxClock>(r);
}

std::unique_ptr<ReadoutComponent> readout(Kind kind)
{
    if (kind == Kind::Value)
        return valueFromRecord();
    return clockFromRecord();
}

// The caption element's size in pixels.
QSize captionPx(const ReadoutComponent &c)
{
    return twipsToPx(c.captionTwips()).size();
}

} // namespace

class TestReadouts : public QObject
{
    Q_OBJECT

private slots:
    void fromTemplate_data();
    void fromTemplate();
    void valueStripOnTheRight();
    void valueFollowsFontSize();
    void valueSnapsBackAfterSize_data();
    void valueSnapsBackAfterSize();
    void longerCaptionWaitsForNextLayout_data();
    void longerCaptionWaitsForNextLayout();
    void clockKeepsSizeWhenFontGrows();
    void disabledGreysCaption();
    void captionPart();
    void savedSet_data();
    void savedSet();
    void keptImageFollowsEachAssignment_data();
    void keptImageFollowsEachAssignment();
};

void TestReadouts::fromTemplate_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Value") << Kind::Value << "100%";
    QTest::newRow("Clock") << Kind::Clock << "22:00";
}

void TestReadouts::fromTemplate()
{
    QFETCH(Kind, kind);
    QFETCH(QString, caption);
    auto c = readout(kind);
    QCOMPARE(c->Caption(), caption);
    QCOMPARE(c->geometry().topLeft(), QPoint(30, 40));
    QCOMPARE(c->FontSize(), 8.25f);
    QVERIFY(!c->onPanelBackground());
    // The record gives the position only: the size is the template's (the Clock's 500 x 195
    // twips) or the caption's (the Value's).
    const QSize size = kind == Kind::Clock ? QSize(33, 13) : captionPx(*c);
    QCOMPARE(c->geometry().size(), size);
    // Black text on white, and no border: the corners stay white.
    const QImage img = c->render();
    QCOMPARE(img.size(), size);
    QVERIFY(!inkBox(img, Black).isEmpty());
    const QRect ink = inkBoxOn(img, White);
    QCOMPARE(ink, inkBox(img, Black));
    for (const QPoint &corner :
         {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
          QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(at(img, corner.x(), corner.y()), White);
    // Bold: the same text in the regular face is narrower.
    QVERIFY(
        captionSizeTwips(caption, captionFont(QStringLiteral("MS Sans Serif"), 8.25, false, false))
            .width() < c->captionTwips().width());
    // A new instance before any restore shows the kind's own sample text.
    QCOMPARE(uxClock().Caption(), QStringLiteral("00:00"));
    QCOMPARE(uxValue().Caption(), QStringLiteral("100%"));
}

void TestReadouts::valueStripOnTheRight()
{
    auto v = valueFromRecord();
    QCOMPARE(v->captionTwips().topLeft(), QPointF(-30, 0));
    QCOMPARE(v->captionTwips().width(), double(v->Width()) * tpp);
    const QImage img = v->render();
    // The caption's leftmost 30 twips (2 pixels) lie outside; as many white columns show on the
    // right. The text itself is cut on the left.
    QVERIFY(allOf(img, QRect(v->Width() - 2, 0, 2, v->Height()), White));
    QVERIFY(inkBox(img, Black).right() <= v->Width() - 3);
}

void TestReadouts::valueFollowsFontSize()
{
    auto v = valueFromRecord();
    const QSize before = v->geometry().size();
    v->setFontSize(14);
    QCOMPARE(v->geometry().size(), captionPx(*v));
    QVERIFY(v->Width() > before.width());
    QVERIFY(v->Height() > before.height());
    QCOMPARE(v->geometry().topLeft(), QPoint(30, 40));
    QCOMPARE(v->image().size(), v->geometry().size());
    v->setFontSize(8.25f);
    QCOMPARE(v->geometry().size(), before);
}

void TestReadouts::valueSnapsBackAfterSize_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::newRow("larger") << QSize(100, 60);
    QTest::newRow("smaller") << QSize(5, 3);
    QTest::newRow("zero") << QSize(0, 0);
    QTest::newRow("width only") << QSize(80, 0);
}

void TestReadouts::valueSnapsBackAfterSize()
{
    QFETCH(QSize, asked);
    auto v = valueFromRecord();
    const QImage before = v->image();
    const QSize size = v->geometry().size();
    if (asked.height() == 0 && asked.width() != 0)
        asked.setHeight(size.height());
    v->setGeometry(12, 13, asked.width(), asked.height());
    QCOMPARE(v->geometry(), QRect(QPoint(12, 13), size));
    QCOMPARE(v->image(), before);
}

void TestReadouts::longerCaptionWaitsForNextLayout_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("size assignment") << "size";
    QTest::newRow("FontSize assignment") << "font";
}

void TestReadouts::longerCaptionWaitsForNextLayout()
{
    QFETCH(QString, then);
    auto v = valueFromRecord();
    const QSize before = v->geometry().size();
    v->setCaption(QStringLiteral("100.00%"));
    QCOMPARE(v->geometry().size(), before);
    // The longer text is cut at the old width.
    const QImage cut = v->image();
    QCOMPARE(cut.size(), before);
    QVERIFY(inkBox(cut, Black).right() >= before.width() - 3);
    if (then == "size")
        v->setGeometry(v->Left(), v->Top(), 1, 1);
    else
        v->setFontSize(8.25f);
    QCOMPARE(v->geometry().size(), captionPx(*v));
    QVERIFY(v->Width() > before.width());
    QVERIFY(allOf(v->image(), QRect(v->Width() - 2, 0, 2, v->Height()), White));
}

void TestReadouts::clockKeepsSizeWhenFontGrows()
{
    auto c = clockFromRecord();
    const QSize size = c->geometry().size();
    c->setFontSize(20);
    QCOMPARE(c->geometry().size(), size);
    QVERIFY(c->captionTwips().width() > double(size.width()) * tpp);
    const QImage img = c->image();
    QCOMPARE(img.size(), size);
    // The larger text runs past the component's edges and is cut there.
    const QRect ink = inkBox(img, Black);
    QCOMPARE(ink.right(), size.width() - 1);
    QCOMPARE(c->captionTwips().topLeft(), QPointF(0, 0));
    // A size assignment keeps what was asked: the Clock never sizes itself to its text.
    c->setGeometry(0, 0, 60, 30);
    QCOMPARE(c->geometry().size(), QSize(60, 30));
}

void TestReadouts::disabledGreysCaption()
{
    for (Kind kind : {Kind::Value, Kind::Clock}) {
        auto c = readout(kind);
        c->setEnabled(false);
        const QImage img = c->image();
        QVERIFY(inkBox(img, Black).isEmpty());
        QVERIFY(!inkBox(img, QColor(128, 128, 128)).isEmpty());
    }
}

void TestReadouts::captionPart()
{
    auto v = valueFromRecord();
    QCOMPARE(v->partAt(QPoint(3, 3)), ComponentPart::Caption);
    QCOMPARE(v->partOriginTwips(ComponentPart::Caption), QPointF(-30, 0));
    // Event coordinates on the caption count from its own left, 30 twips out.
    QCOMPARE(v->eventTwips(ComponentPart::Caption, QPointF(1, 2)), QPointF(45, 30));
    auto c = clockFromRecord();
    c->setGeometry(0, 0, 100, 40);
    QCOMPARE(c->partAt(QPoint(2, 2)), ComponentPart::Caption);
    QCOMPARE(c->partAt(QPoint(90, 35)), ComponentPart::Body);
}

void TestReadouts::savedSet_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("Value") << Kind::Value;
    QTest::newRow("Clock") << Kind::Clock;
}

void TestReadouts::savedSet()
{
    QFETCH(Kind, kind);
    auto c = readout(kind);
    PropertyBag withProperty;
    withProperty.write("Property", QStringLiteral("x"), QStringLiteral("0"));
    c->restore(withProperty);
    c->setAutoRedraw(true);
    c->setCaption(QStringLiteral("12:34"));
    c->setEnabled(false);
    c->setB_SelH(true);
    c->setFontSize(10);
    c->setDont_showHd(true);
    c->setCH(12);
    const PropertyBag bag = c->save();
    QCOMPARE(bag.names(), (QStringList{"AutoRedraw", "Caption", "Enabled", "B_SelH", "FontSize",
                                       "Property", "Dont_showHd", "CH"}));
    QCOMPARE(bag.read("CH", 0).toInt(), 12); // spelled "CH" here, unlike the Button's "Ch"

    auto copy = readout(kind);
    copy->restore(bag);
    QCOMPARE(copy->Caption(), QStringLiteral("12:34"));
    QCOMPARE(int(copy->CH()), 12);
    QVERIFY(copy->AutoRedraw());
    QVERIFY(!copy->Enabled());
    QCOMPARE(copy->FontSize(), 8.25f); // the font size is written, never read
    if (kind == Kind::Value)           // the restore's layout sized it to the restored caption
        QCOMPARE(copy->geometry().size(), captionPx(*copy));

    copy->restore(PropertyBag());
    QCOMPARE(copy->Caption(), QStringLiteral("Red"));
    QCOMPARE(int(copy->CH()), 0);
    QVERIFY(copy->Enabled());
    QVERIFY(!copy->AutoRedraw());
    QVERIFY(!copy->B_SelH());
    QCOMPARE(copy->save().names(), QStringList{"FontSize"});
}

namespace {
const Assignments<ReadoutComponent> &readoutAssignments()
{
    static const Assignments<ReadoutComponent> list = {
        {"Caption", [](ReadoutComponent &c) { c.setCaption(QStringLiteral("7")); }},
        {"FontSize", [](ReadoutComponent &c) { c.setFontSize(12); }},
        {"Enabled", [](ReadoutComponent &c) { c.setEnabled(false); }},
        {"restore", [](ReadoutComponent &c) { c.restore(PropertyBag()); }},
    };
    return list;
}
} // namespace

void TestReadouts::keptImageFollowsEachAssignment_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("which");
    for (Kind kind : {Kind::Value, Kind::Clock})
        for (int i = 0; i < int(readoutAssignments().size()); ++i)
            QTest::addRow("%s %s", qPrintable(kindName(kind)), readoutAssignments()[i].first)
                << kind << i;
    QTest::addRow("Clock size") << Kind::Clock << -1;
}

void TestReadouts::keptImageFollowsEachAssignment()
{
    QFETCH(Kind, kind);
    QFETCH(int, which);
    auto c = readout(kind);
    const QImage before = c->image();
    if (which < 0)
        c->setGeometry(0, 0, 50, 20);
    else
        readoutAssignments()[which].second(*c);
    QCOMPARE(c->image(), c->render());
    QVERIFY(c->image() != before);
}

QTEST_MAIN(TestReadouts)
#include "tst_readouts.moc"
