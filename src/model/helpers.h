#pragma once

#include <QString>
#include <cmath>
#include <cstdint>

namespace k26 {

// A byte as exactly two upper-case hexadecimal digits ("0A" for 10).
inline QString HexByte(int byte)
{
    return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double v)
{
    const double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return 2.0 * std::round(v / 2.0);
    return r;
}

// Truth values kept in 16-bit integers: -1 for true, 0 for false; any non-zero reads as true.
inline qint16 truthValue(bool b)
{
    return b ? qint16(-1) : qint16(0);
}
inline bool isTrue(qint16 v)
{
    return v != 0;
}

} // namespace k26
