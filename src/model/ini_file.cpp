#include "model/ini_file.h"

#include "model/file_checks.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

namespace k26 {

namespace {

// One line of the file as it stands, its line end included, so that a write can put every line
// it does not change back byte for byte, whatever its encoding.
struct RawLine
{
    QByteArray bytes; // without the line end
    QByteArray end;   // "\r\n", "\n" or nothing (the last line)
};

struct Lines
{
    std::vector<RawLine> lines;
    bool readable = true; // false: the file exists but is not a settings file we may read
};

QByteArrayView trimmed(QByteArrayView v)
{
    return v.trimmed();
}

bool isSection(QByteArrayView line)
{
    const QByteArrayView t = trimmed(line);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

QByteArrayView sectionOf(QByteArrayView line)
{
    const QByteArrayView t = trimmed(line);
    return trimmed(t.sliced(1, t.size() - 2));
}

// Key name of a "key=value" line, or empty.
QByteArrayView keyOf(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0 || trimmed(line).startsWith(';'))
        return {};
    return trimmed(line.first(eq));
}

bool sameName(QByteArrayView bytes, const QString &name)
{
    return QString::fromUtf8(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

Lines readLines(const QString &path)
{
    Lines out;
    if (!QFile::exists(path))
        return out;
    QFile f;
    QString why;
    if (!openRegularFile(f, path, IniFile::MaxBytes, QStringLiteral("settings file"), &why)) {
        out.readable = false;
        return out;
    }
    const QByteArray all = f.readAll();
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype lf = all.indexOf('\n', at);
        RawLine l;
        if (lf < 0) {
            l.bytes = all.mid(at);
            at = all.size();
        } else {
            l.bytes = all.mid(at, lf - at);
            l.end = "\n";
            at = lf + 1;
        }
        if (l.bytes.endsWith('\r')) {
            l.bytes.chop(1);
            l.end.prepend('\r');
        }
        if (l.bytes.size() > IniFile::MaxLineBytes) {
            out.lines.clear();
            out.readable = false; // not a settings file: reads as empty, is never rewritten
            return out;
        }
        out.lines.push_back(std::move(l));
    }
    return out;
}

// Index of the key's line in the section, or -1.
qsizetype find(const Lines &l, const QString &section, const QString &key)
{
    bool in = false;
    for (qsizetype i = 0; i < qsizetype(l.lines.size()); ++i) {
        const QByteArray &b = l.lines[i].bytes;
        if (isSection(b))
            in = sameName(sectionOf(b), section);
        else if (in && sameName(keyOf(b), key))
            return i;
    }
    return -1;
}

// The spaces around a value are not part of it; a value in double quotes is what stands between
// them, so a value that starts or ends with a space (or is itself quoted) survives a round trip.
QByteArrayView valueOf(const QByteArray &line)
{
    const QByteArrayView v = trimmed(QByteArrayView(line).sliced(line.indexOf('=') + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.sliced(1, v.size() - 2);
    return v;
}

QByteArray storedValue(const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    const bool quote =
        !bytes.isEmpty() && (bytes.trimmed().size() != bytes.size() ||
                             (bytes.size() >= 2 && bytes.front() == '"' && bytes.back() == '"'));
    return quote ? '"' + bytes + '"' : bytes;
}

// A value in UTF-8 reads as UTF-8; anything else was written by a system in its own code page.
QString decodeValue(QByteArrayView bytes, const Lines &l)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    const qsizetype at = find(l, QStringLiteral("Options"), QStringLiteral("CodePage"));
    const QByteArray name = at < 0 ? QByteArray() : valueOf(l.lines[at].bytes).toByteArray();
    QStringDecoder local(name.isEmpty() ? "windows-1252" : name.constData());
    if (!local.isValid())
        local = QStringDecoder("windows-1252");
    return local.decode(bytes);
}

} // namespace

QString IniFile::read(const QString &section, const QString &key) const
{
    const Lines l = readLines(m_path);
    const qsizetype at = find(l, section, key);
    if (at < 0)
        return {};
    return decodeValue(valueOf(l.lines[at].bytes), l).left(254);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value) const
{
    // A line break would end the line early and start keys of its own.
    if (value.contains(u'\r') || value.contains(u'\n') || key.contains(u'=') ||
        key.contains(u'\r') || key.contains(u'\n') || section.contains(u'\n') ||
        section.contains(u'\r'))
        return false;
    Lines l = readLines(m_path);
    if (!l.readable)
        return false; // rewriting it from nothing would lose every other key
    const QByteArray encoded = storedValue(value);
    QByteArray eol = "\r\n";
    if (!l.lines.empty() && l.lines.front().end == "\n")
        eol = "\n";
    const qsizetype at = find(l, section, key);
    if (at >= 0) {
        // Only the value changes; the key keeps its spelling, the spaces around the value stay
        // and the line keeps its end.
        QByteArray &b = l.lines[at].bytes;
        qsizetype from = b.indexOf('=') + 1;
        while (from < b.size() && (b[from] == ' ' || b[from] == '\t'))
            ++from;
        qsizetype to = b.size();
        while (to > from && (b[to - 1] == ' ' || b[to - 1] == '\t'))
            --to;
        b = b.left(from) + encoded + b.mid(to);
    } else {
        qsizetype sectionAt = -1;
        qsizetype insertAt = -1;
        for (qsizetype i = 0; i < qsizetype(l.lines.size()); ++i) {
            const QByteArray &b = l.lines[i].bytes;
            if (isSection(b)) {
                if (sectionAt >= 0)
                    break;
                if (sameName(sectionOf(b), section))
                    sectionAt = insertAt = i + 1;
            } else if (sectionAt >= 0 && !trimmed(b).isEmpty()) {
                insertAt = i + 1;
            }
        }
        std::vector<RawLine> added;
        if (sectionAt < 0) {
            added.push_back({'[' + section.toUtf8() + ']', eol});
            insertAt = qsizetype(l.lines.size());
        }
        added.push_back({key.toUtf8() + '=' + encoded, eol});
        // The line before the new ones needs its end (a last line may have none).
        if (insertAt > 0 && l.lines[insertAt - 1].end.isEmpty())
            l.lines[insertAt - 1].end = eol;
        if (insertAt < qsizetype(l.lines.size()) && added.back().end.isEmpty())
            added.back().end = eol;
        l.lines.insert(l.lines.begin() + insertAt, added.begin(), added.end());
    }
    QByteArray out;
    for (const RawLine &r : l.lines)
        out += r.bytes + r.end;
    QString why;
    return replaceFile(m_path, out, &why);
}

} // namespace k26
