// Encoding every page of the largest project the panel takes: 401 pages, each with its page
// table full (40 buttons and 30 pictures, 100 values, 4 clocks, 94 bars) and bitmaps filling
// banks 2 to 7 nearly to the end, plus 100 labels and a background picture. Side by side: the
// same pages only rendered (the part of the encoding that is the renderer's).
// Usage: encode_bench [rounds] [pages, default all 401; fewer for a profiler run]

#include "components/page_renderer.h"
#include "device/page_image.h"
#include "model/records.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace k26;

namespace {

QString picture(const QTemporaryDir &dir, const QString &name, QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

template <typename Rec> void place(Rec &r, int i, int kind)
{
    r.Left = qint16((i * 37 + kind * 11) % 280);
    r.Top = qint16((i * 23 + kind * 7) % 200);
}

Project largestProject(const QTemporaryDir &dir)
{
    const QString bg = picture(dir, QStringLiteral("bg.bmp"), {320, 240}, Qt::darkBlue);
    const QString normal = picture(dir, QStringLiteral("n.bmp"), {50, 40}, Qt::yellow);
    const QString active = picture(dir, QStringLiteral("a.bmp"), {50, 40}, Qt::red);
    Page pg;
    pg.Picture = bg;
    pg.ButtonNum = 40; // 72 x 32: 3 rows a bitmap, 240 rows
    for (int i = 1; i <= pg.ButtonNum; ++i) {
        pg.Buttons[i] = defaultButton(i);
        pg.Buttons[i].ActiveBackColor = qint64(0x0000FF);
        place(pg.Buttons[i], i, 0);
    }
    pg.PictureNum = 30; // 50 x 40: 2 rows a bitmap, 120 rows
    for (int i = 1; i <= pg.PictureNum; ++i) {
        pg.Pictures[i] = defaultPicture();
        pg.Pictures[i].Width = 50;
        pg.Pictures[i].Height = 40;
        pg.Pictures[i].Picture = normal;
        pg.Pictures[i].ActivePicture = active;
        place(pg.Pictures[i], i, 4);
    }
    pg.LabelNum = 100;
    for (int i = 1; i <= pg.LabelNum; ++i) {
        pg.Labels[i] = defaultLabel(i);
        place(pg.Labels[i], i, 1);
    }
    pg.ValueNum = 100;
    for (int i = 1; i <= pg.ValueNum; ++i) {
        pg.Values[i] = defaultValue();
        place(pg.Values[i], i, 2);
    }
    pg.ClockNum = 4;
    for (int i = 1; i <= pg.ClockNum; ++i) {
        pg.Clocks[i] = defaultClock();
        place(pg.Clocks[i], i, 3);
    }
    pg.BarNum = 94;
    for (int i = 1; i <= pg.BarNum; ++i) {
        pg.Bars[i] = defaultBar();
        place(pg.Bars[i], i, 5);
    }
    Project p;
    p.MaxPageIndex = PageCount - 1;
    for (int i = 0; i < PageCount; ++i) {
        p.Pages(i) = pg;
        p.Pages(i).Name = QStringLiteral("P%1").arg(i);
        // Each page its own captions, so nothing could be shared between pages.
        p.Pages(i).Buttons[1].Caption = QStringLiteral("Page %1").arg(i);
    }
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int pages = argc > 2 ? std::clamp(atoi(argv[2]), 1, PageCount) : PageCount;
    QTemporaryDir dir;
    const Project project = largestProject(dir);
    if (!pageImageProblems(project.Pages(0)).isEmpty()) {
        std::printf("the page does not fit: %s\n",
                    qPrintable(pageImageProblems(project.Pages(0)).join(QStringLiteral("; "))));
        return 1;
    }

    double encode = 1e9;
    double render = 1e9;
    int lastBank = 0;
    for (int r = 0; r < rounds; ++r) {
        ImageBanks banks;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < pages; ++i)
            lastBank = encodePage(banks, project.Pages(i)).value_or(-1);
        encode = std::min(encode, t.nsecsElapsed() / 1e9);

        t.restart();
        for (int i = 0; i < pages; ++i) {
            const Page &page = project.Pages(i);
            PageComponents comps;
            comps.build(page);
            const QImage img = renderPage(comps, &page, RenderOptions{Look::Panel, false});
            Q_UNUSED(img);
        }
        render = std::min(render, t.nsecsElapsed() / 1e9);
    }
    std::printf("%d pages of 40 buttons, 30 pictures, 100 labels, 100 values, 4 clocks, 94 bars "
                "(banks 0..%d each), best of %d rounds\n",
                pages, lastBank, rounds);
    std::printf("  encode every page:          %7.3f s  (%.2f ms a page; goal: under 2 s)\n",
                encode, encode * 1e3 / pages);
    std::printf("  render every background:    %7.3f s  (%.2f ms a page)\n", render,
                render * 1e3 / pages);
    std::printf("  encode / render: %.2fx\n", encode / render);
    return 0;
}
