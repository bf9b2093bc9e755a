// Writes and reads the largest project the designer allows and compares the times with the
// plainest possible work on the same file, measured side by side in the same run:
//   write vs. a raw write of the same bytes, read vs. a std::getline loop over the file. The read
//   is timed as the command line reads (every line checked, the pages left in the file until a
//   page is asked for), then with every page's records made as well (what a command that uses
//   every page pays in all), with the pages kept whole, and as the designer opens a file (pages
//   packed as they are read).
// Usage: project_io_bench [code page] [rounds] [text added to every text, e.g. 灯光 for GBK]
//        project_io_bench --read FILE infile|whole|packed [rounds]   (only the reads, for a
//        profiler)

#include "../tests/model/sample_project.h"

#include "model/mdu_save_data.h"
#include "model/project_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "timing.h"
#include <sys/resource.h>
#include <unistd.h>

using namespace k26;

namespace {

using bench::cpuSeconds;
using bench::seconds;
using bench::Timing;

template <class F> void measure(Timing &into, F work)
{
    QElapsedTimer t;
    t.start();
    const double c0 = cpuSeconds();
    work();
    into.keep(seconds(t), cpuSeconds() - c0);
}

// The same bytes written in one go with plain stdio; with `sync`, also waits until they are on
// the disk, as a safe save does.
void rawWrite(const QByteArray &bytes, const QString &to, bool sync)
{
    std::FILE *out = std::fopen(to.toLocal8Bit().constData(), "wb");
    if (!out)
        return;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
    std::fflush(out);
    if (sync)
        fdatasync(fileno(out));
    std::fclose(out);
}

// Our writer into a plain file, without the safe save's temporary file and sync.
void plainWrite(Project &p, const QString &to, const QString &codePage)
{
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    CodePage cp(codePage);
    ProjectWriter writer(p, FolderOf(to), cp, &out);
    walkProject(std::as_const(p), writer);
    writer.flush();
    out.close();
}

void getlineLoop(const QString &file, long *lines)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::string line;
    long n = 0;
    while (std::getline(in, line))
        ++n;
    *lines = n;
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Reads one file again and again and nothing else, so that a profiler sees only the reading.
int readOnly(const QString &file, ReadPages pages, int rounds)
{
    for (int r = 0; r < rounds; ++r) {
        Project q;
        const ReadResult rr = readProjectFile(q, file, CodePage::defaultName(), pages);
        if (!rr.ok) {
            std::printf("read failed at line %d: %s\n", rr.line, qPrintable(rr.message));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--read") == 0)
        return readOnly(QString::fromLocal8Bit(argv[2]),
                        std::strcmp(argv[3], "whole") == 0    ? ReadPages::Whole
                        : std::strcmp(argv[3], "infile") == 0 ? ReadPages::InFile
                                                              : ReadPages::Packed,
                        argc > 4 ? std::max(1, std::atoi(argv[4])) : 5);
    const QString codePage =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("windows-1252");
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString file = folder + QStringLiteral("largest.hvp");
    const QString rawFile = folder + QStringLiteral("raw.hvp");
    const QString plainFile = folder + QStringLiteral("plain.hvp");

    QElapsedTimer build;
    build.start();
    Project p;
    const QString extra = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(" text");
    test::fillLargest(p, folder, extra);
    std::printf("built the largest project in %.2f s\n", seconds(build));

    Timing save, rawSync, plain, raw, read, readUse, readWhole, readPacked, getl;
    long lines = 0;
    bool same = true;
    QByteArray bytes; // the file, for the raw writes
    for (int r = 0; r < rounds; ++r) {
        WriteResult w;
        measure(save, [&] { w = writeProjectFile(p, file, codePage); });
        if (!w.ok || !w.unencodable.isEmpty()) {
            std::printf("write failed: %s\n", qPrintable(w.message));
            return 1;
        }
        if (bytes.isEmpty()) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        measure(rawSync, [&] { rawWrite(bytes, rawFile, true); });
        measure(plain, [&] { plainWrite(p, plainFile, codePage); });
        measure(raw, [&] { rawWrite(bytes, rawFile, false); });
        measure(getl, [&] { getlineLoop(file, &lines); });

        for (const ReadPages pages : {ReadPages::InFile, ReadPages::Whole, ReadPages::Packed}) {
            Project q;
            ReadResult rr;
            measure(pages == ReadPages::InFile  ? read
                    : pages == ReadPages::Whole ? readWhole
                                                : readPacked,
                    [&] { rr = readProjectFile(q, file, codePage, pages); });
            if (!rr.ok) {
                std::printf("read failed at line %d: %s\n", rr.line, qPrintable(rr.message));
                return 1;
            }
            same = same && q.sameContent(p);
        }
        {
            // The command line's read, then every page's records, one page at a time.
            Project q;
            long components = 0;
            measure(readUse, [&] {
                if (!readProjectFile(q, file, codePage, ReadPages::InFile).ok)
                    return;
                for (int i = 0; i <= q.MaxPageIndex; ++i)
                    q.visitPage(i, [&](const Page &pg) { components += pg.ButtonNum; });
            });
            same = same && components == long(PageCount) * MaxComponents;
        }
    }

    const double mb = double(QFile(file).size()) / (1 << 20);
    const double rss = double(peakRssKb()) / 1024;
    std::printf("file: %.1f MB, %ld lines, code page %s, best of %d rounds\n", mb, lines,
                qPrintable(codePage), rounds);
    auto row = [](const char *what, const Timing &ours, const char *base, const Timing &theirs) {
        std::printf("%-6s wall %.3f s  cpu %.3f s | %-17s wall %.3f s  cpu %.3f s | ratio wall "
                    "%.2f  cpu %.2f\n",
                    what, ours.wall, ours.cpu, base, theirs.wall, theirs.cpu,
                    ours.wall / theirs.wall, ours.cpu / theirs.cpu);
    };
    row("save", save, "raw write + sync", rawSync);
    row("write", plain, "raw write", raw);
    row("read", read, "getline", getl);
    row("+use", readUse, "getline", getl);
    row("whole", readWhole, "getline", getl);
    row("open", readPacked, "getline", getl);
    std::printf("peak RSS  %.0f MB (target < 300)\n", rss);
    std::printf("read back equals the project: %s\n", same ? "yes" : "NO");
    std::printf("targets: save, write, open 3, read 2\n");
    const bool met = save.wall / rawSync.wall <= 3 && plain.wall / raw.wall <= 3 &&
                     read.wall / getl.wall <= 2 && readPacked.wall / getl.wall <= 3 && rss < 300 &&
                     same;
    std::printf("%s\n", met ? "all targets met" : "TARGETS MISSED");
    return met ? 0 : 1;
}
