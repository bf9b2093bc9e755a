#pragma once

#include <QString>
#include <QStringList>

namespace k26 {

class frmMain;
class Settings;

// What the designer's command line asks for.
struct StartOptions
{
    QString file;               // a project to open instead of showing the wizard
    bool printCaptions = false; // print the captions in the stored language and exit
};

// Parses the arguments (program name first); --help and --version print and exit.
StartOptions parseStartOptions(const QStringList &arguments);

// Applies the stored language to a window that is never shown, prints the language file used
// and every menu-bar and tool-button caption, one a line; returns the exit code. It shows an
// installation finding its language file.
int printCaptions(frmMain &window, const Settings &settings);

} // namespace k26
