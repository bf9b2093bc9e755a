#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

namespace k26 {

// The 8-bit (or, for GBK and Big5, multi-byte) code page a project file is kept in. Plain ASCII
// is the same in every supported code page, so ASCII texts take a fast path that never touches
// the converters.
class CodePage
{
public:
    static QString defaultName() { return QStringLiteral("windows-1252"); }
    // True for a name the converters know ("windows-1252", "GBK", "Big5", ...).
    static bool isSupported(const QString &name);

    explicit CodePage(const QString &name = defaultName());

    bool isValid() const { return m_encoder.isValid() && m_decoder.isValid(); }
    const QString &name() const { return m_name; }

    // Most bytes encode() may write for a text of this many UTF-16 units.
    qsizetype maxBytes(qsizetype chars) const { return m_encoder.requiredSpace(chars); }
    // Writes the text at out and returns the end. Characters the code page cannot hold are
    // written as '?', and *stored turns false.
    char *encode(char *out, QStringView text, bool *stored);
    // Decodes one line. Bytes that do not decode become U+FFFD; the text still comes back.
    QString decode(const char *data, qsizetype size);

private:
    bool decodesTo(const char *bytes, qsizetype size, QStringView text);

    QString m_name;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
    std::vector<char16_t> m_back; // decoded again, to check what was encoded
};

} // namespace k26
