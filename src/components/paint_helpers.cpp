#include "components/paint_helpers.h"

#include "components/component.h"
#include "model/helpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QStringList>
#include <QtMath>
#include <algorithm>

namespace k26 {

QColor winColor(qint64 value)
{
    if (value < 0 || (value & 0x80000000LL)) {
        // System colours, fixed to the classic light scheme.
        switch (value & 0xFF) {
        case 5:
            return QColor(255, 255, 255); // window background
        case 15:
            return QColor(212, 208, 200); // button face
        case 16:
            return QColor(128, 128, 128); // button shadow
        case 17:
            return QColor(128, 128, 128); // grey text
        case 20:
            return QColor(255, 255, 255); // button highlight
        default:
            return QColor(0, 0, 0); // texts, frames and the rest
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 winColorValue(const QColor &c)
{
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

int twipsToPx(double twips)
{
    return int(roundHalfEven(twips / tpp));
}

QPoint twipsToPx(QPointF twips)
{
    return QPoint(twipsToPx(twips.x()), twipsToPx(twips.y()));
}

QRect twipsToPx(QRectF twips)
{
    return QRect(twipsToPx(twips.x()), twipsToPx(twips.y()), twipsToPx(twips.width()),
                 twipsToPx(twips.height()));
}

QFont captionFont(const QString &face, double points, bool bold, bool italic)
{
    QFont f;
    QStringList families;
    if (!face.isEmpty())
        families << face;
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("WenQuanYi Micro Hei");
    f.setFamilies(families);
    f.setPixelSize(std::max(1, int(roundHalfEven(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

static QStringList captionLines(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

static QSize captionSizePx(const QStringList &lines, const QFontMetrics &fm)
{
    int w = 0;
    for (const QString &line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    const int h = fm.height() + (int(lines.size()) - 1) * fm.lineSpacing();
    return QSize(w, h);
}

QSizeF captionSizeTwips(const QString &text, const QFont &font)
{
    const QSize px = captionSizePx(captionLines(text), QFontMetrics(font));
    return QSizeF(px.width() * tpp, px.height() * tpp);
}

void drawCaption(QPainter &p, QPoint topLeft, const QString &text, const QFont &font,
                 const QColor &color)
{
    const QStringList lines = captionLines(text);
    const QFontMetrics fm(font);
    const int width = captionSizePx(lines, fm).width();
    p.save();
    p.setFont(font);
    p.setPen(color);
    int baseline = topLeft.y() + fm.ascent();
    for (const QString &line : lines) {
        const int x = topLeft.x() + (width - fm.horizontalAdvance(line)) / 2;
        p.drawText(QPoint(x, baseline), line);
        baseline += fm.lineSpacing();
    }
    p.restore();
}

bool anchorTwips(int anchor, QSizeF outer, QSizeF element, double margin, QPointF *pos)
{
    if (anchor < 0 || anchor > 8)
        return false;
    const double W = outer.width(), H = outer.height();
    const double w = element.width(), h = element.height();
    const int column = anchor % 3, row = anchor / 3;
    double left = column == 0 ? margin : column == 1 ? W / 2 - w / 2 : W - w - margin;
    if (anchor == 6)
        left = int(margin) / tpp;
    const double top = row == 0 ? margin : row == 1 ? H / 2 - h / 2 : H - h - margin;
    // Single-float arithmetic, as the layout has always been computed.
    *pos = QPointF(float(left), float(top));
    return true;
}

QRectF borderShapeTwips(QSize componentPx, qint16 borderWidth)
{
    const qint16 b = qint16(borderWidth - 1);
    const double c = roundHalfEven(b / 2.0 * tpp);
    const qint16 inset = qint16(b * tpp); // 16-bit, as the layout has always been computed
    return QRectF(c, c, double(componentPx.width()) * tpp - inset,
                  double(componentPx.height()) * tpp - inset);
}

static QPainterPath shapePath(const QRectF &r, ShapeKind kind, double radius)
{
    QPainterPath path;
    switch (kind) {
    case ShapeKind::Rectangle:
        path.addRect(r);
        break;
    case ShapeKind::Oval:
        path.addEllipse(r);
        break;
    case ShapeKind::RoundedRectangle:
        path.addRoundedRect(r, radius, radius);
        break;
    }
    return path;
}

static QList<qreal> dashPattern(int style)
{
    switch (style) {
    case 2:
        return {6, 3};
    case 3:
        return {1, 1};
    case 4:
        return {6, 2, 1, 2};
    case 5:
        return {6, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

void drawShape(QPainter &p, QRect rect, ShapeKind kind, const QColor &fill, const QColor &line,
               int width, int style)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF outer(rect);
    const double radius = std::min(outer.width(), outer.height()) / 6.0;
    p.fillPath(shapePath(outer, kind, radius), fill);
    if (style >= 1 && style <= 5 && width >= 1) {
        // The line lies inside the shape's rectangle: its centre runs half a width in.
        const double half = std::min<double>(width, std::min(outer.width(), outer.height())) / 2.0;
        const QRectF centre = outer.adjusted(half, half, -half, -half);
        QPainterPathStroker stroker;
        stroker.setWidth(2 * half);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        // Like the window system's cosmetic pens, patterns exist only for one-pixel lines;
        // wider lines of any style are solid.
        if (style != 1 && width == 1)
            stroker.setDashPattern(dashPattern(style));
        const QPainterPath centrePath = shapePath(centre, kind, std::max(0.0, radius - half));
        p.fillPath(stroker.createStroke(centrePath), line);
    }
    p.restore();
}

QPainterPath gearPath(QPointF centre, qreal outer, qreal inner, qreal hole)
{
    QPolygonF pts;
    for (int i = 0; i < 32; ++i) {
        const qreal a = qDegreesToRadians(i * 11.25);
        const qreal r = (i / 2) % 2 ? inner : outer;
        pts << centre + QPointF(r * qCos(a), r * qSin(a));
    }
    QPainterPath gear, middle;
    gear.addPolygon(pts);
    gear.closeSubpath();
    middle.addEllipse(centre, hole, hole);
    return gear.subtracted(middle);
}

} // namespace k26
