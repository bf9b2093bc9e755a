#pragma once

#include <QByteArray>
#include <QList>

namespace k26::test {

using Bytes = QList<int>;

// A datagram of `length` bytes that starts with `head` and is zero behind it.
inline QByteArray bytes(const Bytes &head, int length)
{
    QByteArray out(length, '\0');
    for (int i = 0; i < head.size(); ++i)
        out[i] = char(head[i]);
    return out;
}

} // namespace k26::test
