#pragma once

#include "../device/wire_bytes.h"

namespace k26::test {

// A LAN data quarter: quarter q of the row at `address`, 512 bytes of `fill`.
inline QByteArray quarterDatagram(quint32 address, int q, char fill)
{
    QByteArray d = bytes({85, 170, 4, 0, 0, 0, q == 3, 0, 0, int(address & 0xFF),
                          int((address >> 8) & 0xFF), int(address >> 16), q},
                         526);
    d.replace(13, 512, QByteArray(512, fill));
    return d;
}

} // namespace k26::test
