#include "cli/command_line.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // The command line never opens a window; later commands draw pages offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("k26"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    k26::cli::Io io{out, err};
    k26::cli::CommandLine cl;
    k26::cli::addBuiltinCommands(cl);
    return cl.run(QCoreApplication::arguments(), io);
}
