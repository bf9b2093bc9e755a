#include "panelapp/panel_host.h"
#include "panelapp/panel_options.h"

#include <QApplication>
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
        QTextStream(stdout) << parsed.error;
        return 0;
    }
    if (!parsed.options) {
        err << "k26panel: " << parsed.error << Qt::endl;
        return 2;
    }
    const PanelOptions &o = *parsed.options;
    std::unique_ptr<QCoreApplication> app;
    if (o.headless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);

    PanelHost host(parsed.panels);
    QTextStream out(stdout);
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
    return app->exec();
}
