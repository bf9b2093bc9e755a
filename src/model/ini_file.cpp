#include "model/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace k26 {

namespace {

// INI files are kept in UTF-8 here; plain ASCII files read the same either way.
QStringList readLines(const QString &path, bool *crlf, bool *readable = nullptr)
{
    QFile f(path);
    if (readable)
        *readable = !f.exists() || f.open(QIODevice::ReadOnly);
    if (!f.isOpen() && !f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    if (crlf)
        *crlf = !text.contains(u'\n') || text.contains(QStringLiteral("\r\n"));
    QStringList lines = text.split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isSection(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

// Key name of a "key=value" line, or empty.
QString keyOf(const QString &line)
{
    const int eq = line.indexOf(u'=');
    if (eq <= 0 || line.trimmed().startsWith(u';'))
        return {};
    return line.left(eq).trimmed();
}

} // namespace

QString IniFile::read(const QString &section, const QString &key) const
{
    const QStringList lines = readLines(m_path, nullptr);
    bool inSection = false;
    for (const QString &line : lines) {
        if (isSection(line)) {
            inSection = sectionOf(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && keyOf(line).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(line.indexOf(u'=') + 1).trimmed().left(254);
    }
    return {};
}

bool IniFile::write(const QString &section, const QString &key, const QString &value) const
{
    bool crlf = true;
    bool readable = true;
    QStringList lines = readLines(m_path, &crlf, &readable);
    if (!readable)
        return false; // rewriting it from nothing would lose every other key
    const QString entry = key + u'=' + value;
    int sectionAt = -1;
    int insertAt = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        if (isSection(lines[i])) {
            if (sectionAt >= 0)
                break; // left our section without finding the key
            if (sectionOf(lines[i]).compare(section, Qt::CaseInsensitive) == 0) {
                sectionAt = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionAt >= 0) {
            lines.insert(insertAt, entry);
        } else {
            lines << u'[' + section + u']' << entry;
        }
    }
    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((lines.join(eol) + eol).toUtf8());
    return f.commit();
}

} // namespace k26
