#include "model/page_packing.h"

#include "model/project_format.h"

#include <algorithm>
#include <cstring>

namespace k26 {

namespace {

// The bytes, before compression: numbers as they are in memory (two bytes, or eight for a
// colour), truths as one byte, texts as their length and characters. The field order is the
// project file's, from the same walk.
class Packer
{
public:
    Packer() { m_out.reserve(1 << 15); }

    bool ok() const { return true; }
    void place(const Place &) {}
    void int16(const qint16 &v, const char *) { put(&v, sizeof v); }
    void count(const qint16 &v, int, const char *) { put(&v, sizeof v); }
    void boolean(const bool &v, const char *) { m_out.append(char(v ? 1 : 0)); }
    void text(const QString &v, const char *) { putText(v); }
    void path(const QString &v, const char *) { putText(v); }
    void slot(const ValueSlot &v, const char *)
    {
        if (const qint64 *n = v.number()) {
            m_out.append(char(1));
            put(n, sizeof *n);
        } else {
            m_out.append(char(0));
            putText(*v.text());
        }
    }
    void held(int n) { put(&n, sizeof n); }

    QByteArray take() { return std::move(m_out); }

private:
    void put(const void *data, size_t n) { m_out.append(static_cast<const char *>(data), qsizetype(n)); }
    // Most texts are Latin-1, kept a byte a character; others as their UTF-16 units.
    void putText(const QString &t)
    {
        const qint32 n = qint32(t.size());
        const bool latin1 =
            std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x100; });
        put(&n, sizeof n);
        m_out.append(char(latin1 ? 0 : 1));
        if (!latin1) {
            put(t.constData(), size_t(n) * sizeof(QChar));
            return;
        }
        const qsizetype at = m_out.size();
        m_out.resize(at + n);
        char *out = m_out.data() + at;
        for (QChar c : t)
            *out++ = char(c.unicode());
    }

    QByteArray m_out;
};

class Unpacker
{
public:
    explicit Unpacker(const QByteArray &bytes) : m_at(bytes.constData()), m_end(m_at + bytes.size())
    {
    }

    bool ok() const { return m_ok; }
    void place(const Place &) {}
    void int16(qint16 &v, const char *) { get(&v, sizeof v); }
    void count(qint16 &v, int, const char *) { get(&v, sizeof v); }
    void boolean(bool &v, const char *)
    {
        char c = 0;
        get(&c, 1);
        v = c != 0;
    }
    void text(QString &v, const char *) { getText(v); }
    void path(QString &v, const char *) { getText(v); }
    void slot(ValueSlot &v, const char *)
    {
        char tag = 0;
        get(&tag, 1);
        if (tag == 1) {
            qint64 n = 0;
            get(&n, sizeof n);
            v = ValueSlot(n);
        } else {
            QString t;
            getText(t);
            v = ValueSlot(t);
        }
    }
    int held(int max)
    {
        int n = 0;
        get(&n, sizeof n);
        if (n < 0 || n > max)
            m_ok = false;
        return m_ok ? n : 0;
    }

private:
    void get(void *out, size_t n)
    {
        if (!m_ok || size_t(m_end - m_at) < n) {
            m_ok = false;
            return;
        }
        std::memcpy(out, m_at, n);
        m_at += n;
    }
    void getText(QString &v)
    {
        qint32 n = 0;
        char wide = 0;
        get(&n, sizeof n);
        get(&wide, 1);
        const qsizetype unit = wide ? qsizetype(sizeof(QChar)) : 1;
        if (!m_ok || n < 0 || (m_end - m_at) / unit < n) {
            m_ok = false;
            return;
        }
        v = wide ? QString(reinterpret_cast<const QChar *>(m_at), n) : QString::fromLatin1(m_at, n);
        m_at += qsizetype(n) * unit;
    }

    const char *m_at;
    const char *m_end;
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
        int n = 0;
        if constexpr (std::is_const_v<P>) {
            n = table.size();
            v.held(n);
        } else {
            n = v.held(table.slotCount());
            table.reserve(n);
        }
        for (int j = 0; j < n && v.ok(); ++j)
            walkOne(table[j], v);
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
    Packer packer;
    walkWholePage(page, packer);
    // The records repeat themselves a great deal; the quickest compression takes most of it.
    QByteArray packed = qCompress(packer.take(), 1);
    packed.squeeze(); // compression leaves room for the uncompressed size
    return packed;
}

Page unpackPage(const QByteArray &packed)
{
    const QByteArray bytes = qUncompress(packed);
    Page page;
    Unpacker unpacker(bytes);
    walkWholePage(page, unpacker);
    return unpacker.ok() ? page : Page{};
}

} // namespace k26
