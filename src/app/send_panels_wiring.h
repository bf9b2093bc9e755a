#pragma once

#include "devicedialogs/device_dialogs.h"

namespace k26 {

class Downloader;
class frmMain;
class PanelLink;
class Project;
class Prompter;

// "Send to panels..." in the Download menu, and the same window for the search's panels: the
// returned function opens it over a window with the panels given. The window is modal to the
// whole application, so nothing changes the project or starts another download while it sends.
SendToPanels wireSendToPanels(frmMain &window, PanelLink &link, Downloader &downloader,
                              const Project &project, Prompter &prompter);

} // namespace k26
