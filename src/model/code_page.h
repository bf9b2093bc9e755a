#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace k26 {

// The 8-bit (or, for GBK and Big5, double-byte) code page a project file is kept in. Plain ASCII
// is the same in every supported code page, so ASCII lines take a fast path that never touches
// the converters. Writing goes through a table of every character's bytes, made once per code
// page (when first needed) from the system's converters: they are slow per call, and their error
// flag cannot be trusted (it stays set, or is never set again, depending on what came before).
class CodePage
{
public:
    static QString defaultName() { return QStringLiteral("windows-1252"); }
    // True for the Windows code pages of one or two bytes a character ("windows-1252", "GBK",
    // "Big5", the other windows-125x and "Shift_JIS"), in any letter case.
    static bool isSupported(const QString &name);

    explicit CodePage(const QString &name = defaultName());

    bool isValid() const { return m_supported; }
    const QString &name() const { return m_name; }

    // Most bytes encode() may write for a text of this many UTF-16 units.
    static qsizetype maxBytes(qsizetype chars) { return 2 * chars; }
    // Writes the text at out and returns the end (only for a valid code page). Characters the code
    // page cannot hold are written as '?', and *stored turns false.
    char *encode(char *out, QStringView text, bool *stored);
    // True when the code page holds every character of the text (only for a valid code page).
    bool holds(QStringView text);
    // Decodes one line. Bytes that do not decode become U+FFFD; the text still comes back.
    QString decode(const char *data, qsizetype size);

private:
    struct Table; // every character of the basic plane with its bytes, built once per code page
    static const Table *tableFor(const QString &name);

    QString m_name;
    QStringDecoder m_decoder;
    bool m_supported = false;
    const Table *m_table = nullptr; // built on the first encode(): reading never needs it
};

} // namespace k26
