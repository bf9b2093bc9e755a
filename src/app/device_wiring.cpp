#include "app/device_wiring.h"

#include "app/frm_main.h"
#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "devicedialogs/device_dialogs.h"
#include "model/own_texts.h"
#include "model/settings.h"

#include <QComboBox>

namespace k26 {

namespace {

const QString LinkKey = QStringLiteral("Link");
constexpr int UsbRow = 0;
constexpr int LanRow = 1;

} // namespace

QString panelName(const PanelLink &link)
{
    return link.UseLan ? link.net().DeviceIp : QStringLiteral("USB");
}

void wireDevice(frmMain &window, PanelLink &link, Settings &settings, Prompter &prompter,
                std::function<QString()> cableProblem, SendToPanels sendToPanels)
{
    EditorWindow *editor = window.editor();
    QComboBox *ports = editor->portList();
    // The indicator follows the link, and also a change of panel while the link holds (a LAN
    // panel found while the USB one answered, the other link chosen in the list).
    const auto showLink = [editor, &link, cableProblem] {
        if (link.DeviceLinked) {
            editor->setLinkIndicator(true, QString(), panelName(link));
            return;
        }
        QString tip = ownText(u"txtNoPanelAnswers");
        const QString problem = cableProblem ? cableProblem() : QString();
        if (!link.UseLan && !problem.isEmpty())
            tip += QStringLiteral("\n") + problem;
        editor->setLinkIndicator(false, tip);
    };
    const auto useLan = [&link, &settings, showLink](bool lan) {
        link.UseLan = lan;
        settings.setOption(LinkKey, lan ? QStringLiteral("Lan") : QStringLiteral("Usb"));
        showLink();
    };

    EditorServices services = editor->services();
    services.pauseAutoLink = [&link] { link.PauseAutoLink(); };
    services.resumeAutoLink = [&link] { link.ResumeAutoLink(); };
    services.deviceLinked = [&link] { return link.DeviceLinked; };
    services.setUseLan = useLan;
    services.showSearch = [&window, &link, &prompter, ports, useLan, sendToPanels] {
        // A panel linked over the LAN: the list shows it, and the next start keeps it.
        if (showDeviceSearch(&window, link, prompter, sendToPanels)) {
            ports->setCurrentIndex(LanRow);
            useLan(true);
        }
    };
    services.showDeviceSettings = [&window, &link, &prompter, showLink] {
        showDeviceSettings(&window, link, prompter);
        showLink(); // a new address names the panel anew
    };
    editor->setServices(services);

    const bool lan =
        settings.option(LinkKey).compare(QStringLiteral("Lan"), Qt::CaseInsensitive) == 0;
    ports->setCurrentIndex(lan ? LanRow : UsbRow);
    link.UseLan = lan;

    QObject::connect(&link, &PanelLink::linkChanged, editor, showLink);
    // The indicator's words follow the language.
    QObject::connect(&window, &frmMain::languageApplied, editor, showLink);
    showLink();
}

} // namespace k26
