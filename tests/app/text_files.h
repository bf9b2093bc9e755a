/*
 * Helpers that read a whole file as bytes, write bytes to a file, and split UTF-8 text into lines.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace k26::test {

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A UTF-8 text file's lines without their CR LF ends.
inline QStringList readUtf8Lines(const QString &path)
{
    QString text = QString::fromUtf8(fileBytes(path));
    // Dropping one final CR LF keeps split from adding an empty last line: "a\r\nb\r\n" gives
    // ["a", "b"].
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    QStringList lines = text.split(QStringLiteral("\n"));
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

} // namespace k26::test
