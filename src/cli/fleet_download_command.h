#pragma once

#include "cli/command_line.h"
#include "device/fleet_download.h"

#include <QStringList>

namespace k26::cli {

// The panels of a targets file: one a line, `address[,password]`, `#` starting a comment, blank
// lines skipped; `password` (when given) for lines without one. Empty after telling the user
// which line is wrong.
std::optional<QList<FleetTarget>> parseTargets(const QString &text, const QString &fileName,
                                               const std::optional<std::array<quint8, 6>> &password,
                                               Io &io);

struct FleetRun
{
    QString projectFile;
    DownloadWhat what = DownloadWhat::All;
    QString whatName; // as given on the command line
    int page = 0;
    QList<FleetTarget> targets;
    quint16 panelPort = 56113;
    quint16 localPort = 57278;
    int jobs = 0;
    QString reportFile;
    std::optional<std::array<quint8, 6>> master;
};

// Downloads the project to every target at once (at most `jobs` at a time): one line per panel
// as it ends, then a table; the report as JSON when asked. Ctrl+C cancels every panel. Exit 0
// only when every panel took the whole download.
int runFleet(const Project &project, const FleetRun &run, Io &io);

} // namespace k26::cli
