#include "model/code_page.h"

namespace k26 {

namespace {
QStringEncoder encoderFor(const QString &name)
{
    // Stateless: every text is converted on its own, with no shift state carried between lines.
    return QStringEncoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
}
QStringDecoder decoderFor(const QString &name)
{
    return QStringDecoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
}
} // namespace

bool CodePage::isSupported(const QString &name)
{
    return !name.isEmpty() && encoderFor(name).isValid() && decoderFor(name).isValid();
}

CodePage::CodePage(const QString &name)
    : m_name(name), m_encoder(encoderFor(name)), m_decoder(decoderFor(name))
{
}

bool CodePage::append(QByteArray &out, QStringView text)
{
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    out.resize(start + n);
    char *dst = out.data() + start;
    const char16_t *src = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c >= 0x80) {
            out.resize(start);
            return appendSlow(out, text);
        }
        dst[i] = char(c);
    }
    return true;
}

// The converters' error flag cannot be trusted here (once set it stays set), and a converter may
// quietly put in a look-alike; a text counts as stored when its bytes decode back to it.
bool CodePage::encodes(QStringView text, QByteArray *bytes)
{
    m_encoder.resetState();
    *bytes = m_encoder(text);
    m_decoder.resetState();
    const QString back = m_decoder(*bytes);
    return back == text;
}

bool CodePage::appendSlow(QByteArray &out, QStringView text)
{
    QByteArray bytes;
    if (encodes(text, &bytes)) {
        out += bytes;
        return true;
    }
    // Find the characters that failed one by one so that each one becomes a plain '?' (the
    // converters would put in a control character) and the rest of the text is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (encodes(text.mid(i, len), &bytes))
            out += bytes;
        else
            out += '?';
        i += len - 1;
    }
    return false;
}

QString CodePage::decode(const char *data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80) {
            m_decoder.resetState();
            return m_decoder(QByteArrayView(data, size));
        }
    }
    return QString::fromLatin1(data, size);
}

} // namespace k26
