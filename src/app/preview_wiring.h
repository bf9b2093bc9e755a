#pragma once

#include "device/download_job.h"
#include "device/page_image.h"
#include "device/panel_link.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"
#include "panel/virtual_usb_driver.h"
#include "panelapp/panel_window.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace k26 {

class frmMain;
class Prompter;
class UsbRowSender;
struct Project;

// The designer's Preview: the project goes through a download job, on the USB cable of a
// virtual panel held in this process, into that panel, whose own window then shows the page
// being edited; clicks on its screen are touches. Nothing of it reaches the link to a real
// panel, and it opens no socket. The rows go out on timers, so the designer stays free while
// they do; a Preview asked for meanwhile starts again with the project as it stands then.
class DesignerPreview : public QObject
{
    Q_OBJECT
public:
    DesignerPreview(frmMain &window, const Project &project, Prompter &prompter);
    ~DesignerPreview() override;

    // Sends the whole project and shows `page` once everything has arrived.
    void start(int page);
    bool isRunning() const { return m_job && m_job->outcome() == DownloadJob::Outcome::Running; }

    // The panel's window; none before the first Preview.
    PanelWindow *panelWindow() const { return m_panelWindow; }
    PanelEngine &engine() { return m_engine; }

signals:
    // The preview window shows `page`, the whole project received (or, `ok` false, the download
    // into the virtual panel failed and the window shows what arrived).
    void shown(int page, bool ok);

private:
    void finished(DownloadJob::Outcome outcome);
    void showWindow();
    void retitle();

    frmMain &m_window;
    const Project &m_project;
    PanelEngine m_engine;
    VirtualUsbDriver m_usb{m_engine};
    PanelLink m_link;
    // Never bound: the window lists the panel's address from it, and this panel has none.
    PanelServer m_server{m_engine};
    ImageBanks m_banks;
    std::unique_ptr<UsbRowSender> m_sender;
    std::unique_ptr<DownloadJob> m_job;
    QPointer<PanelWindow> m_panelWindow;
    int m_page = 0;
};

// Puts "Preview" (F5) into the Download menu and hands the editor's Preview tool button to it.
// Both go through the editor's command, so a Preview asked for while a download runs is refused
// there like every other command.
void wirePreview(frmMain &window, DesignerPreview &preview);

} // namespace k26
