/*
 * Exercises the virtual panel, PanelEngine: how it answers LAN datagrams and USB commands, which
 * settings and data quarters it keeps, and where its memory ends. It also covers its fault
 * controls (dropped answers, silence, delay), the k26panel option parser, the window's traffic
 * labels and the built program on loopback. Most tests feed raw datagrams made by bytes() and
 * quarterDatagram() straight to handleDatagram, whose return value is the answer, empty when there
 * is none. PanelServer carries the same datagrams to an engine over a UDP socket, and
 * VirtualUsbDriver carries a PanelLink's USB traffic into another engine, so both transports reach
 * the same storage.
 */
#include "panel_datagrams.h"

#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "device/text_field.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"
#include "panel/virtual_usb_driver.h"
#include "panelapp/panel_options.h"
#include "panelapp/panel_window.h"
#include "scripted_prompter.h"

#include <QLabel>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>

using namespace k26;

namespace {

using test::Bytes;
using test::bytes;
using test::quarterDatagram;

// Builds a 2048-byte row, four 512-byte quarters, where byte i is (i * 13 + seed) % 256; with seed
// 1, byte 0 is 1 and byte 1 is 14, so each seed gives rows that differ.
QByteArray testRow(int seed)
{
    QByteArray row(2048, '\0');
    for (int i = 0; i < row.size(); ++i)
        row[i] = char((i * 13 + seed) % 256);
    return row;
}

} // namespace

class TestPanelEngine : public QObject
{
    Q_OBJECT

private slots:
    void answersDatagrams_data();
    void answersDatagrams();
    void keepsSettings();
    void storesQuarters();
    void usbAndLanStoreAlike();
    void keepsOnlyPanelMemory_data();
    void keepsOnlyPanelMemory();
    void dropFirstAnswers();
    void dropFractionRepeats();
    void silentAfter();
    void serverDelaysAnswers();
    void options_data();
    void options();
    void windowShowsTraffic();
    void programAnswersLinkCheck();
};

// Each row pairs an incoming datagram, made to its stated length by bytes(), with the exact answer
// expected from an engine set up as in answersDatagrams.
void TestPanelEngine::answersDatagrams_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("expected"); // empty: no answer

    TextField hall = encodeTextField(QStringLiteral("Hall"));
    // A search answer is group 2, item 5, a 0 status byte, the engine's six MAC bytes and then the
    // encoded description "Hall", made 51 bytes long.
    Bytes search{85, 170, 2, 5, 0, 0x00, 0x1A, 0xAA, 0xBB, 0xCC, 0xDD};
    for (quint8 b : hall)
        search << b;
    QTest::newRow("link check") << bytes({85, 170, 1, 0, 5}, 6) << bytes({85, 170, 1}, 6);
    QTest::newRow("search") << bytes({85, 170, 2, 5, 1}, 6) << bytes(search, 51);
    // A 21-byte description read gets the same 51-byte answer as the 6-byte search, so the
    // request's length does not change the reply.
    QTest::newRow("read description") << bytes({85, 170, 2, 5, 1}, 21) << bytes(search, 51);
    QTest::newRow("read mac") << bytes({85, 170, 2, 2, 1}, 21)
                              << bytes({85, 170, 2, 2, 0, 0x00, 0x1A, 0xAA, 0xBB, 0xCC, 0xDD}, 21);
    QTest::newRow("read password")
        << bytes({85, 170, 2, 4, 1}, 21) << bytes({85, 170, 2, 4, 0, 0, 0, 1, 9, 8, 4}, 21);
    QTest::newRow("set time") << bytes({85, 170, 2, 6, 2, 13, 45}, 21)
                              << bytes({85, 170, 2, 3}, 21);
    // The answer echoes the quarter's first bytes, naming the quarter it acknowledges.
    QTest::newRow("data quarter") << quarterDatagram(32005, 1, 'x')
                                  << bytes({85, 170, 4, 0, 0, 0, 0, 0, 0, 5, 125, 0, 1}, 13);
    // The data-quarter row above acknowledges address 32005 as the bytes 5, 125, 0 (low, middle,
    // high, since 125 × 256 + 5 = 32005) followed by quarter 1, and its last-quarter byte stays 0;
    // previews and the malformed datagrams below get no answer at all.
    QTest::newRow("preview is not answered") << bytes({85, 170, 5}, 526) << QByteArray();
    QTest::newRow("short data quarter") << quarterDatagram(0, 0, 'x').left(300) << QByteArray();
    QTest::newRow("short settings") << bytes({85, 170, 2, 2, 0}, 8) << QByteArray();
    QTest::newRow("wrong header") << bytes({85, 171, 1}, 6) << QByteArray();
    QTest::newRow("unknown group") << bytes({85, 170, 9}, 6) << QByteArray();
    QTest::newRow("too short") << bytes({85, 170}, 2) << QByteArray();
}

// The MAC, password and description set here are the values the expected answers in
// answersDatagrams_data were built from.
void TestPanelEngine::answersDatagrams()
{
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, expected);
    PanelEngine panel;
    panel.mac = {0x00, 0x1A, 0xAA, 0xBB, 0xCC, 0xDD};
    panel.password = {0, 0, 1, 9, 8, 4};
    panel.description = QStringLiteral("Hall");
    QCOMPARE(panel.handleDatagram(in), expected);
}

void TestPanelEngine::keepsSettings()
{
    PanelEngine panel;
    // Writes in group 2: item 0 sets the IP, items 2 and 4 take a 0 in byte 4 to mean write with
    // the six bytes after it, item 5 carries the description two bytes per character with 255
    // filling the rest, and item 6 gives weekday, hour and minute.
    panel.handleDatagram(bytes({85, 170, 2, 0, 10, 1, 2, 3}, 21));
    panel.handleDatagram(bytes({85, 170, 2, 2, 0, 0, 0x1A, 1, 2, 3, 4}, 21));
    panel.handleDatagram(bytes({85, 170, 2, 4, 0, 5, 5, 5, 0, 0, 1}, 21));
    Bytes text{85, 170, 2, 5, 0, 'S', 0, 't', 0, 'a', 0, 'g', 0, 'e', 0};
    text += Bytes(30, 255);
    panel.handleDatagram(bytes(text, 46));
    panel.handleDatagram(bytes({85, 170, 2, 6, 1, 23, 59}, 21));
    QCOMPARE(panel.ip, (std::array<quint8, 4>{10, 1, 2, 3}));
    QCOMPARE(panel.mac, (std::array<quint8, 6>{0, 0x1A, 1, 2, 3, 4}));
    QCOMPARE(panel.password, (std::array<quint8, 6>{5, 5, 5, 0, 0, 1}));
    QVERIFY(panel.passwordSet());
    QCOMPARE(panel.description, QStringLiteral("Stage"));
    QVERIFY(panel.clock.set);
    QCOMPARE(panel.clock.weekday, 1);
    QCOMPARE(panel.clock.hour, 23);
    QCOMPARE(panel.clock.minute, 59);
    // A read keeps the value.
    panel.handleDatagram(bytes({85, 170, 2, 2, 1}, 21));
    QCOMPARE(panel.mac, (std::array<quint8, 6>{0, 0x1A, 1, 2, 3, 4}));
}

// Four quarters at row 1088 make one complete row whose bytes are the quarters in order;
// quartersReceived counts every arrival while storedQuarters counts distinct slots, so a repeat
// gives 5 against 4.
void TestPanelEngine::storesQuarters()
{
    PanelEngine panel;
    for (int q = 0; q < 4; ++q)
        panel.handleDatagram(quarterDatagram(1088, q, char('a' + q)));
    QCOMPARE(panel.quarter(1088, 2), QByteArray(512, 'c'));
    QCOMPARE(panel.row(1088), QByteArray(512, 'a') + QByteArray(512, 'b') + QByteArray(512, 'c') +
                                  QByteArray(512, 'd'));
    QCOMPARE(panel.rowsCompleted, 1);
    QVERIFY(panel.row(1089).isEmpty());
    // A quarter sent again replaces the stored one.
    panel.handleDatagram(quarterDatagram(1088, 2, 'z'));
    QCOMPARE(panel.quarter(1088, 2), QByteArray(512, 'z'));
    QCOMPARE(panel.quartersReceived, 5);
    QCOMPARE(panel.storedQuarters(), 4);
}

// One PanelLink sends the same three rows first over the in-process USB driver to one engine, then
// over UDP through PanelServer to another; both must end up with identical rows.
void TestPanelEngine::usbAndLanStoreAlike()
{
    test::ScriptedPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    PanelEngine usbPanel, lanPanel;
    VirtualUsbDriver usb(usbPanel);
    link.setUsbDriver(&usb);
    PanelServer server(lanPanel);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    link.net().bind(QHostAddress::LocalHost, 0);
    link.net().setRemotePort(server.port());
    link.net().DeviceIp = QStringLiteral("127.0.0.2");

    for (bool lan : {false, true}) {
        link.UseLan = lan;
        bool first = true;
        for (int r = 0; r < 3; ++r)
            link.SendRow(testRow(r), 500 + r, 63 - r, first);
    }
    QVERIFY(!link.DownloadFailed);
    for (int r = 0; r < 3; ++r) {
        // A row's address is its bank times 64 plus its row, so r = 0 gives 500 × 64 + 63 = 32063.
        const quint32 address = (500 + r) * 64 + 63 - r;
        QCOMPARE(usbPanel.row(address), testRow(r));
        QCOMPARE(lanPanel.row(address), testRow(r));
    }
    // Three rows of four quarters each give 12 stored quarters per engine.
    QCOMPARE(usbPanel.storedQuarters(), 12);
    QCOMPARE(lanPanel.storedQuarters(), 12);
}

// The row names count eight banks per page, so page 400 bank 7 is bank 3207; its last row, 3207 ×
// 64 + 63 = 205311, is kept, and 205312 is the first address dropped.
void TestPanelEngine::keepsOnlyPanelMemory_data()
{
    QTest::addColumn<quint32>("address");
    QTest::addColumn<bool>("kept");

    QTest::newRow("page 0 first row") << quint32(0) << true;
    QTest::newRow("scene block 8 last row") << quint32(508 * 64 + 63) << true;
    QTest::newRow("album position 20 bank 1") << quint32((129 * 8 + 1) * 64 + 63) << true;
    QTest::newRow("page 400 bank 7 last row") << quint32(3207 * 64 + 63) << true;
    QTest::newRow("first row behind page 400") << quint32(3208 * 64) << false;
    QTest::newRow("bank 65535") << quint32(65535 * 64) << false;
    QTest::newRow("highest address") << quint32(0xFFFFFF) << false;
}

// A panel has memory for the pages, the album and the scene table only; anything addressed
// elsewhere is dropped unanswered, so no sender can grow it, on either transport.
void TestPanelEngine::keepsOnlyPanelMemory()
{
    QFETCH(quint32, address);
    QFETCH(bool, kept);
    PanelEngine lan;
    for (int q = 0; q < 4; ++q)
        QCOMPARE(lan.handleDatagram(quarterDatagram(address, q, 'k')).isEmpty(), !kept);
    QCOMPARE(lan.row(address), kept ? QByteArray(2048, 'k') : QByteArray());
    QCOMPARE(lan.storedRows(), kept ? 1 : 0);
    QCOMPARE(lan.outOfRange, kept ? 0 : 4);

    // Over USB the data goes first, through usbBulk with all 7s, and the command that follows
    // names the address and quarter 2; the stored quarter is the 512 bulk values.
    PanelEngine usb;
    UsbBuffer packet{};
    packet.fill(7);
    usb.usbBulk(packet.data());
    const qint16 head[] = {8,
                           85,
                           170,
                           1,
                           1,
                           0,
                           0,
                           qint16(address & 0xFF),
                           qint16((address >> 8) & 0xFF),
                           qint16(address >> 16),
                           2};
    // The command head is copied over the front of the buffer already used for the bulk transfer;
    // only the command needs these fields.
    std::copy(std::begin(head), std::end(head), packet.begin());
    QCOMPARE(usb.usbCommand(packet.data()).has_value(), kept);
    QCOMPARE(usb.quarter(address, 2), kept ? QByteArray(512, 7) : QByteArray());
    QCOMPARE(usb.storedQuarters(), kept ? 1 : 0);

    // The bound is the one k26panel --help states.
    const QString help = parsePanelOptions({"k26panel", "--help"}).error;
    // Shifting MemoryBytes right by 20 turns bytes into MiB, the figure the help text must quote.
    QVERIFY2(help.contains(QStringLiteral("past %1 MiB").arg(PanelEngine::MemoryBytes >> 20)),
             qPrintable(help));
}

// The first two link checks are swallowed, the third is answered, and linkChecks still counts all
// three.
void TestPanelEngine::dropFirstAnswers()
{
    PanelEngine panel;
    panel.dropFirst(2);
    const QByteArray check = bytes({85, 170, 1, 0, 5}, 6);
    QVERIFY(panel.handleDatagram(check).isEmpty());
    QVERIFY(panel.handleDatagram(check).isEmpty());
    QVERIFY(!panel.handleDatagram(check).isEmpty());
    QCOMPARE(panel.answersDropped, 2);
    QCOMPARE(panel.linkChecks, 3);
}

// The same fraction and seed must give the same answer pattern over 64 link checks; a fraction of
// 0 answers all of them and 1 answers none.
void TestPanelEngine::dropFractionRepeats()
{
    auto pattern = [](double f, quint32 seed) {
        PanelEngine panel;
        panel.dropFraction(f, seed);
        QString answered;
        for (int i = 0; i < 64; ++i)
            answered += panel.handleDatagram(bytes({85, 170, 1, 0, 5}, 6)).isEmpty() ? '-' : '+';
        return answered;
    };
    QCOMPARE(pattern(0.5, 7), pattern(0.5, 7));
    QVERIFY(pattern(0.5, 7).contains('-'));
    QVERIFY(pattern(0.5, 7).contains('+'));
    QCOMPARE(pattern(0, 7), QString(64, '+'));
    QCOMPARE(pattern(1, 7), QString(64, '-'));
}

// k26panel --silent-after 2: two data quarters answered, then nothing at all, on either
// transport; what arrives afterwards is still kept.
void TestPanelEngine::silentAfter()
{
    // The limit is set through the parsed options and applyTo, the same path the program uses.
    const PanelOptionsResult parsed = parsePanelOptions({"k26panel", "--silent-after", "2"});
    QVERIFY2(parsed.options, qPrintable(parsed.error));
    PanelEngine panel;
    parsed.options->applyTo(panel);
    const QByteArray check = bytes({85, 170, 1, 0, 5}, 6);
    const QByteArray readMac = bytes({85, 170, 2, 2, 1}, 21);
    // A link check does not count toward the limit; only the LAN quarter here and the USB quarter
    // below do.
    QVERIFY(!panel.handleDatagram(check).isEmpty());
    QVERIFY(!panel.handleDatagram(quarterDatagram(64, 0, 'a')).isEmpty());
    // The second data quarter comes over USB.
    UsbBuffer packet{};
    packet.fill(qint16('b'));
    panel.usbBulk(packet.data());
    const qint16 head[] = {8, 85, 170, 0, 0, 0, 0, 64, 0, 0, 1};
    std::copy(std::begin(head), std::end(head), packet.begin());
    QVERIFY(panel.usbCommand(packet.data()).has_value());
    // After exactly two data quarters a read is still answered; silence starts with the next data
    // quarter.
    QVERIFY(!panel.handleDatagram(readMac).isEmpty());

    QVERIFY(panel.handleDatagram(quarterDatagram(64, 2, 'c')).isEmpty());
    QVERIFY(panel.handleDatagram(check).isEmpty());
    QVERIFY(panel.handleDatagram(readMac).isEmpty());
    QVERIFY(panel.handleDatagram(bytes({85, 170, 2, 5, 1}, 6)).isEmpty());
    // Any other USB command code goes unanswered while the engine is silent.
    packet[0] = 1;
    QVERIFY(!panel.usbCommand(packet.data()).has_value());
    // The quarter sent during silence was stored although no answer went out.
    QCOMPARE(panel.quarter(64, 2), QByteArray(512, 'c'));
    QCOMPARE(panel.linkChecks, 3); // seen, not answered

    QVERIFY(parsePanelOptions({"k26panel", "--help"}).error.contains("--silent-after <n>"));
}

// With a 200 ms delay the answer must come no sooner than 190 ms, leaving room for timer slack,
// and it must come from the server's own address and port.
void TestPanelEngine::serverDelaysAnswers()
{
    PanelEngine panel;
    panel.setDelayMs(200);
    PanelServer server(panel);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    QUdpSocket client;
    client.bind(QHostAddress::LocalHost, 0);
    QElapsedTimer t;
    t.start();
    client.writeDatagram(bytes({85, 170, 1, 0, 5}, 6), QHostAddress(QStringLiteral("127.0.0.2")),
                         server.port());
    QVERIFY(QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, 3000));
    QVERIFY(t.elapsed() >= 190);
    const QNetworkDatagram d = client.receiveDatagram();
    QCOMPARE(d.data(), bytes({85, 170, 1}, 6));
    QCOMPARE(d.senderAddress(), QHostAddress(QStringLiteral("127.0.0.2")));
    QCOMPARE(quint16(d.senderPort()), server.port());
}

// The summary joins the parsed fields as bind:port|password|description|mac|headless|zoom|dump; an
// error row only needs its text to appear in the parser's message.
void TestPanelEngine::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");   // part of the error, empty when valid
    QTest::addColumn<QString>("summary"); // bind:port|password|description|mac|headless|zoom|dump

    QTest::newRow("defaults") << QStringList{} << ""
                              << "127.0.0.1:56113|000000|HVN-K26|00:1A:00:00:00:01|0|1|";
    QTest::newRow("everything")
        << QStringList{"--bind",     "127.0.0.5",     "--port",     "0",      "--password",
                       "42",         "--description", "Stage left", "--mac",  "00:1a:2b:3c:4d:5e",
                       "--headless", "--zoom",        "3",          "--dump", "/tmp/pages"}
        << ""
        << "127.0.0.5:0|000042|Stage left|00:1A:2B:3C:4D:5E|1|3|/tmp/pages";
    // A MAC written as twelve hex digits without colons parses like the colon form.
    QTest::newRow("plain hex mac") << QStringList{"--mac", "001A2B3C4D5F"} << ""
                                   << "127.0.0.1:56113|000000|HVN-K26|00:1A:2B:3C:4D:5F|0|1|";
    QTest::newRow("bad address") << QStringList{"--bind", "nowhere"} << "address"
                                 << "";
    QTest::newRow("bad port") << QStringList{"--port", "70000"} << "port"
                              << "";
    QTest::newRow("seven digits") << QStringList{"--password", "1234567"} << "password"
                                  << "";
    QTest::newRow("letters in password") << QStringList{"--password", "12a"} << "password"
                                         << "";
    QTest::newRow("short mac") << QStringList{"--mac", "001A2B"} << "MAC"
                               << "";
    QTest::newRow("long description")
        << QStringList{"--description", QString(21, 'x')} << "description"
        << "";
    QTest::newRow("zoom 5") << QStringList{"--zoom", "5"} << "zoom"
                            << "";
    QTest::newRow("zoom 0") << QStringList{"--zoom", "0"} << "zoom"
                            << "";
    QTest::newRow("silent after -1") << QStringList{"--silent-after", "-1"} << "silent-after"
                                     << "";
    QTest::newRow("silent after x") << QStringList{"--silent-after", "x"} << "silent-after"
                                    << "";
    QTest::newRow("unknown option") << QStringList{"--colour"} << "colour"
                                    << "";
}

// The password prints one digit per byte, so --password 42 shows as 000042, and each MAC byte
// prints as two uppercase hex digits.
void TestPanelEngine::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, summary);
    const PanelOptionsResult r = parsePanelOptions(QStringList{"k26panel"} + args);
    if (!error.isEmpty()) {
        QVERIFY(!r.options);
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        return;
    }
    QVERIFY2(r.options, qPrintable(r.error));
    const PanelOptions &o = *r.options;
    QString password, mac;
    for (quint8 d : o.password)
        password += QString::number(d);
    QStringList parts;
    for (quint8 b : o.mac)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    QCOMPARE(QStringLiteral("%1:%2|%3|%4|%5|%6|%7|%8")
                 .arg(o.bind.toString())
                 .arg(o.port)
                 .arg(password, o.description, parts.join(':'))
                 .arg(int(o.headless))
                 .arg(o.zoom)
                 .arg(o.dumpFolder),
             summary);
}

// The labels are found by object name; the test sends a link check, four quarters of row 7, a
// password write and last a preview whose channels 1 and 2 are 1 and 200.
void TestPanelEngine::windowShowsTraffic()
{
    PanelEngine panel;
    panel.description = QStringLiteral("Foyer");
    PanelServer server(panel);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    PanelWindow window(panel, server);
    window.show();
    auto text = [&](const char *name) { return window.findChild<QLabel *>(name)->text(); };
    QCOMPARE(text("description"), QStringLiteral("Foyer"));
    QCOMPARE(text("link"), QStringLiteral("no"));
    QCOMPARE(text("password"), QStringLiteral("no"));
    QCOMPARE(text("address"), QStringLiteral("127.0.0.2:%1").arg(server.port()));

    QUdpSocket client;
    client.bind(QHostAddress::LocalHost, 0);
    const QHostAddress to(QStringLiteral("127.0.0.2"));
    client.writeDatagram(bytes({85, 170, 1, 0, 5}, 6), to, server.port());
    for (int q = 0; q < 4; ++q)
        client.writeDatagram(quarterDatagram(7, q, 'r'), to, server.port());
    client.writeDatagram(bytes({85, 170, 2, 4, 0, 1, 2, 3, 4, 5, 6}, 21), to, server.port());
    QByteArray preview = bytes({85, 170, 5}, 526);
    preview[13] = char(1);
    preview[14] = char(200);
    client.writeDatagram(preview, to, server.port());
    // Waits for the preview, the last datagram sent, before reading every label.
    QVERIFY(QTest::qWaitFor([&] { return panel.previewsReceived == 1; }, 3000));
    QCOMPARE(text("link"), QStringLiteral("yes (1 checks)"));
    QCOMPARE(text("rows"), QStringLiteral("1 (4 quarters)"));
    QCOMPARE(text("password"), QStringLiteral("yes"));
    QVERIFY(text("preview").startsWith(QStringLiteral("1 200 0 ")));
}

// The program is given port 0, so the port it really uses is read from the end of the first line
// it prints.
void TestPanelEngine::programAnswersLinkCheck()
{
    QProcess panel;
    panel.start(QStringLiteral(K26_PANEL_PROGRAM),
                {"--headless", "--bind", "127.0.0.4", "--port", "0", "--description", "Program"});
    QVERIFY(panel.waitForStarted());
    QVERIFY(panel.waitForReadyRead(5000));
    const QString line = QString::fromLocal8Bit(panel.readLine()).trimmed();
    QVERIFY2(line.startsWith(QStringLiteral("k26panel listening on 127.0.0.4:")), qPrintable(line));
    const quint16 port = quint16(line.section(':', -1).toUInt());

    test::ScriptedPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    link.UseLan = true;
    link.net().bind(QHostAddress::LocalHost, 0);
    link.net().setRemotePort(port);
    link.net().DeviceIp = QStringLiteral("127.0.0.4");
    // The automatic timer is stopped, so one tick is run by hand to start the link check, and the
    // test then waits for its answer.
    link.autoLinkTick();
    QVERIFY(QTest::qWaitFor([&] { return link.DeviceLinked; }, 3000));
    // The description read is only sent here; NetWaitAck waits for the answer before
    // DeviceDescription is compared.
    link.net().NetReadDescription();
    QVERIFY(link.net().NetWaitAck());
    QCOMPARE(link.DeviceDescription, QStringLiteral("Program"));

    panel.kill();
    panel.waitForFinished();
}

QTEST_MAIN(TestPanelEngine)
#include "tst_panel_engine.moc"
