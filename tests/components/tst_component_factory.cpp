#include "components/component.h"

#include <QTest>

using namespace k26;

Q_DECLARE_METATYPE(k26::Kind)

class TestComponentFactory : public QObject
{
    Q_OBJECT

private slots:
    void templates_data();
    void templates();
    void recordRoundTrip_data();
    void recordRoundTrip();
};

void TestComponentFactory::templates_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Button") << Kind::Button << "Button" << QSize(25, 25);
    QTest::newRow("Label") << Kind::Label << "Label" << QSize(25, 25);
    QTest::newRow("Value") << Kind::Value << "Value" << QSize(27, 13);
    QTest::newRow("Clock") << Kind::Clock << "Clock" << QSize(33, 13);
    QTest::newRow("Picture") << Kind::Picture << "Picture" << QSize(33, 33);
    QTest::newRow("Bar") << Kind::Bar << "Bar" << QSize(21, 98);
}

void TestComponentFactory::templates()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    auto t = makeTemplate(kind);
    QCOMPARE(t->kind(), kind);
    QCOMPARE(t->Property(), name);
    QCOMPARE(t->geometry().size(), size);
    auto c = t->clone();
    QCOMPARE(c->kind(), kind);
    QCOMPARE(c->geometry().size(), size);
    const QImage img = c->render();
    QCOMPARE(img.size(), size);
    // Selection shows the handle colour in the top-left corner.
    c->setB_SelH(true);
    QCOMPARE(QColor(c->render().pixel(0, 0)), QColor(41, 104, 207));
}

void TestComponentFactory::recordRoundTrip_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("hasSize");
    QTest::newRow("Button") << Kind::Button << true;
    QTest::newRow("Label") << Kind::Label << true;
    QTest::newRow("Value") << Kind::Value << false;
    QTest::newRow("Clock") << Kind::Clock << false;
    QTest::newRow("Picture") << Kind::Picture << true;
    QTest::newRow("Bar") << Kind::Bar << true;
}

void TestComponentFactory::recordRoundTrip()
{
    QFETCH(Kind, kind);
    QFETCH(bool, hasSize);
    auto page = std::make_unique<Page>();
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
    auto c = makeTemplate(kind)->clone();
    const QSize templateSize = c->geometry().size();
    applyRecord(*c, *page, 3);
    QCOMPARE(c->geometry().topLeft(), QPoint(11, 22));
    QCOMPARE(c->geometry().size(), hasSize ? QSize(40, 30) : templateSize);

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
        QCOMPARE(box(p.Bars[3]), QRect(5, 6, 20, 10));
        break;
    }
    // Other slots are untouched.
    QCOMPARE(p.Buttons[2], ButtonRec());
}

QTEST_MAIN(TestComponentFactory)
#include "tst_component_factory.moc"
