// k26panel showing what it received: the page image decoded back into a screen, keys pressed
// and released, page links followed, and the received pages written out as PNG.

#include "../download/download_fixture.h"
#include "../model/file_helpers.h"
#include "fleet_fixture.h"
#include "panel_datagrams.h"
#include "program_fixture.h"

#include "components/page_renderer.h"
#include "device/downloader.h"
#include "panel/page_decoder.h"
#include "panel/panel_player.h"
#include "panelapp/dmx_dump.h"
#include "panelapp/panel_screen.h"
#include "panelapp/panel_window.h"

#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

// The fixtures are built once in initTestCase and shared by every test: m_sample is the project
// that was sent, and m_panel is the in-process panel that received it. Each test builds its own
// PanelWindow or PanelScreen over m_panel->engine, so no screen state carries over from one test
// to the next.
class TestPanelScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsPageZero();
    void heldKeyShowsItsActiveBitmap();
    void pageLinks_data();
    void pageLinks();
    void zoomedScreen();
    void dumpWritesPictures();
    void dumpRefusesWhatIsNotAFile_data();
    void dumpRefusesWhatIsNotAFile();
    void programDumpsAfterDownload();
    void fleetDumpsIntoAFolderPerAddress();
    void screenshot();

private:
    QPoint centreOf(int page, int key, int zoom = 1) const;

    // This is declared before m_sample, so it is constructed first and destroyed last. The
    // sample's picture files therefore stay on disk for as long as the sample exists.
    QTemporaryDir m_dir;
    std::unique_ptr<SampleDownload> m_sample;
    std::unique_ptr<TestPanel> m_panel;
};

// Downloads the whole sample project once. Every later test reads what this panel received, so if
// this comparison fails, the other tests have no pages to check.
void TestPanelScreen::initTestCase()
{
    m_sample = std::make_unique<SampleDownload>(m_dir.path());
    m_panel = std::make_unique<TestPanel>(false);
    Downloader downloader(m_panel->link);
    QCOMPARE(downloader.run(m_sample->project, DownloadWhat::All), Downloader::Outcome::Done);
}

// Returns a key's centre in panel pixels, multiplied by the zoom. For example, a key at 10,10
// sized 72x32 has its centre at (45,25), which becomes (90,50) at zoom 2.
QPoint TestPanelScreen::centreOf(int page, int key, int zoom) const
{
    return m_sample->keys[page][key].rect.center() * zoom;
}

void TestPanelScreen::showsPageZero()
{
    PanelWindow window(m_panel->engine, m_panel->server);
    const PanelScreen &screen = *window.screen();
    QCOMPARE(screen.shownPage(), 0);
    // The received background, with the panel's own live Value, Clock and Bar drawn over it.
    QImage shown = screen.screen();
    QImage sent = as565(renderPage(m_sample->project.Pages(0), RenderOptions{Look::Panel, false}));
    const ReceivedPage &page = *screen.player().page();
    // Page 0 of the sample holds three live records in all, counting Values, Clocks and Bars
    // together.
    QCOMPARE(page.values.size() + page.clocks.size() + page.bars.size(), 3);
    for (const QList<ReceivedRecord> &records : {page.values, page.clocks, page.bars}) {
        for (const ReceivedRecord &r : records) {
            // The live area starts 2 px left of the record and is 40 px wide. Its height is the
            // record's own, or 14 when the record has none. The panel must have drawn something
            // different there. Both images are then blacked out over that area, so that everything
            // else can be compared pixel for pixel.
            const QRect live(r.rect.topLeft() - QPoint(2, 0),
                             QSize(40, r.rect.height() > 0 ? r.rect.height() : 14));
            QVERIFY(shown.copy(live) != sent.copy(live));
            QPainter(&shown).fillRect(live, Qt::black);
            QPainter(&sent).fillRect(live, Qt::black);
        }
    }
    QCOMPARE(shown, sent);
    QStringList listed;
    for (int i = 0; i < window.shownList()->count(); ++i)
        listed << window.shownList()->itemText(i);
    // The list holds the four pages first, then the three album pictures; the zoom test relies on
    // this order when it uses index 5.
    QCOMPARE(listed, (QStringList{"Page 0", "Page 1", "Page 2", "Page 3", "Album picture 1",
                                  "Album picture 2", "Album picture 3"}));
}

// Pressed, the key shows its active bitmap and nothing else changes; released, the page is
// back as it was.
void TestPanelScreen::heldKeyShowsItsActiveBitmap()
{
    // This screen has no window around it, so reload() is called before the first image is taken.
    PanelScreen screen(m_panel->engine);
    screen.reload();
    const QImage normal = screen.screen();
    const QRect key = m_sample->keys[0][2].rect; // the dimmer button
    QTest::mousePress(&screen, Qt::LeftButton, {}, key.center());
    QCOMPARE(screen.pressedKey(), 2);
    const QImage held = screen.screen();
    // The held key must look exactly like the renderer's output for the page drawn with its active
    // bitmaps.
    QCOMPARE(
        held.copy(key),
        as565(renderPage(m_sample->project.Pages(0), RenderOptions{Look::Panel, true})).copy(key));
    QVERIFY(held.copy(key) != normal.copy(key));
    // Pasting the normal key back over the held image must give the normal page again. This proves
    // that only the key's rectangle changed.
    QImage outside = held;
    QPainter(&outside).drawImage(key.topLeft(), normal.copy(key));
    QCOMPARE(outside, normal);
    // Key 2 links to no page, so releasing it on the key leaves page 0 shown; the "dimmer stays"
    // row below checks the same case.
    QTest::mouseRelease(&screen, Qt::LeftButton, {}, key.center());
    QCOMPARE(screen.screen(), normal);
    QCOMPARE(screen.shownPage(), 0);
}

void TestPanelScreen::pageLinks_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("slide"); // released outside the key
    QTest::addColumn<int>("shown");
    QTest::newRow("button to page 1") << 0 << 1 << false << 1;
    QTest::newRow("picture to page 3") << 0 << 0 << false << 3;
    // The release happens at (319,239), the bottom-right pixel of the 320x240 screen, which lies
    // outside key 1. The link is therefore not followed.
    QTest::newRow("released off the key") << 0 << 1 << true << 0;
    QTest::newRow("dimmer stays") << 0 << 2 << false << 0;
    QTest::newRow("link to none stays") << 3 << 1 << false << 3;
}

// A link is followed only when the release lands on the key that was pressed. In every row,
// pressedKey() returns -1 once the button is up.
void TestPanelScreen::pageLinks()
{
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(bool, slide);
    QFETCH(int, shown);
    PanelScreen screen(m_panel->engine);
    QVERIFY(screen.showPage(page));
    const QPoint at = centreOf(page, key);
    QTest::mousePress(&screen, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&screen, Qt::LeftButton, {}, slide ? QPoint(319, 239) : at);
    QCOMPARE(screen.shownPage(), shown);
    QCOMPARE(screen.pressedKey(), -1);
}

void TestPanelScreen::zoomedScreen()
{
    PanelWindow window(m_panel->engine, m_panel->server);
    PanelScreen &screen = *window.screen();
    screen.setZoom(2);
    // At zoom 2 the widget doubles its size from 320x240 to 640x480. Mouse positions are scaled
    // the same way, which is why centreOf is passed the zoom.
    QCOMPARE(screen.size(), QSize(640, 480));
    QTest::mouseClick(&screen, Qt::LeftButton, {}, centreOf(0, 1, 2));
    QCOMPARE(screen.shownPage(), 1);
    QCOMPARE(window.shownList()->currentText(), QStringLiteral("Page 1"));
    const QImage grabbed = screen.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The widget's own painting must match a nearest-neighbour scale-up of the unscaled screen
    // image.
    QCOMPARE(grabbed,
             screen.screen().scaled(640, 480, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    window.shownList()->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the screen
    // follow. Index 5 is "Album picture 2"; it shows no page (-1) and displays album picture 1 of
    // the engine's zero-based count.
    emit window.shownList()->activated(5);
    QCOMPARE(screen.shownPage(), -1);
    QCOMPARE(screen.screen(), *decodeAlbumPicture(m_panel->engine, 1));
}

void TestPanelScreen::dumpWritesPictures()
{
    QTemporaryDir out;
    QString error;
    const QStringList files = dumpReceived(m_panel->engine, out.filePath("pages"), &error);
    QCOMPARE(error, QString());
    // The dump writes four pages, each in a normal and an active picture, plus three album
    // pictures: 4 * 2 + 3 = 11 files.
    QCOMPARE(files.size(), 4 * 2 + 3);
    const Project &p = m_sample->project;
    for (int page = 0; page <= p.MaxPageIndex; ++page) {
        // The "00%1" pattern gives the right name only because the sample's page numbers are
        // single digits.
        const QString name = out.filePath(QStringLiteral("pages/page-00%1").arg(page));
        QCOMPARE(QImage(name + ".png").convertToFormat(QImage::Format_RGB32),
                 as565(renderPage(p.Pages(page), RenderOptions{Look::Panel, false})));
        QCOMPARE(QImage(name + "-active.png").convertToFormat(QImage::Format_RGB32),
                 as565(renderPage(p.Pages(page), RenderOptions{Look::Panel, true})));
    }
    QCOMPARE(QImage(out.filePath("pages/album-02.png")).convertToFormat(QImage::Format_RGB32),
             *decodeAlbumPicture(m_panel->engine, 2));
}

// Rows: a file the dump writes x what stands in its place. The dump stops with the reason and
// leaves that as it is.
void TestPanelScreen::dumpRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    const QString folder = QStringLiteral("it is a folder, which a save would destroy.");
    const QString device = QStringLiteral("it is a device, which a save would destroy.");
    // Each of the three file names is tried as a folder, as a device and as a link to a device. A
    // pipe is tried only as dmx.csv.
    for (const char *file : {"page-001.png", "album-02.png", "dmx.csv"}) {
        QTest::addRow("%s is a folder", file) << file << "folder" << folder;
        QTest::addRow("%s is a device", file) << file << "device" << device;
        QTest::addRow("%s links to a device", file) << file << "link to device" << device;
    }
    // Writing a picture straight into a pipe would wait for a reader; the file can say so.
    QTest::newRow("dmx.csv is a pipe") << "dmx.csv"
                                       << "fifo"
                                       << "it is a pipe (FIFO), which a save would destroy.";
}

void TestPanelScreen::dumpRefusesWhatIsNotAFile()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir out;
    const QString path = out.filePath(file);
    // makeNotAFile returns the path of the thing it created. An empty path means it failed. For a
    // non-link, a path other than the one asked for means nothing of that kind stands at that path
    // itself, so the row is skipped.
    const QString target = makeNotAFile(kind, path);
    QVERIFY(!target.isEmpty());
    if (!kind.startsWith(QLatin1String("link")) && target != path)
        QSKIP("no device nodes of our own here");
    // The kind at the path is recorded now so that the refused save can be shown to have left it
    // untouched.
    const char before = kindAt(path);

    QString error;
    // dmx.csv is written through writeDmxCsv with no data, and the pictures through dumpReceived.
    // Both must refuse and report "Cannot save to <path>: <reason>".
    if (file == QLatin1String("dmx.csv"))
        QVERIFY(!writeDmxCsv({}, out.path(), &error));
    else
        QVERIFY(dumpReceived(m_panel->engine, out.path(), &error).isEmpty());
    QCOMPARE(error, QStringLiteral("Cannot save to %1: %2").arg(path, said));
    QCOMPARE(kindAt(path), before);
}

// The program writes what it received once the download has come to rest.
void TestPanelScreen::programDumpsAfterDownload()
{
    QTemporaryDir out;
    PanelProgram panel;
    QVERIFY2(
        panel.start({"--headless", "--bind", "127.0.0.3", "--port", "0", "--dump", out.path()}),
        qPrintable(panel.firstLine));
    QProcess &program = panel.process;
    LanLink lan(QStringLiteral("127.0.0.3"), panel.port);
    Downloader downloader(lan.link);
    // Only page 3 is sent, so the program writes exactly two pictures, the normal and the active
    // one, and its first output line must report 2.
    QCOMPARE(downloader.run(m_sample->project, DownloadWhat::Page, 3), Downloader::Outcome::Done);
    const QString page = out.filePath(QStringLiteral("page-003.png"));
    // The test first waits for the picture file and only then for the output line, so a slow write
    // does not end the test with a half-read line.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(page); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return program.canReadLine(); }, 2000));
    QCOMPARE(QString::fromLocal8Bit(program.readLine()).trimmed(),
             QStringLiteral("k26panel wrote 2 pictures to %1").arg(out.path()));
    QCOMPARE(QImage(page).convertToFormat(QImage::Format_RGB32),
             as565(renderPage(m_sample->project.Pages(3), RenderOptions{Look::Panel, false})));
    program.kill();
    program.waitForFinished();
}

// Panels of a fleet each write into a folder named after their address: their pictures after
// a download, their dmx.csv on a preview frame; nothing lands in the --dump folder itself.
void TestPanelScreen::fleetDumpsIntoAFolderPerAddress()
{
    QTemporaryDir out;
    Fleet fleet;
    QVERIFY2(fleet.start({"--count", "2", "--bind", "127.0.0.6", "--dump", out.path()}),
             qPrintable(fleet.error));
    const QStringList addresses{"127.0.0.6", "127.0.0.7"};
    const int pages[] = {3, 0};
    for (int i = 0; i < 2; ++i) {
        ScriptedPrompter prompter;
        PanelLink link(prompter);
        // Each link is pointed by hand at one fleet panel through DeviceIp, with the automatic
        // link timer stopped.
        link.autoLinkTimer().stop();
        link.UseLan = true;
        link.net().bind(QHostAddress::LocalHost, 0);
        link.net().setRemotePort(fleet.port());
        link.net().DeviceIp = addresses[i];
        Downloader downloader(link);
        QCOMPARE(downloader.run(m_sample->project, DownloadWhat::Page, pages[i]),
                 Downloader::Outcome::Done);
    }
    QByteArray preview = bytes({85, 170, 5}, 526);
    // Byte 17 of the preview datagram is set to 77, and the test expects it back as the line
    // "5,77" in the second panel's dmx.csv.
    preview[13 + 4] = char(77); // channel 5
    Sender().send(preview, addresses[1], fleet.port());

    auto fileOf = [&](int panel, const QString &name) {
        return QDir(out.filePath(addresses[panel])).filePath(name);
    };
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(fileOf(1, "dmx.csv")); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return fleet.told.size() == 4; }, 5000));
    // Only the last two of the four lines the fleet prints are checked: one write report per
    // panel, in address order.
    QCOMPARE(fleet.told.mid(2),
             QStringList({"k26panel wrote 2 pictures to " + out.filePath(addresses[0]),
                          "k26panel wrote 2 pictures to " + out.filePath(addresses[1])}));
    for (int i = 0; i < 2; ++i) {
        // Pads the page number to three digits: 3 gives "page-003" and 0 gives "page-000".
        const QString page = QStringLiteral("page-%1").arg(pages[i], 3, 10, QLatin1Char('0'));
        QStringList expected{page + "-active.png", page + ".png"};
        if (i == 1)
            expected.prepend("dmx.csv");
        // entryList sorts by name. "dmx.csv" comes first, and the active picture comes before the
        // plain one because '-' sorts before '.'.
        QCOMPARE(QDir(out.filePath(addresses[i])).entryList(QDir::Files), expected);
        QCOMPARE(QImage(fileOf(i, page + ".png")).convertToFormat(QImage::Format_RGB32),
                 as565(renderPage(m_sample->project.Pages(pages[i]),
                                  RenderOptions{Look::Panel, false})));
    }
    QVERIFY(fileBytes(fileOf(1, "dmx.csv")).contains("\n5,77\n"));
    // The --dump folder itself must contain nothing but the two per-address folders.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), addresses);
}

// With K26_SCREENSHOT_DIR set (run under Xvfb), k26panel's window showing a received page
// zoomed, one key held.
void TestPanelScreen::screenshot()
{
    const QString folder = qEnvironmentVariable("K26_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("K26_SCREENSHOT_DIR is not set");
    PanelWindow window(m_panel->engine, m_panel->server);
    window.screen()->setZoom(2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(window.screen(), Qt::LeftButton, {}, centreOf(0, 2, 2));
    // The short wait lets the window repaint with the key held before it is grabbed.
    QTest::qWait(50);
    QVERIFY(window.grab().save(folder + QStringLiteral("/k26panel-received-page.png")));
    QTest::mouseRelease(window.screen(), Qt::LeftButton, {}, centreOf(0, 2, 2));
}

QTEST_MAIN(TestPanelScreen)
#include "tst_panel_screen.moc"
