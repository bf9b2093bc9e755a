/*
 * Checks PanelLink's USB protocol against two drivers. RecordingUsbDriver logs every call and
 * answers from queued replies. VirtualUsbDriver hands packets to an in-process PanelEngine. The
 * tests pin down the entry layout of each command packet (code, 85, 170, then fields), which
 * answers update the Device* mirror fields, and the order of drain, write and poll calls. They
 * also cover how a 2048-byte row is split into four 512-entry quarters with repeats, the link
 * timer's miss counting and linkChanged signal, and how LibraryUsbDriver loads its entry points
 * from a shared library.
 */
#include "device/library_usb_driver.h"
#include "device/panel_link.h"
#include "device/text_field.h"
#include "model/project.h"
#include "panel/panel_engine.h"
#include "panel/virtual_usb_driver.h"
#include "recording_usb_driver.h"
#include "scripted_prompter.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace k26;
using k26::test::RecordingUsbDriver;

namespace {

using Entries = QList<int>;

// Entries first..first+expected.size()-1 of a buffer.
Entries entries(const UsbBuffer &b, int first, int count)
{
    // Indexes b directly with no bounds check, so first+count must not pass the buffer's size.
    Entries out;
    for (int i = first; i < first + count; ++i)
        out << b[i];
    return out;
}

Entries repeated(int value, int count)
{
    // Uses QList's (count, value) constructor; repeated(255, 32) gives the 32 padding entries that
    // follow an 8-byte text in a 40-byte field.
    return Entries(count, value);
}

// Builds one 2048-byte row, the size UsbSendRow splits into four 512-entry quarters. Entry i is
// (i*7+seed) mod 256, so seed 3 gives 3, 10, 17 and so on, and different seeds give different
// rows.
QByteArray patternRow(int seed)
{
    QByteArray row(2048, '\0');
    for (int i = 0; i < row.size(); ++i)
        row[i] = char((i * 7 + seed) & 0xFF);
    return row;
}

// Answers every poll: a driver whose panel acknowledges everything at once.
void answerPolls(RecordingUsbDriver &d, int n)
{
    // Status 2 ends a drain, as drainStopsUnlessMoreIsPending shows. The row tests queue 12 of
    // these: three OnlyRead8 polls for each of four quarters.
    for (int i = 0; i < n; ++i)
        d.read8Answers.push_back(RecordingUsbDriver::reply(2));
}

} // namespace

// Each private slot is a Qt Test case, and each foo_data slot supplies the rows that the slot foo
// reads with QFETCH.
class TestUsbLink : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        test::ScriptedPrompter prompter;
        // Declared after prompter, which it takes by reference, so prompter is already constructed
        // when link is built.
        PanelLink link{prompter};
        RecordingUsbDriver usb;
        Fixture()
        {
            // Stops the automatic link check so only the test's own calls reach the driver and the
            // recorded op lists stay exact.
            link.autoLinkTimer().stop();
            link.setUsbDriver(&usb);
            // Left over from earlier commands: each command must write every field it owns.
            link.PacketBuffer.fill(77);
        }
    };

    // A link with a virtual panel on the USB cable.
    struct VirtualFixture
    {
        test::ScriptedPrompter prompter;
        PanelLink link{prompter};
        PanelEngine panel;
        // Declared after panel, so the driver is built around an already constructed engine.
        VirtualUsbDriver usb{panel};
        VirtualFixture()
        {
            link.autoLinkTimer().stop();
            link.setUsbDriver(&usb);
        }
    };

private slots:
    void settingsPacket_data();
    void settingsPacket();
    void settingsReadFillsMirror_data();
    void settingsReadFillsMirror();
    void settingsWriteLeavesMirror();
    void textField_data();
    void textField();
    void descriptionRoundTripThroughPanel();
    void linkCheck_data();
    void linkCheck();
    void setTimeNeedsLink();
    void setTimeSendsNow();
    void previewLevels();
    void rowAddressing_data();
    void rowAddressing();
    void rowQuartersAndFlags();
    void quarterAcknowledgement_data();
    void quarterAcknowledgement();
    void drainBeforeSettingsRead();
    void drainStopsUnlessMoreIsPending();
    void waitReplyIsBounded();
    void linkTickWaitsForTransfer();
    void previewDoesNotNest();
    void linkIndicatorFollowsPanel();
    void missCountStopsAt32767();
    void libraryDriverCallsAllFour();
    void libraryDriverMissingSymbol();
    void libraryDriverMissingLibrary();
};

void TestUsbLink::settingsPacket_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Entries>("expected"); // entries 0..n-1

    // Packet layout: entry 0 is the command code, entries 1 and 2 are 85 and 170, entry 3 is 0,
    // entry 4 is the mode (1 write, 0 read), and the payload starts at entry 5.
    QTest::newRow("password write")
        << "password" << 1 << Entries{3, 85, 170, 0, 1, 0, 1, 2, 9, 8, 7};
    QTest::newRow("password read")
        << "password" << 0 << Entries{3, 85, 170, 0, 0, 0, 0, 0, 0, 0, 0};
    // The MAC bytes 0x00, 0x1A, 0xAB, 0xCD, 0xEF, 0x01 appear as their decimal values 0, 26, 171,
    // 205, 239, 1.
    QTest::newRow("mac write") << "mac" << 1 << Entries{5, 85, 170, 0, 1, 0, 26, 171, 205, 239, 1};
    QTest::newRow("mac read") << "mac" << 0 << Entries{5, 85, 170, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("ip write") << "ip" << 1 << Entries{6, 85, 170, 0, 1, 192, 168, 0, 77};
    QTest::newRow("ip read") << "ip" << 0 << Entries{6, 85, 170, 0, 0, 0, 0, 0, 0};
    // The description travels as a 40-byte text field: "Hall" is four UTF-16 little-endian units
    // (8 bytes), and the remaining 32 bytes are 255.
    QTest::newRow("description write")
        << "description" << 1
        << Entries{4, 85, 170, 0, 1, 'H', 0, 'a', 0, 'l', 0, 'l', 0} + repeated(255, 32);
    // A read still carries a 40-byte field. The expected one holds "123" (6 bytes) and 34 bytes of
    // 255, not the "Hall" passed below.
    QTest::newRow("description read")
        << "description" << 0
        << Entries{4, 85, 170, 0, 0, '1', 0, '2', 0, '3', 0} + repeated(255, 34);
}

void TestUsbLink::settingsPacket()
{
    QFETCH(QString, command);
    QFETCH(int, mode);
    QFETCH(Entries, expected);
    // The fixture pre-fills PacketBuffer with 77. A read that failed to zero entry 5, for example,
    // would then compare 77 against 0.
    Fixture f;
    const std::array<quint8, 6> password{0, 1, 2, 9, 8, 7};
    const std::array<quint8, 6> mac{0x00, 0x1A, 0xAB, 0xCD, 0xEF, 0x01};
    const std::array<quint8, 4> ip{192, 168, 0, 77};
    const quint8 m = quint8(mode);
    // A read sends zeros whatever the caller passes.
    if (command == "password")
        f.link.UsbPassword(m, mode ? password : std::array<quint8, 6>{});
    else if (command == "mac")
        f.link.UsbMac(m, mode ? mac : std::array<quint8, 6>{});
    else if (command == "ip")
        f.link.UsbIp(m, mode ? ip : std::array<quint8, 4>{});
    else
        f.link.UsbDescription(m, QStringLiteral("Hall"));

    // Pending answers are drained first, then one ReadData.
    QCOMPARE(f.usb.ops(), QStringList({"OnlyRead8", "ReadData"}));
    // The last recorded call is the ReadData, and only its packet is compared.
    QCOMPARE(entries(f.usb.calls.last().packet, 0, expected.size()), expected);
}

void TestUsbLink::settingsReadFillsMirror_data()
{
    QTest::addColumn<qint16>("status");
    QTest::addColumn<qint16>("badEntry"); // put into entry 7 of the answer
    QTest::addColumn<bool>("taken");

    // Status 1 and any other non-zero status accept the answer; status 0, or an entry outside
    // 0..255, rejects the whole answer.
    QTest::newRow("answered") << qint16(1) << qint16(0x2B) << true;
    QTest::newRow("other non-zero status") << qint16(3) << qint16(0x2B) << true;
    QTest::newRow("no answer") << qint16(0) << qint16(0x2B) << false;
    QTest::newRow("entry above 255") << qint16(1) << qint16(300) << false;
    QTest::newRow("negative entry") << qint16(1) << qint16(-1) << false;
}

void TestUsbLink::settingsReadFillsMirror()
{
    QFETCH(qint16, status);
    QFETCH(qint16, badEntry);
    QFETCH(bool, taken);
    Fixture f;
    f.link.DeviceMac = {9, 9, 9, 9, 9, 9};
    f.link.DeviceIpBytes = {9, 9, 9, 9};
    f.link.DevicePassword = {9, 9, 9, 9, 9, 9};
    f.link.DeviceDescription = QStringLiteral("old");
    // Queues one ReadData reply with the given (entry, value) pairs and forces entry 7 to
    // badEntry. Entry 7 is the third MAC and password byte and the third IP octet, which is why
    // 0x2B appears third in the expected mirrors.
    auto answer = [&](std::initializer_list<std::pair<int, qint16>> e) {
        RecordingUsbDriver::Answer a = RecordingUsbDriver::reply(status, e);
        a.reply[7] = badEntry;
        f.usb.readDataAnswers.push_back(a);
    };
    answer({{5, 0x00}, {6, 0x1A}, {8, 0x3C}, {9, 0x4D}, {10, 0x5E}});
    f.link.UsbMac(0, {});
    answer({{5, 10}, {6, 0}, {8, 5}});
    f.link.UsbIp(0, {});
    answer({{5, 1}, {6, 2}, {8, 4}, {9, 5}, {10, 6}});
    f.link.UsbPassword(0, {});
    // The description answer carries the 40-byte encoding of "Lobby" in entries 5..44.
    RecordingUsbDriver::Answer text = RecordingUsbDriver::reply(status);
    const TextField field = encodeTextField(QStringLiteral("Lobby"));
    for (int i = 0; i < 40; ++i)
        text.reply[5 + i] = field[i];
    // Entry 7 is the low byte of the second character. Where badEntry is 0x2B it stays 'o', so the
    // text still decodes to "Lobby"; the out-of-range rows get 300 or -1 there instead.
    text.reply[7] = badEntry == 0x2B ? qint16('o') : badEntry;
    f.usb.readDataAnswers.push_back(text);
    f.link.UsbDescription(0, {});

    // A partly bad answer is dropped whole: no mirror value is left half old, half new.
    if (taken) {
        QCOMPARE(f.link.DeviceMac, (std::array<quint8, 6>{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
        QCOMPARE(f.link.DeviceIpBytes, (std::array<quint8, 4>{10, 0, 0x2B, 5}));
        QCOMPARE(f.link.DevicePassword, (std::array<quint8, 6>{1, 2, 0x2B, 4, 5, 6}));
        QCOMPARE(f.link.DeviceDescription, QStringLiteral("Lobby"));
    } else {
        QCOMPARE(f.link.DeviceMac, (std::array<quint8, 6>{9, 9, 9, 9, 9, 9}));
        QCOMPARE(f.link.DeviceIpBytes, (std::array<quint8, 4>{9, 9, 9, 9}));
        QCOMPARE(f.link.DevicePassword, (std::array<quint8, 6>{9, 9, 9, 9, 9, 9}));
        QCOMPARE(f.link.DeviceDescription, QStringLiteral("old"));
    }
}

void TestUsbLink::settingsWriteLeavesMirror()
{
    Fixture f;
    // The write's answer carries 7s at entries 5 and 6, yet DeviceMac stays all zero: only reads
    // copy answers into the mirror.
    f.usb.readDataAnswers.push_back(RecordingUsbDriver::reply(1, {{5, 7}, {6, 7}}));
    f.link.UsbMac(1, {1, 2, 3, 4, 5, 6});
    QCOMPARE(f.link.DeviceMac, (std::array<quint8, 6>{}));
}

void TestUsbLink::textField_data()
{
    QTest::addColumn<QList<int>>("bytes"); // the first bytes; the rest of the 40 are 255
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodes"); // the text encodes back to the same field

    // An all-255 field decodes to an empty string, and encoding an empty text fills all 40 bytes
    // with 255.
    QTest::newRow("all 255") << QList<int>{} << QString() << true;
    // k counts the bytes that are not 255 and takes that many from the front: a text with
    // 255 among its bytes comes back short.
    QTest::newRow("255 inside the text")
        << QList<int>{0xFF, 0, 0xFF, 0} << QString(QChar(0xFF)) << false;
    // Here k is 3, so three bytes are taken and the expected text is "AB". Re-encoding writes a 0
    // after B, so this field does not round-trip.
    QTest::newRow("odd byte count") << QList<int>{'A', 0, 'B'} << QStringLiteral("AB") << false;
    // UTF-16 little-endian: U+4E2D becomes 0x2D, 0x4E, and U+6587 becomes 0x87, 0x65.
    QTest::newRow("high byte") << QList<int>{0x2D, 0x4E, 0x87, 0x65} << QStringLiteral("中文")
                               << true;
    // Twenty characters at two bytes each fill all 40 bytes, leaving no 255 padding.
    QList<int> twenty;
    QString text20;
    for (int i = 0; i < 20; ++i) {
        twenty << 'a' + i << 0;
        text20 += QChar('a' + i);
    }
    QTest::newRow("twenty characters") << twenty << text20 << true;
}

void TestUsbLink::textField()
{
    QFETCH(QList<int>, bytes);
    QFETCH(QString, text);
    QFETCH(bool, encodes);
    TextField field;
    // Bytes not listed stay 255, matching the padding encodeTextField writes.
    field.fill(255);
    for (int i = 0; i < bytes.size(); ++i)
        field[i] = quint8(bytes[i]);
    QCOMPARE(decodeTextField(field.data()), text);
    if (encodes)
        QCOMPARE(encodeTextField(text), field);
}

void TestUsbLink::descriptionRoundTripThroughPanel()
{
    VirtualFixture f;

    // Twenty characters is the longest text that fits 40 bytes of UTF-16.
    const QString twenty = QStringLiteral("Conference room 12AB");
    QCOMPARE(twenty.size(), 20);
    // Mode 1 stores the text in the panel engine; the mode-0 read that follows copies it back into
    // DeviceDescription.
    f.link.UsbDescription(1, twenty);
    QCOMPARE(f.panel.description, twenty);
    f.link.UsbDescription(0, {});
    QCOMPARE(f.link.DeviceDescription, twenty);

    // Longer texts are cut at the field's 40 bytes.
    f.link.UsbDescription(1, twenty + QStringLiteral("XYZ"));
    f.link.UsbDescription(0, {});
    QCOMPARE(f.link.DeviceDescription, twenty);
}

void TestUsbLink::linkCheck_data()
{
    QTest::addColumn<qint16>("status");
    QTest::addColumn<qint16>("reply0");
    QTest::addColumn<bool>("linked");

    // Only status 1 together with entry 0 equal to 1 counts as linked. Status 2 is rejected here,
    // though settings reads accept any non-zero status.
    QTest::newRow("answered") << qint16(1) << qint16(1) << true;
    QTest::newRow("wrong answer") << qint16(1) << qint16(0) << false;
    QTest::newRow("status 2") << qint16(2) << qint16(1) << false;
    QTest::newRow("no answer") << qint16(0) << qint16(1) << false;
}

void TestUsbLink::linkCheck()
{
    QFETCH(qint16, status);
    QFETCH(qint16, reply0);
    QFETCH(bool, linked);
    Fixture f;
    // Starts at 2 so both outcomes show: success resets the count to 0, while failure leaves it
    // unchanged because LinkCheck itself does not count misses.
    f.link.LinkMissCount = 2;
    f.usb.readDataAnswers.push_back(RecordingUsbDriver::reply(status, {{0, reply0}}));
    f.link.LinkCheck();
    // No drain before a link check.
    QCOMPARE(f.usb.ops(), QStringList{"ReadData"});
    // The link-check code is 1, followed by the 85, 170 marker.
    QCOMPARE(entries(f.usb.calls[0].packet, 0, 3), (Entries{1, 85, 170}));
    QCOMPARE(f.link.DeviceLinked, linked);
    QCOMPARE(f.link.LinkMissCount, qint16(linked ? 0 : 2));
}

void TestUsbLink::setTimeNeedsLink()
{
    Fixture f;
    // A new Fixture has DeviceLinked false, so UsbSetTime sends nothing and shows one information
    // prompt.
    f.link.UsbSetTime();
    QCOMPARE(f.usb.calls.size(), 0);
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Device not connect!"));
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("HVN-K26"));
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Information);
}

void TestUsbLink::setTimeSendsNow()
{
    Fixture f;
    f.link.DeviceLinked = true;
    // Reading the clock before and after lets the check pass when a minute boundary falls between
    // the two reads.
    const QDateTime before = QDateTime::currentDateTime();
    f.link.UsbSetTime();
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(f.usb.ops(), QStringList{"ReadData"}); // nothing drained first
    const UsbBuffer &p = f.usb.calls[0].packet;
    auto matches = [&](const QDateTime &t) {
        return entries(p, 0, 6) ==
               Entries{
                   7, 85, 170, t.date().dayOfWeek() % 7 + 1, t.time().hour(), t.time().minute()};
    };
    QVERIFY(matches(before) || matches(after));
    // Sunday is day 1, Saturday day 7.
    QVERIFY(p[3] >= 1 && p[3] <= 7);
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestUsbLink::previewLevels()
{
    Fixture f;
    // One OnlyRead8 reply, for the single poll between the level write and the preview command.
    answerPolls(f.usb, 1);
    SceneRec scene;
    scene.Used[0] = 1; // in the scene at level 0: sent as 1
    scene.Level[0] = 0;
    scene.Used[1] = 0; // not in the scene: 0 whatever its level
    scene.Level[1] = 200;
    scene.Used[8] = 1;
    scene.Level[8] = 200;
    scene.Used[511] = 1;
    scene.Level[511] = 255;
    scene.Used[300] = -1; // only 1 means "in the scene"
    scene.Level[300] = 40;
    f.link.UsbPreview(scene);

    // The levels go out in one bulk WriteData, then come a poll and command 9 through OnlyWrite2.
    QCOMPARE(f.usb.ops(), QStringList({"WriteData", "OnlyRead8", "OnlyWrite2"}));
    // Entry i of the bulk packet is channel i's level; channels 0..511 fill the 512 entries.
    const UsbBuffer &data = f.usb.calls[0].packet;
    QCOMPARE(data[0], qint16(1));
    QCOMPARE(data[1], qint16(0));
    QCOMPARE(data[8], qint16(200));
    QCOMPARE(data[300], qint16(0));
    QCOMPARE(data[511], qint16(255));
    const UsbBuffer &command = f.usb.calls[2].packet;
    // Command 9 writes zeros to entries 3..6 and leaves entries from 8 onward untouched.
    QCOMPARE(entries(command, 0, 7), (Entries{9, 85, 170, 0, 0, 0, 0}));
    QCOMPARE(command[8], qint16(200)); // levels stay behind the command's fields
}

void TestUsbLink::rowAddressing_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("rowIndex");
    QTest::addColumn<Entries>("address"); // entries 7, 8, 9
    QTest::addColumn<Entries>("bankRow"); // entries 11, 12, 13

    // The address is bank*64 + rowIndex, little-endian in entries 7..9: 500*64+5 = 32005 = 0x7D05
    // gives 5, 125, 0. The bank goes big-endian into entries 11..12 (500 = 0x01F4 gives 1, 244),
    // and the row index into entry 13.
    QTest::newRow("scene block 0, row 5") << 500 << 5 << Entries{5, 125, 0} << Entries{1, 244, 5};
    // 17*64+0 = 1088 = 0x0440 gives 64, 4, 0; bank 17 gives 0, 17.
    QTest::newRow("page 2 bank 1, row 0") << 17 << 0 << Entries{64, 4, 0} << Entries{0, 17, 0};
    QTest::newRow("page 0, row 0") << 0 << 0 << Entries{0, 0, 0} << Entries{0, 0, 0};
    // 3000*64+63 = 192063 = 0x02EE3F, so the third address byte is needed; bank 3000 = 0x0BB8
    // gives 11, 184.
    QTest::newRow("bits 16 and up")
        << 3000 << 63 << Entries{0x3F, 0xEE, 0x02} << Entries{11, 184, 63};
}

void TestUsbLink::rowAddressing()
{
    QFETCH(int, bank);
    QFETCH(int, rowIndex);
    QFETCH(Entries, address);
    QFETCH(Entries, bankRow);
    Fixture f;
    // Twelve replies cover three OnlyRead8 polls for each of the four quarters.
    answerPolls(f.usb, 12);
    bool first = false;
    f.link.UsbSendRow(patternRow(1), bank, rowIndex, first);
    for (const RecordingUsbDriver::Call &c : f.usb.callsOf("OnlyWrite2")) {
        QCOMPARE(entries(c.packet, 7, 3), address);
        QCOMPARE(entries(c.packet, 11, 3), bankRow);
    }
    // All four quarter commands carry the same address and bank/row entries; only entry 10, the
    // quarter index, changes.
    QCOMPARE(f.usb.callsOf("OnlyWrite2").size(), 4);
    QVERIFY(!f.link.DownloadFailed);
}

void TestUsbLink::rowQuartersAndFlags()
{
    Fixture f;
    answerPolls(f.usb, 12);
    const QByteArray row = patternRow(3);
    bool first = true;
    // UsbSendRow takes first by reference and clears it, as the check after the call shows.
    f.link.UsbSendRow(row, 17, 0, first);
    QVERIFY(!first);

    // Data, its receipt, a drain of what is still queued, the command, its answer.
    QStringList expectedOps;
    for (int q = 0; q < 4; ++q)
        expectedOps << "WriteData"
                    << "OnlyRead8"
                    << "OnlyRead8"
                    << "OnlyWrite2"
                    << "OnlyRead8";
    QCOMPARE(f.usb.ops(), expectedOps);
    const auto writes = f.usb.callsOf("WriteData");
    const auto commands = f.usb.callsOf("OnlyWrite2");
    for (int q = 0; q < 4; ++q) {
        // Samples every 37th entry plus the last one, comparing each with the row byte read as
        // unsigned 0..255.
        for (int i = 0; i < 512; i += 37)
            QCOMPARE(writes[q].packet[i], qint16(quint8(row[q * 512 + i])));
        QCOMPARE(writes[q].packet[511], qint16(quint8(row[q * 512 + 511])));
        // code, 85, 170, first flag, last flag, 0, 0, address, quarter, bank, row
        QCOMPARE(
            entries(commands[q].packet, 0, 14),
            (Entries{8, 85, 170, q == 0 ? 1 : 0, q == 3 ? 1 : 0, 0, 0, 64, 4, 0, q, 0, 17, 0}));
    }
}

void TestUsbLink::quarterAcknowledgement_data()
{
    QTest::addColumn<int>("dropped");      // command answers the panel drops
    QTest::addColumn<bool>("failed");      // DownloadFailed afterwards
    QTest::addColumn<int>("quartersSeen"); // command packets of quarter kind the panel got
    QTest::addColumn<bool>("rowStored");

    // One dropped answer makes the link repeat the quarter, so the panel sees 5 quarter commands.
    // Two drops exhaust the repeat: DownloadFailed is set and sending stops after 2.
    QTest::newRow("every quarter acknowledged") << 0 << false << 4 << true;
    QTest::newRow("acknowledged on the repeat") << 1 << false << 5 << true;
    QTest::newRow("never acknowledged") << 2 << true << 2 << false;
}

void TestUsbLink::quarterAcknowledgement()
{
    QFETCH(int, dropped);
    QFETCH(bool, failed);
    QFETCH(int, quartersSeen);
    QFETCH(bool, rowStored);
    VirtualFixture f;

    f.panel.dropFirst(dropped);
    const QByteArray row = patternRow(5);
    bool first = true;
    f.link.UsbSendRow(row, 500, 5, first);
    QCOMPARE(f.link.DownloadFailed, failed);
    QCOMPARE(f.panel.quartersReceived, quartersSeen);
    // 32005 is 500*64+5, as in rowAddressing. A failed row is not stored, though quarter 0's data
    // still reached the panel.
    QCOMPARE(f.panel.row(32005), rowStored ? row : QByteArray());
    QCOMPARE(f.panel.quarter(32005, 0), row.left(512));
}

void TestUsbLink::drainBeforeSettingsRead()
{
    VirtualFixture f;
    f.panel.mac = {0x00, 0x1A, 0x11, 0x22, 0x33, 0x44};

    // Late acknowledgements of an earlier transfer are still waiting in the pipe.
    bool first = true;
    // This leaves PacketBuffer holding the row's last quarter command; sending it twice more
    // straight to the driver leaves two answers queued and unread.
    f.link.UsbSendRow(patternRow(0), 0, 0, first);
    f.usb.OnlyWrite2(f.link.PacketBuffer.data());
    f.usb.OnlyWrite2(f.link.PacketBuffer.data());
    QCOMPARE(f.usb.pendingAnswers(), 2);

    // The read returns the panel's MAC and the queue is empty afterwards, so the drain consumed
    // both stale answers before the ReadData.
    f.link.UsbMac(0, {});
    QCOMPARE(f.link.DeviceMac, f.panel.mac);
    QCOMPARE(f.usb.pendingAnswers(), 0);
}

void TestUsbLink::drainStopsUnlessMoreIsPending()
{
    // Status 1 says more may follow; any other non-zero status is the last pending answer.
    Fixture f;
    // Replies 1, 1 and 2 are read, and the drain stops at the 2. The final 1 is never read,
    // leaving one reply queued.
    for (qint16 status : {1, 1, 2, 1})
        f.usb.read8Answers.push_back(RecordingUsbDriver::reply(status));
    f.link.UsbMac(0, {});
    QCOMPARE(f.usb.ops(), QStringList({"OnlyRead8", "OnlyRead8", "OnlyRead8", "ReadData"}));
    QCOMPARE(f.usb.read8Answers.size(), size_t(1));
}

void TestUsbLink::waitReplyIsBounded()
{
    Fixture f;
    QElapsedTimer t;
    t.start();
    // With no replies queued, all 16 polls go unanswered. Taking at least 300 ms means an average
    // pause of about 19 ms between polls, and the 2 s bound shows the wait gives up rather than
    // polling on.
    QVERIFY(!f.link.WaitReply());
    QCOMPARE(f.usb.calls.size(), 16);
    QVERIFY(t.elapsed() >= 300);
    QVERIFY(t.elapsed() < 2000);
}

void TestUsbLink::linkTickWaitsForTransfer()
{
    VirtualFixture f;
    // The first quarter's command goes unanswered, so the transfer waits and repeats it while
    // a fast link timer keeps firing.
    f.panel.dropFirst(1);
    // A 5 ms link timer would fire repeatedly while the transfer waits for the repeated quarter.
    f.link.autoLinkTimer().start(5);
    const QByteArray row = patternRow(9);
    bool first = true;
    f.link.UsbSendRow(row, 17, 0, first);
    f.link.autoLinkTimer().stop();
    QVERIFY(!f.link.DownloadFailed);
    // No link check reached the panel during the transfer, and the row at 17*64 = 1088 still
    // arrived whole.
    QCOMPARE(f.panel.linkChecks, 0);
    QCOMPARE(f.panel.row(1088), row);
}

void TestUsbLink::previewDoesNotNest()
{
    Fixture f; // a panel that never answers: every preview waits its full time
    SceneRec scene;
    QTimer previewTimer;
    previewTimer.setInterval(10);
    // If Preview's wait processes events, this 10 ms timer calls Preview again inside it. The
    // single WriteData and single OnlyWrite2 show those inner calls send nothing.
    connect(&previewTimer, &QTimer::timeout, this, [&] { f.link.Preview(scene); });
    previewTimer.start();
    f.link.Preview(scene);
    previewTimer.stop();
    QCOMPARE(f.usb.callsOf("WriteData").size(), 1);
    QCOMPARE(f.usb.callsOf("OnlyWrite2").size(), 1);
}

void TestUsbLink::linkIndicatorFollowsPanel()
{
    VirtualFixture f;
    // The spy records every linkChanged emission with its bool argument, so the counts show the
    // signal fires only when the state changes.
    QSignalSpy changes(&f.link, &PanelLink::linkChanged);

    f.link.autoLinkTick(); // first answer
    QVERIFY(f.link.DeviceLinked);
    QVERIFY(f.link.indicatorLinked());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].toBool(), true);
    f.link.autoLinkTick();
    QCOMPARE(changes.size(), 1);

    // From here each tick is a miss. The third in a row clears DeviceLinked and emits false once,
    // and a fourth emits nothing more.
    f.usb.setPlugged(false);
    f.link.autoLinkTick();
    f.link.autoLinkTick();
    QVERIFY(f.link.indicatorLinked()); // two ticks without an answer: still linked
    f.link.autoLinkTick();
    QVERIFY(!f.link.DeviceLinked);
    QVERIFY(!f.link.indicatorLinked());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[1][0].toBool(), false);
    f.link.autoLinkTick();
    QCOMPARE(changes.size(), 2);

    // One answered tick after replugging restores the link and emits true.
    f.usb.setPlugged(true);
    f.link.autoLinkTick();
    QVERIFY(f.link.indicatorLinked());
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes[2][0].toBool(), true);
}

void TestUsbLink::missCountStopsAt32767()
{
    Fixture f; // a panel that never answers
    f.link.DeviceLinked = true;
    // 32767 is qint16's maximum. Another miss leaves the count there instead of wrapping to
    // -32768, and the link still drops.
    f.link.LinkMissCount = 32767;
    f.link.autoLinkTick();
    QCOMPARE(f.link.LinkMissCount, qint16(32767));
    QVERIFY(!f.link.DeviceLinked);
}

void TestUsbLink::libraryDriverCallsAllFour()
{
    // The macro names the library to load; status() is empty when loading succeeds.
    LibraryUsbDriver driver(QStringLiteral(K26_STAND_IN_USB));
    QVERIFY2(driver.isLoaded(), qPrintable(driver.status()));
    QVERIFY(driver.status().isEmpty());

    UsbBuffer packet{}, reply{};
    packet[0] = 42;
    // WriteData returns 1, and its entry 0 (42) later shows up at reply entry 512.
    QCOMPARE(driver.WriteData(packet.data()), qint16(1));
    packet = {};
    packet[0] = 1;
    packet[1] = 85;
    packet[2] = 170;
    packet[300] = 7;
    // The reply echoes the command's entries, for example 170 at entry 2 and 7 at entry 300.
    QCOMPARE(driver.ReadData(packet.data(), reply.data()), qint16(1));
    QCOMPARE(reply[2], qint16(170));
    QCOMPARE(reply[300], qint16(7));
    QCOMPARE(reply[512], qint16(42)); // the bulk write arrived

    packet[0] = 8;
    // Two OnlyWrite2 commands queue two answers. OnlyRead8 then yields status 1, then 2 for the
    // last, then 0 once nothing is left: the same statuses the drain reads.
    driver.OnlyWrite2(packet.data());
    driver.OnlyWrite2(packet.data());
    QCOMPARE(driver.OnlyRead8(reply.data()), qint16(1));
    QCOMPARE(reply[0], qint16(108));
    QCOMPARE(driver.OnlyRead8(reply.data()), qint16(2));
    QCOMPARE(driver.OnlyRead8(reply.data()), qint16(0));

    // Through the link: the stand-in answers a link check.
    Fixture f;
    f.link.setUsbDriver(&driver);
    // autoLinkTick links through the library driver just as it does through the test drivers.
    f.link.autoLinkTick();
    QVERIFY(f.link.DeviceLinked);
}

void TestUsbLink::libraryDriverMissingSymbol()
{
    LibraryUsbDriver driver(QStringLiteral(K26_STAND_IN_USB_PARTIAL));
    QVERIFY(!driver.isLoaded());
    // status() names the missing OnlyRead8 and does not mention WriteData.
    QVERIFY2(driver.status().contains(QStringLiteral("OnlyRead8")), qPrintable(driver.status()));
    QVERIFY(!driver.status().contains(QStringLiteral("WriteData")));
    UsbBuffer packet{}, reply{};
    packet[0] = 1;
    // An unloaded driver answers ReadData with status 0, so the link tick below sees no answer.
    QCOMPARE(driver.ReadData(packet.data(), reply.data()), qint16(0));

    Fixture f;
    f.link.setUsbDriver(&driver);
    f.link.autoLinkTick();
    QVERIFY(!f.link.DeviceLinked);
}

void TestUsbLink::libraryDriverMissingLibrary()
{
    // Loading fails with the library name in status(), and calls such as OnlyRead8 still return 0.
    LibraryUsbDriver driver(QStringLiteral("k26_no_such_usb_library"));
    QVERIFY(!driver.isLoaded());
    QVERIFY2(driver.status().contains(QStringLiteral("k26_no_such_usb_library")),
             qPrintable(driver.status()));
    UsbBuffer reply{};
    QCOMPARE(driver.OnlyRead8(reply.data()), qint16(0));
}

// Runs the test class under a QCoreApplication, so no display is needed; the .moc include supplies
// the Q_OBJECT code for this class.
QTEST_GUILESS_MAIN(TestUsbLink)
#include "tst_usb_link.moc"
