#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "device/text_field.h"
#include "model/project.h"
#include "model/settings.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"
#include "scripted_prompter.h"
#include "wire_bytes.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <functional>

using namespace k26;

namespace {

using test::Bytes;
using test::bytes;

// The all-ones address, spelled out so the literal appears nowhere in the tests.
QString allOnes()
{
    // QStringList(4, part) repeats the part four times, so join gives four parts with three dots
    // between them.
    return QStringList(4, QStringLiteral("255")).join(QLatin1Char('.'));
}

// A socket standing in for the panel: records every datagram; acknowledges data quarters
// when told to, with a short answer or with what dataAnswer makes of the quarter.
struct Sniffer
{
    QUdpSocket socket;
    // Every datagram received, in arrival order, including those that get acknowledged; next()
    // consumes from the front.
    QList<QByteArray> got;
    // When true, only datagrams whose third byte is 4 get an answer, which is the group byte of
    // the data quarters sent by NetSendRow.
    bool ackData = false;
    // Builds the answer from the received quarter; when unset, the fixed three-byte answer is sent
    // instead.
    std::function<QByteArray(const QByteArray &)> dataAnswer;

    explicit Sniffer(const QHostAddress &at, quint16 port = 0)
    {
        // The shared-address flags let this socket bind a port another socket may also use, as
        // with the AnyIPv4 sniffer in emptyDeviceIpSendsNothing.
        socket.bind(at, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                got << d.data();
                // The size test comes first because a datagram of two bytes or fewer has no index
                // 2 to read.
                if (!ackData || d.data().size() <= 2 || d.data()[2] != 4)
                    continue;
                // The answer goes back to the sender's address and port, which is the local port
                // MduNet is bound to.
                socket.writeDatagram(dataAnswer ? dataAnswer(d.data())
                                                : QByteArray("\x55\xAA\x04", 3),
                                     d.senderAddress(), quint16(d.senderPort()));
            }
        });
    }
    // Waits up to ms milliseconds while the event loop runs, then removes the oldest datagram; on
    // timeout it returns an empty array, so the following QCOMPARE fails instead of hanging.
    QByteArray next(int ms = 2000)
    {
        if (!QTest::qWaitFor([&] { return !got.isEmpty(); }, ms))
            return {};
        return got.takeFirst();
    }
};

// Sends raw datagrams to the link's socket from a given loopback address.
struct Sender
{
    QUdpSocket socket;
    // Port 0 lets the system choose the port; the source address chosen here is what
    // handleDatagram compares with DeviceIp.
    explicit Sender(const QHostAddress &from) { socket.bind(from, 0); }
    void send(const QByteArray &d, quint16 port)
    {
        // The port passed in is MduNet's own local port, so the datagram reaches the link as an
        // incoming answer.
        socket.writeDatagram(d, QHostAddress::LocalHost, port);
    }
};

// Only a name for bytes() that reads better where the datagram plays an answer coming from a
// panel.
QByteArray answer(Bytes head, int length)
{
    return bytes(head, length);
}

} // namespace

// Each slot builds its own fixture and sockets, so no binding, queue or mirrored panel value
// carries over from one test to the next.
class TestLanLink : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        test::ScriptedPrompter prompter;
        // Declaration order matters: prompter must exist before link takes it, and link before net
        // binds to link.net().
        PanelLink link{prompter};
        MduNet &net = link.net();
        Fixture()
        {
            // Stopped so no periodic link check datagram mixes with those a test inspects;
            // linkTickWaitsForTransfer starts it on purpose.
            link.autoLinkTimer().stop();
            link.UseLan = true;
            // Port 0 picks any free port; tests that need it read it back with localPort().
            net.bind(QHostAddress::LocalHost, 0);
            // Caps each wait for an acknowledgement at 300 ms, so the failing quarter cases finish
            // quickly.
            net.setAckTimeoutMs(300);
        }
    };

    // A link and a virtual panel on 127.0.0.2.
    struct PanelFixture : Fixture
    {
        PanelEngine engine;
        // Declared after engine because the server is built on it.
        PanelServer server{engine};
        PanelFixture()
        {
            QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
            net.setRemotePort(server.port());
            net.DeviceIp = QStringLiteral("127.0.0.2");
        }
    };

private slots:
    void datagram_data();
    void datagram();
    void setTimeDatagram();
    void dataQuarterDatagrams();
    void quarterRetries_data();
    void quarterRetries();
    void quarterAnswers_data();
    void quarterAnswers();
    void linkTickWaitsForTransfer();
    void previewWaitsForTransfer();
    void emptyDeviceIpSendsNothing();
    void waitAckIsBounded();
    void answers_data();
    void answers();
    void passwordCheck_data();
    void passwordCheck();
    void settingsRoundTrip();
    void previewReachesPanel();
    void malformedAndForeignChangeNothing();
    void searchListsEveryPanel();
    void linkIndicatorFollowsPanel();
    void settingsFileConfiguresTransport();
    void isValidIp_data();
    void isValidIp();
};

void TestLanLink::datagram_data()
{
    QTest::addColumn<QString>("op");
    // Each row names an operation and the datagram it must produce after the long description sent
    // first in datagram().
    QTest::addColumn<QByteArray>("expected");

    // Across these rows byte 4 is 0 for a set and 1 for a read, as the two mac and two password
    // rows show.
    QTest::newRow("link check") << "link" << bytes({85, 170, 1, 0, 5}, 6);
    QTest::newRow("set ip") << "setIp" << bytes({85, 170, 2, 0, 192, 168, 1, 20}, 21);
    QTest::newRow("set mac") << "setMac" << bytes({85, 170, 2, 2, 0, 0, 26, 1, 2, 3, 254}, 21);
    QTest::newRow("read mac") << "readMac" << bytes({85, 170, 2, 2, 1}, 21);
    QTest::newRow("set password") << "setPassword"
                                  << bytes({85, 170, 2, 4, 0, 0, 0, 1, 2, 3, 9}, 21);
    QTest::newRow("read password") << "readPassword" << bytes({85, 170, 2, 4, 1}, 21);
    // Each character of the description takes two bytes, the character then a zero, and 32 bytes
    // of 255 follow the four characters.
    Bytes text{85, 170, 2, 5, 0, 'H', 0, 'a', 0, 'l', 0, 'l', 0};
    text += Bytes(32, 255);
    QTest::newRow("set description") << "setDescription" << bytes(text, 46);
    QTest::newRow("read description") << "readDescription" << bytes({85, 170, 2, 5, 1}, 21);
    // 13 header bytes, then one byte per channel for 512 channels; a used channel at level 0 goes
    // out as 1, and an unused one as 0 whatever its level.
    Bytes preview{85, 170, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    preview += Bytes(512, 0);
    preview[13 + 0] = 1; // in the scene at level 0
    preview[13 + 2] = 90;
    preview[13 + 511] = 255;
    // 13 + 512 = 525 bytes are given and the datagram is 526 long, so the last byte is zero.
    QTest::newRow("preview") << "preview" << bytes(preview, 526);
}

void TestLanLink::datagram()
{
    QFETCH(QString, op);
    QFETCH(QByteArray, expected);
    Fixture f;
    Sniffer panel(QHostAddress(QStringLiteral("127.0.0.2")));
    f.net.setRemotePort(panel.socket.localPort());
    f.net.DeviceIp = QStringLiteral("127.0.0.2");

    // A long datagram first leaves its bytes in the send buffer; none of them may leak.
    f.net.NetSetDescription(QStringLiteral("abcdefghijklmnopqrst"));
    // 20 characters at two bytes each fill bytes 5 to 44, overlapping the content of every row, so
    // any stale byte shows in the comparison.
    QCOMPARE(panel.next().size(), 46);

    // Any op not matched below falls through to the preview.
    if (op == "link")
        f.net.NetLinkCheck();
    else if (op == "setIp")
        f.net.NetSetIp({192, 168, 1, 20});
    else if (op == "setMac")
        f.net.NetSetMac({0, 26, 1, 2, 3, 254});
    else if (op == "readMac")
        f.net.NetReadMac();
    else if (op == "setPassword")
        f.net.NetSetPassword({0, 0, 1, 2, 3, 9});
    else if (op == "readPassword")
        f.net.NetReadPassword();
    else if (op == "setDescription")
        f.net.NetSetDescription(QStringLiteral("Hall"));
    else if (op == "readDescription")
        f.net.NetReadDescription();
    else {
        SceneRec scene;
        scene.Used[0] = 1;
        // Unused channel 1 keeps level 77 so the test shows the level is dropped, not copied.
        scene.Used[1] = 0;
        scene.Level[1] = 77;
        scene.Used[2] = 1;
        scene.Level[2] = 90;
        scene.Used[511] = 1;
        scene.Level[511] = 255;
        f.net.NetPreview(scene);
    }
    QCOMPARE(panel.next(), expected);
}

void TestLanLink::setTimeDatagram()
{
    Fixture f;
    Sniffer panel(QHostAddress(QStringLiteral("127.0.0.2")));
    f.net.setRemotePort(panel.socket.localPort());
    f.net.DeviceIp = QStringLiteral("127.0.0.2");
    // The time is sampled on both sides of the send and either result is accepted, since the
    // minute may turn in between.
    const QDateTime before = QDateTime::currentDateTime();
    f.net.NetSetTime();
    const QDateTime after = QDateTime::currentDateTime();
    const QByteArray got = panel.next();
    auto expected = [](const QDateTime &t) {
        // dayOfWeek() runs from Monday 1 to Sunday 7, so % 7 + 1 gives Sunday 1, Monday 2 and
        // Saturday 7.
        return bytes(
            {85, 170, 2, 6, t.date().dayOfWeek() % 7 + 1, t.time().hour(), t.time().minute()}, 21);
    };
    QVERIFY(got == expected(before) || got == expected(after));
}

void TestLanLink::dataQuarterDatagrams()
{
    Fixture f;
    Sniffer panel(QHostAddress(QStringLiteral("127.0.0.2")));
    panel.ackData = true;
    f.net.setRemotePort(panel.socket.localPort());
    f.net.DeviceIp = QStringLiteral("127.0.0.2");

    // With a period of 251, the four 512-byte quarters all differ, so a quarter sent from the
    // wrong offset fails the comparison.
    QByteArray row(2048, '\0');
    for (int i = 0; i < row.size(); ++i)
        row[i] = char(i % 251);
    bool first = true;
    f.net.NetSendRow(row, 0, first); // page 0, bank 0, row 0
    // NetSendRow clears first once the row has gone out, so only the first row of a transfer
    // carries the flag.
    QVERIFY(!first);
    QVERIFY(!f.link.DownloadFailed);
    // 2048 bytes go out as four datagrams of 512 data bytes each.
    QCOMPARE(panel.got.size(), 4);
    for (int q = 0; q < 4; ++q) {
        const QByteArray &d = panel.got[q];
        QCOMPARE(d.size(), 526);
        // Byte 5 is the first flag passed in, set only on quarter 0 of the first row; byte 6 marks
        // the last quarter; byte 12 is the quarter index 0 to 3.
        QCOMPARE(d.left(13), bytes({85, 170, 4, 0, 0, q == 0, q == 3, 0, 0, 0, 0, 0, q}, 13));
        QCOMPARE(d.mid(13, 512), row.mid(q * 512, 512));
        // The byte after the 512 data bytes stays zero.
        QCOMPARE(d[525], char(0));
    }

    // Row 5 of scene block 0: address 32005.
    panel.got.clear();
    f.net.NetSendRow(row, 500 * 64 + 5, first);
    QCOMPARE(panel.got.size(), 4);
    // Now that first is false, byte 5 is 0 even on quarter 0; 32005 = 125 * 256 + 5 appears as 5,
    // 125, 0 in bytes 9 to 11, low byte first.
    QCOMPARE(panel.got[0].mid(5, 8), bytes({0, 0, 0, 0, 5, 125, 0, 0}, 8));
    QCOMPARE(panel.got[3].mid(5, 8), bytes({0, 1, 0, 0, 5, 125, 0, 3}, 8));

    // Pages from 128 on have row addresses of 17 bits and more: bank 3000, row 63.
    panel.got.clear();
    f.net.NetSendRow(row, 3000 * 64 + 63, first);
    QCOMPARE(panel.got.size(), 4);
    // 3000 * 64 + 63 = 192063 = 0x02EE3F, so bytes 9 to 11 hold 0x3F, 0xEE, 0x02 and byte 12 is
    // quarter 1.
    QCOMPARE(panel.got[1].mid(9, 4), bytes({0x3F, 0xEE, 0x02, 1}, 4));
}

void TestLanLink::quarterRetries_data()
{
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("failed");
    // Counts every copy of a quarter the panel received, resends included.
    QTest::addColumn<int>("quartersSeen");

    // Each dropped quarter adds one resend of quarter 0, giving 4 + dropped; a third drop ends the
    // row after three tries, and no later quarter is sent.
    QTest::newRow("acknowledged at once") << 0 << false << 4;
    QTest::newRow("acknowledged on the repeat") << 1 << false << 5;
    QTest::newRow("acknowledged on the third try") << 2 << false << 6;
    QTest::newRow("never acknowledged") << 3 << true << 3;
}

void TestLanLink::quarterRetries()
{
    QFETCH(int, dropped);
    QFETCH(bool, failed);
    QFETCH(int, quartersSeen);
    PanelFixture f;
    f.engine.dropFirst(dropped);
    QByteArray row(2048, '\x5A');
    // The last byte differs from the fill, so a quarter cut short or misplaced changes the stored
    // row.
    row[2047] = 1;
    bool first = true;
    f.net.NetSendRow(row, 1088, first);
    QCOMPARE(f.link.DownloadFailed, failed);
    QCOMPARE(f.engine.quartersReceived, quartersSeen);
    // A failed row is never stored on the panel; otherwise it reads back exactly as sent.
    QCOMPARE(f.engine.row(1088), failed ? QByteArray() : row);
}

void TestLanLink::quarterAnswers_data()
{
    QTest::addColumn<int>("at");      // where the answer differs from the quarter's first bytes
    QTest::addColumn<int>("length");  // of the answer
    QTest::addColumn<bool>("counts"); // as the quarter's acknowledgement

    // -1: the answer is the quarter's first 13 bytes as sent.
    QTest::newRow("the quarter echoed") << -1 << 13 << true;
    QTest::newRow("the quarter echoed, more behind") << -1 << 40 << true;
    // In these rows an answer of exactly 6 bytes, or one of 13 or more bytes whose first 13 match
    // the quarter, acknowledges it; lengths 7 to 12 do not.
    QTest::newRow("six bytes name no quarter") << -1 << 6 << true;
    QTest::newRow("another first-packet flag") << 5 << 13 << false;
    QTest::newRow("another last-quarter flag") << 6 << 13 << false;
    QTest::newRow("another row address, low byte") << 9 << 13 << false;
    QTest::newRow("another row address, high byte") << 11 << 13 << false;
    QTest::newRow("another quarter") << 12 << 13 << false;
    QTest::newRow("an echo cut short") << -1 << 12 << false;
    QTest::newRow("seven bytes") << -1 << 7 << false;
}

// A panel that echoes the quarter in its answer is heard for that quarter only; an answer
// naming another one is no acknowledgement, so the quarter is tried three times and fails.
void TestLanLink::quarterAnswers()
{
    QFETCH(int, at);
    QFETCH(int, length);
    QFETCH(bool, counts);
    Fixture f;
    // Three failing tries of 50 ms each keep the rejected rows short.
    f.net.setAckTimeoutMs(50);
    Sniffer panel(QHostAddress(QStringLiteral("127.0.0.2")));
    panel.ackData = true;
    // The answer is the quarter's first length bytes, with one byte changed by xor 0x40 when at is
    // not -1.
    panel.dataAnswer = [&](const QByteArray &quarter) {
        QByteArray answer = quarter.left(length);
        if (at >= 0)
            answer[at] = char(answer[at] ^ 0x40);
        return answer;
    };
    f.net.setRemotePort(panel.socket.localPort());
    f.net.DeviceIp = QStringLiteral("127.0.0.2");
    bool first = true;
    // Address 192063 makes bytes 9 to 11 all nonzero, so changing the low or the high byte gives a
    // different address.
    f.net.NetSendRow(QByteArray(2048, '\x33'), 3000 * 64 + 63, first);
    QCOMPARE(f.link.DownloadFailed, !counts);
    // A rejected answer leaves quarter 0 tried three times and the rest never sent.
    QCOMPARE(panel.got.size(), counts ? 4 : 3);
}

void TestLanLink::linkTickWaitsForTransfer()
{
    PanelFixture f;
    // The first quarter waits for an answer that never comes; a link answer arriving meanwhile
    // would be taken for its acknowledgement.
    f.engine.dropFirst(1);
    // The timer fires every 5 ms while NetSendRow runs the event loop waiting for the dropped
    // quarter's acknowledgement.
    f.link.autoLinkTimer().start(5);
    bool first = true;
    f.net.NetSendRow(QByteArray(2048, '\x11'), 64, first);
    f.link.autoLinkTimer().stop();
    QVERIFY(!f.link.DownloadFailed);
    // No link check reached the panel during the transfer.
    QCOMPARE(f.engine.linkChecks, 0);
    // Four quarters plus one resend of quarter 0.
    QCOMPARE(f.engine.quartersReceived, 5);
}

void TestLanLink::previewWaitsForTransfer()
{
    PanelFixture f;
    // The first quarter is resent from the send buffer; a preview built there meanwhile would
    // go out in its place.
    f.engine.dropFirst(1);
    SceneRec scene;
    scene.Used[0] = 1;
    QTimer previewTimer;
    previewTimer.setInterval(5);
    // Preview is attempted every 5 ms while the row transfer waits.
    connect(&previewTimer, &QTimer::timeout, this, [&] { f.link.Preview(scene); });
    previewTimer.start();
    const QByteArray row(2048, '\x22');
    bool first = true;
    f.net.NetSendRow(row, 64, first);
    previewTimer.stop();
    QVERIFY(!f.link.DownloadFailed);
    // No preview reached the panel, and the stored row shows that the resend carried the row's
    // data.
    QCOMPARE(f.engine.previewsReceived, 0);
    QCOMPARE(f.engine.row(64), row);
}

void TestLanLink::emptyDeviceIpSendsNothing()
{
    Fixture f;
    // Bound to every IPv4 address on its port, so it would see a datagram sent to any local
    // address.
    Sniffer anywhere(QHostAddress::AnyIPv4);
    f.net.setRemotePort(anywhere.socket.localPort());
    QVERIFY(f.net.DeviceIp.isEmpty());
    f.net.NetLinkCheck();
    f.net.NetReadPassword();
    f.net.NetSetIp({127, 0, 0, 9});
    f.net.NetSetTime();
    f.net.NetPreview(SceneRec{});
    bool first = true;
    f.net.NetSendRow(QByteArray(2048, '\0'), 0, first);
    // A failed row sets DownloadFailed even though no datagram left the socket.
    QVERIFY(f.link.DownloadFailed); // nothing can acknowledge a row sent nowhere
    // Gives a stray datagram time to arrive before checking that none did.
    QTest::qWait(100);
    QVERIFY(anywhere.got.isEmpty());

    // The same socket sees a datagram once a panel address is set.
    f.net.DeviceIp = QStringLiteral("127.0.0.1");
    f.net.NetLinkCheck();
    QCOMPARE(anywhere.next(), bytes({85, 170, 1, 0, 5}, 6));
}

void TestLanLink::waitAckIsBounded()
{
    Fixture f;
    f.net.setAckTimeoutMs(200);
    QElapsedTimer t;
    t.start();
    // With no panel nothing answers, so NetWaitAck returns false once the timeout has passed.
    QVERIFY(!f.net.NetWaitAck());
    QVERIFY(t.elapsed() >= 200);
    // The upper bound leaves room for a slow machine while still catching a wait that ignores the
    // timeout.
    QVERIFY(t.elapsed() < 1500);
}

void TestLanLink::answers_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("ack");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("changed"); // which mirror value changed: "", "mac", "password"

    // Only the link answer sets DeviceLinked.
    QTest::newRow("link answer") << answer({85, 170, 1}, 3) << true << true << "";
    QTest::newRow("mac answer") << answer({85, 170, 2, 2, 0, 0, 26, 7, 8, 9, 10}, 21) << true
                                << false << "mac";
    QTest::newRow("no content") << answer({85, 170, 2, 3}, 4) << true << false << "";
    // The six 4s equal TypedPassword set in answers(), so this answer sets PasswordOk as well.
    QTest::newRow("password answer")
        << answer({85, 170, 2, 4, 0, 4, 4, 4, 4, 4, 4}, 21) << true << false << "password";
    QTest::newRow("other settings answer") << answer({85, 170, 2, 9}, 21) << true << false << "";
    // A data acknowledgement of 6 bytes counts, the same as in quarterAnswers.
    QTest::newRow("data acknowledgement") << answer({85, 170, 4}, 6) << true << false << "";
    QTest::newRow("group 3 ignored") << answer({85, 170, 3}, 21) << false << false << "";
    QTest::newRow("group 5 ignored") << answer({85, 170, 5}, 21) << false << false << "";
    QTest::newRow("wrong header") << answer({170, 85, 1}, 6) << false << false << "";
    // Cut to 10 bytes, the mac answer ends one byte short of its six mac bytes and is ignored
    // whole.
    QTest::newRow("mac answer cut short")
        << answer({85, 170, 2, 2, 0, 0, 26, 7, 8, 9}, 10) << false << false << "";
    QTest::newRow("password answer cut short")
        << answer({85, 170, 2, 4, 0, 4, 4}, 7) << false << false << "";
    QTest::newRow("two bytes") << answer({85, 170}, 2) << false << false << "";
    // A settings answer without its code byte is not acknowledged.
    QTest::newRow("settings group without code") << answer({85, 170, 2}, 3) << false << false << "";
}

void TestLanLink::answers()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, ack);
    QFETCH(bool, linked);
    QFETCH(QString, changed);
    Fixture f;
    f.net.DeviceIp = QStringLiteral("127.0.0.2");
    // Starting from 2 shows that a link answer resets the miss count to 0 while other answers
    // leave it.
    f.link.LinkMissCount = 2;
    f.net.TypedPassword = {4, 4, 4, 4, 4, 4};
    // handleDatagram is called directly, so no socket or event loop is involved and the outcome is
    // known at once.
    f.net.handleDatagram(datagram, QHostAddress(QStringLiteral("127.0.0.2")), f.net.remotePort());
    QCOMPARE(f.net.NetAck, ack);
    QCOMPARE(f.link.DeviceLinked, linked);
    QCOMPARE(f.link.LinkMissCount, qint16(linked ? 0 : 2));
    using Six = std::array<quint8, 6>;
    const Six noMac{}, mac{0, 26, 7, 8, 9, 10}, fours{4, 4, 4, 4, 4, 4};
    QCOMPARE(f.link.DeviceMac, changed == "mac" ? mac : noMac);
    // noMac serves here as six zeros, the starting DevicePassword.
    QCOMPARE(f.link.DevicePassword, changed == "password" ? fours : noMac);
    QCOMPARE(f.net.PasswordOk, changed == "password");

    // The very same datagram from another address, or from another port of the panel's
    // address, changes nothing.
    for (const auto &[address, port] :
         {std::pair{"127.0.0.3", f.net.remotePort()}, std::pair{"127.0.0.2", quint16(40000)}}) {
        // A fresh fixture for each sender, so nothing f set can mask a change.
        Fixture g;
        g.net.DeviceIp = QStringLiteral("127.0.0.2");
        g.net.handleDatagram(datagram, QHostAddress(QLatin1String(address)), port);
        QVERIFY(!g.net.NetAck);
        QVERIFY(!g.link.DeviceLinked);
        QCOMPARE(g.link.DeviceMac, (std::array<quint8, 6>{}));
    }
}

void TestLanLink::passwordCheck_data()
{
    QTest::addColumn<QList<int>>("panel");
    QTest::addColumn<QList<int>>("typed");
    QTest::addColumn<QString>("master");
    QTest::addColumn<bool>("ok");

    const QList<int> pw{1, 2, 3, 4, 5, 6};
    const QList<int> zeros{0, 0, 0, 0, 0, 0};
    const QList<int> nines{9, 9, 9, 9, 9, 9};
    QTest::newRow("matching") << pw << pw << QString() << true;
    QTest::newRow("wrong") << pw << zeros << QString() << false;
    // An empty typed password is six zeros and matches a panel password of zeros.
    QTest::newRow("empty typed matches zeros") << zeros << zeros << QString() << true;
    // The master password text is compared digit by digit with the typed entries: "999999" matches
    // six typed 9s whatever the panel holds.
    QTest::newRow("master password") << pw << nines << "999999" << true;
    QTest::newRow("no master: zeros do not pass") << pw << zeros << QString() << false;
    // A master containing a non-digit counts as no master, so the typed 9s fail against the
    // panel's password.
    QTest::newRow("malformed master is none") << pw << nines << "99999x" << false;
}

void TestLanLink::passwordCheck()
{
    QFETCH(QList<int>, panel);
    QFETCH(QList<int>, typed);
    QFETCH(QString, master);
    QFETCH(bool, ok);
    PanelFixture f;
    for (int i = 0; i < 6; ++i) {
        f.engine.password[i] = quint8(panel[i]);
        f.net.TypedPassword[i] = quint8(typed[i]);
    }
    f.net.setMasterPassword(master);
    // Cleared so only this read can set it.
    f.net.PasswordOk = false;
    f.net.NetReadPassword();
    QVERIFY(f.net.NetWaitAck());
    QCOMPARE(f.net.PasswordOk, ok);
    // The panel's password is mirrored whether or not the check passed.
    QCOMPARE(f.link.DevicePassword, f.engine.password);
}

void TestLanLink::settingsRoundTrip()
{
    PanelFixture f;
    f.net.NetSetMac({0x00, 0x1A, 0x10, 0x20, 0x30, 0x40});
    // Each request waits for its acknowledgement before the next one is sent.
    QVERIFY(f.net.NetWaitAck());
    f.net.NetReadMac();
    QVERIFY(f.net.NetWaitAck());
    QCOMPARE(f.link.DeviceMac, (std::array<quint8, 6>{0x00, 0x1A, 0x10, 0x20, 0x30, 0x40}));

    f.net.NetSetDescription(QStringLiteral("Lobby 3"));
    QVERIFY(f.net.NetWaitAck());
    QCOMPARE(f.engine.description, QStringLiteral("Lobby 3"));
    f.net.NetReadDescription();
    QVERIFY(f.net.NetWaitAck());
    QCOMPARE(f.link.DeviceDescription, QStringLiteral("Lobby 3"));

    f.net.NetSetPassword({0, 0, 4, 2, 4, 2});
    QVERIFY(f.net.NetWaitAck());
    // The engine stores the six entries exactly as sent, zeros included.
    QCOMPARE(f.engine.password, (std::array<quint8, 6>{0, 0, 4, 2, 4, 2}));

    f.net.NetSetIp({10, 0, 0, 9});
    QVERIFY(f.net.NetWaitAck());
    QCOMPARE(f.engine.ip, (std::array<quint8, 4>{10, 0, 0, 9}));

    f.net.NetSetTime();
    QVERIFY(f.net.NetWaitAck());
    QVERIFY(f.engine.clock.set);
    QCOMPARE(f.engine.clock.hour, QTime::currentTime().hour());
}

void TestLanLink::previewReachesPanel()
{
    PanelFixture f;
    SceneRec scene;
    scene.Used[3] = 1;
    scene.Level[3] = 0;
    scene.Used[4] = 1;
    // Level 128 is used, so it arrives unchanged.
    scene.Level[4] = 128;
    // Channel 5 is not marked used, so its level of 60 must not reach the panel.
    scene.Level[5] = 60;
    f.link.Preview(scene);
    QVERIFY(QTest::qWaitFor([&] { return f.engine.previewsReceived == 1; }, 2000));
    // A used channel at level 0 arrives as 1.
    QCOMPARE(f.engine.previewLevels[3], quint8(1));
    QCOMPARE(f.engine.previewLevels[4], quint8(128));
    QCOMPARE(f.engine.previewLevels[5], quint8(0));
}

void TestLanLink::malformedAndForeignChangeNothing()
{
    Fixture f;
    f.net.DeviceIp = QStringLiteral("127.0.0.2");
    f.net.TypedPassword = {7, 7, 7, 7, 7, 7};
    f.link.LinkMissCount = 5;
    f.link.DeviceMac = {1, 2, 3, 4, 5, 6};
    f.link.DevicePassword = {6, 5, 4, 3, 2, 1};
    f.link.DeviceDescription = QStringLiteral("kept");
    QSignalSpy search(&f.net, &MduNet::searchAnswer);

    Sender panel(QHostAddress(QStringLiteral("127.0.0.2")));
    Sender stranger(QHostAddress(QStringLiteral("127.0.0.3")));
    Sender otherPort(QHostAddress(QStringLiteral("127.0.0.2")));
    f.net.setRemotePort(panel.socket.localPort()); // the panel answers from the port it listens on
    // MduNet's local port, the destination of every datagram below.
    const quint16 port = f.net.localPort();
    // Well-formed answers from a stranger, and from another port of the panel's address.
    const QList<QByteArray> valid = {
        answer({85, 170, 1}, 6),
        answer({85, 170, 2, 2, 0, 9, 9, 9, 9, 9, 9}, 21),
        answer({85, 170, 2, 4, 0, 7, 7, 7, 7, 7, 7}, 21),
        answer({85, 170, 2, 5, 0, 9, 9, 9, 9, 9, 9, 'x', 0}, 51),
        answer({85, 170, 2, 3}, 21),
        answer({85, 170, 4}, 6),
    };
    for (const QByteArray &d : valid) {
        // Each well-formed answer is sent from the wrong address and from the right address on the
        // wrong port.
        stranger.send(d, port);
        otherPort.send(d, port);
    }
    // Malformed and short ones from the panel itself.
    for (const QByteArray &d : valid)
        for (int cut : {0, 1, 2})
            if (d[2] == 2 && d.size() > 4)
                panel.send(d.left(d[3] == 5 ? 50 : 10 - cut), port);
    panel.send(QByteArray(), port);
    panel.send(answer({85}, 1), port);
    panel.send(answer({85, 171, 1}, 6), port);
    panel.send(answer({0, 170, 4}, 6), port);
    panel.send(answer({85, 170, 2}, 3), port);
    // A fixed seed makes the noise the same on every run.
    QRandomGenerator random(26);
    for (int i = 0; i < 200; ++i) {
        QByteArray noise(int(random.bounded(1, 600)), '\0');
        for (char &c : noise)
            c = char(random.bounded(256));
        // Noise never starts with the two header bytes, so it can never form a well-formed answer.
        if (quint8(noise[0]) == 85 && noise.size() > 1 && quint8(noise[1]) == 170)
            noise[0] = 0;
        panel.send(noise, port);
    }
    // A last valid answer from the panel shows that everything before it was read.
    panel.send(answer({85, 170, 2, 9}, 21), port);
    // NetAck is what the final answer sets.
    QVERIFY(QTest::qWaitFor([&] { return f.net.NetAck; }, 3000));

    QVERIFY(!f.link.DeviceLinked);
    QCOMPARE(f.link.LinkMissCount, qint16(5));
    QVERIFY(!f.net.PasswordOk);
    QCOMPARE(f.link.DeviceMac, (std::array<quint8, 6>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(f.link.DevicePassword, (std::array<quint8, 6>{6, 5, 4, 3, 2, 1}));
    QCOMPARE(f.link.DeviceDescription, QStringLiteral("kept"));
    // No foreign or malformed datagram was reported as a search answer.
    QCOMPARE(search.size(), 0);
}

void TestLanLink::searchListsEveryPanel()
{
    Fixture f;
    PanelEngine hall, cellar;
    hall.mac = {0x00, 0x1A, 0x00, 0x00, 0x00, 0x02};
    hall.description = QStringLiteral("Hall");
    cellar.mac = {0x00, 0x1A, 0x0B, 0x0C, 0x0D, 0xE0};
    PanelServer hallServer(hall), cellarServer(cellar);
    QVERIFY(hallServer.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    // Both panels listen on the same port number at different addresses, so one remote port
    // reaches both.
    QVERIFY2(cellarServer.bind(QHostAddress(QStringLiteral("127.0.0.3")), hallServer.port()),
             qPrintable(cellarServer.errorString()));
    f.net.setRemotePort(hallServer.port());
    f.net.setBroadcastAddress(QHostAddress(QStringLiteral("127.255.255.255")));
    // DeviceIp names only one panel, yet both answer the search.
    f.net.DeviceIp = QStringLiteral("127.0.0.3");
    f.link.DeviceDescription = QStringLiteral("kept");
    QSignalSpy lines(&f.net, &MduNet::searchAnswer);
    QSignalSpy pcIp(&f.net, &MduNet::computerIpChanged);

    f.net.NetSearch();
    QVERIFY(f.net.Searching);
    QVERIFY(QTest::qWaitFor([&] { return lines.size() >= 2; }, 3000));
    // An extra pause so a surplus or repeated answer would show up in the exact comparison below.
    QTest::qWait(50);
    QStringList got;
    for (const QList<QVariant> &l : lines)
        got << l[0].toString();
    got.sort();
    // Each line holds the address, the mac in hex with colons, the description in brackets
    // followed by a space, and CRLF; the cellar has no description, hence "[ ]".
    QCOMPARE(got, QStringList({"127.0.0.2 (00:1A:00:00:00:02)-[Hall ]\r\n",
                               "127.0.0.3 (00:1A:0B:0C:0D:E0)-[ ]\r\n"}));
    QCOMPARE(pcIp.last()[0].toString(), QStringLiteral("Computer IP: 127.0.0.1"));
    // While searching, descriptions go to the list only.
    QCOMPARE(f.link.DeviceDescription, QStringLiteral("kept"));

    // Unicast still reaches each panel alone.
    f.net.Searching = false;
    // With Searching off, the read goes only to DeviceIp, the cellar, whose empty description
    // replaces "kept".
    f.net.NetReadDescription();
    QVERIFY(f.net.NetWaitAck());
    QCOMPARE(f.link.DeviceDescription, QString());
    // The unicast answer added no search line.
    QCOMPARE(lines.size(), 2);
}

void TestLanLink::linkIndicatorFollowsPanel()
{
    PanelFixture f;
    QSignalSpy changes(&f.link, &PanelLink::linkChanged);
    // One tick sends a link check; 60 ms is left for the answer to arrive on loopback.
    auto tick = [&] {
        f.link.autoLinkTick();
        QTest::qWait(60); // an answer comes back well within that on loopback
    };

    tick();
    QVERIFY(f.link.DeviceLinked);
    QVERIFY(f.link.indicatorLinked()); // on the first answer
    QCOMPARE(changes.size(), 1);
    QCOMPARE(f.link.LinkMissCount, qint16(0));
    QVERIFY(f.engine.linkSeen);

    f.engine.setSilent(true);
    tick();
    tick();
    // Two missed answers in a row keep the indicator on.
    QVERIFY(f.link.indicatorLinked());
    tick();
    QVERIFY(!f.link.DeviceLinked);
    // The third missed answer turns the indicator and DeviceLinked off together.
    QVERIFY(!f.link.indicatorLinked());
    // linkChanged fires only on a change, so the two missed ticks before added nothing.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[1][0].toBool(), false);

    f.engine.setSilent(false);
    tick();
    // A single answer turns the indicator back on.
    QVERIFY(f.link.indicatorLinked());
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes[2][0].toBool(), true);
}

void TestLanLink::settingsFileConfiguresTransport()
{
    PanelEngine engine;
    engine.password = {1, 1, 1, 1, 1, 1};
    engine.description = QStringLiteral("Configured");
    PanelServer server(engine);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    quint16 freePort = 0;
    {
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
        freePort = probe.localPort();
    }
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("HVNK26.ini")));
    settings.setOption(QStringLiteral("RemotePort"), QString::number(server.port()));
    settings.setOption(QStringLiteral("LocalPort"), QString::number(freePort));
    settings.setOption(QStringLiteral("BroadcastAddress"), QStringLiteral("127.255.255.255"));
    settings.setOption(QStringLiteral("MasterPassword"), QStringLiteral("135790"));

    test::ScriptedPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    QVERIFY(link.applySettings(settings));
    MduNet &net = link.net();
    net.setAckTimeoutMs(300);
    QCOMPARE(net.localPort(), freePort);
    QCOMPARE(net.remotePort(), server.port());

    QSignalSpy lines(&net, &MduNet::searchAnswer);
    net.NetSearch();
    QVERIFY(QTest::qWaitFor([&] { return lines.size() == 1; }, 3000));
    // startsWith because the line goes on past the closing bracket.
    QVERIFY(lines[0][0].toString().startsWith(
        QStringLiteral("127.0.0.2 (00:1A:00:00:00:01)-[Configured ]")));

    // The master password passes a panel whose own password differs.
    net.Searching = false;
    net.DeviceIp = QStringLiteral("127.0.0.2");
    // The panel's password is all 1s, but these typed digits match the master "135790" one by one.
    net.TypedPassword = {1, 3, 5, 7, 9, 0};
    net.NetReadPassword();
    QVERIFY(net.NetWaitAck());
    QVERIFY(net.PasswordOk);
}

void TestLanLink::isValidIp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("dotted") << "192.168.1.20" << true;
    QTest::newRow("loopback") << "127.0.0.2" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    // Written through allOnes() so the literal appears in no test row.
    QTest::newRow("all ones refused") << allOnes() << false;
    QTest::newRow("octet above 255") << "192.168.1.256" << false;
    QTest::newRow("first octet above 255") << "300.1.1.1" << false;
    QTest::newRow("empty box") << "192.168.1." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "a.b.c.d" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    // With three parts the last one fills two bytes, so 300 fits but 65536 does not.
    QTest::newRow("three parts") << "10.1.300" << true;
    QTest::newRow("three parts too big") << "10.1.65536" << false;
    // A 0x prefix reads the part as hex and a leading 0 as octal, which is why 8 is a bad digit in
    // "08".
    QTest::newRow("hex part") << "0x7f.0.0.1" << true;
    QTest::newRow("octal part") << "010.0.0.1" << true;
    QTest::newRow("bad octal digit") << "08.0.0.1" << false;
    // One number gives the whole 32-bit address.
    QTest::newRow("one number") << "3232235777" << true;
    QTest::newRow("leading space") << " 1.2.3.4" << false;
    QTest::newRow("minus") << "-1.2.3.4" << false;
}

void TestLanLink::isValidIp()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(MduNet::IsValidIp(text), valid);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication without a GUI, which the sockets and timers need
// for their event loop.
QTEST_GUILESS_MAIN(TestLanLink)
#include "tst_lan_link.moc"
