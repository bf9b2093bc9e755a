#include "cli/command_line.h"
#include "model/file_checks.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

// k26 speaks through its own output and error streams, which scripts read. Qt's notes (such as
// the offscreen platform's missing runtime folder at start) would mix into them; only its real
// failures are passed on.
void qtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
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
