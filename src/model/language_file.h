#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace k26 {

// The language file "language.ini": one section per language, each a fixed run of lines read
// by position (menu captions, tool-button captions and a few skipped lines).
namespace language {

// Lines after a section's name line.
inline constexpr int SectionLines = 83;
// Lines read at most while looking for the section's name.
inline constexpr int SearchLines = 501;
// Larger files, or files with a longer line, are not language files and change no caption.
inline constexpr qint64 MaxBytes = 1 << 20;
inline constexpr qsizetype MaxLineBytes = 4096;

inline QString english()
{
    return QStringLiteral("[English]");
}
inline QString simplified()
{
    return QStringLiteral("[Chinese]");
}
inline QString traditional()
{
    return QStringLiteral("[Traditional]");
}

// True for the three section names, compared exactly.
bool isSection(const QString &section);

// "language.ini" beside the program; after an installation, in the data folder next to the
// program's folder (share/hvn-k26 beside bin). The first that exists, else the one beside the
// program.
QString filePath();

// The file's text: UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped),
// otherwise the code page named (a file brought over from a GBK or Big5 system).
QString decode(const QByteArray &bytes, const QString &codePage);

// The section of a language's texts of our own: "[Chinese]" gives "[Chinese Extra]". These
// sections follow the three fixed ones, so the lines an older reader counts stay where it counts
// them, and the fixed sections keep their length.
QString ownSection(const QString &section);

// What the file gives for one language: the fixed lines of its section and its own texts (key
// to text, from the lines "key=text" of its own section up to the next section; blank lines and
// lines starting with ";" hold none).
struct Texts
{
    QStringList lines;
    QHash<QString, QString> own;
};
Texts readTexts(const QString &path, const QString &section, const QString &codePage);

// The lines that follow `section` in the file, at most SectionLines; fewer when the file ends
// early; none when the file cannot be read or ends before the search is over. When the first
// SearchLines lines hold no section name, the lines after them are taken all the same.
QStringList readSection(const QString &path, const QString &section, const QString &codePage);

// The caption a line gives: the text after its first "=", or the whole line without one.
QString captionOf(const QString &line);

} // namespace language

} // namespace k26
