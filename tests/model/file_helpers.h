#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

namespace k26::test {

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The lines of a file written with CR LF (the last CR LF ends the last line).
inline QList<QByteArray> crlfLines(QByteArray bytes)
{
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    QList<QByteArray> out = bytes.split('\n');
    for (QByteArray &l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

inline QByteArray joinCrlf(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

inline int indexOfLine(const QList<QByteArray> &lines, const QByteArray &line, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines[i] == line)
            return i;
    return -1;
}

} // namespace k26::test
