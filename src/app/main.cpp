#include "app/frm_main.h"
#include "device/download_command.h"
#include "device/library_usb_driver.h"
#include "device/panel_link.h"
#include "devicedialogs/device_dialogs.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "widgets/qt_prompter.h"

#include <QApplication>
#include <QProgressBar>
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

    // Downloads draw their pages from the project; the editor only follows the page being sent.
    Downloader downloader(link);
    QProgressBar *progress = editor->progressBar();
    Downloader::Hooks hooks;
    hooks.progress = [progress](int value, int maximum) {
        progress->setMaximum(std::max(maximum, 1));
        progress->setValue(value);
    };
    hooks.showPage = [editor](int page) { editor->Reflesh_Data(page); };
    downloader.setHooks(hooks);
    services.downLoadCom = [&](const QString &word) {
        DownLoadCom(word, project, editor->currentPage(), downloader, prompter);
    };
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
