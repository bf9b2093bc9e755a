#include "components/ux_bar.h"

#include "components/paint_helpers.h"

#include <QPainter>

namespace k26 {

static constexpr int SegmentLeft = 30;
static constexpr int SegmentWidth = 255;
static constexpr int SegmentHeight = 90;
static const QColor LitSegment(255, 165, 43);
// The outline has no colour property: it is the window-text colour of the standard scheme.
static const QColor SegmentOutline(Qt::black);

uxBar::uxBar() : PictureSurface(Kind::Bar) {}

void uxBar::layoutOnResize()
{
    snapSize(twipsToPx(WidthTwips), twipsToPx(HeightTwips));
    reload();
}

QRect uxBar::segmentPx(int i)
{
    return twipsToPx(QRectF(SegmentLeft, SegmentTops.at(i), SegmentWidth, SegmentHeight));
}

QImage uxBar::render(Look) const
{
    QImage img = newImage(Qt::black);
    if (img.isNull())
        return img;
    QPainter p(&img);
    placePainter(p);
    if (!picture().isNull())
        p.drawImage(0, 0, picture());
    // The unlit segments are hidden: only the lit ones at the bottom are drawn.
    for (int i = SegmentCount - m_lit; i < SegmentCount; ++i)
        drawShape(p, segmentPx(i), ShapeKind::Rectangle, LitSegment, SegmentOutline, 1, 1);
    return img;
}

void uxBar::setLitSegments(int count)
{
    count = std::clamp(count, 0, SegmentCount);
    if (count == m_lit)
        return;
    changed();
    m_lit = count;
}

PropertyBag uxBar::save() const
{
    PropertyBag bag;
    saveSurface(bag);
    return bag;
}

void uxBar::restore(const PropertyBag &bag)
{
    restoreSurface(bag);
}

} // namespace k26
