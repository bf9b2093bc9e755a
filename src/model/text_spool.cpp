#include "model/text_spool.h"

#include <QIODevice>

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace k26 {

TextSpool::~TextSpool()
{
    for (const Piece &p : m_pieces) {
#ifdef __linux__
        if (p.mapped) {
            munmap(p.data, size_t(p.size));
            continue;
        }
#endif
        delete[] p.data;
    }
}

TextSpool::Piece TextSpool::make(qsizetype size)
{
#ifdef __linux__
    void *m = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (m != MAP_FAILED)
        return {static_cast<char *>(m), size, 0, true};
#endif
    return {new char[size_t(size)], size, 0, false};
}

void TextSpool::append(QStringView text)
{
    constexpr qsizetype PieceSize = 1 << 20;
    const qsizetype need = m_utf8.requiredSpace(text.size());
    if (m_pieces.empty() || m_pieces.back().size - m_pieces.back().used < need)
        m_pieces.push_back(make(std::max(PieceSize, need)));
    Piece &p = m_pieces.back();
    // Nearly all of it is ASCII: copied without an early exit, so that the compiler can do it
    // many characters at a time; anything else is done again by the encoder.
    char *out = p.data + p.used;
    const char16_t *in = text.utf16();
    char16_t all = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        all |= in[i];
        out[i] = char(in[i]);
    }
    p.used = all < 0x80 ? p.used + text.size() : m_utf8.appendToBuffer(out, text) - p.data;
}

void TextSpool::writeTo(QTextStream &out) const
{
    out.flush();
    for (const Piece &p : m_pieces) {
        if (QIODevice *device = out.device())
            device->write(p.data, p.used);
        else
            out << QString::fromUtf8(p.data, p.used);
    }
}

} // namespace k26
