// "k26 encode", "k26 download" and the download warnings of "k26 check", with the virtual panel
// behind the command: over UDP on loopback and through the in-process USB driver.

#include "../download/download_fixture.h"
#include "../download/link_faults.h"

#include "cli/command_line.h"
#include "device/project_check.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "panel/page_decoder.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace k26;
using namespace k26::test;
using k26::cli::DeviceHooks;

namespace {

// Runs the k26 commands encode, download, render and check in process through cli::CommandLine,
// and captures each call's exit code and both output streams in a Run. DeviceHooks swap in the
// settings file and the USB driver. initTestCase writes a sample project and a settings file
// holding a master password once, and the tests start from those files. Download tests put a
// PanelEngine behind a loopback PanelServer or a virtual USB driver, run the command, then inspect
// the engine's counters and decoded pages. ScriptedUsb and the fault helpers lose answers,
// duplicate them or go silent at chosen points of the exchange, and builtBinary runs the real
// executable against the same in-process panel.
struct Run
{
    // run() always overwrites this. Across the tests, 0 is success, 1 is a refused or failed
    // operation and 2 is bad usage.
    int code = -1;
    // Receives what the command writes to its output stream, where check prints its warnings;
    // progress lines and messages go to err.
    QString out;
    QString err;
};

// The in-process USB driver with a say in what the panel answers: `beforeRead` runs before
// the n-th ReadData (link check, settings), `beforeCommand` before the n-th command packet.
class ScriptedUsb : public VirtualUsbDriver
{
public:
    using VirtualUsbDriver::VirtualUsbDriver;
    std::function<void(int)> beforeRead;
    std::function<void(int)> beforeCommand;

    // The counter is pre-incremented, so the first ReadData reaches the hook as 1. The hook runs
    // before the base call, so a change it makes to the engine, such as dropping an answer,
    // already applies to this exchange.
    qint16 ReadData(qint16 *packet, qint16 *reply) override
    {
        if (beforeRead)
            beforeRead(++m_reads);
        return VirtualUsbDriver::ReadData(packet, reply);
    }
    qint16 OnlyWrite2(qint16 *packet) override
    {
        if (beforeCommand)
            beforeCommand(++m_commands);
        return VirtualUsbDriver::OnlyWrite2(packet);
    }

private:
    // Both counters advance only while the matching hook is set.
    int m_reads = 0;
    int m_commands = 0;
};

} // namespace

// Each test slot builds its own PanelEngine. The only state shared between slots is the files in
// m_dir and the project read back from them.
class TstDeviceCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void encodeWritesTheBanks();
    void encodeRefuses_data();
    void encodeRefuses();
    void downloadOverLan_data();
    void downloadOverLan();
    void downloadOverUsb();
    void panelColoursAsThePanelShows_data();
    void panelColoursAsThePanelShows();
    void password_data();
    void password();
    void noPanel_data();
    void noPanel();
    void failedDownload();
    void faultyLink_data();
    void faultyLink();
    void badUsage_data();
    void badUsage();
    void checkWarnings();
    void builtBinary();

private:
    Run run(const QStringList &args, const DeviceHooks &hooks = {});
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Builds a LAN download of m_file. "--local-port 0" lets the system choose the command's own
    // UDP port.
    QStringList lanArgs(const PanelServer &server, const QStringList &more = {}) const;

    // Holds every file the tests write. Qt removes it by default when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_file;
    Project m_project; // as read back from m_file
    // Path of the settings file whose master password is 999999. run() uses it unless the hooks
    // name another file.
    QString m_settings;
};

// Each call registers the project, render and device commands on a fresh CommandLine, so no parser
// state carries over between calls. "k26" is prepended as the program name. Both streams are
// flushed before returning, so r.out and r.err hold everything the command wrote.
Run TstDeviceCommands::run(const QStringList &args, const DeviceHooks &hooks)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    cli::Io io{out, err};
    cli::CommandLine cl;
    DeviceHooks h = hooks;
    // Hooks from the tests leave settingsPath empty, so every command sees the fixture's master
    // password.
    if (h.settingsPath.isEmpty())
        h.settingsPath = m_settings;
    cli::addProjectCommands(cl, h.settingsPath);
    cli::addRenderCommands(cl, h.settingsPath);
    cli::addDeviceCommands(cl, h);
    r.code = cl.run(QStringList{QStringLiteral("k26")} + args, io);
    out.flush();
    err.flush();
    return r;
}

QStringList TstDeviceCommands::lanArgs(const PanelServer &server, const QStringList &more) const
{
    return QStringList{"download",     m_file,   "--lan",
                       "127.0.0.1",    "--port", QString::number(server.port()),
                       "--local-port", "0"} +
           more;
}

void TstDeviceCommands::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SampleDownload sample(m_dir.path());
    m_file = path(QStringLiteral("sample.hvp"));
    QVERIFY(writeProjectFile(sample.project, m_file, QStringLiteral("windows-1252")).ok);
    // The expectations are built from the project as read back after the windows-1252 round trip,
    // because that is what the commands load.
    QVERIFY(readProjectFile(m_project, m_file, QStringLiteral("windows-1252")).ok);
    m_settings = path(QStringLiteral("HVNK26.ini"));
    // The password test relies on this master password being accepted in place of the panel's own.
    Settings(m_settings).setOption(QStringLiteral("MasterPassword"), QStringLiteral("999999"));
}

void TstDeviceCommands::encodeWritesTheBanks()
{
    const QString out = path(QStringLiteral("page1.bin"));
    // Page numbers on the command line count from 0 here, so "1" is the project's second page.
    const Run r = run({"encode", m_file, "--page", "1", "--out", out});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    ImageBanks banks;
    // encodePage returns 2 for this page. The file must hold exactly the first three banks, one
    // more than that value.
    QCOMPARE(encodePage(banks, m_project.Pages(1)), std::optional<int>(2));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), banks.bytes().left(3 * BankBytes));
}

void TstDeviceCommands::encodeRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Without --out the command is rejected as usage (code 2). A page out of range or over
    // capacity is refused with code 1.
    QTest::newRow("no --out") << QStringList{"--page", "0"} << 2 << "both --page and --out";
    QTest::newRow("no such page") << QStringList{"--page", "4", "--out", "x.bin"} << 1
                                  << "there is no page 4; the project has 4 pages (0..3)";
    QTest::newRow("not a number") << QStringList{"--page", "one", "--out", "x.bin"} << 2
                                  << "counted from 0";
    QTest::newRow("over capacity") << QStringList{"--page", "0", "--out", "x.bin", "@crowded"} << 1
                                   << "Page 0 \"Page0\": 5 clocks (the panel takes 4)";
}

void TstDeviceCommands::encodeRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QString file = m_file;
    // "@crowded" is only a marker. It is removed from the arguments and replaced by a copy of the
    // project whose page 0 has 5 clocks, one more than the panel takes.
    if (args.removeOne(QStringLiteral("@crowded"))) {
        Project p = m_project;
        p.Pages(0).ClockNum = 5;
        file = path(QStringLiteral("crowded.hvp"));
        QVERIFY(writeProjectFile(p, file, QStringLiteral("windows-1252")).ok);
    }
    // Relative .bin names are moved into m_dir, so the check that x.bin does not exist looks where
    // the command would have written it.
    for (QString &a : args)
        if (a.endsWith(QLatin1String(".bin")))
            a = path(a);
    const Run r = run(QStringList{"encode", file} + args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A refused encode must leave no output file behind.
    QVERIFY(!QFile::exists(path(QStringLiteral("x.bin"))));
}

void TstDeviceCommands::downloadOverLan_data()
{
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("clock");
    // The total is 1728 rows. The 192 per page matches the "one page" row, and the 576 matches the
    // "scenes" row. Sending only the time transfers no rows but sets the clock.
    QTest::newRow("all") << QStringList{} << 4 * 192 + 3 * 128 + 576 << true;
    QTest::newRow("one page") << QStringList{"--page", "3"} << 192 << false;
    QTest::newRow("scenes") << QStringList{"--what", "scenes"} << 576 << false;
    QTest::newRow("time") << QStringList{"--what", "time"} << 0 << true;
}

void TstDeviceCommands::downloadOverLan()
{
    QFETCH(QStringList, more);
    QFETCH(int, rows);
    QFETCH(bool, clock);
    PanelEngine engine;
    PanelServer server(engine);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    const Run r = run(lanArgs(server, more));
    QCOMPARE(r.code, 0);
    QCOMPARE(engine.rowsCompleted, rows);
    // The time is not acknowledged: its datagram may still be on its way.
    QTRY_COMPARE_WITH_TIMEOUT(engine.clock.set, clock, 1000);
    QVERIFY2(r.err.endsWith(
                 QStringLiteral("Sent %1 rows to 127.0.0.1:%2 in ").arg(rows).arg(server.port()) +
                 r.err.section(QLatin1String(" in "), -1)),
             qPrintable(r.err));
    // A full download reports page progress first.
    if (more.isEmpty())
        QVERIFY2(r.err.startsWith(QStringLiteral("Page 1 of 4\nPage 2 of 4\n")), qPrintable(r.err));
    if (more.contains(QStringLiteral("--page"))) {
        // Only page 3 was sent, so it decodes with its two keys and page 0 does not decode at all.
        const std::optional<ReceivedPage> page = decodePage(engine, 3);
        QVERIFY(page);
        QCOMPARE(page->keys.size(), 2);
        QVERIFY(!decodePage(engine, 0));
    }
}

void TstDeviceCommands::downloadOverUsb()
{
    PanelEngine engine;
    DeviceHooks hooks;
    // A plain VirtualUsbDriver with no scripted faults.
    hooks.usbDriver = [&engine] { return std::make_unique<VirtualUsbDriver>(engine); };
    const Run r = run({"download", m_file, "--usb", "--what", "pages"}, hooks);
    QCOMPARE(r.code, 0);
    // 768 rows is four pages of 192 rows.
    QVERIFY2(r.err.contains(QStringLiteral("Sent 768 rows to the USB cable")), qPrintable(r.err));
    QCOMPARE(engine.rowsCompleted, 768);
    QVERIFY(decodePage(engine, 2));
}

// What `render --panel-colours` draws is what the panel shows after a download, pixel for pixel:
// the background with every key at rest, and with every key pressed. The pages carry gradient
// pictures, whose low colour bits the panel drops.
void TstDeviceCommands::panelColoursAsThePanelShows_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("active");
    QTest::newRow("lobby") << 0 << false;
    QTest::newRow("lobby pressed") << 0 << true;
    QTest::newRow("hall pressed") << 1 << true;
}

void TstDeviceCommands::panelColoursAsThePanelShows()
{
    QFETCH(int, page);
    QFETCH(bool, active);
    PanelEngine engine;
    PanelServer server(engine);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    // Only the page under test is downloaded, and its decoded image is the reference.
    QCOMPARE(run(lanArgs(server, {"--page", QString::number(page)})).code, 0);
    const std::optional<ReceivedPage> received = decodePage(engine, page);
    QVERIFY(received);
    const QImage shown = active ? received->activeLook() : received->look();

    const QString out = path(QStringLiteral("panel.png"));
    const QString plainOut = path(QStringLiteral("plain.png"));
    QStringList args{"render", m_file, "--page", QString::number(page), "--out", out};
    if (active)
        args << QStringLiteral("--active");
    const Run r = run(args + QStringList{"--panel-colours"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    // Index 5 is the value after "--out", so the second render, without --panel-colours, writes to
    // plain.png.
    args[5] = plainOut;
    QCOMPARE(run(args).code, 0);
    const QImage rendered = QImage(out).convertToFormat(QImage::Format_RGB32);
    const QImage plain = QImage(plainOut).convertToFormat(QImage::Format_RGB32);
    QVERIFY(plain != rendered); // the colours are ones the panel changes
    QCOMPARE(rendered, shown.convertToFormat(QImage::Format_RGB32));
}

void TstDeviceCommands::password_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("firstReadLost");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    // Every case runs once over LAN and once over USB.
    for (const bool lan : {true, false}) {
        const char *t = lan ? "LAN" : "USB";
        // The panel's password is 001234, so "1234" matches once it is padded with zeros. "12340"
        // does not match, because only zeros in front are added.
        QTest::addRow("%s: padded with zeros", t) << lan << "1234" << false << QString();
        QTest::addRow("%s: all six", t) << lan << "001234" << false << QString();
        QTest::addRow("%s: master password", t) << lan << "999999" << false << QString();
        QTest::addRow("%s: read asked again", t) << lan << "1234" << true << QString();
        QTest::addRow("%s: wrong", t)
            << lan << "1235" << false << QStringLiteral("Password is not correct!");
        QTest::addRow("%s: zeros in front are not the same", t)
            << lan << "12340" << false << QStringLiteral("Password is not correct!");
    }
}

void TstDeviceCommands::password()
{
    QFETCH(bool, lan);
    QFETCH(QString, given);
    QFETCH(bool, firstReadLost);
    QFETCH(QString, refusal);
    PanelEngine engine;
    // Six digits, as the panel stores them.
    engine.password = {0, 0, 1, 2, 3, 4};
    PanelServer server(engine);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    // The link check is answered; the answer to the first password read is lost.
    if (firstReadLost && lan)
        connect(&server, &PanelServer::traffic, this, [&engine] {
            // Drops exactly one answer: the first one after the single link check, and only if
            // nothing has been dropped yet.
            if (engine.linkChecks == 1 && engine.answersDropped == 0)
                engine.dropFirst(1);
        });
    DeviceHooks hooks;
    // The factory is always installed but is used only in the USB rows.
    hooks.usbDriver = [&engine, firstReadLost]() -> std::unique_ptr<UsbDriver> {
        auto usb = std::make_unique<ScriptedUsb>(engine);
        if (firstReadLost)
            usb->beforeRead = [&engine](int n) {
                // Read 1 is the link check, so read 2 is the first password read, and that answer
                // is lost.
                if (n == 2)
                    engine.dropFirst(1);
            };
        return usb;
    };
    QStringList args = lan ? lanArgs(server, {"--what", "time"})
                           : QStringList{"download", m_file, "--usb", "--what", "time"};
    args << "--password" << given;
    const Run r = run(args, hooks);
    if (refusal.isEmpty()) {
        QCOMPARE(r.code, 0);
        // The time is not acknowledged, so the test waits for the clock to be set rather than
        // checking at once.
        QTRY_VERIFY_WITH_TIMEOUT(engine.clock.set, 1000);
        // A lost answer must be retried exactly once and no more answers lost.
        QCOMPARE(engine.answersDropped, firstReadLost ? 1 : 0);
        return;
    }
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(refusal + QStringLiteral("; nothing was sent.")), qPrintable(r.err));
    // A refused password must stop the command before the clock or any data reaches the panel.
    QVERIFY(!engine.clock.set);
    QCOMPARE(engine.quartersReceived, 0);
}

void TstDeviceCommands::noPanel_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<QString>("message");
    QTest::newRow("LAN: nothing listens") << true << "No panel answers on 127.0.0.1:";
    QTest::newRow("USB: unplugged")
        << false << "No panel answers on the USB cable (Virtual panel unplugged)";
}

void TstDeviceCommands::noPanel()
{
    QFETCH(bool, lan);
    QFETCH(QString, message);
    PanelEngine engine;
    PanelServer server(engine);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    // The engine stays silent on both links. The USB rows also report the cable as unplugged.
    engine.setSilent(true);
    DeviceHooks hooks;
    hooks.usbDriver = [&engine]() -> std::unique_ptr<UsbDriver> {
        auto usb = std::make_unique<VirtualUsbDriver>(engine);
        usb->setPlugged(false);
        return usb;
    };
    const Run r = run(lan ? lanArgs(server) : QStringList{"download", m_file, "--usb"}, hooks);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    // Every failure message ends by saying that nothing was sent.
    QVERIFY(r.err.endsWith(QStringLiteral("; nothing was sent.\n")));
    QCOMPARE(engine.quartersReceived, 0);
}

// The panel stops answering in the middle of a page: the command fails and says so.
void TstDeviceCommands::failedDownload()
{
    PanelEngine engine;
    DeviceHooks hooks;
    hooks.usbDriver = [&engine]() -> std::unique_ptr<UsbDriver> {
        auto usb = std::make_unique<ScriptedUsb>(engine);
        usb->beforeCommand = [&engine](int n) {
            // Each row takes four command packets, so packets 1 to 400 complete rows 1 to 100.
            if (n == 4 * 100 + 1) // the first quarter of row 101
                engine.setSilent(true);
        };
        return usb;
    };
    const Run r = run({"download", m_file, "--usb"}, hooks);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.endsWith(QStringLiteral("Page 1 of 4\nData download failed!\n")),
             qPrintable(r.err));
    // The rows stored before the silence are kept. The clock is never set, because the download
    // stops before the time.
    QCOMPARE(engine.rowsCompleted, 100);
    QVERIFY(!engine.clock.set);
}

void TstDeviceCommands::faultyLink_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("every");
    QTest::addColumn<int>("code");
    // `every` is unused by the flood. `code` is the expected exit code: only a link that goes
    // silent fails.
    QTest::newRow("LAN, flood of malformed and forged datagrams") << true << Fault::Flood << 0 << 0;
    QTest::newRow("LAN, answers twice, every 300th request lost")
        << true << Fault::Duplicate << 300 << 0;
    QTest::newRow("USB, answers twice, every 100th command lost")
        << false << Fault::Duplicate << 100 << 0;
    QTest::newRow("USB, silent after 300 answers") << false << Fault::GoSilent << 300 << 1;
}

// One page under a misbehaving link: the command either stores every row and says so, or
// fails with the failure report; it never reports rows it did not store.
void TstDeviceCommands::faultyLink()
{
    QFETCH(bool, lan);
    QFETCH(Fault, fault);
    QFETCH(int, every);
    QFETCH(int, code);
    const FaultPlan plan{fault, every, 0};
    PanelEngine engine;
    // The LAN panel and the USB driver share the engine and the plan. Each row uses only one of
    // them.
    FaultyLanPanel panel(engine, plan);
    DeviceHooks hooks;
    hooks.usbDriver = [&engine, plan]() -> std::unique_ptr<UsbDriver> {
        return std::make_unique<FaultyUsbDriver>(engine, plan);
    };
    // The flood needs the command's port: fixed here, as k26 takes it from --local-port.
    QUdpSocket probe;
    // The probe takes a free port and releases it, so k26 can bind the same port through
    // --local-port.
    QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    const quint16 local = probe.localPort();
    probe.close();
    panel.setDesigner(local);
    QStringList args = lan ? QStringList{"download",     m_file,
                                         "--lan",        "127.0.0.1",
                                         "--port",       QString::number(panel.port()),
                                         "--local-port", QString::number(local)}
                           : QStringList{"download", m_file, "--usb"};
    args << "--what"
         << "pages"
         << "--page"
         << "3";
    const Run r = run(args, hooks);
    QCOMPARE(r.code, code);
    const std::optional<ReceivedPage> page = decodePage(engine, 3);
    // On success the page must really be stored. On failure only the failure report is required.
    if (code == 0) {
        QVERIFY2(r.err.contains(QStringLiteral("Sent 192 rows")), qPrintable(r.err));
        QVERIFY(page);
        QCOMPARE(page->keys.size(), 2);
    } else {
        QVERIFY2(r.err.endsWith(QStringLiteral("Data download failed!\n")), qPrintable(r.err));
    }
}

void TstDeviceCommands::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Every row is a usage error and must end with code 2.
    QTest::newRow("no transport") << QStringList{} << "give either --lan IP or --usb";
    QTest::newRow("both transports")
        << QStringList{"--usb", "--lan", "127.0.0.1"} << "give either --lan IP or --usb";
    QTest::newRow("not an address")
        << QStringList{"--lan", "127.0.0.256"} << "is not a panel address";
    QTest::newRow("unknown what") << QStringList{"--usb", "--what", "labels"}
                                  << "--what takes all, pages, album, scenes or time";
    QTest::newRow("page with album")
        << QStringList{"--usb", "--page", "1", "--what", "album"} << "--page sends one page";
    QTest::newRow("password letters")
        << QStringList{"--usb", "--password", "12a"} << "--password takes one to six digits";
    QTest::newRow("password too long")
        << QStringList{"--usb", "--password", "1234567"} << "--password takes one to six digits";
    // Port 0 is refused for the panel even though lanArgs passes 0 as the local port.
    QTest::newRow("port 0") << QStringList{"--lan", "127.0.0.1", "--port", "0"}
                            << "--port takes a port number";
}

void TstDeviceCommands::badUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = run(QStringList{"download", m_file} + args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void TstDeviceCommands::checkWarnings()
{
    // A copy of the project with defects planted for each kind of warning that check reports.
    Project p = m_project;
    p.Pages(0).ClockNum = 5;
    p.Pages(1).Buttons[1].KeyFunction = 1;
    p.Pages(1).Buttons[1].LinkPage = 100; // page 99 of 64
    p.Pages(1).Buttons[2].KeyFunction = 1;
    p.Pages(1).Buttons[2].LinkPage = 105; // one of the panel's own pages
    p.Pages(1).Pictures[1].Picture = path(QStringLiteral("gone.bmp"));
    p.Pages(1).Pictures[1].KeyFunction = 1;
    // A negative link target must be reported like a link past the last page.
    p.Pages(1).Pictures[1].LinkPage = -7;
    // Folders are asked before their files: a missing one, the project's own (the file exists),
    // the missing one again, and a "folder" that is a file.
    const QString file = path(QStringLiteral("warned.hvp"));
    // Raising PictureNum to 3 brings pictures 2 and 3 into what check examines.
    p.Pages(1).PictureNum = 3;
    p.Pages(1).Pictures[2].Picture = path(QStringLiteral("nofolder/a.bmp"));
    p.Pages(1).Pictures[2].ActivePicture = file;
    p.Pages(1).Pictures[3].Picture = path(QStringLiteral("nofolder/b.bmp"));
    p.Pages(1).Pictures[3].ActivePicture = file + QStringLiteral("/c.bmp");
    // Page 64 lies where the scene table goes.
    p.MaxPageIndex = 63;
    for (int i = 4; i <= 63; ++i)
        p.Pages(i).Name = QStringLiteral("P%1").arg(i);
    // The non-ASCII name must survive the windows-1252 file and appear unchanged in the warning.
    p.Pages(63).Name = QString::fromUtf8("P63 Küche");
    QVERIFY(writeProjectFile(p, file, QStringLiteral("windows-1252")).ok);
    const Run r = run({"check", file});
    QCOMPARE(r.code, 0);
    QStringList warnings;
    // Pages no link reaches are told too; tst_cli covers them.
    for (const QString &line : r.out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Warning: ")) &&
            !line.contains(QLatin1String(" is reached from no page ")))
            warnings << line.mid(9);
    // The order is part of the check: pages in order, and within a page links before missing
    // pictures. The album warning is not planted here; it comes from the sample project written in
    // initTestCase.
    QCOMPARE(
        warnings,
        (QStringList{"Page 1 \"Page0\" cannot be downloaded: 5 clocks (the panel takes 4)",
                     "Page 2 \"Page1\", button 1: links to page 100, which does not exist",
                     "Page 2 \"Page1\", picture 1: links to page -7, which does not exist",
                     "Page 2 \"Page1\", picture 1: picture missing: " + path("gone.bmp"),
                     "Page 2 \"Page1\", picture 2: picture missing: " + path("nofolder/a.bmp"),
                     "Page 2 \"Page1\", picture 3: picture missing: " + path("nofolder/b.bmp"),
                     "Page 2 \"Page1\", picture 3: active picture missing: " + file + "/c.bmp",
                     QString::fromUtf8("Page 64 \"P63 Küche\" shares the panel's memory with the "
                                       "scene table; downloading one overwrites the other"),
                     "Album slot 1: picture missing: " + path("missing.bmp")}));
    // The designer's report checks the project as it stands: the same findings, unreachable
    // pages included.
    const std::optional<QStringList> fromFile = k26::checkWarnings(file, "windows-1252");
    QVERIFY(fromFile);
    // Checking the project in memory must give exactly what checking the saved file gives.
    QCOMPARE(k26::checkWarnings(std::as_const(p)), *fromFile);
    // This list also includes the unreachable-page warnings that the filter above removed.
    QVERIFY(fromFile->size() > warnings.size());
}

// The program itself, over UDP to a panel in this process.
void TstDeviceCommands::builtBinary()
{
    PanelEngine engine;
    PanelServer server(engine);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    QProcess proc;
    proc.setProcessEnvironment([] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt uses XDG_CONFIG_HOME for configuration locations on Linux. Here it points to a path
        // under the temporary directory instead of the user's own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath() + "/k26-no-config");
        return env;
    }());
    // The panel answers from this thread's event loop while the program runs.
    QEventLoop loop;
    // The loop keeps this thread serving the panel until the program exits, or until the 30-second
    // timer ends the wait if the program hangs.
    connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // K26_BINARY is a build-time macro that gives the program's path.
    proc.start(QStringLiteral(K26_BINARY), lanArgs(server, {"--what", "pages"}));
    loop.exec();
    QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(proc.readAllStandardError());
    // On failure, the program's diagnostic output is shown with the exit code.
    QVERIFY2(proc.exitCode() == 0, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Page 1 of 4\nPage 2 of 4\n")), qPrintable(err));
    QCOMPARE(engine.rowsCompleted, 768);
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TstDeviceCommands)
#include "tst_device_commands.moc"
