/*
 * Finds and reads the language file, decodes it as UTF-8 or a named code page, then takes one
 * language's fixed lines by position and its extra section's key=text pairs by name. readTexts and
 * readSection both go through readLines, so a file openRegularFile refuses, or one with an
 * over-long line, gives no fixed lines and no own texts.
 */
#include "model/language_file.h"

#include "model/code_page.h"
#include "model/file_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace k26::language {

bool isSection(const QString &section)
{
    return section == english() || section == simplified() || section == traditional();
}

QString filePath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QStringLiteral("language.ini"));
    const QString installed = QDir::cleanPath(
        programDir.filePath(QStringLiteral(K26_INSTALLED_DATA_DIR "/language.ini")));
    // The installed copy is used only when none sits beside the program; when neither exists, the
    // path beside the program comes back and opening it fails there.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return installed;
    return beside;
}

QString decode(const QByteArray &bytes, const QString &codePage)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    // Valid UTF-8 wins over the named code page, so a pure ASCII file decodes the same either way.
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // Constructed by name: the converters of ICU know "GBK" and "Big5" only that way.
    QStringDecoder local(codePage.toLatin1().constData());
    // A name the converters don't know gives an invalid decoder, and the default code page decodes
    // instead.
    if (local.isValid())
        return local.decode(bytes);
    QStringDecoder fallback(CodePage::defaultName().toLatin1().constData());
    return fallback.decode(bytes);
}

namespace {

// The file's lines; none when it cannot be read or is not a language file.
QStringList readLines(const QString &path, const QString &codePage)
{
    QFile f;
    QString why;
    if (!openRegularFile(f, path, MaxBytes, QStringLiteral("language file"), &why))
        return {};
    const QByteArray bytes = f.readAll();
    // A line longer than any caption line: not a language file.
    for (qsizetype at = 0; at < bytes.size();) {
        // Lengths are counted in raw bytes before decoding, leaving out a CR before the LF: a
        // 4096-byte line ending in CRLF passes, one of 4097 bytes empties the result.
        qsizetype lf = bytes.indexOf('\n', at);
        if (lf < 0)
            lf = bytes.size();
        const qsizetype length = lf - at - (lf > at && bytes[lf - 1] == '\r' ? 1 : 0);
        if (length > MaxLineBytes)
            return {};
        at = lf + 1;
    }
    QStringList lines = decode(bytes, codePage).split(u'\n');
    // Text after the last line end is a line; an end at the very end starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

QStringList fixedLines(const QStringList &lines, const QString &section)
{
    int next = 0;
    // next counts the lines consumed: a name at index 3 leaves next at 4, where the section
    // starts. Running out of lines first gives none; an unmatched search takes the lines after the
    // searched ones.
    for (int read = 1; read <= SearchLines; ++read) {
        if (next >= lines.size())
            return {};
        if (lines[next++] == section)
            break;
    }
    return lines.mid(next, SectionLines);
}

QHash<QString, QString> ownLines(const QStringList &lines, const QString &section)
{
    QHash<QString, QString> own;
    const qsizetype at = lines.indexOf(ownSection(section));
    if (at < 0)
        return own;
    // Pairs start after the first line equal to the whole extra-section name and run up to the
    // next line starting with "[".
    for (qsizetype i = at + 1; i < lines.size() && !lines[i].startsWith(u'['); ++i) {
        const QString &line = lines[i];
        const qsizetype eq = line.indexOf(u'=');
        // eq <= 0 also skips a line whose key would be empty; "a=b=c" maps a to "b=c", and a
        // repeated key keeps its last value.
        if (line.startsWith(u';') || eq <= 0)
            continue;
        own.insert(line.left(eq), line.mid(eq + 1));
    }
    return own;
}

} // namespace

QString ownSection(const QString &section)
{
    QString own = section;
    // The text goes before the closing bracket: "[English]" becomes "[English Extra]".
    own.insert(own.size() - 1, QStringLiteral(" Extra"));
    return own;
}

Texts readTexts(const QString &path, const QString &section, const QString &codePage)
{
    const QStringList lines = readLines(path, codePage);
    return {fixedLines(lines, section), ownLines(lines, section)};
}

QStringList readSection(const QString &path, const QString &section, const QString &codePage)
{
    return fixedLines(readLines(path, codePage), section);
}

QString captionOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.mid(eq + 1);
}

} // namespace k26::language
