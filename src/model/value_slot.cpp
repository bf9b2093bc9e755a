#include "model/value_slot.h"

namespace k26 {

qint64 ValueSlot::toNumber() const
{
    if (isNumber())
        return std::get<qint64>(m_value);
    const QString t = std::get<QString>(m_value).trimmed();
    // Take the leading run of sign and digits, the way colour texts from a file are read back.
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const qint64 n = t.left(end).toLongLong(&ok);
    if (ok)
        return n;
    const double d = t.toDouble(&ok);
    return ok ? qint64(d) : 0;
}

QString ValueSlot::toText() const
{
    if (isNumber())
        return QString::number(std::get<qint64>(m_value));
    return std::get<QString>(m_value);
}

} // namespace k26
