#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace k26 {

// The caption font of a component: face, bold, italic and size in points.
struct FontSpec
{
    QString name;
    double size = 8.25;
    bool bold = false;
    bool italic = false;
};

// The font the editor's templates are saved with; new records copy it.
FontSpec templateFont();

// Caption text of a component that is not enabled.
inline const QColor DisabledTextColor(128, 128, 128);

// A caption text element: exactly as large as its text (no word wrap, lines centred), drawn
// with a transparent background. Its position is in twips relative to the component and moves
// only when it is placed.
struct CaptionElement
{
    QString text;
    FontSpec font;
    QPointF pos;

    QFont qfont() const;
    QSizeF sizeTwips() const;
    QRectF twips() const { return QRectF(pos, sizeTwips()); }
    QRect rectPx() const;
    // Places the element at anchor 0..8 inside a component of `outer` twips with the 100-twip
    // margin; any other anchor leaves it where it is.
    void place(int anchor, QSizeF outer);
    void draw(QPainter &p, const QColor &color) const;
};

} // namespace k26
