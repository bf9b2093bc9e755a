// Downloads into the virtual panel over the in-process USB driver and over UDP on loopback:
// what the panel rebuilds from the rows it stored, the command's questions and reports, and
// panels that lose answers or stop answering.

#include "tst_downloader.h"

#include "components/page_renderer.h"
#include "device/download_command.h"
#include "device/downloader.h"
#include "download_fixture.h"
#include "panel/page_decoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace k26;
using namespace k26::test;

namespace {

// The prompter texts are compared word for word with what the download command shows, so each must
// match its message exactly, spelling included.
const QString Confirm = QStringLiteral("Please don't use any application while downloading\n\n"
                                       "Start Downloading?");
const QString Success = QStringLiteral("Data download successed!");
const QString Failure = QStringLiteral("Data download failed!");

// Rows of every page image plus the album's and the scene table's.
int rowsOf(const Project &p, int albumPictures)
{
    // Each page costs BankRows rows for every bank up to its last used bank, so a page whose last
    // bank is 2 costs 3 * BankRows. Each album picture costs two banks, and the scene table costs
    // SceneBlocks banks.
    int rows = 0;
    for (int i = 0; i <= p.MaxPageIndex; ++i)
        rows += (pageImageLastBank(p.Pages(i)) + 1) * BankRows;
    return rows + albumPictures * 2 * BankRows + SceneBlocks * BankRows;
}

void compareKeys(const ReceivedPage &page, const QList<ExpectedKey> &expected)
{
    // Received keys are paired with expected keys by index, so both lists must be in the same
    // order. The size check comes first so that the loop stays inside both lists.
    QCOMPARE(page.keys.size(), expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        const ReceivedKey &got = page.keys[k];
        const ExpectedKey &want = expected[k];
        QCOMPARE(got.rect, want.rect);
        QCOMPARE(int(got.function), want.function);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(got.params[i]), want.params[i]);
        QCOMPARE(int(got.ir), want.ir);
        // Keys overlap nothing, so the normal bitmap is the background under the key.
        QCOMPARE(got.normal, page.background.copy(want.rect));
    }
}

void compareRecords(const ReceivedPage &got, const Page &page)
{
    // Page records count from 1 and the received lists count from 0, hence v - 1. Values and
    // clocks are compared only by their top-left corner, while bars must keep their whole
    // rectangle.
    QCOMPARE(got.values.size(), int(page.ValueNum));
    for (int v = 1; v <= page.ValueNum; ++v) {
        QCOMPARE(got.values[v - 1].rect.topLeft(), QPoint(page.Values[v].Left, page.Values[v].Top));
        QCOMPARE(got.values[v - 1].channel, int(page.Values[v].DmxChannel));
    }
    QCOMPARE(got.clocks.size(), int(page.ClockNum));
    for (int c = 1; c <= page.ClockNum; ++c)
        QCOMPARE(got.clocks[c - 1].rect.topLeft(), QPoint(page.Clocks[c].Left, page.Clocks[c].Top));
    QCOMPARE(got.bars.size(), int(page.BarNum));
    for (int b = 1; b <= page.BarNum; ++b) {
        const BarRec &r = page.Bars[b];
        QCOMPARE(got.bars[b - 1].rect, QRect(r.Left, r.Top, r.Width, r.Height));
        QCOMPARE(got.bars[b - 1].channel, int(r.DmxChannel));
    }
}

QImage albumLook(const QString &path)
{
    // The picture is drawn at the top-left of a white canvas the size of the panel. A smaller
    // picture comes back with white around it and a larger one comes back cropped, and the result
    // is then reduced to 565 colour as the panel holds it.
    QImage img(PanelWidth, PanelHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).drawImage(0, 0, QImage(path));
    return as565(img);
}

} // namespace

void TestDownloader::endToEnd_data()
{
    // Each test that reads this column runs once over the in-process USB driver and once over UDP
    // on loopback.
    QTest::addColumn<bool>("lan");
    QTest::newRow("USB") << false;
    QTest::newRow("LAN") << true;
}

void TestDownloader::endToEnd()
{
    QFETCH(bool, lan);
    QTemporaryDir dir;
    const SampleDownload sample(dir.path());
    const Project &project = sample.project;
    TestPanel panel(lan);
    QVERIFY(panel.ok);
    // Hooks are given by position. Here the second hook collects each step name and the third
    // collects each page the panel is told to show.
    Downloader downloader(panel.link);
    QList<int> shown;
    QStringList steps;
    downloader.setHooks(
        {{}, [&](const QString &s) { steps << s; }, [&](int page) { shown << page; }, {}});

    // All sends every page, the time, the album and the scenes. The rows the downloader sent must
    // equal the rows the panel completed, so that no row was lost or sent twice.
    QCOMPARE(downloader.run(project, DownloadWhat::All), Downloader::Outcome::Done);
    const int rows = rowsOf(project, 3);
    QCOMPARE(downloader.rowsSent(), rows);
    QCOMPARE(panel.engine.rowsCompleted, rows);
    // The last page after the pages, the first page after the album.
    QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 0}));
    // The first four steps are the four pages, so the time comes fifth and the album's first
    // picture comes sixth.
    QCOMPARE(steps.mid(4, 2), (QStringList{"Time", "Album picture 1 of 3"}));
    QVERIFY(panel.engine.clock.set);

    for (int p = 0; p <= project.MaxPageIndex; ++p) {
        const Page &page = project.Pages(p);
        const std::optional<ReceivedPage> got = decodePage(panel.engine, p);
        QVERIFY2(got, qPrintable(QStringLiteral("page %1").arg(p)));
        // The stored background must equal the panel look rendered with no key active, and the
        // active look must equal the same page rendered with its keys active.
        QCOMPARE(got->background, as565(renderPage(page, RenderOptions{Look::Panel, false})));
        QCOMPARE(got->activeLook(), as565(renderPage(page, RenderOptions{Look::Panel, true})));
        compareKeys(*got, sample.keys[p]);
        compareRecords(*got, page);
    }

    for (int u = 0; u < sample.albumSlots.size(); ++u) {
        // Picture u starts at bank 872 + 8 * u, and its first row, 64 * that bank, must have been
        // stored.
        QVERIFY(!panel.engine.row(quint32(872 + 8 * u) * 64).isEmpty());
        int count = 0;
        const std::optional<QImage> img = decodeAlbumPicture(panel.engine, u, &count);
        QVERIFY(img);
        QCOMPARE(count, 3);
        QCOMPARE(*img, albumLook(project.Album[sample.albumSlots[u]]));
    }
    // Only three pictures were sent, so slot 3 decodes to nothing.
    QVERIFY(!decodeAlbumPicture(panel.engine, 3));

    // Every row of the scene table must equal the row encoded from the project's scene at that
    // index.
    for (int s = 0; s < SceneBlocks * BankRows; ++s)
        QCOMPARE(receivedSceneRow(panel.engine, s), sceneRow(project.Scenes(s)));
    // Scene 63 is the last row of block 0.
    const QByteArray s63 = panel.engine.row(500 * 64 + 63);
    // These bytes are read from the raw row rather than through receivedSceneRow, so the stored
    // layout itself is pinned, including a byte in the row's second half at 512 + 6.
    QCOMPARE(int(quint8(s63[5])), 1);
    QCOMPARE(int(quint8(s63[6])), 0);
    QCOMPARE(int(quint8(s63[512 + 6])), 2);
}

void TestDownloader::sendBlockRows()
{
    TestPanel panel(false);
    Downloader downloader(panel.link);
    // Each row of the block starts with its own index, so a row stored in the wrong place shows
    // up. Rows land at block * 64 + row, so block 17 row 2 is row 1088 + 2.
    QByteArray block(BankBytes, '\0');
    for (int r = 0; r < BankRows; ++r)
        block[r * RowBytes] = char(r);
    QVERIFY(downloader.SendBlock(17, 3, block));
    QCOMPARE(panel.engine.rowsCompleted, 3);
    QCOMPARE(panel.engine.row(1088 + 2), block.mid(2 * RowBytes, RowBytes));
    // A count of 70 still stores only the block's 64 rows: rowsCompleted grows by 64, and block
    // 500 row 5 is row 32005.
    QVERIFY(downloader.SendBlock(500, 70, block));
    QCOMPARE(panel.engine.rowsCompleted, 3 + 64);
    QCOMPARE(panel.engine.row(32005), block.mid(5 * RowBytes, RowBytes));
}

void TestDownloader::downLoadCom_data()
{
    // Expected rows per word: the sample's pages are 192 rows each, each album picture is 128, and
    // the scene table is 576. Time sends no rows but sets the clock.
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("ok");     // the answer to the confirmation
    QTest::addColumn<bool>("silent"); // the panel answers nothing
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rows");

    const QString notLinked = QStringLiteral("Device not connect!");
    // Without a link, the command stops at its own message before asking for confirmation.
    QTest::newRow("no link") << "All" << false << true << false << QStringList{notLinked} << 0;
    QTest::newRow("cancel") << "All" << true << false << false << QStringList{Confirm} << 0;
    QTest::newRow("all pages") << "DownLoad" << true << true << false
                               << QStringList{Confirm, Success} << 4 * 192;
    QTest::newRow("now page") << "DnLdNow" << true << true << false << QStringList{Confirm, Success}
                              << 192;
    QTest::newRow("time") << "Time" << true << true << false << QStringList{Confirm, Success} << 0;
    QTest::newRow("album") << "Album" << true << true << false << QStringList{Confirm, Success}
                           << 3 * 128;
    QTest::newRow("scenes") << "Scene" << true << true << false << QStringList{Confirm, Success}
                            << 576;
    // A silent panel turns a confirmed download into the failure report with no row completed.
    QTest::newRow("failed") << "DnLdNow" << true << true << true << QStringList{Confirm, Failure}
                            << 0;
    // Save is not a download word, so nothing is asked and nothing is sent.
    QTest::newRow("unknown word") << "Save" << true << true << false << QStringList{} << 0;
}

void TestDownloader::downLoadCom()
{
    QFETCH(QString, word);
    QFETCH(bool, linked);
    QFETCH(bool, ok);
    QFETCH(bool, silent);
    QFETCH(QStringList, messages);
    QFETCH(int, rows);
    QTemporaryDir dir;
    const SampleDownload sample(dir.path());
    TestPanel panel(false);
    // The link state, the silence and the queued answer the confirmation will get are all set
    // before the command runs.
    panel.link.DeviceLinked = linked;
    panel.engine.setSilent(silent);
    panel.prompter.answers.push_back(ok ? Prompter::Answer::Ok : Prompter::Answer::Cancel);
    Downloader downloader(panel.link);
    int value = -1;
    // The first hook keeps the last progress value, which a failed download must leave at 0.
    downloader.setHooks({[&](int v, int) { value = v; }, {}, {}, {}});

    // The current page passed is index 1, which is the single page that DnLdNow sends.
    DownLoadCom(word, sample.project, 1, downloader, panel.prompter);
    QCOMPARE(panel.prompter.messages(), messages);
    QCOMPARE(panel.engine.rowsCompleted, rows);
    if (messages.contains(Failure))
        QCOMPARE(value, 0);
    if (!messages.isEmpty() && messages.first() == Confirm) {
        QCOMPARE(panel.prompter.asked.first().title, QStringLiteral("Start Downloading"));
        QCOMPARE(panel.prompter.asked.first().buttons, Prompter::Buttons::OkCancel);
    }
    // When the confirmation is cancelled or there is no link, not a single quarter of a row
    // reaches the panel.
    if (!ok || !linked)
        QCOMPARE(panel.engine.quartersReceived, 0);
    // Of these words, only Time sets the panel clock.
    QCOMPARE(panel.engine.clock.set, word == QLatin1String("Time"));
}

// A page the page table cannot hold stops the whole download before anything is sent, the
// time included; the message names the page and what is over.
void TestDownloader::refusedSendsNothing()
{
    QTemporaryDir dir;
    SampleDownload sample(dir.path());
    Page &crowded = sample.project.Pages(2);
    // Five clocks on page 2 is one more than the panel takes.
    crowded.ClockNum = 5;
    TestPanel panel(false);
    Downloader downloader(panel.link);
    DownLoadCom(QStringLiteral("All"), sample.project, 0, downloader, panel.prompter);
    // The warning is the only prompt, so the confirmation is never asked.
    QCOMPARE(panel.prompter.asked.size(), 1);
    QCOMPARE(panel.prompter.asked.first().icon, Prompter::Icon::Warning);
    QVERIFY2(panel.prompter.messages().first().endsWith(
                 QStringLiteral("Page 2 \"Page2\": 5 clocks (the panel takes 4)")),
             qPrintable(panel.prompter.messages().first()));
    QCOMPARE(panel.engine.quartersReceived, 0);
    QVERIFY(!panel.engine.clock.set);
    // run refuses the same project on its own as well, and still sends nothing.
    QCOMPARE(downloader.run(sample.project, DownloadWhat::Pages), Downloader::Outcome::Refused);
    QCOMPARE(panel.engine.quartersReceived, 0);
    // The other pages still go one by one.
    QCOMPARE(downloader.run(sample.project, DownloadWhat::Page, 1), Downloader::Outcome::Done);
}

void TestDownloader::emptyAlbum()
{
    QTemporaryDir dir;
    SampleDownload sample(dir.path());
    // The album is emptied, and slot 4 points at a file that does not exist, so no picture loads.
    sample.project.Album = {};
    sample.project.Album[4] = dir.filePath(QStringLiteral("gone.bmp"));
    TestPanel panel(false);
    Downloader downloader(panel.link);
    QList<int> shown;
    downloader.setHooks({{}, {}, [&](int page) { shown << page; }, {}});
    DownLoadCom(QStringLiteral("Album"), sample.project, 2, downloader, panel.prompter);
    // An album with no loadable picture still reports success, sends no quarter, and shows page 0
    // even though 2 was the current page.
    QCOMPARE(panel.prompter.messages(), (QStringList{Confirm, Success}));
    QCOMPARE(panel.engine.quartersReceived, 0);
    QCOMPARE(shown, QList<int>{0});
}

void TestDownloader::failedRowEndsEverything_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<int>("tries"); // how often the unanswered quarter is sent
    // The quarter that gets no answer is sent twice over USB and three times over LAN.
    QTest::newRow("USB") << false << 2;
    QTest::newRow("LAN") << true << 3;
}

// The panel stops answering in the middle of the second page: the row it no longer
// acknowledges is the last thing sent, and "All" goes on to neither time, album nor scenes.
void TestDownloader::failedRowEndsEverything()
{
    QFETCH(bool, lan);
    QFETCH(int, tries);
    QTemporaryDir dir;
    const SampleDownload sample(dir.path());
    TestPanel panel(lan);
    QVERIFY(panel.ok);
    Downloader downloader(panel.link);
    QStringList steps;
    // This is all 192 rows of the first page plus 70 rows of the second.
    constexpr int RowsBeforeSilence = 192 + 70;
    // The progress hook runs after each row, so the panel goes silent exactly when the 262nd row
    // is done, and the next row is the first one left unacknowledged.
    downloader.setHooks({[&](int, int) {
                             if (downloader.rowsSent() == RowsBeforeSilence)
                                 panel.engine.setSilent(true);
                         },
                         [&](const QString &s) { steps << s; },
                         {},
                         {}});
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(downloader.run(sample.project, DownloadWhat::All), Downloader::Outcome::Failed);
    // Retries are bounded: the failure must come within ten seconds, not hang.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(downloader.rowsSent(), RowsBeforeSilence);
    QCOMPARE(steps, (QStringList{"Page 1 of 4", "Page 2 of 4"}));
    // The wait lets late packets reach the panel before its counts are read.
    QTest::qWait(300);
    QCOMPARE(panel.engine.rowsCompleted, RowsBeforeSilence);
    // Each completed row took four quarters, plus the unanswered quarter sent tries times.
    QCOMPARE(panel.engine.quartersReceived, RowsBeforeSilence * 4 + tries);
    QVERIFY(!panel.engine.clock.set);
}

void TestDownloader::lossyPanel_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<double>("drop");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u})
        QTest::addRow("LAN, 10 %% of answers lost, seed %u", seed) << true << 0.1 << seed;
    // A lost USB answer costs a third of a second of polling; fewer are lost here.
    for (quint32 seed : {1u, 2u})
        QTest::addRow("USB, 1 %% of answers lost, seed %u", seed) << false << 0.01 << seed;
}

// Either every row is stored and the report says so, or the report is the failure; never a
// success with a row missing, never a hang.
void TestDownloader::lossyPanel()
{
    QFETCH(bool, lan);
    QFETCH(double, drop);
    QFETCH(quint32, seed);
    QTemporaryDir dir;
    const SampleDownload sample(dir.path());
    TestPanel panel(lan);
    QVERIFY(panel.ok);
    // A 25 ms acknowledgement timeout keeps each lost answer cheap, and the seed makes the same
    // answers drop on every run.
    panel.link.net().setAckTimeoutMs(25);
    panel.engine.dropFraction(drop, seed);
    Downloader downloader(panel.link);
    QElapsedTimer clock;
    clock.start();
    DownLoadCom(QStringLiteral("DnLdNow"), sample.project, 0, downloader, panel.prompter);
    QVERIFY(clock.elapsed() < 20000);
    // At least one answer must really have been lost, or the row proves nothing.
    QVERIFY(panel.engine.answersDropped > 0);
    const QString report = panel.prompter.messages().last();
    // A reported failure is an allowed outcome, so only a success is checked further.
    if (report == Failure)
        return;
    QCOMPARE(report, Success);
    // Page 0's banks start at panel row 0, so bank b row r is row b * BankRows + r, and it is
    // compared with the bytes the downloader encoded.
    const int banks = pageImageLastBank(sample.project.Pages(0)) + 1;
    QCOMPARE(downloader.rowsSent(), banks * BankRows);
    for (int b = 0; b < banks; ++b)
        for (int r = 0; r < BankRows; ++r)
            QCOMPARE(panel.engine.row(quint32(b) * BankRows + quint32(r)),
                     downloader.banks().bank(b).mid(r * RowBytes, RowBytes));
}

void TestDownloader::waitCursor_data()
{
    QTest::addColumn<QString>("wait");
    QTest::addColumn<bool>("lan");
    QTest::addColumn<bool>("answered");

    QTest::newRow("WaitMs") << "WaitMs" << false << true;
    QTest::newRow("WaitReply, no answer") << "WaitReply" << false << false;
    QTest::newRow("NetWaitAck, answered") << "NetWaitAck" << true << true;
    QTest::newRow("NetWaitAck, no answer") << "NetWaitAck" << true << false;
    QTest::newRow("LAN download") << "download" << true << true;
    QTest::newRow("LAN download, panel silent") << "download" << true << false;
    QTest::newRow("USB download, panel silent") << "download" << false << false;
}

// The wait cursor shows while the program waits on the panel and is gone afterwards, however
// the wait ended.
void TestDownloader::waitCursor()
{
    QFETCH(QString, wait);
    QFETCH(bool, lan);
    QFETCH(bool, answered);
    TestPanel panel(lan);
    QVERIFY(panel.ok);
    // A 50 ms acknowledgement timeout keeps the unanswered cases short.
    panel.link.net().setAckTimeoutMs(50);
    panel.engine.setSilent(!answered);
    if (wait == "NetWaitAck")
        panel.engine.setDelayMs(20); // the answered wait lasts long enough to be seen
    bool seen = false;
    QTimer look;
    // A 1 ms timer samples the override cursor during the wait, because the cursor only exists
    // while the wait runs.
    look.setInterval(1);
    connect(&look, &QTimer::timeout, this, [&] {
        const QCursor *c = QGuiApplication::overrideCursor();
        seen = seen || (c && c->shape() == Qt::WaitCursor);
    });
    look.start();
    // No override cursor may be left over from before the wait.
    QVERIFY(!QGuiApplication::overrideCursor());

    bool result = false;
    if (wait == "WaitMs") {
        panel.link.WaitMs(30);
        result = true;
    } else if (wait == "WaitReply") {
        result = panel.link.WaitReply();
    } else if (wait == "NetWaitAck") {
        panel.link.net().NetLinkCheck();
        // NetWaitAck is measured right after a NetLinkCheck on the same link.
        result = panel.link.net().NetWaitAck();
    } else {
        Project project;
        // The download case sends page 0 of a freshly reset project.
        ResetProject(project);
        Downloader downloader(panel.link);
        result = downloader.run(project, DownloadWhat::Page, 0) == Downloader::Outcome::Done;
    }
    look.stop();
    QCOMPARE(result, answered);
    // The wait cursor must have shown and then been removed, whether the wait was answered or
    // timed out.
    QVERIFY(seen);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A USB panel that answers at once still lets the event loop run between rows: the progress
// window repaints and takes Cancel, and a long piece never piles up in one call.
void TestDownloader::instantPanelLeavesTheWindowsAlive()
{
    QTemporaryDir dir;
    const SampleDownload sample(dir.path());
    TestPanel panel(false);
    Downloader downloader(panel.link);
    int ticks = 0;
    QTimer tick;
    // A zero-interval timer fires once per turn of the event loop, so ticks counts how often the
    // loop ran.
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
    tick.start();
    int firstRow = -1;
    int cancelAt = -1;
    // The sixth hook receives the number of rows sent so far, and at row 100 it cancels from
    // inside the running download.
    downloader.setHooks({{}, {}, {}, {}, {}, [&](int sent, int) {
                             if (sent == 1)
                                 firstRow = ticks;
                             if (sent == 100) {
                                 cancelAt = ticks;
                                 downloader.cancel();
                             }
                         }});
    QCOMPARE(downloader.run(sample.project, DownloadWhat::Page, 0), Downloader::Outcome::Cancelled);
    tick.stop();
    // At least 50 loop turns between row 1 and row 100 means the loop ran at least once for every
    // two rows.
    QVERIFY2(cancelAt - firstRow >= 50, qPrintable(QString::number(cancelAt - firstRow)));
    // The cancel takes effect before another row is sent, so exactly 100 rows are stored.
    QCOMPARE(panel.engine.rowsCompleted, 100);
}
