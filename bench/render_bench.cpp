// Repainting a page at its maxima (550 components) from the components' kept images, side by
// side with the least a repaint can cost: one blit of a ready 320 x 240 image. Also shows what
// the first paint costs, when every component draws itself once.
// Usage: render_bench [rounds]

#include "components/page_renderer.h"
#include "model/records.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>

#include "full_page.h"
#include "timing.h"

using namespace k26;

namespace {

Page fullPage()
{
    return bench::fullPage(280, 200);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const Page page = fullPage();
    QImage target(PanelWidth, PanelHeight, QImage::Format_RGB32);

    double first = 1e9;
    for (int r = 0; r < rounds; ++r) {
        PageComponents fresh;
        fresh.build(page);
        QElapsedTimer t;
        t.start();
        QPainter p(&target);
        paintPage(p, fresh, nullptr, RenderOptions{});
        first = std::min(first, double(t.nsecsElapsed()) / 1e9);
    }

    PageComponents pc;
    pc.build(page);
    const QImage ready = renderPage(pc, nullptr, RenderOptions{});
    const double repaint = bench::bestOf(rounds, 50, [&] {
                               QPainter p(&target);
                               paintPage(p, pc, nullptr, RenderOptions{});
                           }).wall;
    const double blit = bench::bestOf(rounds, 50, [&] {
                            QPainter p(&target);
                            p.drawImage(0, 0, ready);
                        }).wall;

    std::printf("page of %zu components, best of %d rounds\n", pc.zorder().size(), rounds);
    std::printf("  first paint (every component draws itself): %8.3f ms\n", first * 1e3);
    std::printf("  repaint from kept images:                   %8.3f ms\n", repaint * 1e3);
    std::printf("  one blit of a 320 x 240 image:              %8.3f ms\n", blit * 1e3);
    std::printf("  repaint / blit: %.1fx   first paint / repaint: %.1fx\n", repaint / blit,
                first / repaint);
    return 0;
}
