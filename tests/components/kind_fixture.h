#pragma once

// Helpers for the per-kind drawing tests: a component made as the editor makes it, and pixel
// look-ups.

#include "components/component.h"
#include "model/records.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

namespace k26::test {

// A component as the editor makes it: a copy of its kind's template with record 1 applied.
template <typename C> std::unique_ptr<C> fromRecord(const AnyRecord &rec)
{
    auto page = std::make_unique<Page>();
    const Kind kind = kindOf(rec);
    setRecordAt(*page, 1, rec);
    page->count(kind) = 1;
    std::unique_ptr<Component> c = makeTemplate(kind)->clone();
    applyRecord(*c, *page, 1);
    return std::unique_ptr<C>(static_cast<C *>(c.release()));
}

inline QColor at(const QImage &img, int x, int y)
{
    return QColor(img.pixel(x, y));
}

// The bounding box of the pixels of one colour.
inline QRect inkBox(const QImage &img, const QColor &c)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (at(img, x, y) == c)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pixels that are not `background`.
inline QRect inkBoxOn(const QImage &img, const QColor &background)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (at(img, x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Whether every pixel of `r` (clipped to the image) has colour `c`.
inline bool allOf(const QImage &img, QRect r, const QColor &c)
{
    r &= img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (at(img, x, y) != c)
                return false;
    return true;
}

// A named assignment to a component of kind C, for the kept-image tests.
template <typename C>
using Assignments = std::vector<std::pair<const char *, std::function<void(C &)>>>;

} // namespace k26::test
