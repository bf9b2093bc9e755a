// How long the designer's event loop stalls while it downloads: Downloader::run sends a
// 20-page project over UDP on loopback to a k26panel process while a 1 ms timer notes the
// longest gaps between its ticks and the step the download was on. Pages are encoded on this
// thread as the download reaches them, so a page that is slow to draw shows as a gap.
//
//   download_latency_bench PATH/TO/k26panel [sizes=0]
//
// sizes > 0 spreads that many distinct font sizes over the labels (as fleet_bench's second
// 20-page project); 0 keeps one font.

#include "device/downloader.h"
#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "fleet_projects.h"
#include "model/prompter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace k26;

namespace {

struct Gap
{
    double ms = 0;
    QString stepBefore; // the step when the gap began
    QString stepAfter;  // and when it ended
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: download_latency_bench K26PANEL [sizes=0]\n");
        return 2;
    }
    const int sizes = args.size() > 2 ? args[2].toInt() : 0;
    QTemporaryDir dir;
    const Project project = bench::benchProject(dir.path(), 20, sizes);

    QProcess panel;
    panel.start(args[1], {"--headless", "--bind", "127.0.0.1", "--port", "0"});
    if (!panel.waitForStarted() || !panel.waitForReadyRead(10000)) {
        std::fprintf(stderr, "k26panel did not start\n");
        return 1;
    }
    const quint16 port =
        quint16(QString::fromLocal8Bit(panel.readLine()).section(':', -1).toUInt());

    QuietPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    link.UseLan = true;
    link.DeviceLinked = true;
    link.net().bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    link.net().setRemotePort(port);
    link.net().DeviceIp = QStringLiteral("127.0.0.1");
    Downloader downloader(link);
    downloader.setWaitCursor(false);
    QString step = QStringLiteral("(before the first step)");
    downloader.setHooks({{}, [&](const QString &s) { step = s; }, {}, {}});

    QElapsedTimer clock;
    QList<Gap> gaps;
    qint64 last = 0;
    QString lastStep = step;
    qint64 ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps << Gap{(now - last) / 1e6, lastStep, step};
        last = now;
        lastStep = step;
        ++ticks;
    });
    clock.start();
    tick.start();
    const Downloader::Outcome outcome = downloader.run(project, DownloadWhat::All);
    tick.stop();
    const double seconds = clock.nsecsElapsed() / 1e9;
    panel.kill();
    panel.waitForFinished();
    if (outcome != Downloader::Outcome::Done) {
        std::fprintf(stderr, "the download failed\n");
        return 1;
    }

    std::sort(gaps.begin(), gaps.end(), [](const Gap &a, const Gap &b) { return a.ms > b.ms; });
    std::printf("20 pages%s, %d rows in %.2f s; %lld ticks of a 1 ms timer\n",
                sizes > 0 ? qPrintable(QStringLiteral(", %1 font sizes").arg(sizes)) : "",
                downloader.rowsSent(), seconds, ticks);
    std::printf("  longest gaps between ticks (target at most 50 ms):\n");
    for (int i = 0; i < std::min<qsizetype>(5, gaps.size()); ++i)
        std::printf("  %7.1f ms  from \"%s\" to \"%s\"\n", gaps[i].ms,
                    qPrintable(gaps[i].stepBefore), qPrintable(gaps[i].stepAfter));
    return 0;
}
