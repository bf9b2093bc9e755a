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

// The converters' error flag cannot be trusted (it stays set, or is never set again, depending on
// what came before), and a converter may put in a substitute without saying so. A text counts as
// stored when its bytes decode back to it.
bool CodePage::decodesTo(const char *bytes, qsizetype size, QStringView text)
{
    m_back.resize(size_t(m_decoder.requiredSpace(size)));
    m_decoder.resetState();
    auto *start = reinterpret_cast<QChar *>(m_back.data());
    const QChar *end = m_decoder.appendToBuffer(start, QByteArrayView(bytes, size));
    return QStringView(start, end - start) == text;
}

char *CodePage::encode(char *out, QStringView text, bool *stored)
{
    m_encoder.resetState();
    char *end = m_encoder.appendToBuffer(out, text);
    *stored = decodesTo(out, end - out, text);
    if (*stored)
        return end;
    // Character by character, so that only the ones the code page lacks become a plain '?' (the
    // converters would put in a control character) and the rest of the text is kept.
    char *p = out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView piece = text.mid(i, len);
        m_encoder.resetState();
        end = m_encoder.appendToBuffer(p, piece);
        if (decodesTo(p, end - p, piece))
            p = end;
        else
            *p++ = '?';
        i += len - 1;
    }
    return p;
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
