// k26panel's DMX monitor: preview frames arriving over either transport show as channel levels,
// the scenes a download left are listed, and --dump keeps dmx.csv at the last frame.

#include "../download/download_fixture.h"
#include "program_fixture.h"

#include "device/downloader.h"
#include "panel/page_decoder.h"
#include "panelapp/dmx_dump.h"
#include "panelapp/dmx_monitor.h"
#include "panelapp/panel_window.h"

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {

// A scene with channel 1 in it at 0 (sent as 1), channel 2 at 200, channel 512 at 255, and
// channel 300 holding a level while outside the scene (sent as 0).
SceneRec sampleScene()
{
    SceneRec s;
    s.Used[0] = 1;
    s.Used[1] = 1;
    s.Level[1] = 200;
    s.Used[511] = 1;
    s.Level[511] = 255;
    s.Level[299] = 99;
    return s;
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestDmxMonitor : public QObject
{
    Q_OBJECT
private slots:
    void previewShowsInGrid_data();
    void previewShowsInGrid();
    void onlyChangedRowsAreRepainted();
    void heldScenesAfterDownload();
    void csvFile();
    void csvFileCannotBeWritten();
    void programRewritesCsvOnEveryFrame();
    void screenshot();
};

void TestDmxMonitor::previewShowsInGrid_data()
{
    QTest::addColumn<bool>("lan");
    QTest::newRow("USB") << false;
    QTest::newRow("LAN on loopback") << true;
}

void TestDmxMonitor::previewShowsInGrid()
{
    QFETCH(bool, lan);
    TestPanel panel(lan);
    QVERIFY(panel.ok);
    PanelWindow window(panel.engine, panel.server);
    const DmxMonitor &monitor = *window.dmxMonitor();
    const DmxLevelsModel &model = *monitor.model();
    QCOMPARE(monitor.framesLabel()->text(), QStringLiteral("No preview frame yet"));
    int hooked = 0;
    panel.engine.previewArrived = [&] { ++hooked; };

    panel.link.Preview(sampleScene());
    QVERIFY(QTest::qWaitFor([&] { return panel.engine.previewsReceived == 1; }, 3000));
    QCOMPARE(hooked, 1);
    // Over the LAN the window follows the panel's traffic by itself; the in-process USB cable
    // has no socket, so the window is told.
    if (!lan)
        window.refresh();
    QCOMPARE(model.level(1), 1);
    QCOMPARE(model.level(2), 200);
    QCOMPARE(model.level(300), 0);
    QCOMPARE(model.level(512), 255);
    QCOMPARE(model.data(model.indexOf(2), Qt::DisplayRole).toString(), QStringLiteral("200"));
    QCOMPARE(model.data(model.indexOf(512), Qt::ToolTipRole).toString(),
             QStringLiteral("Channel 512: 255 (100 %)"));
    QCOMPARE(model.data(model.indexOf(37), DmxLevelsModel::ChannelRole).toInt(), 37);
    // Channel = the row's first channel + the column's offset.
    const QModelIndex at37 = model.indexOf(37);
    QCOMPARE(model.headerData(at37.row(), Qt::Vertical, Qt::DisplayRole).toString(),
             QStringLiteral("33"));
    QCOMPARE(model.headerData(at37.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("+4"));
    // Lit channels stand out from dark ones.
    QVERIFY(model.data(model.indexOf(2), Qt::BackgroundRole).value<QColor>() !=
            model.data(model.indexOf(300), Qt::BackgroundRole).value<QColor>());
    QCOMPARE(monitor.framesLabel()->text(), QStringLiteral("1 frame received; 3 channels above 0"));

    // The next frame replaces the last.
    SceneRec next;
    next.Used[299] = 1;
    next.Level[299] = 128;
    panel.link.Preview(next);
    QVERIFY(QTest::qWaitFor([&] { return panel.engine.previewsReceived == 2; }, 3000));
    if (!lan)
        window.refresh();
    QCOMPARE(model.level(2), 0);
    QCOMPARE(model.level(300), 128);
    QCOMPARE(hooked, 2);
    QCOMPARE(monitor.framesLabel()->text(), QStringLiteral("2 frames received; 1 channel above 0"));
}

// A live preview sends 20 frames a second, mostly alike: a frame reports only the rows that
// changed, and an identical frame nothing.
void TestDmxMonitor::onlyChangedRowsAreRepainted()
{
    DmxLevelsModel model;
    QSignalSpy changed(&model, &DmxLevelsModel::dataChanged);
    std::array<quint8, 512> levels{};
    levels[39] = 10; // channel 40, row 2
    levels[60] = 20; // channel 61, row 3
    model.setLevels(levels);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 2);
    QCOMPARE(changed[0][1].toModelIndex().row(), 3);
    QCOMPARE(changed[0][1].toModelIndex().column(), 15);
    model.setLevels(levels);
    QCOMPARE(changed.count(), 1);
    levels[511] = 1;
    model.setLevels(levels);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[1][0].toModelIndex().row(), 31);
    QCOMPARE(model.level(512), 1);
}

void TestDmxMonitor::heldScenesAfterDownload()
{
    QTemporaryDir dir;
    SampleDownload sample(dir.path()); // scenes 0, 63 and 575 hold a channel each
    TestPanel panel(false);
    PanelWindow window(panel.engine, panel.server);
    const DmxMonitor &monitor = *window.dmxMonitor();
    QCOMPARE(monitor.scenesLabel()->text(), QStringLiteral("Scenes held: none"));
    QCOMPARE(monitor.sceneList()->count(), 0);

    Downloader downloader(panel.link);
    QCOMPARE(downloader.run(sample.project, DownloadWhat::Scenes), Downloader::Outcome::Done);
    window.reload();
    QCOMPARE(monitor.scenesLabel()->text(),
             QStringLiteral("Scenes held: 576 rows, 3 with channels"));
    QStringList items;
    for (int i = 0; i < monitor.sceneList()->count(); ++i)
        items << monitor.sceneList()->item(i)->text();
    QCOMPARE(items, (QStringList{"Zone 1 Sc - Off: 1 channel", "Zone 5 Sc - 11: 1 channel",
                                 "Scene 575: 1 channel"}));
    QCOMPARE(monitor.sceneList()->item(1)->data(Qt::UserRole).toInt(), 63);
}

void TestDmxMonitor::csvFile()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("out/dmx")); // made when missing
    std::array<quint8, 512> levels{};
    levels[0] = 1;
    levels[254] = 127;
    levels[511] = 255;
    QString error;
    QVERIFY(writeDmxCsv(levels, folder, &error));
    QCOMPARE(error, QString());
    const QString path = folder + QStringLiteral("/dmx.csv");
    QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 512);
    QCOMPARE(lines[0], QStringLiteral("1,1"));
    QCOMPARE(lines[1], QStringLiteral("2,0"));
    QCOMPARE(lines[254], QStringLiteral("255,127"));
    QCOMPARE(lines[511], QStringLiteral("512,255"));

    // A later frame replaces the whole file; nothing is left beside it.
    levels.fill(0);
    levels[9] = 42;
    QVERIFY(writeDmxCsv(levels, folder, &error));
    lines = readLines(path);
    QCOMPARE(lines.size(), 512);
    QCOMPARE(lines[0], QStringLiteral("1,0"));
    QCOMPARE(lines[9], QStringLiteral("10,42"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"dmx.csv"});
}

void TestDmxMonitor::csvFileCannotBeWritten()
{
    QTemporaryDir dir;
    // The "folder" is a file.
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile f(notAFolder);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QString error;
    QVERIFY(!writeDmxCsv({}, notAFolder, &error));
    QVERIFY2(error.startsWith(notAFolder), qPrintable(error));
}

// k26panel with --dump rewrites dmx.csv as each frame arrives over UDP; read while frames keep
// coming, the file is always whole: the last frame or the one before.
void TestDmxMonitor::programRewritesCsvOnEveryFrame()
{
    QTemporaryDir out;
    PanelProgram panel;
    QVERIFY2(
        panel.start({"--headless", "--bind", "127.0.0.4", "--port", "0", "--dump", out.path()}),
        qPrintable(panel.firstLine));
    QProcess &program = panel.process;
    LanLink lan(QStringLiteral("127.0.0.4"), panel.port);
    QVERIFY(lan.bound);
    PanelLink &link = lan.link;

    const QString csv = out.filePath(QStringLiteral("dmx.csv"));
    int lastSeen = 0;
    int wholeReads = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        SceneRec s;
        s.Used[0] = 1;
        s.Level[0] = qint16(frame);
        s.Used[511] = 1;
        s.Level[511] = qint16(255 - frame);
        link.Preview(s);
        // Read while the panel is busy writing: always 512 lines of one frame, never older
        // than the last one read.
        for (int i = 0; i < 5; ++i) {
            const QStringList lines = readLines(csv);
            if (lines.isEmpty())
                continue; // the first frame not written yet
            QCOMPARE(lines.size(), 512);
            const int first = lines[0].section(',', 1).toInt();
            QVERIFY2(first >= lastSeen && first <= frame, qPrintable(lines[0]));
            QCOMPARE(lines[511], QStringLiteral("512,%1").arg(255 - first));
            lastSeen = first;
            ++wholeReads;
        }
        QTest::qWait(5);
    }
    QVERIFY(QTest::qWaitFor([&] { return readLines(csv).value(0) == "1,60"; }, 5000));
    const QStringList last = readLines(csv);
    QCOMPARE(last[511], QStringLiteral("512,195"));
    QCOMPARE(last[1], QStringLiteral("2,0"));
    QVERIFY(wholeReads > 0);
    program.kill();
    program.waitForFinished();
}

// With K26_SCREENSHOT_DIR set (run under Xvfb), k26panel's window during a preview after a
// scene download.
void TestDmxMonitor::screenshot()
{
    const QString folder = qEnvironmentVariable("K26_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("K26_SCREENSHOT_DIR is not set");
    QTemporaryDir dir;
    SampleDownload sample(dir.path());
    TestPanel panel(false);
    Downloader downloader(panel.link);
    QCOMPARE(downloader.run(sample.project, DownloadWhat::All), Downloader::Outcome::Done);
    SceneRec s;
    for (int c = 0; c < 48; ++c) {
        s.Used[c] = 1;
        s.Level[c] = qint16((c * 37) % 256);
    }
    s.Used[100] = 1;
    s.Level[100] = 255;
    panel.link.Preview(s);
    PanelWindow window(panel.engine, panel.server);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QVERIFY(window.grab().save(folder + QStringLiteral("/k26panel-dmx-monitor.png")));
}

QTEST_MAIN(TestDmxMonitor)
#include "tst_dmx_monitor.moc"
