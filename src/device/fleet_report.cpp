/*
 * Builds the JSON record of a fleet download: the project path and its hash, what was sent, and
 * the start and end times in UTC ISO form. It also adds one object per panel with the address,
 * state name, acknowledged rows, total rows and seconds taken.
 */
#include "device/fleet_report.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>

namespace k26 {

namespace {

QString sha256Of(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty hash rather than an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QJsonObject fleetReportJson(const QString &projectFile, const QString &what, const QDateTime &began,
                            const QDateTime &ended, const QList<FleetDownload::Panel> &panels)
{
    QJsonArray list;
    for (const auto &p : panels)
        list << QJsonObject{{QStringLiteral("address"), p.target.address.toString()},
                            {QStringLiteral("outcome"), FleetDownload::stateName(p.state)},
                            {QStringLiteral("rowsAcknowledged"), p.rowsSent},
                            {QStringLiteral("rowsTotal"), p.rowsTotal},
                            {QStringLiteral("seconds"), p.ms / 1000.0}};
    return QJsonObject{{QStringLiteral("project"), projectFile},
                       {QStringLiteral("sha256"), sha256Of(projectFile)},
                       {QStringLiteral("what"), what},
                       {QStringLiteral("began"), began.toUTC().toString(Qt::ISODate)},
                       {QStringLiteral("ended"), ended.toUTC().toString(Qt::ISODate)},
                       {QStringLiteral("panels"), list}};
}

} // namespace k26
