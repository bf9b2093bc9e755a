// The virtual panel's memory under a flood of data datagrams: starts k26panel on 127.0.0.1,
// sends it data quarters at random row addresses over UDP and prints its resident memory
// before and after (VmRSS and the peak VmHWM from /proc).
//
//   panel_flood_bench PATH/TO/k26panel [datagrams=1000000] [range=all|panel]
//
// range "all" draws addresses from the whole 24-bit field; "panel" only from the addresses the
// panel keeps, which approaches its stated bound.

#include "panel/panel_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <cstdio>

using namespace k26;

namespace {

QString procField(qint64 pid, const char *field)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return QString::fromLatin1(line.mid(qstrlen(field))).simplified();
    return QStringLiteral("?");
}

// A link check and its answer: datagrams on loopback arrive in order, so once it is answered
// the panel has handled everything sent before it.
bool sync(QUdpSocket &socket, quint16 port)
{
    const QByteArray check("\x55\xAA\x01\x00\x05\x00", 6);
    socket.writeDatagram(check, QHostAddress::LocalHost, port);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        if (!socket.waitForReadyRead(100))
            continue;
        while (socket.hasPendingDatagrams()) {
            const QByteArray d = socket.receiveDatagram().data();
            if (d.size() >= 3 && d[2] == 1)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: panel_flood_bench K26PANEL [datagrams] [all|panel]\n");
        return 2;
    }
    const int count = args.size() > 2 ? args[2].toInt() : 1000000;
    const bool panelOnly = args.size() > 3 && args[3] == QLatin1String("panel");

    QProcess panel;
    panel.start(args[1], {"--headless", "--bind", "127.0.0.1", "--port", "0"});
    if (!panel.waitForStarted() || !panel.waitForReadyRead(5000)) {
        std::fprintf(stderr, "k26panel did not start\n");
        return 1;
    }
    const quint16 port =
        quint16(QString::fromLocal8Bit(panel.readLine()).section(':', -1).toUInt());
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    if (!sync(socket, port)) {
        std::fprintf(stderr, "k26panel does not answer on port %u\n", port);
        return 1;
    }
    const qint64 pid = panel.processId();
    std::printf("before: VmRSS %s, VmHWM %s\n", qPrintable(procField(pid, "VmRSS:")),
                qPrintable(procField(pid, "VmHWM:")));

    QRandomGenerator random(26);
    QByteArray d(526, '\0');
    d[0] = char(0x55);
    d[1] = char(0xAA);
    d[2] = 4;
    QElapsedTimer elapsed;
    elapsed.start();
    int lost = 0;
    for (int i = 0; i < count; ++i) {
        const quint32 address =
            panelOnly ? random.bounded(PanelEngine::RowAddressLimit) : random.bounded(1u << 24);
        d[6] = char(i % 4 == 3);
        d[9] = char(address & 0xFF);
        d[10] = char((address >> 8) & 0xFF);
        d[11] = char(address >> 16);
        d[12] = char(random.bounded(4));
        for (int k = 13; k < 526; k += 64)
            d[k] = char(i);
        socket.writeDatagram(d, QHostAddress::LocalHost, port);
        // A pause for the panel every few datagrams keeps the socket buffers from overflowing.
        if (i % 64 == 63 && !sync(socket, port))
            ++lost;
    }
    sync(socket, port);
    std::printf("%d datagrams (%s addresses) in %lld ms, %d syncs unanswered\n", count,
                panelOnly ? "panel" : "24-bit", elapsed.elapsed(), lost);
    std::printf("after: VmRSS %s, VmHWM %s (bound on stored rows: %lld MiB)\n",
                qPrintable(procField(pid, "VmRSS:")), qPrintable(procField(pid, "VmHWM:")),
                PanelEngine::MemoryBytes >> 20);
    panel.kill();
    panel.waitForFinished();
    return 0;
}
