#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPainterPath;
class QImage;

namespace k26 {

// A colour value as stored in records and chosen in the colour pickers: 0x00BBGGRR, red in the
// low byte. Values with the top bit set name a system colour; they map to fixed colours so that
// drawing never depends on the desktop theme.
QColor winColor(qint64 value);
// The reverse: a QColor as a 0x00BBGGRR value.
qint64 winColorValue(const QColor &c);

// An image that was painted, as it should be kept: without the paint engine a painter leaves
// behind on it.
QImage keptImage(const QImage &drawn);

// Twips to pixels for drawing: the nearest pixel, halves to the even neighbour. Every component
// converts its twip layout through this one function so that the pixels are reproducible.
int twipsToPx(double twips);
QPoint twipsToPx(QPointF twips);
QRect twipsToPx(QRectF twips);

// A caption font: the face (a missing face falls back to the system sans), the size in points at
// 96 dots per inch turned into a fixed pixel size, no antialiasing, full hinting. The result
// does not depend on the screen or the platform plugin. Each font is loaded once a thread and
// kept, so every caption of it is measured and drawn with the same resolved font.
QFont captionFont(const QString &face, double points, bool bold, bool italic);

// The size in twips of a caption laid out as one label: the widest line by the line height
// times the number of lines (an empty caption is one empty line).
QSizeF captionSizeTwips(const QString &text, const QFont &font);
// The same for the caption font of these settings (see captionFont), remembered: layouts ask for
// the same captions many times.
QSizeF captionSizeTwips(const QString &text, const QString &face, double points, bool bold,
                        bool italic);
// Draws a caption at a pixel position: lines centred within the caption's width, transparent.
// Remembers recent captions as images; drawCaptionDirect always draws the glyphs.
void drawCaption(QPainter &p, QPoint topLeft, const QString &text, const QFont &font,
                 const QColor &color);
void drawCaptionDirect(QPainter &p, QPoint topLeft, const QString &text, const QFont &font,
                       const QColor &color);

// Places an element of size `element` inside a component of size `outer` (twips) at one of the
// nine anchors 0..8 with the given margin. At anchor 6 the left is the margin integer-divided by
// tpp, as the panel's own editor always did. Returns false (nothing placed) for other anchors.
bool anchorTwips(int anchor, QSizeF outer, QSizeF element, double margin, QPointF *pos);

// The border shape of a Button or Label of `componentPx` pixels, in twips: inset by half the
// extra line width and smaller by all of it, so a line of any width lies inside the component.
QRectF borderShapeTwips(QSize componentPx, qint16 borderWidth);

// The border shape kinds.
enum class ShapeKind { Rectangle, Oval, RoundedRectangle };

// Fills `rect` (pixels) with `fill` in the given shape and outlines it inside the rectangle with
// a line `width` pixels wide in `style` (0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot; patterns only at width 1, wider lines are solid). Aliased, so the same input
// gives the same pixels.
// Remembers recent shapes as images; drawShapeDirect always strokes the path.
void drawShape(QPainter &p, QRect rect, ShapeKind kind, const QColor &fill, const QColor &line,
               int width, int style);
void drawShapeDirect(QPainter &p, QRect rect, ShapeKind kind, const QColor &fill,
                     const QColor &line, int width, int style);

// A cog wheel of 8 teeth for icons: tooth tips at `outer`, roots at `inner`, a hole in the middle.
QPainterPath gearPath(QPointF centre, qreal outer, qreal inner, qreal hole);

} // namespace k26
