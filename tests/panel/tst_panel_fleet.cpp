// k26panel answering as many panels in one process: each at its own address with its own
// MAC, settings and memory, all on one port, each answering the search.
#include "fleet_fixture.h"
#include "panel_datagrams.h"

#include "model/helpers.h"
#include "panel/panel_fleet.h"
#include "panelapp/fleet_window.h"
#include "panelapp/panel_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

using namespace k26;
using namespace k26::test;

namespace {

// Requests sent to the panels under test, each built once and reused for every panel and every
// test.
const QByteArray LinkCheck = bytes({85, 170, 1, 0, 5}, 6);
const QByteArray ReadMac = bytes({85, 170, 2, 2, 1}, 21);
const QByteArray ReadPassword = bytes({85, 170, 2, 4, 1}, 21);
const QByteArray Search = bytes({85, 170, 2, 5, 1}, 6);

// Joins the six bytes with colons through HexByte, so the bytes 0x00 0x1A 0x7F 0x00 0x00 0x02 read
// "00:1A:7F:00:00:02", the form every expected MAC in these tests uses.
QString macText(const std::array<quint8, 6> &mac)
{
    QStringList parts;
    for (quint8 b : mac)
        parts << HexByte(b);
    return parts.join(':');
}

// address|MAC|password|description|silent-after|dump folder
QString summary(const PanelOptions &o)
{
    // Each stored digit is appended as its decimal number, so a password held as the digits
    // 0,0,1,2,3,4 reads "001234", as the expected rows show.
    QString password;
    for (quint8 d : o.password)
        password += QString::number(d);
    // The four strings fill %1 to %4 in one arg call, and the next two arg calls fill %5 and %6 in
    // turn, so an unset silent-after prints as -1 and an unset dump folder leaves the last field
    // empty.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(o.bind.toString(), macText(o.mac), password, o.description)
        .arg(o.silentAfter)
        .arg(o.dumpFolder);
}

// The MAC a search or MAC read answers with.
QString answeredMac(const QByteArray &answer)
{
    // The six MAC bytes are read from offset 5 on, so the answer must hold at least 11 bytes.
    std::array<quint8, 6> mac{};
    for (int i = 0; i < 6; ++i)
        mac[size_t(i)] = quint8(answer.at(5 + i));
    return macText(mac);
}

// Sender address -> the answers it sent.
QMap<QString, QList<QByteArray>> bySender(const QList<QNetworkDatagram> &answers)
{
    // QMap keeps senders sorted by their address string, which lets tests compare keys() with an
    // ascending address list; this holds only while the last parts of the addresses have the same
    // number of digits. Within one sender the answers keep their arrival order.
    QMap<QString, QList<QByteArray>> out;
    for (const QNetworkDatagram &d : answers)
        out[d.senderAddress().toString()] << d.data();
    return out;
}

} // namespace

// Each slot starts its own Fleet, parser call or process, so no state passes between slots; every
// _data slot feeds the slot of the same name row by row.
class TestPanelFleet : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void panelsAnswerFromTheirOwnAddresses();
    void panelsFileSettingsPerPanel();
    void everyPanelAnswersTheSearch_data();
    void everyPanelAnswersTheSearch();
    void addressTakenIsRefused();
    void windowChoosesAPanel();
    void onePanelKeepsItsWindow();
    void programAnswersAsFleet();
};

void TestPanelFleet::options_data()
{
    QTest::addColumn<QStringList>("args"); // %file: a panels.txt holding `file`; %dir: its folder
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error"); // part of the error, empty when valid
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first"); // summary of the first panel
    QTest::addColumn<QString>("last");  // and of the last

    const QString today = "127.0.0.1|00:1A:00:00:00:01|000000|HVN-K26|-1|/d";
    QTest::newRow("one panel as today") << QStringList{"--dump", "/d"} << ""
                                        << "" << 1 << today << today;
    QTest::newRow("count from bind")
        << QStringList{"--count",       "3",    "--bind",         "127.0.0.2", "--password", "42",
                       "--description", "Hall", "--silent-after", "5",         "--dump",     "/d"}
        << ""
        << "" << 3 << "127.0.0.2|00:1A:7F:00:00:02|000042|Hall|5|/d/127.0.0.2"
        << "127.0.0.4|00:1A:7F:00:00:04|000042|Hall|5|/d/127.0.0.4";
    QTest::newRow("count 1 is a fleet of one")
        << QStringList{"--count", "1", "--bind", "127.0.0.9", "--dump", "/d"} << ""
        << "" << 1 << "127.0.0.9|00:1A:7F:00:00:09|000000|HVN-K26|-1|/d/127.0.0.9"
        << "127.0.0.9|00:1A:7F:00:00:09|000000|HVN-K26|-1|/d/127.0.0.9";
    QTest::newRow("from the default address")
        << QStringList{"--count", "2"} << ""
        << "" << 2 << "127.0.0.1|00:1A:7F:00:00:01|000000|HVN-K26|-1|"
        << "127.0.0.2|00:1A:7F:00:00:02|000000|HVN-K26|-1|";
    QTest::newRow("across a byte") << QStringList{"--count", "3", "--bind", "127.0.0.255"} << ""
                                   << "" << 3 << "127.0.0.255|00:1A:7F:00:00:FF|000000|HVN-K26|-1|"
                                   << "127.0.1.1|00:1A:7F:00:01:01|000000|HVN-K26|-1|";
    // 253 is the largest count accepted: starting at .2, the run ends at 127.0.0.254.
    QTest::newRow("253 panels") << QStringList{"--count", "253", "--bind", "127.0.0.2"} << ""
                                << "" << 253 << "127.0.0.2|00:1A:7F:00:00:02|000000|HVN-K26|-1|"
                                << "127.0.0.254|00:1A:7F:00:00:FE|000000|HVN-K26|-1|";
    QTest::newRow("up to the last loopback address")
        << QStringList{"--count", "2", "--bind", "127.255.255.253"} << ""
        << "" << 2 << "127.255.255.253|00:1A:7F:FF:FF:FD|000000|HVN-K26|-1|"
        << "127.255.255.254|00:1A:7F:FF:FF:FE|000000|HVN-K26|-1|";
    QTest::newRow("panels file")
        << QStringList{"--panels",       "%file", "--password", "9",
                       "--silent-after", "3",     "--dump",     "/d"}
        << "# stage\n127.0.0.2,1234,Hall,6\n\n  # cellar\r\n127.0.0.3,,Cellar\r\n"
           "127.0.0.7 , , ,\n"
        << "" << 3 << "127.0.0.2|00:1A:7F:00:00:02|001234|Hall|6|/d/127.0.0.2"
        << "127.0.0.7|00:1A:7F:00:00:07|000009|HVN-K26|3|/d/127.0.0.7";

    // Every failing row expects a count of 0 and empty summaries; options() returns before it
    // reads them.
    auto bad = [](const char *name, const QStringList &args, const QString &file,
                  const QString &error) {
        QTest::newRow(name) << args << file << error << 0 << ""
                            << "";
    };
    bad("count 0", {"--count", "0"}, "", "Invalid panel count (1 to 253): 0");
    bad("count 254", {"--count", "254", "--bind", "127.0.0.2"}, "",
        "Invalid panel count (1 to 253): 254");
    bad("count in letters", {"--count", "many"}, "", "Invalid panel count (1 to 253): many");
    // Three panels from .253 would need .253, .254 and .255, and .255 is past the last allowed
    // address.
    bad("runs off loopback", {"--count", "3", "--bind", "127.255.255.253"}, "",
        "Invalid panel range: 3 panels from 127.255.255.253 run past 127.255.255.254");
    bad("the loopback broadcast", {"--count", "2", "--bind", "127.255.255.255"}, "",
        "Invalid panel address (127.0.0.1 to 127.255.255.254): 127.255.255.255");
    bad("loopback network address", {"--count", "2", "--bind", "127.0.0.0"}, "",
        "Invalid panel address");
    bad("wildcard", {"--count", "2", "--bind", "0.0.0.0"}, "", "Invalid panel address");
    bad("IPv6", {"--count", "1", "--bind", "::1"}, "", "Invalid panel address");
    bad("count with mac", {"--count", "2", "--mac", "001A00000005"}, "", "--mac names one panel");
    bad("count and panels", {"--count", "2", "--panels", "%file"}, "127.0.0.2\n",
        "--count and --panels cannot go together");
    bad("bind and panels", {"--bind", "127.0.0.2", "--panels", "%file"}, "127.0.0.3\n",
        "--bind and --panels cannot go together");
    bad("address off loopback", {"--panels", "%file"}, "127.0.0.2\n\n127.255.255.255,1\n",
        "panels.txt line 3: Invalid panel address (127.0.0.1 to 127.255.255.254): 127.255.255.255");
    bad("address unreadable", {"--panels", "%file"}, "hall,1\n",
        "panels.txt line 1: Invalid panel address");
    bad("bad password", {"--panels", "%file"}, "# c\n127.0.0.2,12a\n",
        "panels.txt line 2: Invalid password: 12a");
    // The line has no newline at its end, and its 21 characters are one more than a description
    // may hold.
    bad("long description", {"--panels", "%file"}, "127.0.0.2,," + QString(21, 'x'),
        "panels.txt line 1: Invalid description (more than 20 characters)");
    bad("bad silent-after", {"--panels", "%file"}, "127.0.0.2\n127.0.0.3,,,-1\n",
        "panels.txt line 2: Invalid silent-after count: -1");
    bad("five fields", {"--panels", "%file"}, "127.0.0.2,1,a,2,x\n",
        "panels.txt line 1: more than four fields");
    // A repeated address is refused on its second appearance, and the message names the line that
    // first held it.
    bad("same address twice", {"--panels", "%file"}, "127.0.0.2\n127.0.0.3\n127.0.0.2,5\n",
        "panels.txt line 3: 127.0.0.2 is on line 1 already");
    bad("only comments", {"--panels", "%file"}, "# nobody\n\n", "panels.txt names no panel");
    QString many;
    for (int i = 0; i < 254; ++i)
        many += QStringLiteral("127.0.1.%1\n").arg(i);
    bad("254 panels", {"--panels", "%file"}, many, "panels.txt line 254: more than 253 panels");
    // The file column is empty, so options() writes nothing and --panels names a file that does
    // not exist.
    bad("no such file", {"--panels", "%dir/none.txt"}, "", "none.txt: cannot be read");
}

void TestPanelFleet::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(QString, error);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // A fresh temporary folder per row, so a file written by one row is never read by another.
    QTemporaryDir dir;
    const QString path = dir.filePath("panels.txt");
    // A panels.txt is written only when the row gives one; rows without a file never read it.
    if (!file.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.toUtf8());
    }
    args.replaceInStrings("%file", path);
    args.replaceInStrings("%dir", dir.path());
    // The parser gets a whole argument list with the program name first, as an argv would hold it.
    const PanelOptionsResult r = parsePanelOptions(QStringList{"k26panel"} + args);
    // A refused row must give no options and no panels at all, only an error containing the
    // expected text.
    if (!error.isEmpty()) {
        QVERIFY(!r.options);
        QVERIFY(r.panels.empty());
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        return;
    }
    QVERIFY2(r.options, qPrintable(r.error));
    QCOMPARE(int(r.panels.size()), count);
    QCOMPARE(summary(r.panels.front()), first);
    QCOMPARE(summary(r.panels.back()), last);
    // Each address must be above the one before it, which also rules out duplicates.
    for (int i = 1; i < count; ++i)
        QVERIFY(r.panels[size_t(i)].bind.toIPv4Address() >
                r.panels[size_t(i - 1)].bind.toIPv4Address());
}

// Each panel answers link checks, MAC reads and data quarters from its own address with its
// own MAC, and keeps what was sent to it alone.
void TestPanelFleet::panelsAnswerFromTheirOwnAddresses()
{
    Fleet fleet;
    QVERIFY2(fleet.start({"--count", "3", "--bind", "127.0.0.2"}), qPrintable(fleet.error));
    QCOMPARE(fleet.panels().size(), 3);
    Sender sender;
    const QStringList addresses{"127.0.0.2", "127.0.0.3", "127.0.0.4"};
    // Each panel gets six datagrams: a link check, a MAC read, and the four quarters of row
    // 64*(i+1), filled with 'a', 'b' or 'c', so the stored data shows which panel took it.
    for (int i = 0; i < 3; ++i) {
        sender.send(LinkCheck, addresses[i], fleet.port());
        sender.send(ReadMac, addresses[i], fleet.port());
        for (int q = 0; q < 4; ++q)
            sender.send(quarterDatagram(64 * (i + 1), q, char('a' + i)), addresses[i],
                        fleet.port());
    }
    // 3 panels times 6 answers each.
    const auto answers = bySender(sender.receive(3 * 6));
    QCOMPARE(answers.keys(), addresses);
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> &got = answers[addresses[i]];
        QCOMPARE(got.size(), 6);
        QCOMPARE(got[0], bytes({85, 170, 1}, 6));
        QCOMPARE(answeredMac(got[1]), QStringLiteral("00:1A:7F:00:00:0%1").arg(i + 2));
        // Only the first 13 bytes of the answer to the last quarter are compared, so the expected
        // datagram is built with a fill of 0.
        QCOMPARE(got[5].left(13), quarterDatagram(64 * (i + 1), 3, 0).left(13));
        const PanelEngine &engine = fleet.panels().engine(i);
        QCOMPARE(engine.linkChecks, 1);
        // Exactly one row is stored, and the four quarters together make the whole 2048-byte row
        // of the panel's letter, so no panel saw another's data.
        QCOMPARE(engine.storedRows(), 1);
        QCOMPARE(engine.row(64 * (i + 1)), QByteArray(2048, char('a' + i)));
        QCOMPARE(engine.ip, (std::array<quint8, 4>{127, 0, 0, quint8(i + 2)}));
    }
}

// A panels file gives each panel its own password, description and silent-after; an empty
// field takes the command line's.
void TestPanelFleet::panelsFileSettingsPerPanel()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("panels.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("127.0.0.2,1234,Hall,6\n"
               "127.0.0.3,,Cellar,2\n"
               "# the command line's password and silent-after\n"
               "127.0.0.5\n");
    file.close();
    Fleet fleet;
    QVERIFY2(fleet.start({"--panels", file.fileName(), "--password", "999", "--silent-after", "3",
                          "--description", "Spare"}),
             qPrintable(fleet.error));
    const QStringList addresses{"127.0.0.2", "127.0.0.3", "127.0.0.5"};
    Sender sender;
    for (const QString &to : addresses) {
        sender.send(ReadPassword, to, fleet.port());
        sender.send(Search, to, fleet.port());
    }
    // Two answers per panel, one to the password read and one to the search.
    auto answers = bySender(sender.receive(6));
    QCOMPARE(answers.keys(), addresses);
    // The second and third panels give the same answer, since both take the command line's
    // password of 999.
    const QList<QByteArray> passwords{bytes({85, 170, 2, 4, 0, 0, 0, 1, 2, 3, 4}, 21),
                                      bytes({85, 170, 2, 4, 0, 0, 0, 0, 9, 9, 9}, 21),
                                      bytes({85, 170, 2, 4, 0, 0, 0, 0, 9, 9, 9}, 21)};
    const QStringList descriptions{"Hall", "Cellar", "Spare"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(answers[addresses[i]].size(), 2);
        QCOMPARE(answers[addresses[i]][0], passwords[i]);
        QCOMPARE(fleet.panels().engine(i).description, descriptions[i]);
    }

    // Six data quarters to each: answered until that panel's own silent-after.
    for (const QString &to : addresses)
        for (int q = 0; q < 6; ++q)
            sender.send(quarterDatagram(128 + q / 4, q % 4, 'x'), to, fleet.port());
    // 6 + 2 + 3 are the three panels' silent-after counts of 6, 2 and 3.
    answers = bySender(sender.receive(6 + 2 + 3, 200));
    QCOMPARE(answers[addresses[0]].size(), 6);
    QCOMPARE(answers[addresses[1]].size(), 2);
    QCOMPARE(answers[addresses[2]].size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(fleet.panels().engine(i).quartersReceived, 6); // kept all the same
}

void TestPanelFleet::everyPanelAnswersTheSearch_data()
{
    QTest::addColumn<QString>("to");
    // The broadcast address of the loopback network reaches the shared search socket.
    QTest::newRow("loopback broadcast") << "127.255.255.255";
    // Straight to the wildcard port, as a sender that knows no broadcast does: the one search
    // socket all panels share hears it.
    QTest::newRow("wildcard port") << "127.0.0.1";
}

// Every panel answers the search once, from its own address, with its own MAC.
void TestPanelFleet::everyPanelAnswersTheSearch()
{
    QFETCH(QString, to);
    Fleet fleet;
    QVERIFY2(fleet.start({"--count", "4", "--bind", "127.0.0.2"}), qPrintable(fleet.error));
    // An empty searchError means the shared search socket came up alongside the panels.
    QVERIFY2(fleet.panels().searchError().isEmpty(), qPrintable(fleet.panels().searchError()));
    Sender sender;
    sender.send(Search, to, fleet.port());
    const auto answers = bySender(sender.receive(4, 200));
    QCOMPARE(answers.keys(), QStringList({"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}));
    for (int i = 0; i < 4; ++i) {
        // values() follows the sorted keys, so index i belongs to 127.0.0.(i+2).
        const QList<QByteArray> &got = answers.values()[i];
        QCOMPARE(got.size(), 1);
        // A search answer is 51 bytes long, unlike the shorter answers to the other requests.
        QCOMPARE(got[0].size(), 51);
        QCOMPARE(answeredMac(got[0]), QStringLiteral("00:1A:7F:00:00:0%1").arg(i + 2));
    }
    // The search socket hands on the search only.
    sender.send(LinkCheck, to, fleet.port());
    // Nothing comes back within the wait, and no engine counts the link check either.
    QVERIFY(sender.receive(0, 200).isEmpty());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fleet.panels().engine(i).linkChecks, 0);
}

// One address already taken: nothing listens, and the message names it.
void TestPanelFleet::addressTakenIsRefused()
{
    QUdpSocket squatter;
    QVERIFY(squatter.bind(QHostAddress("127.0.0.4"), 0)); // not shared
    Fleet fleet;
    QVERIFY(!fleet.start(
        {"--count", "3", "--bind", "127.0.0.2", "--port", QString::number(squatter.localPort())}));
    QVERIFY2(fleet.error.startsWith(
                 QStringLiteral("cannot listen on 127.0.0.4:%1: ").arg(squatter.localPort())),
             qPrintable(fleet.error));
    // Panels at .2 and .3 could have bound, but none is kept once one fails.
    QCOMPARE(fleet.panels().size(), 0);
}

void TestPanelFleet::windowChoosesAPanel()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("panels.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("127.0.0.2,,Hall\n127.0.0.3,,Cellar\n127.0.0.4,,\n");
    file.close();
    Fleet fleet;
    // --description "" leaves the third panel, whose file line has an empty description, with no
    // description at all.
    QVERIFY2(fleet.start({"--panels", file.fileName(), "--description", ""}),
             qPrintable(fleet.error));
    auto *window = qobject_cast<FleetWindow *>(fleet.host->showWindow(2));
    QVERIFY(window);
    QComboBox *chooser = window->chooser();
    QCOMPARE(chooser->objectName(), QStringLiteral("panels"));
    QStringList items;
    for (int i = 0; i < chooser->count(); ++i)
        items << chooser->itemText(i);
    // Each item is the address, then an em dash and the description when the panel has one; the
    // third panel shows its bare address.
    QCOMPARE(items, QStringList({"127.0.0.2 \u2014 Hall", "127.0.0.3 \u2014 Cellar", "127.0.0.4"}));
    auto shownAddress = [&] { return window->shown()->findChild<QLabel *>("address")->text(); };
    // Without a choice the window shows the first panel.
    QCOMPARE(shownAddress(), QStringLiteral("127.0.0.2:%1").arg(fleet.port()));
    chooser->setCurrentIndex(2);
    QCOMPARE(shownAddress(), QStringLiteral("127.0.0.4:%1").arg(fleet.port()));
    QCOMPARE(window->shown()->findChild<QLabel *>("mac")->text(),
             QStringLiteral("00:1A:7F:00:00:04"));

    // A new description sent to the panel shows in the chooser; its window follows traffic.
    Bytes text{85, 170, 2, 5, 0, 'S', 0, 't', 0, 'a', 0, 'g', 0, 'e', 0};
    text += Bytes(30, 255);
    Sender sender;
    sender.send(bytes(text, 46), "127.0.0.4", fleet.port());
    sender.send(LinkCheck, "127.0.0.4", fleet.port());
    // Waiting for both answers lets the fleet handle both datagrams before the labels are read.
    sender.receive(2, 0);
    QCOMPARE(chooser->itemText(2), QStringLiteral("127.0.0.4 \u2014 Stage"));
    // The link label counts the checks of the shown panel only.
    QCOMPARE(window->shown()->findChild<QLabel *>("link")->text(),
             QStringLiteral("yes (1 checks)"));
    // Going back to the first panel shows its own link state, which never saw a check.
    chooser->setCurrentIndex(0);
    QCOMPARE(window->shown()->findChild<QLabel *>("link")->text(), QStringLiteral("no"));
}

// One panel keeps the window it always had, without a chooser.
void TestPanelFleet::onePanelKeepsItsWindow()
{
    Fleet fleet;
    QVERIFY2(fleet.start({"--bind", "127.0.0.2"}), qPrintable(fleet.error));
    // With one panel the host gives the plain PanelWindow.
    QWidget *window = fleet.host->showWindow(1);
    QVERIFY(qobject_cast<PanelWindow *>(window));
    QVERIFY(!window->findChild<QComboBox *>("panels"));
}

void TestPanelFleet::programAnswersAsFleet()
{
    QProcess program;
    // --port 0 lets the system pick the port, which the program prints; --headless is given so the
    // program opens no window.
    program.start(QStringLiteral(K26_PANEL_PROGRAM),
                  {"--headless", "--count", "2", "--bind", "127.0.0.6", "--port", "0"});
    QVERIFY(program.waitForStarted());
    QStringList lines;
    // Reads lines as they come until both "listening" lines are in, for up to 5000 ms.
    QVERIFY(QTest::qWaitFor(
        [&] {
            while (program.canReadLine())
                lines << QString::fromLocal8Bit(program.readLine()).trimmed();
            return lines.size() >= 2;
        },
        5000));
    // The port is the text after the last colon of the first line, and the comparison below needs
    // both panels to print that same port.
    const QString port = lines[0].section(':', -1);
    QCOMPARE(lines, QStringList({"k26panel listening on 127.0.0.6:" + port,
                                 "k26panel listening on 127.0.0.7:" + port}));
    Sender sender;
    for (const QString &to : {"127.0.0.6", "127.0.0.7"})
        sender.send(ReadMac, to, quint16(port.toUInt()));
    QStringList macs;
    for (const QNetworkDatagram &d : sender.receive(2, 0))
        macs << d.senderAddress().toString() + ' ' + answeredMac(d.data());
    // Sorted, since the two answers may arrive in either order.
    macs.sort();
    QCOMPARE(macs, QStringList({"127.0.0.6 00:1A:7F:00:00:06", "127.0.0.7 00:1A:7F:00:00:07"}));
    program.kill();
    program.waitForFinished();
}

QTEST_MAIN(TestPanelFleet)
#include "tst_panel_fleet.moc"
