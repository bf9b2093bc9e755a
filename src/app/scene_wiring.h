#pragma once

namespace k26 {

class frmMain;
class PanelLink;
class Prompter;
struct Project;

// Opens the scene list for the editor's "Scene" word. The scene editor previews through the
// panel link on whichever transport is chosen; the clipboard and the preview box are kept for
// the whole run. A scene edit is no page edit: it leaves the page undo history alone and only
// marks the project changed.
void wireScenes(frmMain &window, Project &project, PanelLink &link, Prompter &prompter);

} // namespace k26
