#include "panel/page_decoder.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"
#include "panelapp/dmx_dump.h"
#include "panelapp/panel_options.h"
#include "panelapp/panel_screen.h"
#include "panelapp/panel_window.h"
#include "panelapp/received_watch.h"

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

    PanelEngine engine;
    o.applyTo(engine);
    PanelServer server(engine);
    if (!server.bind(o.bind, o.port)) {
        err << "k26panel: cannot listen on " << o.bind.toString() << ':' << o.port << ": "
            << server.errorString() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "k26panel listening on " << server.address().toString() << ':'
                        << server.port() << Qt::endl;
    std::unique_ptr<PanelWindow> window;
    if (!o.headless) {
        window = std::make_unique<PanelWindow>(engine, server);
        window->screen()->setZoom(o.zoom);
        window->show();
    }
    // Every preview frame rewrites dmx.csv; a failure is told once until the writing works again.
    QString dmxError;
    if (!o.dumpFolder.isEmpty()) {
        engine.previewArrived = [&] {
            QString error;
            writeDmxCsv(engine.previewLevels, o.dumpFolder, &error);
            if (!error.isEmpty() && error != dmxError)
                err << "k26panel: " << error << Qt::endl;
            dmxError = error;
        };
    }
    ReceivedWatch watch(engine, server);
    QObject::connect(&watch, &ReceivedWatch::settled, [&] {
        if (window)
            window->reload();
        if (o.dumpFolder.isEmpty())
            return;
        QString error;
        const QStringList files = dumpReceived(engine, o.dumpFolder, &error);
        if (!error.isEmpty())
            err << "k26panel: " << error << Qt::endl;
        else
            QTextStream(stdout) << "k26panel wrote " << files.size() << " pictures to "
                                << o.dumpFolder << Qt::endl;
    });
    return app->exec();
}
