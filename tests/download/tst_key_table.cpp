// Every key function travels from a record through the page image to what the panel reads
// back, with its parameters, for buttons and pictures alike.

#include "device/page_image.h"
#include "model/records.h"
#include "panel/page_decoder.h"
#include "panel/panel_engine.h"

#include <QTest>

using namespace k26;

// Registered so that KeyParams and KeyAction can serve as table columns read back by QFETCH.
Q_DECLARE_METATYPE(k26::KeyParams)
Q_DECLARE_METATYPE(k26::KeyAction)

class TestKeyTable : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void dialogEntriesAreTheCodesWithAnEntry();
};

namespace {

KeyParams params(int code, std::function<void(KeyParams &)> fill)
{
    // Starts from a default KeyParams, sets only the function code, and then lets fill set the
    // rest.
    KeyParams p;
    p.KeyFunction = qint16(code);
    fill(p);
    return p;
}

// A page holding one picture and one button with the same function fields.
Page pageWith(const KeyParams &p)
{
    // The picture sits at the origin and the button at x 100, both 8 by 8, so the two never
    // overlap and each becomes its own key.
    Page page;
    page.PictureNum = 1;
    page.Pictures[1] = defaultPicture();
    page.Pictures[1].Width = page.Pictures[1].Height = 8;
    storeKeyParams(page.Pictures[1], p);
    page.ButtonNum = 1;
    page.Buttons[1] = defaultButton(1);
    page.Buttons[1].Left = 100;
    page.Buttons[1].Width = page.Buttons[1].Height = 8;
    storeKeyParams(page.Buttons[1], p);
    return page;
}

} // namespace

void TestKeyTable::roundTrip_data()
{
    QTest::addColumn<KeyParams>("stored");
    QTest::addColumn<KeyAction>("action");
    // What the panel reads, in the record's terms: only the fields the function carries.
    QTest::addColumn<KeyParams>("read");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("channel");

    // Fields a function does not carry are filled, to show they stay behind.
    auto junk = [](KeyParams &p) {
        p.LinkPage = 5;
        p.SceneZone = 7;
        p.SceneNumber = 3;
        p.DmxChannel = 300;
        p.UpDown = 1;
        p.Level = 77;
        p.FadeTime = 6;
    };
    // only builds the expected reading: the code plus just the fields that function carries.
    auto only = [](int code, std::function<void(KeyParams &)> fill) { return params(code, fill); };

    // Code 0 drops every junk field and reads with no page and no channel, shown as -1.
    QTest::newRow("Unused") << params(0, junk) << KeyAction::None << only(0, [](auto &) {}) << -1
                            << -1;
    // The page the reader reports is LinkPage - 1, so 1 gives 0, 300 gives 299 and 107 gives 106.
    QTest::newRow("Page Link to the first page") << params(1, [&](KeyParams &p) {
        junk(p);
        p.LinkPage = 1;
    }) << KeyAction::ShowPage << only(1, [](KeyParams &p) {
        p.LinkPage = 1;
    }) << 0 << -1;
    QTest::newRow("Page Link past 256") << params(1, [&](KeyParams &p) {
        junk(p);
        p.LinkPage = 300;
    }) << KeyAction::ShowPage << only(1, [](KeyParams &p) {
        p.LinkPage = 300;
    }) << 299 << -1;
    QTest::newRow("Page Link to the Schedule page") << params(1, [&](KeyParams &p) {
        junk(p);
        p.LinkPage = 107;
    }) << KeyAction::ShowPage << only(1, [](KeyParams &p) {
        p.LinkPage = 107;
    }) << 106 << -1;
    // LinkPage 0 reads back as code 0 with no fields, not as a page link.
    QTest::newRow("Page Link to none reads as unused") << params(1, [&](KeyParams &p) {
        junk(p);
        p.LinkPage = 0;
    }) << KeyAction::None << only(0, [](auto &) {
    }) << -1 << -1;
    // A scene recall keeps its zone and number but has no page or channel.
    QTest::newRow("Scene") << params(2,
                                     [&](KeyParams &p) {
                                         junk(p);
                                         p.SceneZone = 39;
                                         p.SceneNumber = 12;
                                     })
                           << KeyAction::RecallScene
                           << only(2,
                                   [](KeyParams &p) {
                                       p.SceneZone = 39;
                                       p.SceneNumber = 12;
                                   })
                           << -1 << -1;
    // Both directions on channel 511 keep their UpDown value.
    for (int down : {0, 1})
        QTest::addRow("Up/Down %d", down) << params(3, [&](KeyParams &p) {
            junk(p);
            p.DmxChannel = 511;
            p.UpDown = qint16(down);
        }) << KeyAction::RaiseOrLower << only(3, [&](KeyParams &p) {
            p.DmxChannel = 511;
            p.UpDown = qint16(down);
        }) << -1 << 511;
    // Every fade time comes back as itself.
    for (int fade = 0; fade < fadeEntries().size(); ++fade)
        QTest::addRow("Dimmer %s", qPrintable(fadeEntries()[fade])) << params(4, [&](KeyParams &p) {
            junk(p);
            p.DmxChannel = 256;
            // The level steps by 17 per fade entry, so each row carries a different level as well.
            p.Level = qint16(fade * 17);
            p.FadeTime = qint16(fade);
        }) << KeyAction::FadeChannel << only(4, [&](KeyParams &p) {
            p.DmxChannel = 256;
            p.Level = qint16(fade * 17);
            p.FadeTime = qint16(fade);
        }) << -1 << 256;
    QTest::newRow("On/Off") << params(5,
                                      [&](KeyParams &p) {
                                          junk(p);
                                          p.DmxChannel = 3;
                                      })
                            << KeyAction::SwitchChannel
                            << only(5, [](KeyParams &p) { p.DmxChannel = 3; }) << -1 << 3;
    QTest::newRow("Bell Press") << params(6, [&](KeyParams &p) {
        junk(p);
        p.DmxChannel = 258;
    }) << KeyAction::RingBell << only(6, [](KeyParams &p) {
        p.DmxChannel = 258;
    }) << -1 << 258;
    // Code 7 keeps its code but reads as no action.
    QTest::newRow("panel-only code 7")
        << params(7, junk) << KeyAction::None << only(7, [](auto &) {}) << -1 << -1;
}

void TestKeyTable::roundTrip()
{
    QFETCH(KeyParams, stored);
    QFETCH(KeyAction, action);
    QFETCH(KeyParams, read);
    QFETCH(int, page);
    QFETCH(int, channel);

    ImageBanks banks;
    // Both keys are encoded into bank 0, and the page table is decoded from that bank's first two
    // rows alone.
    QVERIFY(encodePage(banks, pageWith(stored)));
    PanelEngine engine;
    const ReceivedPage got = decodePageTable(engine, 0, banks.bank(0).left(2 * RowBytes));
    // The picture and the button must each give the same reading.
    QCOMPARE(got.keys.size(), 2);
    for (const ReceivedKey &key : got.keys) {
        const KeyReading r = key.reading();
        QCOMPARE(r.action, action);
        QCOMPARE(r.params, read);
        QCOMPARE(r.page, page);
        QCOMPARE(key.linkedPage(), page);
        QCOMPARE(r.channel, channel);
        // For dimmer keys, the ramp code the panel reads is the one rampCode gives for the stored
        // fade time.
        if (action == KeyAction::FadeChannel)
            QCOMPARE(r.rampCode, rampCode(stored.FadeTime));
    }
}

// The dialogs list the functions that have an entry, at their codes.
void TestKeyTable::dialogEntriesAreTheCodesWithAnEntry()
{
    // There are seven dialog entries, one for each code from 0 to 6, and each is the entry text of
    // that code's info.
    const QStringList entries = keyFunctionEntries();
    QCOMPARE(entries.size(), 7);
    for (int code = 0; code < entries.size(); ++code)
        QCOMPARE(entries[code], QString::fromLatin1(keyFunctionInfo(code)->entry));
    // KeyPanelOnly has info but no entry, so the dialogs leave it out, while codes 8 and -1 have
    // no info at all.
    QVERIFY(!keyFunctionInfo(KeyPanelOnly)->entry);
    QVERIFY(!keyFunctionInfo(8));
    QVERIFY(!keyFunctionInfo(-1));
}

QTEST_MAIN(TestKeyTable)
#include "tst_key_table.moc"
