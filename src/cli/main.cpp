#include "cli/command_line.h"
#include "model/file_checks.h"

#include <QGuiApplication>
#include <cstdio>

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
    // The command line never opens a window; later commands draw pages offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("k26"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString undecodable = k26::undecodableArguments(argc, argv);
    if (!undecodable.isEmpty()) {
        err << "k26: " << undecodable << '\n';
        return k26::cli::Usage;
    }
    k26::cli::Io io{out, err};
    k26::cli::CommandLine cl;
    k26::cli::addBuiltinCommands(cl);
    return cl.run(QCoreApplication::arguments(), io);
}
