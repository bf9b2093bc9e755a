#include "cli/command_line.h"
#include "model/file_checks.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// k26 speaks through its own output and error streams, which scripts read. Qt's notes (such as
// the offscreen platform's missing runtime folder at start) would mix into them; only its real
// failures are passed on.
void qtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// A command fills its memory once and ends: every fresh page of it costs a page fault, which on
// some machines (virtual ones above all) costs more than the work done in the page (drawing one
// page of the largest project touches some 15 MB). The heap is therefore grown in large steps
// that the kernel may back with huge pages, and kept to the end. Where the kernel offers no huge
// pages the advice is ignored and only the steps remain.
void growHeapInLargeSteps()
{
    constexpr std::size_t Step = std::size_t(64) << 20;
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    mallopt(M_TOP_PAD, int(Step));
    mallopt(M_TRIM_THRESHOLD, int(2 * Step));
    mallopt(M_MMAP_THRESHOLD, int(Step / 2)); // large buffers come from the heap as well
    const auto from = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void *volatile grown = std::malloc(1 << 20); // grows the heap by the step
    std::free(grown);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (from + Huge - 1) & ~(Huge - 1);
    if (to > start + Huge)
        (void)(madvise(reinterpret_cast<void *>(start), to - start, MADV_HUGEPAGE));
}

} // namespace

int main(int argc, char **argv)
{
    growHeapInLargeSteps();
    qInstallMessageHandler(qtMessages);
    k26::cli::CommandLine cl;
    k26::cli::addBuiltinCommands(cl);
    // The command line never opens a window; the commands that draw pages draw offscreen, and
    // the others start without the GUI side.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && cl.draws(QString::fromLocal8Bit(argv[1]))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("k26"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString undecodable = k26::undecodableArguments(argc, argv);
    if (!undecodable.isEmpty()) {
        err << "k26: " << undecodable << '\n';
        return k26::cli::Usage;
    }
    k26::cli::Io io{out, err};
    return cl.run(QCoreApplication::arguments(), io);
}
