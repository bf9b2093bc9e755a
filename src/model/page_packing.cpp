#include "model/page_packing.h"

#include "model/project_format.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace k26 {

namespace {

// Before compression a packed page is three parts: a layout (how many records each kind holds
// and how many bytes of numbers each of them has), the numbers (two bytes a number, one a
// truth) and the texts (length and "one byte a character" or "UTF-16", then the characters; a
// font name or colour slot starts with a byte saying number, text, or text that is a decimal
// number, kept as that number). Within each kind the numbers are stored field by field across
// the records instead of record by record: the same field of neighbouring records is much
// alike, which is what the compression lives on. The field order is the project file's, from
// the same walk. zlib's quickest level follows.
class Packer
{
public:
    bool ok() const { return true; }
    void place(const Place &) {}
    void int16(const qint16 &v, const char *)
    {
        m_numbers.append(reinterpret_cast<const char *>(&v), 2);
    }
    void count(const qint16 &v, int, const char *) { int16(v, nullptr); }
    void boolean(const bool &v, const char *) { m_numbers.push_back(v ? '\1' : '\0'); }
    void text(const QString &v, const char *) { putText(v); }
    void path(const QString &v, const char *) { putText(v); }
    void slot(const ValueSlot &v, const char *)
    {
        if (const qint64 *n = v.number()) {
            m_texts.push_back('\1');
            m_texts.append(reinterpret_cast<const char *>(n), sizeof *n);
        } else if (qint64 d = 0; decimal(*v.text(), &d)) {
            // A colour read from a file: its text is a plain decimal number.
            m_texts.push_back('\2');
            const quint64 zigzag = (quint64(d) << 1) ^ quint64(d >> 63);
            const size_t at = m_texts.size();
            m_texts.resize(at + headBytes(zigzag));
            putHead(m_texts.data() + at, zigzag);
        } else {
            m_texts.push_back('\0');
            putText(*v.text());
        }
    }
    int records(int held, int)
    {
        m_sectionStart = m_numbers.size();
        m_layout.push_back(held);
        return held;
    }
    // Turns the kind's numbers from record by record into field by field.
    void recordsDone(int n)
    {
        const size_t bytes = m_numbers.size() - m_sectionStart;
        const size_t width = n > 0 ? bytes / size_t(n) : 0;
        m_layout.push_back(qint32(width));
        if (n < 2)
            return;
        std::string column(bytes, '\0');
        const char *rows = m_numbers.data() + m_sectionStart;
        for (size_t r = 0; r < size_t(n); ++r)
            for (size_t c = 0; c < width; ++c)
                column[c * size_t(n) + r] = rows[r * width + c];
        m_numbers.replace(m_sectionStart, bytes, column);
    }

    // Empties the packer for the next page, keeping its memory.
    void clear()
    {
        m_layout.clear();
        m_numbers.clear();
        m_texts.clear();
    }

    // Layout, numbers and texts, in this order, before compression.
    std::array<std::string_view, 3> pieces()
    {
        m_head.clear();
        const qint32 layout = qint32(m_layout.size());
        const qint32 numbers = qint32(m_numbers.size());
        m_head.append(reinterpret_cast<const char *>(&layout), sizeof layout);
        m_head.append(reinterpret_cast<const char *>(m_layout.data()),
                      m_layout.size() * sizeof(qint32));
        m_head.append(reinterpret_cast<const char *>(&numbers), sizeof numbers);
        return {m_head, m_numbers, m_texts};
    }

private:
    // Most texts are Latin-1, kept a byte a character; others as their UTF-16 units. The length
    // and which of the two go first, as one number of seven bits a byte (one byte for most).
    void putText(const QString &t)
    {
        const size_t n = size_t(t.size());
        const char16_t *in = reinterpret_cast<const char16_t *>(t.constData());
        const size_t at = m_texts.size();
        const size_t head = headBytes(2 * n);
        m_texts.resize(at + head + n);
        char *chars = m_texts.data() + at + head;
        // Copied without an early exit, so that the compiler can do it many at a time.
        char16_t all = 0;
        for (size_t i = 0; i < n; ++i) {
            all |= in[i];
            chars[i] = char(in[i]);
        }
        const bool wide = all >= 0x100;
        putHead(m_texts.data() + at, 2 * n + (wide ? 1 : 0));
        if (wide) {
            m_texts.resize(at + head);
            m_texts.append(reinterpret_cast<const char *>(in), n * sizeof(char16_t));
        }
    }
    // Whether the text is a decimal number written the one way QString::number() writes it
    // (no sign but a minus, no leading zeros, at most 18 digits).
    static bool decimal(const QString &t, qint64 *out)
    {
        const qsizetype minus = t.startsWith(u'-') ? 1 : 0;
        const qsizetype digits = t.size() - minus;
        if (digits < 1 || digits > 18 || (t[minus] == u'0' && (digits > 1 || minus)))
            return false;
        qint64 v = 0;
        for (qsizetype i = minus; i < t.size(); ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        *out = minus ? -v : v;
        return true;
    }
    static size_t headBytes(quint64 v)
    {
        size_t bytes = 1;
        while (v >= 0x80) {
            v >>= 7;
            ++bytes;
        }
        return bytes;
    }
    static void putHead(char *out, quint64 v)
    {
        while (v >= 0x80) {
            *out++ = char(0x80 | (v & 0x7F));
            v >>= 7;
        }
        *out = char(v);
    }

    std::vector<qint32> m_layout;
    std::string m_numbers;
    std::string m_texts;
    std::string m_head;
    size_t m_sectionStart = 0;
};

// zlib streams set up once and reset for each page: setting one up (and the memory it takes
// for its tables) costs more than compressing a page.
class Compression
{
public:
    Compression()
    {
        // The quickest level, and bare deflate data: the bytes never leave the process, so they
        // need neither zlib's header nor its checksum.
        m_deflateReady =
            deflateInit2(&m_deflate, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        m_inflateReady = inflateInit2(&m_inflate, -15) == Z_OK;
    }
    ~Compression()
    {
        if (m_deflateReady)
            deflateEnd(&m_deflate);
        if (m_inflateReady)
            inflateEnd(&m_inflate);
    }
    Compression(const Compression &) = delete;
    Compression &operator=(const Compression &) = delete;

    // The size of the pieces together, then their compressed form.
    QByteArray compress(const std::array<std::string_view, 3> &pieces)
    {
        if (!m_deflateReady || deflateReset(&m_deflate) != Z_OK)
            return {};
        size_t total = 0;
        for (std::string_view piece : pieces)
            total += piece.size();
        const quint32 size = quint32(total);
        QByteArray out(qsizetype(sizeof size + deflateBound(&m_deflate, uLong(total))),
                       Qt::Uninitialized);
        std::memcpy(out.data(), &size, sizeof size);
        m_deflate.next_out = reinterpret_cast<Bytef *>(out.data() + sizeof size);
        m_deflate.avail_out = uInt(out.size() - qsizetype(sizeof size));
        for (size_t i = 0; i < pieces.size(); ++i) {
            m_deflate.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(pieces[i].data()));
            m_deflate.avail_in = uInt(pieces[i].size());
            const bool last = i + 1 == pieces.size();
            const int r = deflate(&m_deflate, last ? Z_FINISH : Z_NO_FLUSH);
            if (last ? r != Z_STREAM_END : r != Z_OK || m_deflate.avail_in != 0)
                return {};
        }
        out.truncate(qsizetype(sizeof size + m_deflate.total_out));
        out.squeeze();
        return out;
    }

    // What compress() was given, or false when the bytes are not its output.
    bool expand(const QByteArray &packed, std::vector<char> &raw)
    {
        quint32 size = 0;
        if (!m_inflateReady || packed.size() < qsizetype(sizeof size) ||
            inflateReset(&m_inflate) != Z_OK)
            return false;
        std::memcpy(&size, packed.constData(), sizeof size);
        if (size > quint32(MaxRawBytes))
            return false;
        raw.resize(size);
        m_inflate.next_in =
            reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData() + sizeof size));
        m_inflate.avail_in = uInt(packed.size() - qsizetype(sizeof size));
        m_inflate.next_out = reinterpret_cast<Bytef *>(raw.data());
        m_inflate.avail_out = uInt(size);
        return inflate(&m_inflate, Z_FINISH) == Z_STREAM_END && m_inflate.total_out == size &&
               m_inflate.avail_in == 0;
    }

private:
    // More than the largest page can need (every text at its longest, in UTF-16).
    static constexpr qint64 MaxRawBytes = qint64(1) << 30;

    z_stream m_deflate{};
    z_stream m_inflate{};
    bool m_deflateReady = false;
    bool m_inflateReady = false;
};

Compression &compression()
{
    thread_local Compression c;
    return c;
}

// Reads what Packer wrote; anything that does not fit turns ok() false and stops the walk.
class Unpacker
{
public:
    explicit Unpacker(const std::vector<char> &raw)
        : m_at(raw.data()), m_end(raw.data() + raw.size())
    {
        qint32 layout = 0;
        get(m_at, m_end, &layout, sizeof layout);
        if (!m_ok || layout < 0 || layout > 64) {
            fail();
            return;
        }
        m_layout.resize(size_t(layout));
        get(m_at, m_end, m_layout.data(), m_layout.size() * sizeof(qint32));
        qint32 numbers = 0;
        get(m_at, m_end, &numbers, sizeof numbers);
        if (!m_ok || numbers < 0 || numbers > m_end - m_at) {
            fail();
            return;
        }
        m_num = m_at;
        m_numEnd = m_at + numbers;
        m_at = m_numEnd; // the texts follow the numbers
    }

    bool ok() const { return m_ok; }
    void place(const Place &) {}
    void int16(qint16 &v, const char *) { number(&v, sizeof v); }
    void count(qint16 &v, int, const char *) { number(&v, sizeof v); }
    void boolean(bool &v, const char *)
    {
        char c = 0;
        number(&c, 1);
        v = c != 0;
    }
    void text(QString &v, const char *) { getText(v); }
    void path(QString &v, const char *) { getText(v); }
    void slot(ValueSlot &v, const char *)
    {
        char tag = 0;
        get(m_at, m_end, &tag, 1);
        if (tag == 1) {
            qint64 n = 0;
            get(m_at, m_end, &n, sizeof n);
            v = ValueSlot(n);
        } else if (tag == 2) {
            const quint64 zigzag = getHead();
            v = ValueSlot(QString::number(qint64(zigzag >> 1) ^ -qint64(zigzag & 1)));
        } else {
            QString t;
            getText(t);
            v = ValueSlot(t);
        }
    }
    // The kind's records: how many, and their numbers turned back into record by record.
    int records(int, int max)
    {
        if (m_next + 2 > m_layout.size())
            return fail(), 0;
        const qint64 n = m_layout[m_next++];
        const qint64 width = m_layout[m_next++];
        if (!m_ok || n < 0 || n > max || width < 0 || width > 1024 || n * width > m_numEnd - m_num)
            return fail(), 0;
        m_rows.resize(size_t(n * width));
        for (qint64 r = 0; r < n; ++r)
            for (qint64 c = 0; c < width; ++c)
                m_rows[size_t(r * width + c)] = m_num[n < 2 ? r * width + c : c * n + r];
        m_num += n * width;
        m_row = m_rows.data();
        m_rowEnd = m_row + m_rows.size();
        m_inRecords = true;
        return int(n);
    }
    void recordsDone(int)
    {
        if (m_row != m_rowEnd)
            fail();
        m_inRecords = false;
    }

private:
    void fail() { m_ok = false; }
    void get(const char *&at, const char *end, void *out, size_t n)
    {
        if (!m_ok || size_t(end - at) < n)
            return fail();
        std::memcpy(out, at, n);
        at += n;
    }
    void number(void *out, size_t n)
    {
        if (m_inRecords)
            get(m_row, m_rowEnd, out, n);
        else
            get(m_num, m_numEnd, out, n);
    }
    // A number of seven bits a byte, low bits first.
    quint64 getHead()
    {
        quint64 head = 0;
        for (int shift = 0;; shift += 7) {
            char c = 0;
            get(m_at, m_end, &c, 1);
            if (!m_ok || shift > 63) {
                fail();
                return 0;
            }
            head |= quint64(quint8(c) & 0x7F) << shift;
            if (!(quint8(c) & 0x80))
                return head;
        }
    }
    void getText(QString &v)
    {
        const quint64 head = getHead();
        if (!m_ok)
            return;
        const bool wide = head & 1;
        const quint64 n = head >> 1;
        const qsizetype unit = wide ? qsizetype(sizeof(QChar)) : 1;
        if (n > quint64((m_end - m_at) / unit)) {
            fail();
            return;
        }
        v = wide ? QString(reinterpret_cast<const QChar *>(m_at), qsizetype(n))
                 : QString::fromLatin1(m_at, qsizetype(n));
        m_at += qsizetype(n) * unit;
    }

    const char *m_at; // texts
    const char *m_end;
    const char *m_num = nullptr; // numbers
    const char *m_numEnd = nullptr;
    std::vector<qint32> m_layout;
    size_t m_next = 0;
    std::vector<char> m_rows; // the current kind's numbers, record by record
    const char *m_row = nullptr;
    const char *m_rowEnd = nullptr;
    bool m_inRecords = false;
    bool m_ok = true;
};

// The page's own fields, then every kind's held records (slot 0 and stale ones included).
template <class P, class V> void walkWholePage(P &pg, V &v)
{
    v.text(pg.Name, "Name");
    v.path(pg.Picture, "Picture");
    v.int16(pg.LinkPage, "LinkPage");
    for (Kind k : AllKinds)
        v.count(pg.count(k), 0, "count");
    const auto records = [&v](auto &table, auto walkOne) {
        if (!v.ok())
            return;
        const int n = v.records(table.size(), table.slotCount());
        if constexpr (!std::is_const_v<P>)
            table.reserve(n);
        for (int j = 0; j < n && v.ok(); ++j)
            walkOne(table[j], v);
        v.recordsDone(n);
    };
    records(pg.Buttons, [](auto &r, V &v) { walkButton(r, v); });
    records(pg.Labels, [](auto &r, V &v) { walkLabel(r, v); });
    records(pg.Values, [](auto &r, V &v) { walkValue(r, v); });
    records(pg.Clocks, [](auto &r, V &v) { walkClock(r, v); });
    records(pg.Pictures, [](auto &r, V &v) { walkPicture(r, v); });
    records(pg.Bars, [](auto &r, V &v) { walkBar(r, v); });
}

} // namespace

QByteArray packPage(const Page &page)
{
    thread_local Packer packer; // its buffers stay for the next page
    packer.clear();
    walkWholePage(page, packer);
    return compression().compress(packer.pieces());
}

Page unpackPage(const QByteArray &packed)
{
    thread_local std::vector<char> raw;
    if (!compression().expand(packed, raw))
        return {};
    Page page;
    Unpacker unpacker(raw);
    walkWholePage(page, unpacker);
    return unpacker.ok() ? page : Page{};
}

} // namespace k26
