/*
 * Sets the editor's scene-list service to open the scene list modally over the main window, with
 * one session shared across every opening.
 */
#include "app/scene_wiring.h"

#include "app/frm_main.h"
#include "app/modified_watch.h"
#include "device/panel_link.h"
#include "scenes/frm_sc_strat.h"
#include "scenes/scene_session.h"

#include <memory>

namespace k26 {

void wireScenes(frmMain &window, Project &project, PanelLink &link, Prompter &prompter)
{
    // Held by the service's lambda, so the session lives as long as the services do.
    auto session = std::make_shared<SceneSession>();
    session->preview.linked = [&link] { return link.DeviceLinked; };
    session->preview.send = [&link](const SceneRec &scene) { link.Preview(scene); };

    EditorWindow *editor = window.editor();
    EditorServices services = editor->services();
    services.showSceneList = [&window, &project, &prompter, session] {
        frmScStrat list(project, prompter, *session, &window);
        list.exec();
        // After the list closes, only a scheduled comparison marks the project changed.
        if (ModifiedWatch *watch = window.modifiedWatch())
            watch->schedule();
    };
    editor->setServices(services);
}

} // namespace k26
