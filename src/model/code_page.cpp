#include "model/code_page.h"

#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace k26 {

namespace {
QStringDecoder decoderFor(const QString &name)
{
    // Stateless: every line is converted on its own, with no shift state carried between lines.
    return QStringDecoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
}
} // namespace

struct CodePage::Table
{
    std::vector<quint16> bytes = std::vector<quint16>(0x10000); // one byte, or lead << 8 | trail
    std::vector<quint8> size = std::vector<quint8>(0x10000);    // 0: the code page lacks it

    // A character counts when its bytes decode back to it; converters put in substitutes
    // without saying so.
    static std::unique_ptr<Table> build(const QString &name)
    {
        QStringEncoder enc(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
        QStringDecoder dec = decoderFor(name);
        if (!enc.isValid() || !dec.isValid())
            return nullptr;
        auto t = std::make_unique<Table>();
        char buf[16];
        QChar back[8];
        for (uint c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue; // surrogates: characters beyond the basic plane are in no code page here
            const QChar one{char16_t(c)};
            enc.resetState();
            const qsizetype n = enc.appendToBuffer(buf, QStringView(&one, 1)) - buf;
            if (n < 1 || n > 2)
                continue;
            dec.resetState();
            if (dec.appendToBuffer(back, QByteArrayView(buf, n)) - back != 1 || back[0] != one)
                continue;
            t->size[c] = quint8(n);
            t->bytes[c] = n == 1 ? quint8(buf[0]) : quint16(quint8(buf[0]) << 8 | quint8(buf[1]));
        }
        return t;
    }
};

const CodePage::Table *CodePage::tableFor(const QString &name)
{
    static QMutex lock;
    static std::map<QString, std::unique_ptr<Table>> tables;
    QMutexLocker locker(&lock);
    auto it = tables.find(name);
    if (it == tables.end())
        it = tables.emplace(name, Table::build(name)).first;
    return it->second.get();
}

bool CodePage::isSupported(const QString &name)
{
    // Single- and double-byte Windows code pages only: every character is one or two bytes,
    // which is what the table holds.
    static const QStringList known = {
        QStringLiteral("windows-1250"), QStringLiteral("windows-1251"),
        QStringLiteral("windows-1252"), QStringLiteral("windows-1253"),
        QStringLiteral("windows-1254"), QStringLiteral("windows-1255"),
        QStringLiteral("windows-1256"), QStringLiteral("windows-1257"),
        QStringLiteral("windows-1258"), QStringLiteral("GBK"),
        QStringLiteral("Big5"),         QStringLiteral("Shift_JIS"),
    };
    if (!known.contains(name, Qt::CaseInsensitive))
        return false;
    // The converters must exist; the table itself is built when something is first written.
    const QStringEncoder enc(name.toLatin1().constData());
    return enc.isValid() && decoderFor(name).isValid();
}

CodePage::CodePage(const QString &name)
    : m_name(name), m_decoder(decoderFor(name)), m_supported(isSupported(name))
{
}

char *CodePage::encode(char *out, QStringView text, bool *stored)
{
    *stored = true;
    if (!m_table)
        m_table = tableFor(m_name);
    const quint16 *bytes = m_table->bytes.data();
    const quint8 *size = m_table->size.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (size[c]) {
        case 1:
            *out++ = char(bytes[c]);
            break;
        case 2:
            *out++ = char(bytes[c] >> 8);
            *out++ = char(bytes[c] & 0xFF);
            break;
        default:
            // The code page lacks it: a plain '?' (a pair of surrogates is one character).
            *out++ = '?';
            *stored = false;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return out;
}

bool CodePage::holds(QStringView text)
{
    if (!m_table)
        m_table = tableFor(m_name);
    const quint8 *size = m_table->size.data();
    // Surrogates have no bytes: characters beyond the basic plane are in no code page here.
    return std::all_of(text.begin(), text.end(), [size](QChar c) { return size[c.unicode()]; });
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
