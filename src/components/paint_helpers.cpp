#include "components/paint_helpers.h"

#include "components/component.h"
#include "components/paint_cache.h"
#include "model/helpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <unordered_map>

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

namespace {

// Building a font and shaping its text are the dearest steps of drawing a page, and a page
// repeats the same few fonts and captions many times over: both are remembered.
struct FontKey
{
    QString face;
    int pixelSize;
    bool bold;
    bool italic;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.face, k.pixelSize, k.bold, k.italic);
}

struct SizeKey
{
    FontKey font;
    QString text;
    bool operator==(const SizeKey &) const = default;
};

size_t qHash(const SizeKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text);
}

struct TextKey
{
    QFont font;
    QString text;
    bool operator==(const TextKey &) const = default;
};

size_t qHash(const TextKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text);
}

struct CaptionKey
{
    QFont font;
    QString text;
    QRgb color;
    bool operator==(const CaptionKey &) const = default;
};

size_t qHash(const CaptionKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text, k.color);
}

struct ShapeKey
{
    ShapeKind kind;
    QSize size;
    QRgb fill;
    QRgb line;
    int width;
    int style;
    bool operator==(const ShapeKey &) const = default;
};

size_t qHash(const ShapeKey &k, size_t seed = 0)
{
    return qHashMulti(seed, int(k.kind), k.size.width(), k.size.height(), k.fill, k.line, k.width,
                      k.style);
}

struct LineMetrics
{
    int ascent;
    int height;
    int lineSpacing;
};

// A caption font as loaded: the font and the metrics of its lines.
struct LoadedFont
{
    QFont font;
    LineMetrics metrics;
};

// Every caption font a thread draws with, made and resolved once with the metrics of its lines,
// and kept. A project may hold a thousand fonts (faces, sizes, styles): a font made again after
// a small memo let it go is resolved again through Qt's font database, whose cache Qt sweeps
// whole at every font it adds once a few hundred are about. Kept up to a number no real
// project reaches; a thread that passes it starts afresh. One table a thread: a QFont keeps the
// font engine of the thread that resolved it, so fonts are never shared between threads.
class CaptionFonts
{
public:
    const LoadedFont &get(const FontKey &key)
    {
        if (const auto it = m_fonts.find(key); it != m_fonts.end())
            return it->second;
        if (m_fonts.size() >= MaxFonts)
            m_fonts.clear();
        return m_fonts.emplace(key, load(key)).first->second;
    }

private:
    static constexpr size_t MaxFonts = 4096;

    struct Hash
    {
        size_t operator()(const FontKey &k) const { return qHash(k); }
    };

    static LoadedFont load(const FontKey &key)
    {
        QFont f;
        QStringList families;
        if (!key.face.isEmpty())
            families << key.face;
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("WenQuanYi Micro Hei");
        f.setFamilies(families);
        f.setPixelSize(key.pixelSize);
        f.setBold(key.bold);
        f.setItalic(key.italic);
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        f.setHintingPreference(QFont::PreferFullHinting);
        const QFontMetrics fm(f);
        return LoadedFont{f, LineMetrics{fm.ascent(), fm.height(), fm.lineSpacing()}};
    }

    std::unordered_map<FontKey, LoadedFont, Hash> m_fonts;
};

// Costs: entries for sizes, kilobytes for images.
thread_local CaptionFonts fonts;
thread_local PaintMemo<TextKey, int> advances(8192);
thread_local PaintMemo<SizeKey, QSize> captionSizes(8192);
thread_local PaintMemo<CaptionKey, QImage> captions(2 * 1024);
// Shapes wider or taller than this (in pixels) are drawn each time.
constexpr int MaxRememberedSide = 1024;
// Captions whose image (margins included) has more pixels than this are drawn each time: a large
// caption is rarely drawn twice, and making its image (filling, drawing, copying out) costs
// several times drawing it in place; one larger than the whole memo would be made and dropped.
constexpr qint64 MaxRememberedCaptionPixels = 128 * 256;
thread_local PaintMemo<ShapeKey, QImage> shapes(2 * 1024);

} // namespace

static int captionPixelSize(double points)
{
    return std::max(1, int(roundHalfEven(points * 96.0 / 72.0)));
}

static FontKey fontKey(const QString &face, double points, bool bold, bool italic)
{
    return FontKey{face, captionPixelSize(points), bold, italic};
}

QFont captionFont(const QString &face, double points, bool bold, bool italic)
{
    return fonts.get(fontKey(face, points, bold, italic)).font;
}

static QStringList captionLines(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

static LineMetrics lineMetrics(const QFont &font)
{
    const QFontMetrics fm(font);
    return LineMetrics{fm.ascent(), fm.height(), fm.lineSpacing()};
}

static int lineAdvance(const QFont &font, const QString &line)
{
    return advances.get(TextKey{font, line},
                        [&] { return QFontMetrics(font).horizontalAdvance(line); });
}

static QSize captionSizePx(const QStringList &lines, const QFont &font, const LineMetrics &m)
{
    int w = 0;
    for (const QString &line : lines)
        w = std::max(w, lineAdvance(font, line));
    return QSize(w, m.height + (int(lines.size()) - 1) * m.lineSpacing);
}

static QSize captionSizePx(const QStringList &lines, const QFont &font)
{
    return captionSizePx(lines, font, lineMetrics(font));
}

QSizeF captionSizeTwips(const QString &text, const QFont &font)
{
    const QSize px = captionSizePx(captionLines(text), font);
    return QSizeF(px.width() * tpp, px.height() * tpp);
}

QSizeF captionSizeTwips(const QString &text, const QString &face, double points, bool bold,
                        bool italic)
{
    const FontKey key = fontKey(face, points, bold, italic);
    const QSize px = captionSizes.get(SizeKey{key, text}, [&] {
        const LoadedFont &f = fonts.get(key);
        return captionSizePx(captionLines(text), f.font, f.metrics);
    });
    return QSizeF(px.width() * tpp, px.height() * tpp);
}

void drawCaptionDirect(QPainter &p, QPoint topLeft, const QString &text, const QFont &font,
                       const QColor &color)
{
    const QStringList lines = captionLines(text);
    const QFontMetrics fm(font);
    const int width = captionSizePx(lines, font).width();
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

QImage keptImage(const QImage &drawn)
{
    // A painter leaves its paint engine, with buffers sized to the largest path it filled, on
    // the image it painted until that image is gone: kilobytes for every kept image. An image
    // nobody else holds is kept as a copy without one; a shared one (a picture from its memo)
    // has none and stays shared.
    return drawn.isDetached() ? drawn.copy() : drawn;
}

void drawCaption(QPainter &p, QPoint topLeft, const QString &text, const QFont &font,
                 const QColor &color)
{
    if (p.transform().type() > QTransform::TxTranslate || color.alpha() != 255) {
        drawCaptionDirect(p, topLeft, text, font, color);
        return;
    }
    // Glyphs are drawn without antialiasing, so a caption drawn once onto a transparent image
    // and then copied gives the same pixels. The margin holds what overhangs the caption's box
    // (italic slants, accents).
    const int margin = font.pixelSize() + 2;
    const QSize size = captionSizePx(captionLines(text), font);
    // A caption far larger than the panel (a font of thousands of points) is clipped to the
    // component anyway: drawing it whole onto an image of its own would cost gigabytes.
    if (qint64(size.width() + 2 * margin) * (size.height() + 2 * margin) >
        MaxRememberedCaptionPixels) {
        drawCaptionDirect(p, topLeft, text, font, color);
        return;
    }
    const QImage img = captions.get(CaptionKey{font, text, color.rgb()}, [&] {
        QImage out(size.width() + 2 * margin, size.height() + 2 * margin,
                   QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        {
            QPainter q(&out);
            drawCaptionDirect(q, QPoint(margin, margin), text, font, color);
        }
        return keptImage(out);
    });
    p.drawImage(topLeft - QPoint(margin, margin), img);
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

void drawShapeDirect(QPainter &p, QRect rect, ShapeKind kind, const QColor &fill,
                     const QColor &line, int width, int style)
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

void drawShape(QPainter &p, QRect rect, ShapeKind kind, const QColor &fill, const QColor &line,
               int width, int style)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const bool opaque =
        (fill.alpha() == 255 || fill.alpha() == 0) && (line.alpha() == 255 || line.alpha() == 0);
    if (p.transform().type() > QTransform::TxTranslate || !opaque) {
        drawShapeDirect(p, rect, kind, fill, line, width, style);
        return;
    }
    // A shape far larger than the panel is drawn clipped each time, like a huge caption.
    if (rect.width() > MaxRememberedSide || rect.height() > MaxRememberedSide) {
        drawShapeDirect(p, rect, kind, fill, line, width, style);
        return;
    }
    // Aliased and opaque: the shape drawn once at the origin of a transparent image and copied
    // to its place gives the same pixels as drawing it there.
    const QSize size = rect.size();
    const QImage img =
        shapes.get(ShapeKey{kind, size, fill.rgba(), line.rgba(), width, style}, [&] {
            QImage out(size, QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::transparent);
            {
                QPainter q(&out);
                drawShapeDirect(q, QRect(QPoint(0, 0), size), kind, fill, line, width, style);
            }
            return keptImage(out);
        });
    p.drawImage(rect.topLeft(), img);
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
