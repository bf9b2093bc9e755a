// Downloading one project to many panels, end to end with the real programs on loopback: k26
// sends, k26panel hosts the panels, each a process of its own. Three runs of the same 5-page
// project side by side:
//   (a) one panel:          k26 download --lan to k26panel --count 1
//   (b) N panels in turn:   N runs of k26 download --lan, one per panel of k26panel --count N
//   (c) N panels at once:   one k26 download --targets naming the N panels
// (c)/(b) is what sending at once saves; (c)/(a) is what a quarter costs in processor time
// when N panels share the two processes. The processor time of k26 is its whole run, taken
// from wait4() when it ends; k26panel's is the growth of utime+stime in /proc/PID/stat over the
// download (its start-up is left out).
//
// Then one panel and a 20-page project against the floor the link allows: every data quarter
// one loopback round trip (a 526-byte datagram answered with 13 bytes, measured here between
// two threads) plus the 30 ms pause after every page, album picture and scene block. Once with
// one font, once with ~1000 distinct font sizes over the labels.
//
//   fleet_bench PATH/TO/k26 PATH/TO/k26panel [panels=50] [rounds=3]

#include "device/download_plan.h"
#include "fleet_projects.h"
#include "model/mdu_save_data.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

using namespace k26;

namespace {

// A child process with its stdout and stderr in one file.
struct Child
{
    pid_t pid = -1;
    QString log;
};

Child spawn(const QStringList &argv, const QString &log)
{
    Child c{-1, log};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray logName = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(&actions, 1, logName.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    QList<QByteArray> bytes;
    for (const QString &a : argv)
        bytes << QFile::encodeName(a);
    std::vector<char *> args;
    for (QByteArray &b : bytes)
        args.push_back(b.data());
    args.push_back(nullptr);
    if (posix_spawn(&c.pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

double cpuOf(const rusage &r)
{
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// utime + stime of a running process, in seconds (clock ticks of 10 ms).
double procCpu(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // The fields after the command name, which may hold spaces, start at field 3.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

// One run of k26 to its end: wall and processor time, and what it printed.
struct Run
{
    double wall = 0;
    double cpu = 0;
    bool ok = false;
    QString output;
};

Run runToEnd(const QStringList &argv, const QString &log)
{
    QElapsedTimer t;
    t.start();
    const Child c = spawn(argv, log);
    Run r;
    if (c.pid < 0)
        return r;
    int status = 0;
    rusage usage{};
    wait4(c.pid, &status, 0, &usage);
    r.wall = t.nsecsElapsed() / 1e9;
    r.cpu = cpuOf(usage);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.output = readAll(log);
    return r;
}

// Rows the panels acknowledged, from "Sent N rows" (one panel) or every "N of M rows
// acknowledged" (many).
int rowsAcknowledged(const QString &output)
{
    int rows = 0;
    static const QRegularExpression sent(QStringLiteral("Sent (\\d+) rows"));
    static const QRegularExpression each(QStringLiteral("(\\d+) of \\d+ rows acknowledged"));
    for (const QRegularExpression *re : {&sent, &each}) {
        auto it = re->globalMatch(output);
        while (it.hasNext())
            rows += it.next().captured(1).toInt();
    }
    return rows;
}

// k26panel hosting `count` panels from 127.0.0.1 on, all on one port.
struct Panels
{
    Child child;
    QStringList addresses;
    quint16 port = 0;
};

Panels startPanels(const QString &program, int count, const QString &log)
{
    Panels p;
    p.child = spawn({program, "--headless", "--count", QString::number(count), "--bind",
                     "127.0.0.1", "--port", "0"},
                    log);
    static const QRegularExpression line(QStringLiteral("k26panel listening on ([0-9.]+):(\\d+)"));
    QElapsedTimer t;
    t.start();
    while (p.child.pid > 0 && t.elapsed() < 20000) {
        p.addresses.clear();
        auto it = line.globalMatch(readAll(log));
        while (it.hasNext()) {
            const auto m = it.next();
            p.addresses << m.captured(1);
            p.port = quint16(m.captured(2).toUInt());
        }
        if (p.addresses.size() == count)
            return p;
        QThread::msleep(20);
    }
    std::fprintf(stderr, "k26panel did not list %d panels:\n%s\n", count, qPrintable(readAll(log)));
    p.addresses.clear();
    return p;
}

void stopPanels(Panels &p)
{
    if (p.child.pid <= 0)
        return;
    kill(p.child.pid, SIGTERM);
    waitpid(p.child.pid, nullptr, 0);
    p.child.pid = -1;
}

// Seconds per round trip of a 526-byte datagram answered with 13 bytes by another thread, as
// k26 and k26panel exchange a data quarter and its acknowledgement (the wake-up of the other
// side included).
double roundTrip(int exchanges)
{
    const auto socketOn = [] {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
        return s;
    };
    const int a = socketOn();
    const int b = socketOn();
    sockaddr_in to{};
    socklen_t len = sizeof to;
    getsockname(b, reinterpret_cast<sockaddr *>(&to), &len);
    std::thread echo([&] {
        char buf[600];
        const char answer[13] = {};
        for (int i = 0; i < exchanges; ++i) {
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            if (recvfrom(b, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &fromLen) < 0)
                return;
            sendto(b, answer, sizeof answer, 0, reinterpret_cast<sockaddr *>(&from), fromLen);
        }
    });
    const QByteArray quarter(526, 'x');
    char buf[64];
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < exchanges; ++i) {
        sendto(a, quarter.constData(), quarter.size(), 0, reinterpret_cast<sockaddr *>(&to),
               sizeof to);
        recv(a, buf, sizeof buf, 0);
    }
    const double each = t.nsecsElapsed() / 1e9 / exchanges;
    echo.join();
    close(a);
    close(b);
    return each;
}

// The pauses a whole download of the project makes: after every page, album picture and scene
// block.
int pausesOf(const QString &file)
{
    Project p;
    readProjectFile(p, file, CodePage::defaultName());
    ImageBanks banks;
    const DownloadPlan plan(p, DownloadWhat::All, 0, banks);
    int n = 0;
    for (const auto &piece : plan.pieces())
        n += piece.pauseAfter ? 1 : 0;
    return n;
}

QStringList downloadArgs(const QString &k26, const QString &project, const Panels &panels)
{
    return {k26, "download", project, "--port", QString::number(panels.port), "--local-port", "0"};
}

// Quarters per processor second of k26 and k26panel together.
struct Rate
{
    double wall = 1e9;
    double cpuK26 = 0;
    double cpuPanel = 0;
    int quarters = 0;
    double perCpu() const { return quarters / (cpuK26 + cpuPanel); }

    // `rounds` runs of k26 against the same panels: the best wall time, the processor time and
    // quarters of them all.
    void addRounds(int rounds, const Panels &panels, const QStringList &argv, const QString &log,
                   const char *what);
};

void fail(const char *what, const Run &r)
{
    std::fprintf(stderr, "%s failed:\n%s\n", what, qPrintable(r.output));
    std::exit(1);
}

void Rate::addRounds(int rounds, const Panels &panels, const QStringList &argv, const QString &log,
                     const char *what)
{
    for (int r = 0; r < rounds; ++r) {
        const double before = procCpu(panels.child.pid);
        const Run run = runToEnd(argv, log);
        if (!run.ok)
            fail(what, run);
        cpuPanel += procCpu(panels.child.pid) - before;
        wall = std::min(wall, run.wall);
        cpuK26 += run.cpu;
        quarters += rowsAcknowledged(run.output) * 4;
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: fleet_bench K26 K26PANEL [panels=50] [rounds=3]\n");
        return 2;
    }
    const QString k26 = args[1];
    const QString k26panel = args[2];
    const int count = args.size() > 3 ? std::max(2, args[3].toInt()) : 50;
    const int rounds = args.size() > 4 ? std::max(1, args[4].toInt()) : 3;

    QTemporaryDir dir;
    // The children keep their settings in here, away from the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    const QString five =
        bench::writeBenchProject(bench::benchProject(dir.path(), 5), dir.path(), "five.hvp");
    const QString twenty =
        bench::writeBenchProject(bench::benchProject(dir.path(), 20), dir.path(), "twenty.hvp");
    const QString fonts = bench::writeBenchProject(bench::benchProject(dir.path(), 20, 1000),
                                                   dir.path(), "fonts.hvp");
    if (five.isEmpty() || twenty.isEmpty() || fonts.isEmpty()) {
        std::fprintf(stderr, "cannot write the projects\n");
        return 1;
    }
    const QString log = dir.filePath(QStringLiteral("k26.log"));

    // (a) One panel.
    Rate one;
    Panels single = startPanels(k26panel, 1, dir.filePath(QStringLiteral("panel1.log")));
    if (single.addresses.isEmpty())
        return 1;
    one.addRounds(rounds, single, downloadArgs(k26, five, single) << "--lan" << single.addresses[0],
                  log, "(a)");

    // (b) Every panel in turn, one k26 each.
    Panels fleet = startPanels(k26panel, count, dir.filePath(QStringLiteral("panels.log")));
    if (fleet.addresses.isEmpty())
        return 1;
    Rate turn;
    {
        const double before = procCpu(fleet.child.pid);
        QElapsedTimer t;
        t.start();
        for (const QString &address : std::as_const(fleet.addresses)) {
            const Run run = runToEnd(downloadArgs(k26, five, fleet) << "--lan" << address, log);
            if (!run.ok)
                fail("(b)", run);
            turn.cpuK26 += run.cpu;
            turn.quarters += rowsAcknowledged(run.output) * 4;
        }
        turn.wall = t.nsecsElapsed() / 1e9;
        turn.cpuPanel = procCpu(fleet.child.pid) - before;
    }

    // (c) Every panel at once.
    Rate once;
    const QString targets = dir.filePath(QStringLiteral("targets.txt"));
    {
        QFile f(targets);
        f.open(QIODevice::WriteOnly);
        f.write(fleet.addresses.join('\n').toUtf8() + '\n');
    }
    once.addRounds(rounds, fleet, downloadArgs(k26, five, fleet) << "--targets" << targets, log,
                   "(c)");
    stopPanels(fleet);

    std::printf("5-page project, %d data quarters a panel; k26 and k26panel on loopback\n",
                one.quarters / rounds);
    std::printf("  (a) 1 panel:               %7.2f s  k26 %.2f + k26panel %.2f cpu-s over %d "
                "runs  %8.0f quarters/cpu-s\n",
                one.wall, one.cpuK26, one.cpuPanel, rounds, one.perCpu());
    std::printf("  (b) %d panels in turn:     %7.2f s  k26 %.2f + k26panel %.2f cpu-s          "
                "%8.0f quarters/cpu-s\n",
                count, turn.wall, turn.cpuK26, turn.cpuPanel, turn.perCpu());
    std::printf("  (c) %d panels at once:     %7.2f s  k26 %.2f + k26panel %.2f cpu-s over %d "
                "runs  %8.0f quarters/cpu-s\n",
                count, once.wall, once.cpuK26, once.cpuPanel, rounds, once.perCpu());
    std::printf("  wall (c)/(b): %.3f (target at most 0.333)\n", once.wall / turn.wall);
    std::printf("  quarters per cpu-second (c)/(a): %.2f (target at least 0.7)\n",
                once.perCpu() / one.perCpu());

    // One panel, 20 pages, against the floor.
    const double rtt = roundTrip(20000);
    std::printf("loopback round trip, 526 bytes out and 13 back between two threads: %.1f us\n",
                rtt * 1e6);
    double oneFontWall = 0;
    for (const auto &[name, file] :
         {std::pair{"one font", twenty}, std::pair{"~1000 font sizes", fonts}}) {
        Run best;
        best.wall = 1e9;
        for (int r = 0; r < rounds; ++r) {
            const Run run =
                runToEnd(downloadArgs(k26, file, single) << "--lan" << single.addresses[0], log);
            if (!run.ok)
                fail(name, run);
            if (run.wall < best.wall)
                best = run;
        }
        const int quarters = rowsAcknowledged(best.output) * 4;
        const int pauses = pausesOf(file);
        // k26's own figure: from the first row to the last, without start-up and link check.
        static const QRegularExpression took(QStringLiteral(" in ([0-9.]+) s"));
        const double sending = took.match(best.output).captured(1).toDouble();
        const double floor = quarters * rtt + pauses * 0.030;
        std::printf("  20 pages, %-17s %6d quarters, %d pauses: floor %.2f s, k26 %.2f s "
                    "(sending %.1f s, k26 cpu %.2f s)  floor/actual %.2f (target at least 0.8)\n",
                    name, quarters, pauses, floor, best.wall, sending, best.cpu, floor / best.wall);
        if (oneFontWall == 0)
            oneFontWall = best.wall;
        else
            std::printf("  the font sizes cost %.2f s beyond the one-font run\n",
                        best.wall - oneFontWall);
    }
    stopPanels(single);
    return 0;
}
