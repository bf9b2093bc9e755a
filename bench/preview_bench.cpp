// The designer's Preview on a 20-page project: from the press (the Download menu's "Preview",
// as F5 triggers it) to the preview window showing the page being edited, with the whole
// project (pages, clock, album, scenes) downloaded into the in-process virtual panel. Side by
// side in the same run: the same download into the same kind of panel without any window
// (Downloader::run over the virtual USB cable), so the ratio shows what the Preview adds. A
// 1 ms timer notes the longest gap in the designer's event loop while the Preview runs.
// Usage: preview_bench [rounds=3]   (runs offscreen unless QT_QPA_PLATFORM says otherwise)

#include "app/designer.h"
#include "fleet_projects.h"
#include "model/prompter.h"
#include "panel/virtual_usb_driver.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace k26;

namespace {

struct Press
{
    double seconds = 0;
    double cpu = 0;
    double longestGapMs = 0;
    bool ok = false;
};

// One press of "Preview", until the window shows the page being edited.
Press preview(Designer &d, QAction &item)
{
    Press out;
    QEventLoop loop;
    const auto done =
        QObject::connect(&d.preview(), &DesignerPreview::shown, &loop, [&](int, bool ok) {
            out.ok = ok;
            loop.quit();
        });
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        out.longestGapMs = std::max(out.longestGapMs, (now - last) / 1e6);
        last = now;
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    const double c0 = bench::cpuSeconds();
    clock.start();
    tick.start();
    item.trigger();
    loop.exec();
    out.seconds = bench::seconds(clock);
    out.cpu = bench::cpuSeconds() - c0;
    QObject::disconnect(done);
    return out;
}

// The same download with no window: a virtual panel on its own cable.
Press bareDownload(const Project &project)
{
    PanelEngine engine;
    VirtualUsbDriver usb(engine);
    QuietPrompter prompter;
    PanelLink link(prompter);
    link.autoLinkTimer().stop();
    link.setUsbDriver(&usb);
    Downloader downloader(link);
    downloader.setWaitCursor(false);
    Press out;
    QElapsedTimer clock;
    const double c0 = bench::cpuSeconds();
    clock.start();
    out.ok = downloader.run(project, DownloadWhat::All) == Downloader::Outcome::Done;
    out.seconds = bench::seconds(clock);
    out.cpu = bench::cpuSeconds() - c0;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString file = bench::writeBenchProject(bench::benchProject(dir.path(), 20), dir.path(),
                                                  QStringLiteral("twenty.hvp"));
    Designer d(dir.filePath(QStringLiteral("HVNK26.ini")));
    d.link().autoLinkTimer().stop();
    d.start(file);
    QAction *item = d.window().findChild<QAction *>(QStringLiteral("munPreview"));
    if (file.isEmpty() || !item || d.project().MaxPageIndex != 19) {
        std::fprintf(stderr, "could not set up the 20-page project\n");
        return 1;
    }
    d.editor().Reflesh_Data(7);

    std::printf("Preview of a 20-page project (pages, clock, album, scenes), page 7 edited\n");
    std::printf("  %-28s %8s %8s %10s %8s\n", "", "wall s", "cpu s", "gap ms", "ratio");
    for (int r = 0; r < rounds; ++r) {
        const Press bare = bareDownload(d.project());
        const Press p = preview(d, *item);
        if (!p.ok || !bare.ok) {
            std::fprintf(stderr, "round %d: the download into the virtual panel failed\n", r + 1);
            return 1;
        }
        std::printf("  round %d %-20s %8.3f %8.3f %10s %8s\n", r + 1, "download, no window",
                    bare.seconds, bare.cpu, "", "");
        std::printf("  round %d %-20s %8.3f %8.3f %10.1f %8.2f\n", r + 1,
                    r == 0 ? "Preview (new window)" : "Preview (again)", p.seconds, p.cpu,
                    p.longestGapMs, p.seconds / bare.seconds);
    }
    std::printf("  target: press to page shown at most 2 s\n");
    return 0;
}
