#pragma once

#include "device/fleet_download.h"

#include <QDateTime>
#include <QJsonObject>

namespace k26 {

// The record of a download to many panels, as `k26 download --report` and the designer's
// "Send to panels" window save it: the project file and its SHA-256, what was sent, when, and
// each panel's outcome with the rows it acknowledged.
QJsonObject fleetReportJson(const QString &projectFile, const QString &what, const QDateTime &began,
                            const QDateTime &ended, const QList<FleetDownload::Panel> &panels);

} // namespace k26
