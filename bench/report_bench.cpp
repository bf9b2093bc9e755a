// `k26 report` of a 50-page project as a whole process, against the 5 s a user may wait for it,
// with `k26 check` of the same file beside it for scale. Every page is full: each kind at its
// maximum (100 buttons and 100 pictures, so 200 keys in words a page), the keys cycling through
// the key functions and linking the pages to each other; the scenes and the album are in use.
// Usage: report_bench [rounds] [path to k26]   (K26_BENCH_KEEP=1 keeps the project and report)

#include "child_run.h"
#include "full_page.h"

#include "model/code_page.h"
#include "model/key_functions.h"
#include "model/mdu_save_data.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

using namespace k26;

namespace {

constexpr int Pages = 50;

template <class Rec> void giveFunction(Rec &r, int page, int i)
{
    r.KeyFunction = qint16(i % 7);
    r.LinkPage = qint16((page + i) % (Pages + 2) + 1); // now and then a page the project lacks
    r.SceneZone = qint16(i % 40);
    r.SceneNumber = qint16(i % 13);
    r.DmxChannel = qint16((page * 7 + i) % 512);
    r.UpDown = qint16(i % 2);
    r.Level = qint16((i * 37) % 256);
    r.FadeTime = qint16(i % 15);
    r.IRCode = qint16(i % 18);
}

void fill(Project &p, const QString &folder)
{
    ResetProject(p);
    p.MaxPageIndex = Pages - 1;
    for (int i = 0; i < Pages; ++i) {
        Page pg = bench::fullPage(320, 240);
        pg.Name = QStringLiteral("Page %1").arg(i + 1);
        for (int b = 1; b <= pg.ButtonNum; ++b)
            giveFunction(pg.Buttons[b], i, b);
        for (int k = 1; k <= pg.PictureNum; ++k)
            giveFunction(pg.Pictures[k], i, k + 3);
        p.store(i, std::move(pg));
    }
    for (int s = 0; s < 40 * ScenesPerZone; ++s) {
        SceneRec &scene = p.Scenes(s);
        for (int ch = 0; ch < 24; ++ch) {
            scene.Used[size_t((s + ch * 5) % 512)] = 1;
            scene.Level[size_t((s + ch * 5) % 512)] = qint16((s * 3 + ch) % 256);
        }
    }
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int a = 0; a < 21; ++a) {
        picture.fill(QColor::fromHsv(a * 17, 200, 220));
        p.Album[size_t(a)] = folder + QStringLiteral("album%1.bmp").arg(a);
        picture.save(p.Album[size_t(a)]);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString k26 = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(K26_PROGRAM);
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("K26_BENCH_KEEP"));
    const QString folder = dir.path() + u'/';
    const QString file = folder + QStringLiteral("fifty.hvp");
    const QString pdf = folder + QStringLiteral("fifty.pdf");
    {
        Project p;
        fill(p, folder);
        const WriteResult w = writeProjectFile(p, file, CodePage::defaultName());
        if (!w.ok) {
            std::printf("cannot write %s: %s\n", qPrintable(file), qPrintable(w.message));
            return 2;
        }
    }
    bench::Timing report, check;
    for (int r = 0; r < rounds; ++r) {
        if (!bench::runChild(k26, {QStringLiteral("report"), file, QStringLiteral("--out"), pdf},
                             report, 300000) ||
            !bench::runChild(k26, {QStringLiteral("check"), file}, check)) {
            std::printf("a run failed (%s)\n", qPrintable(k26));
            return 2;
        }
    }
    std::printf("%d full pages (%d keys), best of %d rounds, whole processes; report %.1f MB\n",
                Pages, Pages * 200, rounds, double(QFile(pdf).size()) / (1 << 20));
    std::printf("k26 report  wall %.3f s  cpu %.3f s (target 5 s) | k26 check  wall %.3f s  cpu "
                "%.3f s | ratio wall %.1f\n",
                report.wall, report.cpu, check.wall, check.cpu, report.wall / check.wall);
    const bool met = report.wall <= 5.0;
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
