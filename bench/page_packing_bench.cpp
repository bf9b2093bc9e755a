// Packing the pages of the largest project, side by side with the plainest work on the same
// pages: pack vs. a copy of the page, unpack vs. the same copy. Also prints what a packed page
// and an unpacked one take in memory.
// Usage: page_packing_bench [rounds]

#include "../tests/model/sample_project.h"

#include "model/page_packing.h"

#include <QCoreApplication>

#include <cstdio>

#include "timing.h"

using namespace k26;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Project p;
    test::fillLargest(p, QStringLiteral("/bench/pictures/"), QStringLiteral(" text"));
    const Project &cp = p;

    qint64 packedBytes = 0;
    std::vector<QByteArray> packed(PageCount);
    for (int i = 0; i < PageCount; ++i) {
        packed[size_t(i)] = packPage(cp.Pages(i));
        packedBytes += packed[size_t(i)].size();
    }
    bool same = true;
    for (int i = 0; i < PageCount; ++i)
        same = same && unpackPage(packed[size_t(i)]).sameContent(cp.Pages(i));

    qint64 sink = 0;
    const bench::Timing copy = bench::bestOf(rounds, 1, [&] {
        for (int i = 0; i < PageCount; ++i) {
            const Page c = cp.Pages(i);
            sink += c.ButtonNum;
        }
    });
    const bench::Timing pack = bench::bestOf(rounds, 1, [&] {
        for (int i = 0; i < PageCount; ++i)
            sink += packPage(cp.Pages(i)).size();
    });
    const bench::Timing unpack = bench::bestOf(rounds, 1, [&] {
        for (int i = 0; i < PageCount; ++i)
            sink += unpackPage(packed[size_t(i)]).ButtonNum;
    });

    std::printf("%d pages, packed %.1f KB a page (%.1f MB in all), unpacked back equal: %s\n",
                PageCount, double(packedBytes) / PageCount / 1024, double(packedBytes) / (1 << 20),
                same ? "yes" : "NO");
    const auto row = [&](const char *what, const bench::Timing &t) {
        std::printf("%-8s wall %.3f s  cpu %.3f s  (%.3f ms a page)  / copy %.2f\n", what, t.wall,
                    t.cpu, t.wall * 1000 / PageCount, t.wall / copy.wall);
    };
    row("copy", copy);
    row("pack", pack);
    row("unpack", unpack);
    return sink == 0 || !same ? 1 : 0;
}
