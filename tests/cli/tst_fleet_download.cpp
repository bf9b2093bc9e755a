// "k26 download" to many panels at once: virtual panels on consecutive loopback addresses in
// this process, one local socket on the command's side, outcomes kept apart per panel.

#include "../download/download_fixture.h"
#include "run_k26.h"

#include "components/page_renderer.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "panel/page_decoder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <memory>

using namespace k26;
using namespace k26::test;

namespace {

// The sum is 1728 rows, the count every panel that took the whole download must report.
const int AllRows = 4 * 192 + 3 * 128 + 576;

QString at(int i)
{
    return QStringLiteral("127.0.0.%1").arg(2 + i);
}

// N virtual panels on 127.0.0.2 and up, all on one port.
struct Fleet
{
    // Engines and servers are held through unique_ptr, so an engine passed to its server keeps its
    // address when the vector grows.
    std::vector<std::unique_ptr<PanelEngine>> engines;
    std::vector<std::unique_ptr<PanelServer>> servers;
    quint16 port = 0;
    bool ok = true;

    // port starts at 0. After each bind it takes that server's port, so every later panel binds
    // the same port on its own address. ok turns false on the first failed bind and stays false.
    explicit Fleet(int n)
    {
        for (int i = 0; i < n; ++i) {
            engines.push_back(std::make_unique<PanelEngine>());
            servers.push_back(std::make_unique<PanelServer>(*engines.back()));
            ok = ok && servers.back()->bind(QHostAddress(at(i)), port);
            port = servers.back()->port();
        }
    }
    PanelEngine &operator[](int i) { return *engines[size_t(i)]; }
};

// Binds to port 0, reads the port the system chose and releases it when the socket goes out of
// scope, so the number can be handed to k26 as --local-port.
quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

} // namespace

class TstFleetDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPanelGetsTheProject_data();
    void everyPanelGetsTheProject();
    void failuresStayWithTheirPanel();
    void strangersAreNotHeard();
    void interruptCancelsEveryPanel();
    void badTargets_data();
    void badTargets();
    void twentyPanelsInOneProcess();

private:
    // Every download begins the same way: the project, the fleet's port and a local port of 0.
    // Row-specific options follow.
    QStringList args(const Fleet &fleet, const QStringList &more) const
    {
        return QStringList{"download",     m_file, "--port", QString::number(fleet.port),
                           "--local-port", "0"} +
               more;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Rewrites targets.txt from scratch on each call and returns its path.
    QString writeTargets(const QString &text) const
    {
        const QString name = path(QStringLiteral("targets.txt"));
        QFile f(name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
        return name;
    }

    QTemporaryDir m_dir;
    // m_project is the project as read back from m_file, so expected pages are rendered from what
    // k26 itself reads.
    QString m_file;
    Project m_project;
    // Holds the settings file that sets MasterPassword to 999999; every run is given it.
    QString m_settings;
};

// The sample project is written once, before any test runs, and shared by all of them.
void TstFleetDownload::initTestCase()
{
    SampleDownload sample(m_dir.path());
    m_file = path(QStringLiteral("hotel.hvp"));
    QVERIFY(writeProjectFile(sample.project, m_file, QStringLiteral("windows-1252")).ok);
    QVERIFY(readProjectFile(m_project, m_file, QStringLiteral("windows-1252")).ok);
    m_settings = path(QStringLiteral("HVNK26.ini"));
    Settings(m_settings).setOption(QStringLiteral("MasterPassword"), QStringLiteral("999999"));
}

void TstFleetDownload::everyPanelGetsTheProject_data()
{
    QTest::addColumn<int>("panels");
    QTest::addColumn<QString>("how"); // "lan": --lan a,b,c; "targets": a targets file
    QTest::addColumn<QStringList>("more");
    QTest::newRow("three named on --lan") << 3 << "lan" << QStringList{};
    QTest::newRow("five from a file, two at a time")
        << 5 << "targets" << QStringList{"--jobs", "2"};
    QTest::newRow("one from a file, with a report") << 1 << "targets" << QStringList{"--report"};
}

// Every panel holds the pages as the renderer draws them, after RGB565; the report names each.
void TstFleetDownload::everyPanelGetsTheProject()
{
    QFETCH(int, panels);
    QFETCH(QString, how);
    QFETCH(QStringList, more);
    Fleet fleet(panels);
    QVERIFY(fleet.ok);
    QStringList names;
    for (int i = 0; i < panels; ++i)
        names << at(i);
    QStringList a = more;
    const QString report = path(QStringLiteral("report.json"));
    // A bare "--report" in the row is replaced by "--report" followed by the report's path;
    // removeOne says whether it was present.
    if (a.removeOne(QStringLiteral("--report")))
        a << "--report" << report;
    if (how == QLatin1String("lan"))
        a << "--lan" << names.join(QLatin1Char(','));
    else
        a << "--targets" << writeTargets("# the second floor\n" + names.join("\n") + "\n\n");
    const Run r = runK26(args(fleet, a), m_settings);
    QVERIFY2(r.code == 0, qPrintable(r.err + r.out));
    for (int i = 0; i < panels; ++i) {
        // The engine's own row count, checked next to what stderr claims for the same panel.
        QCOMPARE(fleet[i].rowsCompleted, AllRows);
        QVERIFY2(r.err.contains(at(i) + QStringLiteral(": done, %1 of %1 rows").arg(AllRows)),
                 qPrintable(r.err));
        // The clock may be set after the command returns, so this waits up to 1000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(fleet[i].clock.set, 1000);
        for (int p = 0; p <= m_project.MaxPageIndex; ++p) {
            // Each received page must equal the renderer's output for the same page after as565.
            const std::optional<ReceivedPage> got = decodePage(fleet[i], p);
            QVERIFY(got);
            QCOMPARE(got->background,
                     as565(renderPage(m_project.Pages(p), RenderOptions{Look::Panel, false})));
        }
    }
    QVERIFY2(r.out.contains(QStringLiteral("%1 of %1 panels took the whole download").arg(panels)),
             qPrintable(r.out));
    if (!more.contains(QStringLiteral("--report")))
        return;
    QFile f(report);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(f.readAll()).object();
    QFile project(m_file);
    QVERIFY(project.open(QIODevice::ReadOnly));
    // The report's sha256 is the hex digest of the project file's bytes as read from disk.
    QCOMPARE(json.value("sha256").toString(),
             QCryptographicHash::hash(project.readAll(), QCryptographicHash::Sha256).toHex());
    const QJsonArray list = json.value("panels").toArray();
    QCOMPARE(list.size(), panels);
    QCOMPARE(list[0].toObject().value("outcome").toString(), QStringLiteral("done"));
    QCOMPARE(list[0].toObject().value("rowsAcknowledged").toInt(), AllRows);
}

// A panel that falls silent mid-way fails with the rows it acknowledged; one whose password is
// wrong receives nothing at all, not even the time; one that is not there never answers; the
// rest take the whole download, and the exit status says not all did.
void TstFleetDownload::failuresStayWithTheirPanel()
{
    // All five panels share one password, and --password "1234" matches it for every panel except
    // panel 2, which gets another below.
    Fleet fleet(5);
    QVERIFY(fleet.ok);
    for (int i = 0; i < 5; ++i)
        fleet[i].password = {0, 0, 1, 2, 3, 4};
    fleet[1].setSilentAfter(300); // 75 rows
    fleet[2].password = {0, 0, 0, 0, 0, 7};
    // 127.0.0.9 has no panel.
    const QString targets = writeTargets(QStringLiteral("%1\n%2\n%3\n%4,999999\n%5\n127.0.0.9\n")
                                             .arg(at(0), at(1), at(2), at(3), at(4)));
    const Run r = runK26(args(fleet, {"--targets", targets, "--password", "1234"}), m_settings);
    QCOMPARE(r.code, 1);
    for (int i : {0, 3, 4})
        QCOMPARE(fleet[i].rowsCompleted, AllRows);
    QVERIFY2(r.err.contains(at(1) + QStringLiteral(": failed, 75 of %1 rows").arg(AllRows)),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(at(2) + QStringLiteral(": password refused; nothing was sent")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("127.0.0.9: no answer; nothing was sent")),
             qPrintable(r.err));
    // The 100 ms wait lets late datagrams land before the checks that panel 2 received nothing and
    // that neither panel 1 nor panel 2 got the time.
    QTest::qWait(100);
    QCOMPARE(fleet[2].quartersReceived, 0);
    QVERIFY(!fleet[2].clock.set);
    QVERIFY(!fleet[1].clock.set);
    QVERIFY2(r.out.contains(QStringLiteral("3 of 6 panels took the whole download")),
             qPrintable(r.out));
}

// Datagrams from an address that is no target, or from a target's address but another port,
// change no outcome: a stranger's "acknowledgement" stores no row.
void TstFleetDownload::strangersAreNotHeard()
{
    // Panel 0 falls silent early, so it ends with 10 rows. Any fake acknowledgement counted as a
    // row would change that number.
    Fleet fleet(2);
    QVERIFY(fleet.ok);
    fleet[0].setSilentAfter(40);
    // A fixed local port tells both sockets where the command listens.
    const quint16 local = freePort();
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.50")), 0));
    QUdpSocket impostor; // the first panel's address, another port
    QVERIFY(impostor.bind(QHostAddress(at(0)), 0));
    // Every 1 ms tick sends two datagrams from each socket, four in all. sent > 100 shows the
    // flood really ran while the command was running.
    QTimer flood;
    flood.setInterval(1);
    int sent = 0;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        const QList<QByteArray> lies = {QByteArray("\x55\xAA\x04\x00\x00\x00", 6),
                                        QByteArray("\x55\xAA\x01\x00\x00\x00", 6)};
        for (const QByteArray &d : lies) {
            stranger.writeDatagram(d, QHostAddress::LocalHost, local);
            impostor.writeDatagram(d, QHostAddress::LocalHost, local);
            sent += 2;
        }
    });
    flood.start();
    const Run r =
        runK26(args(fleet, {"--lan", at(0) + "," + at(1), "--local-port", QString::number(local)}),
               m_settings);
    flood.stop();
    QVERIFY(sent > 100);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(at(0) + QStringLiteral(": failed, 10 of %1 rows").arg(AllRows)),
             qPrintable(r.err));
    // The flood leaves panel 1 untouched as well.
    QCOMPARE(fleet[1].rowsCompleted, AllRows);
}

// Ctrl+C ends every panel's job and reports each as cancelled; nothing more is sent.
void TstFleetDownload::interruptCancelsEveryPanel()
{
    Fleet fleet(3);
    QVERIFY(fleet.ok);
    // A 2 ms delay per panel keeps the downloads running when SIGINT is raised in this process 400
    // ms in.
    for (int i = 0; i < 3; ++i)
        fleet[i].setDelayMs(2);
    QTimer::singleShot(400, [] { std::raise(SIGINT); });
    const Run r = runK26(args(fleet, {"--lan", at(0) + "," + at(1) + "," + at(2)}), m_settings);
    QCOMPARE(r.code, 1);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(r.err.contains(at(i) + QStringLiteral(": cancelled")), qPrintable(r.err));
        QVERIFY(fleet[i].rowsCompleted < AllRows);
    }
    QVERIFY(!r.out.contains(QStringLiteral(" done ")));
    // The received quarters are summed twice, 300 ms apart. Equal totals show that nothing more
    // was sent after the cancel.
    QTest::qWait(100);
    int quarters = 0;
    for (int i = 0; i < 3; ++i)
        quarters += fleet[i].quartersReceived;
    QTest::qWait(300);
    int later = 0;
    for (int i = 0; i < 3; ++i)
        later += fleet[i].quartersReceived;
    QCOMPARE(later, quarters);
}

// Each row holds extra arguments, optional targets-file text whose path is appended after them,
// and a fragment of the expected message.
void TstFleetDownload::badTargets_data()
{
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QString>("file"); // the targets file, when one is given
    QTest::addColumn<QString>("message");
    QTest::newRow("no such address") << QStringList{"--lan", "127.0.0.2,nowhere"} << ""
                                     << "\"nowhere\" is not a panel address";
    QTest::newRow("jobs zero") << QStringList{"--lan", "127.0.0.2,127.0.0.3", "--jobs", "0"} << ""
                               << "--jobs takes a number of panels, 1 or more";
    // The path of the written file follows "--targets" at run time.
    QTest::newRow("both --lan and --targets")
        << QStringList{"--lan", "127.0.0.2", "--targets"} << "127.0.0.3\n"
        << "or --targets FILE instead of --lan";
    QTest::newRow("report with USB") << QStringList{"--usb", "--report", "r.json"} << ""
                                     << "--jobs and --report go with --lan or --targets";
    QTest::newRow("bad address line")
        << QStringList{"--targets"} << "127.0.0.2\n# x\n12.7.0.0.1\n"
        << "targets.txt line 3: \"12.7.0.0.1\" is not a panel address";
    QTest::newRow("bad password") << QStringList{"--targets"} << "127.0.0.2,12a\n"
                                  << "targets.txt line 1: the password takes one to six digits";
    // A comment after an address is allowed on a line, and the duplicate is still found.
    QTest::newRow("named twice") << QStringList{"--targets"} << "127.0.0.2\n127.0.0.2 # again\n"
                                 << "targets.txt line 2: 127.0.0.2 is named twice";
    QTest::newRow("no panel") << QStringList{"--targets"} << "# nobody yet\n\n"
                              << "targets.txt: names no panel";
}

// No Fleet is made, and every row must exit 2.
void TstFleetDownload::badTargets()
{
    QFETCH(QStringList, more);
    QFETCH(QString, file);
    QFETCH(QString, message);
    if (!file.isEmpty())
        more << writeTargets(file);
    const Run r = runK26(QStringList{"download", m_file} + more, m_settings);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

// The programs as a user runs them: `k26 download --targets` into `k26panel --count 20`, one
// of the panels falling silent mid-way and one with another password. Every panel that took the
// download holds the pages `k26 render` draws, after RGB565.
void TstFleetDownload::twentyPanelsInOneProcess()
{
    QTemporaryDir dump;
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("127.0.1.%1,1234%2").arg(10 + i).arg(i == 7 ? ",Hall,300" : "");
    lines[12] = QStringLiteral("127.0.1.22,4321");
    const QString panels = path(QStringLiteral("panels.txt"));
    {
        QFile f(panels);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.join('\n').toUtf8());
    }
    // The host is started with port 0 and prints a line per panel. Reading stops after 20 lines,
    // and the text after the first line's last ':' is taken as the port.
    QProcess host;
    host.start(QStringLiteral(K26_PANEL_PROGRAM),
               {"--headless", "--panels", panels, "--port", "0", "--dump", dump.path()});
    QVERIFY(host.waitForStarted());
    QStringList said;
    QVERIFY(QTest::qWaitFor(
        [&] {
            while (host.canReadLine())
                said << QString::fromLocal8Bit(host.readLine()).trimmed();
            return said.size() >= 20;
        },
        10000));
    const QString port = said.first().section(QLatin1Char(':'), -1);
    QStringList targets;
    // The targets carry no passwords, so --password 1234 applies to all twenty.
    for (int i = 0; i < 20; ++i)
        targets << QStringLiteral("127.0.1.%1").arg(10 + i);
    const QString file = writeTargets(targets.join('\n'));
    QProcess k26;
    k26.start(QStringLiteral(K26_BINARY), {"download", m_file, "--targets", file, "--password",
                                           "1234", "--port", port, "--local-port", "0"});
    QVERIFY(k26.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(k26.readAllStandardError());
    const QString out = QString::fromLocal8Bit(k26.readAllStandardOutput());
    // Two failures out of twenty give exit 1 and "18 of 20".
    QCOMPARE(k26.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("127.0.1.17: failed, 75 of %1 rows").arg(AllRows)),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("127.0.1.22: password refused; nothing was sent")),
             qPrintable(err));
    QVERIFY2(out.contains(QStringLiteral("18 of 20 panels took the whole download")),
             qPrintable(out));
    for (int i = 0; i < 20; ++i) {
        // The host dumps each panel into a folder named by its address, one PNG per page with a
        // three-digit zero-padded number, such as page-000.png.
        const QDir folder(dump.filePath(targets[i]));
        for (int p = 0; p <= m_project.MaxPageIndex; ++p) {
            const QString png =
                folder.filePath(QStringLiteral("page-%1.png").arg(p, 3, 10, QLatin1Char('0')));
            // Index 7 is skipped entirely; for index 12 no page file may exist at all.
            if (i == 7 || i == 12) {
                QVERIFY2(i == 7 || !QFile::exists(png), qPrintable(png));
                continue;
            }
            // The host writes its files on its own schedule, so both the file and its contents are
            // waited for up to 5000 ms.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(png), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(
                QImage(png).convertToFormat(QImage::Format_RGB32),
                as565(renderPage(m_project.Pages(p), RenderOptions{Look::Panel, false})), 5000);
        }
    }
    host.kill();
    host.waitForFinished();
}

QTEST_MAIN(TstFleetDownload)
#include "tst_fleet_download.moc"
