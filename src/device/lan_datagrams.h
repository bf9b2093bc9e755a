#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

namespace k26::lan {

// The datagrams a download and its checks send to a panel, byte for byte; the LAN transport and
// the download job both build them here.

// The link check (6 bytes).
QByteArray linkDatagram();
// Asks for the panel's password (21 bytes).
QByteArray readPasswordDatagram();
// Sets the panel clock: weekday (Sunday = 1), hour, minute (21 bytes).
QByteArray timeDatagram(const QDateTime &now);
// One quarter of a 2048-byte row (526 bytes); bytes missing from a short row are sent as 0.
QByteArray quarterDatagram(quint32 rowAddress, int quarter, bool first, const QByteArray &row);

} // namespace k26::lan
