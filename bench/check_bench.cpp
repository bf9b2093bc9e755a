// Runs "k26 check" as a whole process next to the plainest processes doing comparable work, side
// by side in one run, best of several rounds:
//   k26 check of the largest legal project  vs. a getline loop over the same file, target 2x
//   k26 check of an empty project           vs. k26 --help, target 1.5x
//   k26 diff of the largest project and a copy with one caption changed
//                                           vs. k26 check of both files, target 2x
// The getline loop is this program started again with --getline; its start-up (loading the
// shared libraries it links) is printed on its own. Wall time, processor time and peak RSS come
// from each child's resource usage, taken by a small helper process (this program with --run).
// Usage: check_bench [path to k26, default ../src/k26 beside this program] [rounds]

#include "../tests/model/sample_project.h"

#include "model/code_page.h"
#include "model/mdu_save_data.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

#include "getline_child.h"

extern char **environ;

using namespace k26;

namespace {

struct Run
{
    double wall = 1e9;
    double cpu = 1e9;
    long rssKb = 0;
    bool failed = false;
};

double seconds(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Runs a command with its output thrown away and prints "wall cpu peak-rss-kB exit-code". Done
// from a small process of its own: a child's peak RSS includes its parent's from before exec.
int measureChild(char **cmd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = 0;
    if (posix_spawn(&pid, cmd[0], &actions, nullptr, cmd, environ) != 0)
        return 1;
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    posix_spawn_file_actions_destroy(&actions);
    const double wall = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
    std::printf("%.6f %.6f %ld %d\n", wall, seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 255);
    return 0;
}

// `exitCode`: the status the command ends with when it did its work (diff: 1, "different").
void runOnce(const QStringList &cmd, Run &best, int exitCode = 0)
{
    QProcess helper;
    helper.start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--run")} + cmd);
    const QList<QByteArray> f = helper.waitForFinished(120000)
                                    ? helper.readAllStandardOutput().simplified().split(' ')
                                    : QList<QByteArray>();
    if (f.size() != 4 || f[3] != QByteArray::number(exitCode)) {
        best.failed = true;
        return;
    }
    best.wall = std::min(best.wall, f[0].toDouble());
    best.cpu = std::min(best.cpu, f[1].toDouble());
    best.rssKb = std::max(best.rssKb, f[2].toLong());
}

int writeFiles(const QString &folder)
{
    Project p;
    test::fillLargest(p, folder, QStringLiteral(" text"));
    Project e;
    ResetProject(e);
    Project changed = p;
    changed.editPage(200, [](Page &pg) { pg.Buttons[50].Caption = QStringLiteral("All on"); });
    for (auto [project, name] : {std::pair{&p, "largest.hvp"}, std::pair{&e, "empty.hvp"},
                                 std::pair{&changed, "changed.hvp"}}) {
        const WriteResult w =
            writeProjectFile(*project, folder + QLatin1String(name), CodePage::defaultName());
        if (!w.ok) {
            std::printf("cannot write %s: %s\n", name, qPrintable(w.message));
            return 1;
        }
    }
    return 0;
}

void row(const char *what, const Run &r)
{
    std::printf("%-28s wall %.4f s  cpu %.4f s  peak RSS %6.1f MB%s\n", what, r.wall, r.cpu,
                double(r.rssKb) / 1024, r.failed ? "  (FAILED)" : "");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--getline") == 0)
        return bench::getlineLoop(argv[2]);
    if (argc > 2 && std::strcmp(argv[1], "--run") == 0)
        return measureChild(argv + 2);

    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0)
        return writeFiles(QString::fromLocal8Bit(argv[2]) + u'/');
    const QString k26 = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1])
                                               : QCoreApplication::applicationDirPath() +
                                                     QStringLiteral("/../src/k26");
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    if (!QFileInfo(k26).isExecutable()) {
        std::printf("no k26 at %s\n", qPrintable(k26));
        return 2;
    }
    // The files are made by a child, so that this process stays small.
    QTemporaryDir dir;
    const QString self = QCoreApplication::applicationFilePath();
    if (QProcess::execute(self, {QStringLiteral("--write"), dir.path()}) != 0)
        return 2;
    const QString largest = dir.path() + QStringLiteral("/largest.hvp");
    const QString empty = dir.path() + QStringLiteral("/empty.hvp");
    const QString changed = dir.path() + QStringLiteral("/changed.hvp");

    const QString tool = QFileInfo(k26).absoluteFilePath();
    const QString check = QStringLiteral("check");
    Run rLargest, rGetline, rStartup, rEmpty, rHelp, rChanged, rDiff;
    for (int r = 0; r < rounds; ++r) {
        runOnce({tool, check, largest}, rLargest);
        runOnce({self, QStringLiteral("--getline"), largest}, rGetline);
        runOnce({self, QStringLiteral("--getline"), QStringLiteral("/dev/null")}, rStartup);
        runOnce({tool, check, empty}, rEmpty);
        runOnce({tool, QStringLiteral("--help")}, rHelp);
        runOnce({tool, check, changed}, rChanged);
        runOnce({tool, QStringLiteral("diff"), largest, changed}, rDiff, 1);
    }

    std::printf("largest project %.1f MB, k26 %s, best of %d rounds\n",
                double(QFileInfo(largest).size()) / (1 << 20), qPrintable(tool), rounds);
    row("k26 check largest", rLargest);
    row("getline loop, same file", rGetline);
    row("  of which start-up", rStartup);
    row("k26 check empty", rEmpty);
    row("k26 --help", rHelp);
    row("k26 check changed copy", rChanged);
    row("k26 diff largest changed", rDiff);
    const double largeWall = rLargest.wall / rGetline.wall;
    const double emptyWall = rEmpty.wall / rHelp.wall;
    std::printf("check largest / getline: wall %.2f  cpu %.2f  (target 2)\n", largeWall,
                rLargest.cpu / rGetline.cpu);
    std::printf("check empty / --help:    wall %.2f  cpu %.2f  rss %.2f  (target 1.5)\n", emptyWall,
                rEmpty.cpu / rHelp.cpu, double(rEmpty.rssKb) / double(rHelp.rssKb));
    const double diffWall = rDiff.wall / (rLargest.wall + rChanged.wall);
    std::printf("diff / check of both:    wall %.2f  cpu %.2f  rss %.2f  (target 2)\n", diffWall,
                rDiff.cpu / (rLargest.cpu + rChanged.cpu),
                double(rDiff.rssKb) / double(std::max(rLargest.rssKb, rChanged.rssKb)));
    const bool ok = !rLargest.failed && !rGetline.failed && !rEmpty.failed && !rHelp.failed &&
                    !rChanged.failed && !rDiff.failed;
    const bool met = ok && largeWall <= 2 && emptyWall <= 1.5 && diffWall <= 2;
    std::printf("%s\n", met ? "all targets met" : "TARGETS MISSED");
    return met ? 0 : 1;
}
