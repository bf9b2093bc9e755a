#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <sys/stat.h>
#include <sys/sysmacros.h>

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

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A device node of our own where the system allows it (a null device, as /dev/null is);
// otherwise /dev/null itself, which a user without rights cannot replace anyway.
inline QString makeDevice(const QString &path)
{
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        return path;
    return QStringLiteral("/dev/null");
}

// Makes at path what a save must not replace: kind is "folder", "fifo" or "device", or "link
// to " one of those (the thing itself then stands at "<path>.target"). Returns where the thing
// itself stands (a device can be /dev/null, see makeDevice()); empty when it cannot be made.
inline QString makeNotAFile(const QString &kind, const QString &path)
{
    const bool link = kind.startsWith(QLatin1String("link to "));
    const QString what = kind.section(u' ', -1);
    QString target = link ? path + QStringLiteral(".target") : path;
    if (what == QLatin1String("device"))
        target = makeDevice(target);
    else if (!(what == QLatin1String("folder") ? QDir().mkdir(target) : makeFifo(target)))
        return {};
    return !link || QFile::link(target, path) ? target : QString();
}

// What stands at path, without following a link: 'p' pipe, 'c' device, 'd' folder, 'l' link,
// 'f' regular file, '-' nothing.
inline char kindAt(const QString &path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return '-';
    if (S_ISFIFO(st.st_mode))
        return 'p';
    if (S_ISCHR(st.st_mode))
        return 'c';
    if (S_ISDIR(st.st_mode))
        return 'd';
    if (S_ISLNK(st.st_mode))
        return 'l';
    return S_ISREG(st.st_mode) ? 'f' : '?';
}

} // namespace k26::test
