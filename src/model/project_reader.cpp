#include "model/project_reader.h"

#include "model/file_checks.h"
#include "model/helpers.h"

#include <QDir>
#include <QHashFunctions>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace k26 {

namespace {

void trim(const char *&s, const char *&e)
{
    while (s < e && (*s == ' ' || *s == '\t'))
        ++s;
    while (e > s && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
}

// Any decimal number: sign, digits, fraction, exponent.
bool parseReal(const char *s, const char *e, double *out)
{
    if (s < e && *s == '+') {
        ++s;
        if (s < e && *s == '-')
            return false; // "+-5" is no number
    }
    if (s == e)
        return false;
    // from_chars would also take "inf" and "nan"; a field holds digits only.
    const char first = *s == '-' && s + 1 < e ? s[1] : *s;
    if (!(first >= '0' && first <= '9') && first != '.')
        return false;
    const auto r = std::from_chars(s, e, *out, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(*out);
}

// The text is exactly these bytes read as ASCII (short lines: a plain loop beats the library's).
bool sameAscii(const QString &t, const char *data, qsizetype size)
{
    if (t.size() != size)
        return false;
    const char16_t *u = reinterpret_cast<const char16_t *>(t.constData());
    for (qsizetype i = 0; i < size; ++i)
        if (u[i] != char16_t(quint8(data[i])) || quint8(data[i]) >= 0x80)
            return false;
    return true;
}

bool hasByte(const char *data, qsizetype size, char c)
{
    return std::memchr(data, c, size_t(size)) != nullptr;
}

} // namespace

bool parseInt16(const char *data, qsizetype size, qint16 *out)
{
    const char *s = data;
    const char *e = data + size;
    trim(s, e);
    // The usual line: an optional minus and a few digits.
    const char *d = s < e && *s == '-' ? s + 1 : s;
    if (d < e && e - d <= 6) {
        int v = 0;
        const char *q = d;
        while (q < e && *q >= '0' && *q <= '9')
            v = v * 10 + (*q++ - '0');
        if (q == e) {
            if (d != s)
                v = -v;
            if (v < -32768 || v > 32767)
                return false;
            *out = qint16(v);
            return true;
        }
    }
    double r = 0;
    if (!parseReal(s, e, &r))
        return false;
    r = roundHalfEven(r);
    if (r < -32768 || r > 32767)
        return false;
    *out = qint16(r);
    return true;
}

bool parseBool(const char *data, qsizetype size, bool *out)
{
    const char *s = data;
    const char *e = data + size;
    trim(s, e);
    const QByteArrayView word(s, e - s);
    // As the writer spells them first, then in any case.
    if (word == "True" || word == "False") {
        *out = word.size() == 4;
        return true;
    }
    if (word.compare("true", Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (word.compare("false", Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    double r = 0;
    if (!parseReal(s, e, &r))
        return false;
    *out = r != 0;
    return true;
}

ProjectReader::ProjectReader(LineSource &lines, const QString &folder, CodePage &codePage,
                             Scope scope)
    : m_lines(lines), m_folder(folder), m_codePage(codePage),
      m_cacheMask(scope == WholeFile ? 8191 : 255), m_cache(size_t(m_cacheMask + 1))
{
}

QString ProjectReader::where(const char *field) const
{
    return describePlace(m_place, m_page.Name, field);
}

void ProjectReader::pageFilled(Project &p, int i)
{
    if (m_ok && m_inFile) {
        p.storeInFile(i, PageInFile{m_inFile, m_pageStart, m_lines.offset() - m_pageStart, i},
                      m_page.Name);
        m_page.clearKeepingRoom();
        return;
    }
    if (m_ok && !m_packPages && !m_pageRead) {
        p.store(i, std::move(m_page));
        m_page = Page{};
        return;
    }
    if (m_ok && m_pageRead && (m_onlyPage < 0 || i == m_onlyPage))
        m_pageRead(m_page, i);
    else if (m_ok && !m_pageRead)
        p.storePacked(i, m_page);
    // The next page is read into the same tables: no allocation for every page of a file.
    m_page.clearKeepingRoom();
}

void ProjectReader::fail(const QString &why)
{
    if (!m_ok)
        return;
    m_ok = false;
    m_message = why;
    m_failedLine = m_lines.lineNumber();
}

void ProjectReader::failField(const char *name, const char *expected)
{
    fail(QStringLiteral("%1: \"%2\" is not %3")
             .arg(where(name), linePrefix(lineText()), QLatin1String(expected)));
}

bool ProjectReader::nextLine()
{
    if (!m_ok)
        return false;
    if (m_lines.next(m_data, m_size))
        return true;
    m_ok = false;
    if (m_lines.lineTooLong()) {
        const QByteArray &start = m_lines.longLineStart();
        m_message =
            QStringLiteral("Line %1 is longer than any line of a project file (%2 bytes): \"%3\"")
                .arg(m_lines.lineNumber())
                .arg(MaxLineBytes)
                .arg(linePrefix(m_codePage.decode(start.constData(), start.size()).left(40)) +
                     QStringLiteral("..."));
        m_failedLine = m_lines.lineNumber();
        return false;
    }
    m_message = QStringLiteral("The file ends early (at %1).").arg(where("its fields"));
    m_failedLine = m_lines.lineNumber() + 1;
    return false;
}

QString ProjectReader::lineText()
{
    QString t = m_codePage.decode(m_data, m_size);
    if (hasByte(m_data, m_size, char(StoredCR)) || hasByte(m_data, m_size, char(StoredLF)))
        t.replace(QChar(StoredCR), u'\r').replace(QChar(StoredLF), u'\n');
    return t;
}

void ProjectReader::version()
{
    if (!nextLine())
        return;
    if (QByteArrayView(m_data, m_size) !=
        QByteArrayView(VersionLine, qsizetype(std::strlen(VersionLine))))
        fail(QStringLiteral("The first line is not \"%1\" but \"%2\".")
                 .arg(QLatin1String(VersionLine), linePrefix(lineText())));
}

void ProjectReader::int16(qint16 &v, const char *name)
{
    if (nextLine() && !parseInt16(m_data, m_size, &v))
        failField(name, "a whole number in -32768..32767");
}

void ProjectReader::count(qint16 &v, int max, const char *name)
{
    qint16 n = 0;
    if (!nextLine())
        return;
    if (!parseInt16(m_data, m_size, &n) || n < 0 || n > max) {
        fail(QStringLiteral("%1 \"%2\" is not a count in 0..%3")
                 .arg(where(name), linePrefix(lineText()))
                 .arg(max));
        return;
    }
    v = n;
}

void ProjectReader::boolean(bool &v, const char *name)
{
    if (nextLine() && !parseBool(m_data, m_size, &v))
        failField(name, "True, False or a number");
}

QString ProjectReader::sharedText()
{
    if (m_size == 0)
        return lineText();
    // The line's hash picks the one cache entry it may match.
    QString &cached = m_cache[qHash(QByteArrayView(m_data, m_size)) & m_cacheMask];
    // Only plain ASCII lines are cached, and those read the same in every code page.
    if (sameAscii(cached, m_data, m_size))
        return cached;
    QString t = lineText();
    if (sameAscii(t, m_data, m_size))
        cached = t;
    return t;
}

void ProjectReader::text(QString &v, const char *)
{
    if (!nextLine())
        return;
    // A caption of printable ASCII alone is drawn by any font: only the others are kept.
    const auto plain = [this] {
        return std::all_of(m_data, m_data + m_size, [](char c) { return c >= 0x20 && c < 0x7F; });
    };
    if (!passOver() || (m_keepCaptions && !plain()))
        v = sharedText();
}

void ProjectReader::path(QString &v, const char *)
{
    if (!nextLine() || unwanted())
        return;
    const QByteArrayView line(m_data, m_size);
    qsizetype at = line.indexOf(QByteArrayView(FolderPlaceholder));
    if (at < 0) {
        v = sharedText();
        return;
    }
    // The placeholder's bytes are ASCII in every code page, so the text has it where the line has.
    const QString raw = lineText();
    const QLatin1StringView placeholder(FolderPlaceholder);
    at = raw.indexOf(placeholder);
    QString out;
    out.reserve(raw.size() + raw.count(placeholder) * (m_folder.size() - placeholder.size()));
    out.append(QStringView(raw).left(at));
    // Files written on Windows keep relative paths with backslashes; the folder stays as it is.
    const bool slashes = QDir::separator() == u'/';
    while (at >= 0) {
        out.append(m_folder);
        const qsizetype from = at + placeholder.size();
        at = raw.indexOf(placeholder, from);
        const qsizetype start = out.size();
        out.append(QStringView(raw).mid(from, at < 0 ? -1 : at - from));
        if (slashes)
            std::replace(out.begin() + start, out.end(), QChar(u'\\'), QChar(u'/'));
    }
    v = out;
}

void ProjectReader::slot(ValueSlot &v, const char *)
{
    if (nextLine() && !passOver())
        v = ValueSlot(sharedText());
}

void ProjectReader::logKey(double &v, QString &text)
{
    if (!nextLine())
        return;
    const QString t = lineText();
    double key = 0;
    if (!parseLogKey(t, &key)) {
        failField("LogKey", "a number");
        return;
    }
    v = key;
    text = t;
}

void ProjectReader::array(std::array<qint16, ChannelSlots> &a, const char *name)
{
    if (!nextLine())
        return;
    // Values are split at commas; once no comma is left, the rest of the line is the value of
    // every remaining position.
    const char *s = m_data;
    const char *e = m_data + m_size;
    for (int i = 0; i < ChannelSlots; ++i) {
        // The usual value: an optional minus and one to five digits, then a comma or the end.
        const bool minus = s < e && *s == '-';
        const char *q = minus ? s + 1 : s;
        const char *digits = q;
        int n = 0;
        while (q < e && q - digits < 5 && quint8(*q - '0') < 10)
            n = n * 10 + (*q++ - '0');
        if (q > digits && (q == e || *q == ',') && n <= 32767 + int(minus)) {
            a[i] = qint16(minus ? -n : n);
            if (q == e) {
                std::fill(a.begin() + i + 1, a.end(), a[i]);
                return;
            }
            s = q + 1;
            continue;
        }
        const auto *comma = static_cast<const char *>(std::memchr(s, ',', size_t(e - s)));
        const char *valueEnd = comma ? comma : e;
        if (!parseInt16(s, valueEnd - s, &a[i])) {
            fail(QStringLiteral("%1: value %2 \"%3\" is not a whole number in -32768..32767")
                     .arg(where(name))
                     .arg(i)
                     .arg(linePrefix(QString::fromLatin1(s, valueEnd - s))));
            return;
        }
        if (!comma) {
            std::fill(a.begin() + i + 1, a.end(), a[i]);
            return;
        }
        s = comma + 1;
    }
}

} // namespace k26
