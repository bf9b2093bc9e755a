// `k26 render` of one page of the largest project, as a whole process, side by side with a
// process that only runs a std::getline loop over the same file: what a user waits for from the
// command line against the least any reader of the file can cost. Runs alternate, so both meet the
// file in the page cache.
// Usage: cli_render_bench [rounds] [path to k26]   (K26_BENCH_KEEP=1 keeps the project file)

#include "../tests/model/sample_project.h"

#include "model/code_page.h"
#include "model/mdu_save_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "child_run.h"
#include "getline_child.h"

using namespace k26;

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--getline") == 0)
        return bench::getlineLoop(argv[2]);
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString k26 = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(K26_PROGRAM);
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("K26_BENCH_KEEP"));
    const QString folder = dir.path() + u'/';
    const QString file = folder + QStringLiteral("largest.hvp");
    const QString png = folder + QStringLiteral("page.png");
    {
        Project p;
        test::fillLargest(p, folder, QStringLiteral(" text"));
        const WriteResult w = writeProjectFile(p, file, CodePage::defaultName());
        if (!w.ok) {
            std::printf("cannot write %s: %s\n", qPrintable(file), qPrintable(w.message));
            return 2;
        }
    }

    bench::Timing render, getl;
    const QStringList renderArgs = {QStringLiteral("render"), file,
                                    QStringLiteral("--page"), QStringLiteral("200"),
                                    QStringLiteral("--out"),  png};
    for (int r = 0; r < rounds; ++r) {
        if (!bench::runChild(k26, renderArgs, render) ||
            !bench::runChild(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--getline"), file}, getl)) {
            std::printf("a run failed (%s)\n", qPrintable(k26));
            return 2;
        }
    }
    std::printf("file: %s, %.1f MB, best of %d rounds, whole processes\n", qPrintable(file),
                double(QFile(file).size()) / (1 << 20), rounds);
    std::printf("k26 render one page  wall %.3f s  cpu %.3f s | getline loop  wall %.3f s  cpu "
                "%.3f s | ratio wall %.2f  cpu %.2f (target 2.5)\n",
                render.wall, render.cpu, getl.wall, getl.cpu, render.wall / getl.wall,
                render.cpu / getl.cpu);
    const bool met = render.wall / getl.wall <= 2.5;
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
