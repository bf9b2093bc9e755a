/*
 * Starts k26panel. It parses the options, reads and parses a script when one is given, picks the
 * kind of Qt application, makes a PanelHost listen and runs the event loop. It exits with 0 for
 * help, 2 for bad options or a bad script, and 1 when listening fails. Otherwise the exit code is
 * the event loop's, which a script's finished status sets.
 */
#include "panelapp/panel_host.h"
#include "panelapp/panel_options.h"
#include "panelapp/panel_script.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <memory>

using namespace k26;

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const PanelOptionsResult parsed = parsePanelOptions(args);
    QTextStream err(stderr);
    if (parsed.help) {
        // For help, the parser puts the help text in `error`; it goes to stdout with status 0.
        QTextStream(stdout) << parsed.error;
        return 0;
    }
    if (!parsed.options) {
        err << "k26panel: " << parsed.error << Qt::endl;
        return 2;
    }
    const PanelOptions &o = *parsed.options;
    ParsedScript script;
    // The script is read and parsed before any application exists, so a bad script ends the
    // program before anything listens.
    if (!o.script.isEmpty()) {
        QFile file(o.script);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "k26panel: " << o.script << ": " << file.errorString() << Qt::endl;
            return 2;
        }
        script = parsePanelScript(QString::fromUtf8(file.readAll()));
        if (!script.error.isEmpty()) {
            err << "k26panel: " << o.script << ':' << script.error << Qt::endl;
            return 2;
        }
    }
    // A script draws the screen for its shots without a window: offscreen. Headless otherwise,
    // nothing is drawn at all.
    std::unique_ptr<QCoreApplication> app;
    if (!o.script.isEmpty()) {
        // The variable must be set before the QGuiApplication is made, since the platform is
        // chosen when it is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else if (o.headless) {
        // Headless without a script, only a core application is made, so no widget can be shown.
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
    }

    PanelHost host(parsed.panels);
    QTextStream out(stdout);
    // The host's reports go to stdout and its warnings to stderr, one line each.
    QObject::connect(&host, &PanelHost::told,
                     [&](const QString &line) { out << line << Qt::endl; });
    QObject::connect(&host, &PanelHost::warned,
                     [&](const QString &line) { err << line << Qt::endl; });
    QString error;
    if (!host.listen(o.port, &error)) {
        err << "k26panel: " << error << Qt::endl;
        return 1;
    }
    if (!o.headless)
        host.showWindow(o.zoom);
    std::unique_ptr<ScriptRunner> runner;
    if (!o.script.isEmpty()) {
        runner = std::make_unique<ScriptRunner>(host, script.steps);
        QObject::connect(runner.get(), &ScriptRunner::finished,
                         [&](int status, const QString &error) {
                             if (status != 0)
                                 err << "k26panel: " << o.script << ": " << error << Qt::endl;
                             // Dumps are flushed on every finish, failed or not, before the loop
                             // is told to exit with the script's status.
                             host.flushDumps();
                             app->exit(status);
                         });
        runner->start();
    }
    return app->exec();
}
