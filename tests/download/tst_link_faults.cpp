// A page download into a virtual panel whose link misbehaves, over UDP on loopback and over the
// in-process USB driver: the download ends in time, and either every row is stored and the
// report is a success, or the report is the failure and every row counted as sent is stored.

#include "tst_link_faults.h"

#include "device/download_command.h"
#include "device/downloader.h"
#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "link_faults.h"
#include "panel/panel_server.h"
#include "scripted_prompter.h"

#include <QElapsedTimer>
#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {

enum class Expect { Done, Failed, Either };

} // namespace

Q_DECLARE_METATYPE(Expect)
Q_DECLARE_METATYPE(k26::test::RelayPlan)

void TestLinkFaults::download_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("every");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<Expect>("expect");

    // LAN waits give up after 25 ms; a USB wait polls for about 320 ms, so USB faults are rarer.
    QTest::newRow("LAN, no fault") << true << Fault::None << 0 << 0 << Expect::Done;
    QTest::newRow("LAN, every 50th answer lost")
        << true << Fault::LoseAnswers << 50 << 0 << Expect::Done;
    QTest::newRow("LAN, every 50th request lost")
        << true << Fault::LoseRequests << 50 << 0 << Expect::Done;
    QTest::newRow("LAN, every 50th answer 60 ms late")
        << true << Fault::DelayAnswers << 50 << 60 << Expect::Either;
    QTest::newRow("LAN, answers twice, every 40th request lost")
        << true << Fault::Duplicate << 40 << 0 << Expect::Done;
    QTest::newRow("LAN, every 50th answer after the next")
        << true << Fault::SwapAnswers << 50 << 0 << Expect::Either;
    QTest::newRow("LAN, silent after 100 answers")
        << true << Fault::GoSilent << 100 << 0 << Expect::Failed;
    QTest::newRow("LAN, answers from another address")
        << true << Fault::WrongAddress << 0 << 0 << Expect::Failed;
    QTest::newRow("LAN, answers from another port")
        << true << Fault::WrongPort << 0 << 0 << Expect::Failed;
    QTest::newRow("LAN, flood of malformed and forged datagrams")
        << true << Fault::Flood << 0 << 0 << Expect::Done;
    QTest::newRow("LAN, the flood, every 20th request lost")
        << true << Fault::Flood << 20 << 0 << Expect::Done;
    QTest::newRow("LAN, requests lost, a stranger acknowledges")
        << true << Fault::ForgedAcks << 0 << 0 << Expect::Failed;
    QTest::newRow("USB, every 200th answer lost")
        << false << Fault::LoseAnswers << 200 << 0 << Expect::Done;
    QTest::newRow("USB, every 200th command lost")
        << false << Fault::LoseRequests << 200 << 0 << Expect::Done;
    QTest::newRow("USB, every 200th answer 400 ms late")
        << false << Fault::DelayAnswers << 200 << 400 << Expect::Either;
    QTest::newRow("USB, answers twice, every 40th command lost")
        << false << Fault::Duplicate << 40 << 0 << Expect::Done;
    QTest::newRow("USB, every 200th answer after the next")
        << false << Fault::SwapAnswers << 200 << 0 << Expect::Either;
    QTest::newRow("USB, silent after 100 answers")
        << false << Fault::GoSilent << 100 << 0 << Expect::Failed;
}

void TestLinkFaults::download()
{
    QFETCH(bool, lan);
    QFETCH(Fault, fault);
    QFETCH(int, every);
    QFETCH(int, delayMs);
    QFETCH(Expect, expect);
    const FaultPlan plan{fault, every, delayMs};

    Project project;
    ResetProject(project); // one empty page: banks 0..2, 192 rows
    PanelEngine engine;
    ScriptedPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    link.DeviceLinked = true;
    FaultyUsbDriver usb(engine, plan);
    FaultyLanPanel lanPanel(engine, plan);
    if (lan) {
        link.UseLan = true;
        QVERIFY(link.net().bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        link.net().setRemotePort(lanPanel.port());
        link.net().DeviceIp = QStringLiteral("127.0.0.1");
        link.net().setAckTimeoutMs(25);
        lanPanel.setDesigner(link.net().localPort());
    } else {
        link.setUsbDriver(&usb);
    }
    Downloader downloader(link);

    QElapsedTimer clock;
    clock.start();
    DownLoadCom(QStringLiteral("DnLdNow"), project, 0, downloader, prompter);
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms < 20000, qPrintable(QString::number(ms)));

    const QString report = prompter.messages().last();
    const bool done = report == QStringLiteral("Data download successed!");
    QVERIFY2(done || report == QStringLiteral("Data download failed!"), qPrintable(report));
    const int rows = (pageImageLastBank(project.Pages(0)) + 1) * BankRows;
    int stored = 0;
    int firstMissing = -1;
    for (int r = 0; r < rows; ++r) {
        const QByteArray sent =
            downloader.banks().bank(r / BankRows).mid(qsizetype(r % BankRows) * RowBytes, RowBytes);
        if (engine.row(quint32(r)) == sent)
            ++stored;
        else if (firstMissing < 0)
            firstMissing = r;
    }
    qInfo("%s: %s in %lld ms, rows stored %d, reported sent %d of %d", QTest::currentDataTag(),
          done ? "done" : "failed", ms, stored, downloader.rowsSent(), rows);
    // Truthful: a success has every row; a row counted as sent is stored.
    if (done)
        QCOMPARE(stored, rows);
    QVERIFY2(firstMissing < 0 || firstMissing >= downloader.rowsSent(),
             qPrintable(QStringLiteral("row %1 counted as sent, not stored").arg(firstMissing)));
    if (expect != Expect::Either)
        QCOMPARE(done, expect == Expect::Done);
}

void TestLinkFaults::strayAnswers_data()
{
    QTest::addColumn<RelayPlan>("plan");
    QTest::addColumn<int>("repeats"); // quarters sent a second time

    // The link gives up on an answer after 100 ms. Request 200 is quarter 200 of page 0.
    QTest::newRow("every answer again 20 ms later, request 200 lost")
        << RelayPlan{200, 0, 0, 20, false} << 1;
    QTest::newRow("the answer to request 200 comes after its repeat's, request 202 lost")
        << RelayPlan{202, 200, 140, -1, false} << 2;
    QTest::newRow("six-byte answers: request 200's after its repeat's, request 202 lost")
        << RelayPlan{202, 200, 140, -1, true} << 2;
}

// An answer to an earlier datagram that arrives while a lost one is awaited must not pass for
// its acknowledgement: the download then either has every row or says it failed.
void TestLinkFaults::strayAnswers()
{
    QFETCH(RelayPlan, plan);
    QFETCH(int, repeats);
    Project project;
    ResetProject(project); // one empty page: banks 0..2, 192 rows
    PanelEngine engine;
    PanelServer server(engine);
    QVERIFY(server.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    LanRelay relay(server.port(), plan);
    ScriptedPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    link.DeviceLinked = true;
    link.UseLan = true;
    QVERIFY(link.net().bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    link.net().setRemotePort(relay.port());
    link.net().DeviceIp = QStringLiteral("127.0.0.1");
    link.net().setAckTimeoutMs(100);
    Downloader downloader(link);

    QCOMPARE(downloader.run(project, DownloadWhat::Page, 0), Downloader::Outcome::Done);
    QCOMPARE(relay.requestsLost(), 1);
    const int rows = (pageImageLastBank(project.Pages(0)) + 1) * BankRows;
    QCOMPARE(downloader.rowsSent(), rows);
    for (int r = 0; r < rows; ++r)
        QVERIFY2(engine.row(quint32(r)) == downloader.banks()
                                               .bank(r / BankRows)
                                               .mid(qsizetype(r % BankRows) * RowBytes, RowBytes),
                 qPrintable(QStringLiteral("row %1 missing").arg(r)));
    // Every quarter once, an unanswered one twice: nothing went out that did not need to.
    QCOMPARE(relay.dataRequests(), rows * 4 + repeats);
}
