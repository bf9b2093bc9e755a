/*
 * Builds the byte layout of each panel datagram. start() makes a zeroed buffer holding the two
 * marks, the group and the code, and each builder fills its own fields after those.
 */
#include "device/lan_datagrams.h"

#include "device/wire_codes.h"

namespace k26::lan {

using namespace wire::lan;

namespace {

// A cleared datagram of length + 1 bytes with its header.
QByteArray start(quint8 group, quint8 code, int length)
{
    QByteArray d(length + 1, '\0');
    d[0] = char(wire::Mark1);
    d[1] = char(wire::Mark2);
    d[2] = char(group);
    d[3] = char(code);
    return d;
}

} // namespace

QByteArray linkDatagram()
{
    QByteArray d = start(GroupLink, 0, ShortLength);
    d[4] = 5;
    return d;
}

QByteArray readPasswordDatagram()
{
    QByteArray d = start(GroupSettings, Password, SettingsLength);
    d[4] = char(Read);
    return d;
}

QByteArray timeDatagram(const QDateTime &now)
{
    QByteArray d = start(GroupSettings, Time, SettingsLength);
    // Qt counts Monday as 1 and Sunday as 7. Taking the value modulo 7 and adding one gives Sunday
    // 1, Monday 2 and Saturday 7.
    d[4] = char(now.date().dayOfWeek() % 7 + 1); // Sunday = 1
    d[5] = char(now.time().hour());
    d[6] = char(now.time().minute());
    return d;
}

QByteArray quarterDatagram(quint32 rowAddress, int quarter, bool first, const QByteArray &row)
{
    QByteArray d = start(GroupData, 0, DataLength);
    d[QuarterFirst] = first ? 1 : 0;
    d[QuarterLast] = quarter == 3 ? 1 : 0;
    // The row address goes out in three bytes, low byte first.
    d[QuarterRow] = char(rowAddress & 0xFF);
    d[QuarterRow + 1] = char((rowAddress >> 8) & 0xFF);
    d[QuarterRow + 2] = char(rowAddress >> 16);
    d[QuarterIndex] = char(quarter);
    const int from = quarter * 512;
    // Quarter 3 of a 1600-byte row copies bytes 1536 to 1599, 64 bytes in all, and the rest stays
    // zero. A quarter past the end of the row copies nothing.
    const int n = int(std::clamp<qsizetype>(row.size() - from, 0, 512));
    if (n > 0)
        std::copy_n(row.constData() + from, n, d.data() + QuarterData);
    return d;
}

} // namespace k26::lan
