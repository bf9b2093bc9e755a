#include "app/download_wiring.h"
#include "app/frm_main.h"
#include "device/downloader.h"
#include "device/library_usb_driver.h"
#include "device/panel_link.h"
#include "devicedialogs/device_dialogs.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "widgets/qt_prompter.h"

#include <QApplication>
#include <QScreen>

using namespace k26;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    Settings settings;
    Project project;
    QtPrompter prompter;
    MduSaveData saveData(project, prompter);
    saveData.setCodePage(settings.codePage());

    PanelLink link(prompter);
    LibraryUsbDriver usb(settings.usbLibrary());
    link.setUsbDriver(&usb);
    link.applySettings(settings);

    frmMain window(project, prompter, settings, saveData);
    prompter.setParent(&window);
    window.useLinkTimer(&link.autoLinkTimer());

    EditorWindow *editor = window.editor();
    EditorServices services;
    services.pauseAutoLink = [&link] { link.PauseAutoLink(); };
    services.resumeAutoLink = [&link] { link.ResumeAutoLink(); };
    services.deviceLinked = [&link] { return link.DeviceLinked; };
    services.setUseLan = [&link](bool lan) { link.UseLan = lan; };
    services.showSearch = [&] { showDeviceSearch(&window, link, prompter); };
    services.showDeviceSettings = [&] { showDeviceSettings(&window, link, prompter); };

    Downloader downloader(link);
    wireDownloads(*editor, services, downloader, project, prompter);
    editor->setServices(services);
    // Not linked: say why when the cable side cannot work at all (library missing or incomplete).
    const auto showLink = [editor, &usb, &link](bool linked) {
        QString tip = linked ? QStringLiteral("A panel answers") : QStringLiteral("No panel answers");
        if (!linked && !link.UseLan && !usb.status().isEmpty())
            tip += QStringLiteral("\n") + usb.status();
        editor->setLinkIndicator(linked, tip);
    };
    QObject::connect(&link, &PanelLink::linkChanged, editor, showLink);
    showLink(false);

    // Maximised; the explicit size also holds where no window manager maximises.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.startUp();
    return app.exec();
}
