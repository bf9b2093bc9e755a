#include "app/device_wiring.h"
#include "app/download_wiring.h"
#include "app/frm_main.h"
#include "app/scene_wiring.h"
#include "app/start_options.h"
#include "device/downloader.h"
#include "device/library_usb_driver.h"
#include "device/panel_link.h"
#include "model/file_checks.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "widgets/qt_prompter.h"

#include <QApplication>
#include <QScreen>

using namespace k26;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("k26designer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.1"));
    const StartOptions options = parseStartOptions(QCoreApplication::arguments());

    Settings settings;
    Project project;
    QtPrompter prompter;
    MduSaveData saveData(project, prompter);
    saveData.setCodePage(settings.codePage());

    if (options.printCaptions) {
        frmMain window(project, prompter, settings, saveData);
        return printCaptions(window, settings);
    }

    PanelLink link(prompter);
    LibraryUsbDriver usb(settings.usbLibrary());
    link.setUsbDriver(&usb);
    link.applySettings(settings);

    frmMain window(project, prompter, settings, saveData);
    prompter.setParent(&window);
    window.useLinkTimer(&link.autoLinkTimer());
    wireDevice(window, link, settings, prompter, [&usb] { return usb.status(); });
    // A name that cannot be represented would open some other name; it is reported instead.
    const QString undecodable = undecodableArguments(argc, argv);
    window.setStartFile(undecodable.isEmpty() ? options.file : QString());
    Downloader downloader(link);
    wireDownloads(*window.editor(), downloader, project, prompter);
    wireScenes(window, project, link, prompter);

    // Maximised; the explicit size also holds where no window manager maximises.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    if (!undecodable.isEmpty())
        prompter.message(undecodable, QStringLiteral("HVN-K26"), Prompter::Icon::Warning);
    window.startUp();
    return app.exec();
}
