#include "components/component.h"

#include "components/paint_helpers.h"

#include <QPainter>

namespace k26 {

// The handle squares: 105 twips (7 pixels) a side, blue outline, filled with the window colour.
static constexpr int HandleTwips = 105;
static const QColor HandleLine(41, 104, 207);
static const QColor HandleFill(255, 255, 255);

void Component::setGeometry(int left, int top, int width, int height)
{
    const bool resized = width != m_rect.width() || height != m_rect.height();
    m_rect = QRect(left, top, width, height);
    if (resized)
        layoutOnResize();
}

QPointF Component::handleTwips(int i) const
{
    const double W = double(Width()) * tpp;
    const double H = double(Height()) * tpp;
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
    const int side = HandleTwips / tpp;
    return QRect(tl, QSize(side, side));
}

void Component::paintHandles(QImage &img) const
{
    if (!handlesShown() || img.isNull())
        return;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 8; ++i) {
        const QRect r = handleRectPx(i);
        p.fillRect(r, HandleLine);
        p.fillRect(r.adjusted(1, 1, -1, -1), HandleFill);
    }
}

QImage Component::newImage(const QColor &background) const
{
    if (Width() <= 0 || Height() <= 0)
        return QImage();
    QImage img(Width(), Height(), QImage::Format_RGB32);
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
