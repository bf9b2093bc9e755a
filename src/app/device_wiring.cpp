#include "app/device_wiring.h"

#include "app/frm_main.h"
#include "device/panel_link.h"
#include "devicedialogs/device_dialogs.h"
#include "model/settings.h"

#include <QComboBox>

namespace k26 {

namespace {

const QString LinkKey = QStringLiteral("Link");
constexpr int UsbRow = 0;
constexpr int LanRow = 1;

} // namespace

void wireDevice(frmMain &window, PanelLink &link, Settings &settings, Prompter &prompter,
                std::function<QString()> cableProblem)
{
    EditorWindow *editor = window.editor();
    QComboBox *ports = editor->portList();
    const auto useLan = [&link, &settings](bool lan) {
        link.UseLan = lan;
        settings.setOption(LinkKey, lan ? QStringLiteral("Lan") : QStringLiteral("Usb"));
    };

    EditorServices services = editor->services();
    services.pauseAutoLink = [&link] { link.PauseAutoLink(); };
    services.resumeAutoLink = [&link] { link.ResumeAutoLink(); };
    services.deviceLinked = [&link] { return link.DeviceLinked; };
    services.setUseLan = useLan;
    services.showSearch = [&window, &link, &prompter, ports, useLan] {
        // A panel linked over the LAN: the list shows it, and the next start keeps it.
        if (showDeviceSearch(&window, link, prompter)) {
            ports->setCurrentIndex(LanRow);
            useLan(true);
        }
    };
    services.showDeviceSettings = [&window, &link, &prompter] {
        showDeviceSettings(&window, link, prompter);
    };
    editor->setServices(services);

    const bool lan =
        settings.option(LinkKey).compare(QStringLiteral("Lan"), Qt::CaseInsensitive) == 0;
    ports->setCurrentIndex(lan ? LanRow : UsbRow);
    link.UseLan = lan;

    const auto showLink = [editor, &link, cableProblem](bool linked) {
        QString tip =
            linked ? QStringLiteral("A panel answers") : QStringLiteral("No panel answers");
        const QString problem = cableProblem ? cableProblem() : QString();
        if (!linked && !link.UseLan && !problem.isEmpty())
            tip += QStringLiteral("\n") + problem;
        editor->setLinkIndicator(linked, tip);
    };
    QObject::connect(&link, &PanelLink::linkChanged, editor, showLink);
    showLink(link.DeviceLinked);
}

} // namespace k26
