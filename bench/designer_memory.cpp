// The designer's peak memory with the largest legal project open, against an empty one. Each
// project is opened in a process of its own (this program started again with --open): the main
// window is built as main() builds it, the project opened through MduSaveData::OpenProject, and
// events are processed until the canvas was rebuilt and painted; then VmHWM is read.
// Usage: designer_memory [rounds]   (runs offscreen unless QT_QPA_PLATFORM says otherwise)

#include "../tests/common/scripted_prompter.h"
#include "../tests/model/sample_project.h"

#include "app/frm_main.h"
#include "editor/editor_window.h"
#include "model/code_page.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace k26;

namespace {

// A line of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKb(const char *key)
{
    // Reads the whole status file and takes the first space-separated token after "key:", so
    // "VmHWM:   123456 kB" gives 123456; it returns -1 when the file cannot be opened or no line
    // starts with that key.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs only in the --open child: it builds the window, notes VmRSS before opening, opens the file,
// waits for the rebuild and a few paints, then prints one line that ends in the VmHWM figure
// childPeak parses.
int openAndMeasure(int argc, char **argv, const QString &file, const QString &settingsPath)
{
    QApplication app(argc, argv);
    Settings settings(settingsPath);
    Project project;
    test::ScriptedPrompter prompter;
    MduSaveData saveData(project, prompter);
    frmMain window(project, prompter, settings, saveData);
    window.resize(1024, 768);
    window.show();
    // Lets the shown window settle so that "VmRSS before" is taken with the empty window already
    // built.
    QCoreApplication::processEvents();
    const long before = statusKb("VmRSS");

    QEventLoop wait;
    // Both ways out are connected before OpenProject is called: the canvas rebuild, or at most 30
    // s so a project that never rebuilds cannot hang the child.
    QObject::connect(window.editor(), &EditorWindow::canvasRebuilt, &wait, &QEventLoop::quit);
    QTimer::singleShot(30000, &wait, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    saveData.OpenProject(file);
    wait.exec();
    // Let the canvas paint its components.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        // Five turns of processing events and then a 20 ms wait, about 100 ms in all, before the
        // memory is read.
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // Any question put to the scripted prompter counts as a refusal, and the exit code 1 makes
    // childPeak report -1.
    const bool refused = !prompter.asked.isEmpty();
    std::printf(
        "open %.3f s, pages %d, refused %d, VmRSS before %ld kB, VmRSS %ld kB, VmHWM %ld kB\n",
        double(t.nsecsElapsed()) / 1e9, project.MaxPageIndex + 1, int(refused), before,
        statusKb("VmRSS"), statusKb("VmHWM"));
    return refused ? 1 : 0;
}

bool writeFile(Project &p, const QString &path)
{
    const WriteResult w = writeProjectFile(p, path, CodePage::defaultName());
    if (!w.ok)
        std::printf("cannot write %s: %s\n", qPrintable(path), qPrintable(w.message));
    return w.ok;
}

// VmHWM of one child run, or -1.
long childPeak(const QString &file, const QString &settingsPath, QString *line)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--open"), file, settingsPath});
    // A child that runs past 120 s or exits non-zero counts as failed.
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    *line = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    const qsizetype at = line->indexOf(QStringLiteral("VmHWM "));
    // Skips the 6 characters of "VmHWM " and takes the number after them, so "... VmHWM 234567 kB"
    // gives 234567.
    return at < 0 ? -1 : line->mid(at + 6).split(u' ').value(0).toLong();
}

} // namespace

int main(int argc, char **argv)
{
    // argc 1 is passed on, so QApplication sees only the program name and not the file and
    // settings paths.
    if (argc == 4 && std::strcmp(argv[1], "--open") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return openAndMeasure(1, argv, QString::fromLocal8Bit(argv[2]),
                              QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives atoi 0, which is raised to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString largest = folder + QStringLiteral("largest.hvp");
    const QString empty = folder + QStringLiteral("empty.hvp");
    const QString settingsPath = folder + QStringLiteral("HVNK26.ini");
    {
        Project p;
        test::fillLargest(p, folder, QStringLiteral(" text"));
        Project e;
        ResetProject(e);
        if (!writeFile(p, largest) || !writeFile(e, empty))
            return 2;
    }
    // -1 means no round yet; after that each keeps the smallest peak over all rounds.
    long bestLargest = -1, bestEmpty = -1;
    for (int r = 0; r < rounds; ++r) {
        QString lineL, lineE;
        const long l = childPeak(largest, settingsPath, &lineL);
        const long e = childPeak(empty, settingsPath, &lineE);
        // One failed child ends the whole run with 2, and nothing is compared.
        if (l < 0 || e < 0) {
            std::printf("a run failed\n");
            return 2;
        }
        std::printf("largest: %s\nempty:   %s\n", qPrintable(lineL), qPrintable(lineE));
        bestLargest = bestLargest < 0 ? l : std::min(bestLargest, l);
        bestEmpty = bestEmpty < 0 ? e : std::min(bestEmpty, e);
    }
    // Both peaks are in kB, so the ratio needs no units; 180 MB against 120 MB gives 1.50, which
    // still meets the target because the test is <=.
    const double ratio = double(bestLargest) / double(bestEmpty);
    std::printf("peak memory: largest %.1f MB, empty %.1f MB, ratio %.2f (target 1.5)\n",
                double(bestLargest) / 1024, double(bestEmpty) / 1024, ratio);
    std::printf("%s\n", ratio <= 1.5 ? "target met" : "TARGET MISSED");
    return ratio <= 1.5 ? 0 : 1;
}
