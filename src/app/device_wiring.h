#pragma once

#include "devicedialogs/device_dialogs.h"

#include <QString>
#include <functional>

namespace k26 {

class frmMain;
class PanelLink;
class Prompter;
class Settings;

// Connects the editor to the panel link: the link timer's pauses, device search and settings,
// the link indicator, and the link list (USB or LAN), whose choice the settings file keeps.
// `cableProblem` says why the cable side cannot work at all (empty when it can);
// `sendToPanels` lets the search send the project to the panels it found.
void wireDevice(frmMain &window, PanelLink &link, Settings &settings, Prompter &prompter,
                std::function<QString()> cableProblem = {}, SendToPanels sendToPanels = {});

// The panel the link talks to, as the designer names it: its address on the LAN, or USB.
QString panelName(const PanelLink &link);

} // namespace k26
