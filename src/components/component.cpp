/*
 * Keeps a component's geometry, its two cached looks and its selection handle layout. setGeometry
 * marks both cached images stale when the size changes, or when a move shifts the drawn part of an
 * oversized component; image() then renders again on its next call and keeps the result per look.
 * A process-wide pixel limit, read atomically by every drawing thread, decides whether a component
 * is drawn whole or only where it overlaps the panel.
 */
#include "components/component.h"

#include "components/paint_helpers.h"

#include <QPainter>

#include <atomic>

namespace k26 {

// The handle squares: 105 twips (7 pixels) a side.
static constexpr int HandleTwips = 105;

void Component::setGeometry(int left, int top, int width, int height)
{
    const bool resized = width != m_rect.width() || height != m_rect.height();
    // Taken before the rectangle changes, so a move can be compared with the clipped area it
    // leaves behind.
    const QRect before = imageRectPx();
    m_rect = QRect(left, top, width, height);
    // A resize always dirties the images and reruns the kind's layout; a plain move of a component
    // drawn whole keeps its image, since its own pixels do not depend on where it stands.
    if (resized) {
        changed();
        layoutOnResize();
    } else if (imageRectPx() != before) {
        changed(); // a huge component moved: another part of it lies on the panel
    }
}

namespace {
// Read by every thread that draws (a download encodes on a worker while the canvas draws).
std::atomic<qint64> wholeImageLimit = qint64(1) << 20;
} // namespace

qint64 Component::wholeImagePixels()
{
    return wholeImageLimit.load(std::memory_order_relaxed);
}

void Component::setWholeImagePixels(qint64 pixels)
{
    wholeImageLimit.store(pixels, std::memory_order_relaxed);
}

QRect Component::imageRectPx() const
{
    const QRect whole(0, 0, Width(), Height());
    if (whole.isEmpty() || qint64(Width()) * Height() <= wholeImagePixels())
        return whole;
    // The panel in the component's own coordinates: a component at left -100 sees the panel start
    // at its own x 100.
    return whole.intersected(QRect(-Left(), -Top(), PanelWidth, PanelHeight));
}

QPointF Component::handleTwips(int i) const
{
    const double W = double(Width()) * tpp;
    const double H = double(Height()) * tpp;
    // 52 twips is half the 105-twip side rounded down, so the middle handles sit centred on their
    // edges.
    const double midX = W / 2 - 52, midY = H / 2 - 52;
    const double right = W - HandleTwips, bottom = H - HandleTwips;
    switch (i) {
    case 0:
        return QPointF(0, 0);
    case 1:
        return QPointF(midX, 0);
    case 2:
        return QPointF(right, 0);
    case 3:
        return QPointF(0, midY);
    case 4:
        return QPointF(right, midY);
    case 5:
        return QPointF(0, bottom);
    case 6:
        return QPointF(midX, bottom);
    case 7:
        return QPointF(right, bottom);
    default:
        return QPointF();
    }
}

QRect Component::handleRectPx(int i) const
{
    const QPoint tl = twipsToPx(handleTwips(i));
    // 105 / 15 gives 7 pixels.
    const int side = HandleTwips / tpp;
    return QRect(tl, QSize(side, side));
}

const QImage &Component::image(Look look) const
{
    const int i = int(look);
    // Each look has its own flag; changed() clears both.
    if (!m_cached[i]) {
        m_images[i] = keptImage(render(look));
        m_cached[i] = true;
    }
    return m_images[i];
}

QImage Component::renderActive(const AnyRecord &, Look look) const
{
    return image(look);
}

void Component::placePainter(QPainter &p) const
{
    // For a clipped image starting at (100, 0), component pixel x 100 lands at image x 0.
    p.translate(-imageRectPx().topLeft());
}

QImage Component::newImage(const QColor &background) const
{
    const QRect r = imageRectPx();
    if (r.isEmpty())
        return QImage();
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(background);
    return img;
}

ComponentPart Component::partAt(QPoint) const
{
    return ComponentPart::Body;
}

QPointF Component::partOriginTwips(ComponentPart) const
{
    return QPointF(0, 0);
}

} // namespace k26
