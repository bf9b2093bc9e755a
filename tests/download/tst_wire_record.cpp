// "All" puts exactly the recorded traffic on the wire, over either transport, with and without
// lost answers: every byte, in the same order, with the same tries. The recordings were made
// with the sender that waited in nested event loops; the download job that replaced it must
// not change a byte. K26_RECORD_WIRE=1 writes the recordings anew into the source tree.

#include "tst_wire_record.h"

#include "device/downloader.h"
#include "download_fixture.h"
#include "wire_recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

void TestWireRecord::allSendsTheRecordedBytes_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<int>("dropped"); // answers the panel loses at the start
    QTest::addColumn<QString>("recording");
    QTest::newRow("USB") << false << 0 << "all_usb.txt";
    QTest::newRow("USB, answers lost") << false << 1 << "all_usb_lossy.txt";
    QTest::newRow("LAN") << true << 0 << "all_lan.txt";
    QTest::newRow("LAN, answers lost") << true << 2 << "all_lan_lossy.txt";
}

void TestWireRecord::allSendsTheRecordedBytes()
{
    QFETCH(bool, lan);
    QFETCH(int, dropped);
    QFETCH(QString, recording);
    QTemporaryDir dir;
    // The pictures' folder name is not on the wire; their pixels are.
    const SampleDownload sample(dir.path());
    PanelEngine engine;
    engine.dropFirst(dropped);
    RecordingUsbDriver usb(engine);
    PanelServer server(engine);
    DatagramRelay relay;
    ScriptedPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    link.DeviceLinked = true;
    if (lan) {
        const QHostAddress local(QStringLiteral("127.0.0.1"));
        QVERIFY(server.bind(local, 0));
        QVERIFY(relay.start(local, server.port()));
        QVERIFY(link.net().bind(local, 0));
        link.UseLan = true;
        link.net().setRemotePort(relay.port());
        link.net().DeviceIp = QStringLiteral("127.0.0.1");
        link.net().setAckTimeoutMs(150);
    } else {
        link.setUsbDriver(&usb);
    }
    Downloader downloader(link);
    QCOMPARE(downloader.run(sample.project, DownloadWhat::All), Downloader::Outcome::Done);
    QTest::qWait(50); // answers still on their way are not the sender's
    const QStringList got = lan ? relay.log.lines() : usb.log.lines();

    const QString path = QStringLiteral(K26_TEST_DATA "/wire/") + recording;
    if (qEnvironmentVariableIsSet("K26_RECORD_WIRE")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(got.join(QLatin1Char('\n')).toLatin1() + '\n');
        QSKIP("recorded");
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList want = QString::fromLatin1(in.readAll()).trimmed().split(QLatin1Char('\n'));
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        QVERIFY2(got[i] == want[i],
                 qPrintable(QStringLiteral("line %1: sent \"%2\", recorded \"%3\"")
                                .arg(i + 1)
                                .arg(got[i], want[i])));
    QCOMPARE(got.size(), want.size());
}
