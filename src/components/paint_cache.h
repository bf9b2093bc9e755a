#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <algorithm>

namespace k26 {

// What an entry costs a memo: an image its kilobytes, anything else one.
template <typename Value> qsizetype memoCost(const Value &)
{
    return 1;
}

inline qsizetype memoCost(const QImage &img)
{
    return std::max<qsizetype>(1, img.sizeInBytes() / 1024);
}

// A memo of pure drawing results (fonts, text sizes, shapes, decoded pictures), one per thread
// so that drawing stays free of locks. Bounded by cost: the least recently used entries go
// first. A hit hands out a copy, which for Qt's implicitly shared values costs nothing.
template <typename Key, typename Value> class PaintMemo
{
public:
    explicit PaintMemo(qsizetype maxCost) : m_cache(maxCost) {}

    template <typename Make> Value get(const Key &key, Make &&make)
    {
        if (const Value *v = m_cache.object(key))
            return *v;
        Value v = make();
        const qsizetype cost = memoCost(v);
        // QCache refuses an entry dearer than the whole cache; such a value is handed out
        // uncached.
        if (cost <= m_cache.maxCost())
            m_cache.insert(key, new Value(v), cost);
        return v;
    }

private:
    QCache<Key, Value> m_cache;
};

} // namespace k26
