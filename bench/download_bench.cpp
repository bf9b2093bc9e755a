// Downloading 20 pages into the virtual panel over UDP on loopback, side by side with the
// fastest the same sockets can go: a bare ping-pong of 526-byte datagrams answered with 6
// bytes, in the same process. Each data quarter of a download is one such exchange.
// Usage: download_bench [pages]

#include "device/downloader.h"
#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "model/prompter.h"
#include "model/records.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>

using namespace k26;

namespace {

const QHostAddress Loopback(QStringLiteral("127.0.0.1"));

// Round trips per second of a 526-byte datagram answered with 6 bytes.
double pingPong(int exchanges)
{
    QUdpSocket a;
    QUdpSocket b;
    a.bind(Loopback, 0);
    b.bind(Loopback, 0);
    const QByteArray data(526, 'x');
    const QByteArray ack(6, 'y');
    int done = 0;
    QEventLoop loop;
    QObject::connect(&b, &QUdpSocket::readyRead, [&] {
        while (b.hasPendingDatagrams()) {
            const QNetworkDatagram d = b.receiveDatagram();
            b.writeDatagram(ack, d.senderAddress(), quint16(d.senderPort()));
        }
    });
    QObject::connect(&a, &QUdpSocket::readyRead, [&] {
        while (a.hasPendingDatagrams())
            a.receiveDatagram();
        if (++done == exchanges)
            loop.quit();
        else
            a.writeDatagram(data, Loopback, b.localPort());
    });
    QElapsedTimer t;
    t.start();
    a.writeDatagram(data, Loopback, b.localPort());
    loop.exec();
    return exchanges / (t.nsecsElapsed() / 1e9);
}

Project twentyPages(int pages)
{
    Project p;
    p.MaxPageIndex = qint16(pages - 1);
    for (int i = 0; i < pages; ++i) {
        Page &pg = p.Pages(i);
        pg.Name = QStringLiteral("P%1").arg(i);
        pg.ButtonNum = 8;
        for (int b = 1; b <= pg.ButtonNum; ++b) {
            pg.Buttons[b] = defaultButton(b);
            pg.Buttons[b].Left = qint16(10 + (b - 1) % 4 * 76);
            pg.Buttons[b].Top = qint16(10 + (b - 1) / 4 * 40);
        }
    }
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const Project project = twentyPages(pages);

    PanelEngine engine;
    PanelServer server(engine);
    server.bind(Loopback, 0);
    QuietPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    link.UseLan = true;
    link.DeviceLinked = true;
    link.net().bind(Loopback, 0);
    link.net().setRemotePort(server.port());
    link.net().DeviceIp = QStringLiteral("127.0.0.1");
    Downloader downloader(link);

    QElapsedTimer t;
    t.start();
    const Downloader::Outcome outcome = downloader.run(project, DownloadWhat::Pages);
    const double seconds = t.nsecsElapsed() / 1e9;
    if (outcome != Downloader::Outcome::Done) {
        std::printf("the download failed\n");
        return 1;
    }
    const int quarters = downloader.rowsSent() * 4;
    // The pause after every page is the panel's time to store it, not transfer.
    const double pauses = pages * 0.030;
    const double rate = quarters / seconds;
    const double rateWithoutPauses = quarters / (seconds - pauses);
    const double raw = pingPong(quarters);

    std::printf("%d pages, %d rows, %d data quarters over UDP on loopback\n", pages,
                downloader.rowsSent(), quarters);
    std::printf("  download:                 %7.3f s  %8.0f quarters/s (%.0f without the %d "
                "pauses of 30 ms)\n",
                seconds, rate, rateWithoutPauses, pages);
    std::printf("  raw 526-byte ping-pong:             %8.0f exchanges/s\n", raw);
    std::printf("  download / ping-pong: %.2f (%.2f without the pauses; target at least 0.5)\n",
                rate / raw, rateWithoutPauses / raw);
    return 0;
}
