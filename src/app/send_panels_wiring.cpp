/*
 * Builds the function that opens "Send to panels" over a window with the panels given, adds a
 * Download-menu item that opens it with none, and returns the function.
 */
#include "app/send_panels_wiring.h"

#include "app/frm_main.h"
#include "app/mdu_language.h"
#include "device/downloader.h"
#include "devicedialogs/frm_send_panels.h"
#include "model/project.h"

#include <QAction>
#include <QMenu>

namespace k26 {

SendToPanels wireSendToPanels(frmMain &window, PanelLink &link, Downloader &downloader,
                              const Project &project, Prompter &prompter)
{
    SendToPanels open = [&window, &link, &downloader, &project,
                         &prompter](QWidget *parent, const QList<FoundPanel> &found) {
        // Read at each opening: the current page, and the downloader's state through a callback
        // the dialog can ask later.
        frmSendPanels dialog(
            link, prompter, project, project.ProjectPath, window.editor()->currentPage(),
            [&downloader] { return downloader.isRunning(); }, parent);
        // The dialog is made after the language was applied, so its own texts are set here.
        mduLanguage::applyOwnTexts(&dialog);
        for (const FoundPanel &panel : found)
            dialog.addPanel(panel);
        dialog.exec();
    };
    if (auto *menu = window.findChild<QMenu *>(QStringLiteral("munDownLoad"))) {
        menu->addSeparator();
        QAction *item = menu->addAction(QStringLiteral("Send to panels..."));
        item->setObjectName(QStringLiteral("munSendPanels"));
        QObject::connect(item, &QAction::triggered, &window,
                         [&window, open] { open(&window, {}); });
    }
    return open;
}

} // namespace k26
