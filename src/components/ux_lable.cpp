/*
 * Implements the Label. Each setter marks the component changed, and only the setters whose value
 * affects layout redo it: layoutBorder() rebuilds the shape rectangle from the size and border
 * width, and placeCaption() re-anchors the caption in the component's twip area. layoutOnResize()
 * runs both. render() fills a white image, draws the shape picked from BorderShape with the back
 * colour and a black outline, then the caption on top. save() writes each property with its
 * default, and restore() reads them back, finishing with one full layout.
 */
#include "components/ux_lable.h"

#include "components/paint_helpers.h"

#include <QPainter>
#include <algorithm>

namespace k26 {

// The outline has no colour property: it is the window-text colour of the standard scheme.
static const QColor OutlineColor(Qt::black);

uxLable::uxLable() : Component(Kind::Label) {}

// --- property assignments -------------------------------------------------------------------

void uxLable::setCaption(const QString &text)
{
    changed();
    m_caption.text = text;
    // Only the caption is laid out again; the border rectangle depends on size and border width,
    // not on the text.
    placeCaption();
}

// Values outside 0..5 return before changed(), so a refused shape leaves nothing marked changed.
void uxLable::setBorderShape(qint16 v)
{
    // The shape takes only its six codes; any other keeps the shape it has.
    if (v < 0 || v > 5)
        return;
    changed();
    m_borderShape = v;
}

void uxLable::setTextPosition(qint16 v)
{
    changed();
    m_textPosition = v;
    placeCaption();
}

void uxLable::setBorderWidth(qint16 v)
{
    // Widths the shape cannot take keep the previous width (see uxTouch).
    if (v < 1 || (v - 1) * tpp > 32767)
        return;
    changed();
    m_borderWidth = v;
    // The shape rectangle depends on the border width and is rebuilt; the caption stays where it
    // is.
    layoutBorder();
}

void uxLable::setBorderStyle(qint16 v)
{
    changed();
    // The style is only read by render(), so it needs no layout and accepts any value.
    m_borderStyle = v;
}

void uxLable::setFontBold(bool v)
{
    changed();
    m_caption.font.bold = v;
}

void uxLable::setFontItalic(bool v)
{
    changed();
    m_caption.font.italic = v;
}

void uxLable::setFontName(const QString &v)
{
    changed();
    m_caption.font.name = v;
}

void uxLable::setFontSize(float points)
{
    changed();
    m_caption.font.size = points;
    // A new size changes the caption's extent, so it is placed again. The bold, italic and name
    // setters do not re-place it.
    placeCaption();
}

void uxLable::setForeColor(qint64 v)
{
    changed();
    m_foreColor = v;
}

void uxLable::setBackColor(qint64 v)
{
    changed();
    m_backColor = v;
}

// --- layout ---------------------------------------------------------------------------------

void uxLable::layoutBorder()
{
    m_shape = borderShapeTwips(geometry().size(), m_borderWidth);
}

void uxLable::placeCaption()
{
    // Width() and Height() are pixels; times tpp they give the twip area the caption is anchored
    // in.
    m_caption.place(m_textPosition, QSizeF(double(Width()) * tpp, double(Height()) * tpp));
}

void uxLable::layoutOnResize()
{
    layoutBorder();
    placeCaption();
}

QRect uxLable::figurePx() const
{
    QRectF r = m_shape;
    // Codes 1, 3 and 5 are the square kinds. For a 300 x 200 twip shape, side is 200 and the
    // square starts 50 twips in from the left, level with the top.
    const bool square = m_borderShape == 1 || m_borderShape == 3 || m_borderShape == 5;
    if (square) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side,
                   side);
    }
    return twipsToPx(r);
}

// --- drawing and hit tests ------------------------------------------------------------------

QImage uxLable::render(Look) const
{
    QImage img = newImage(Qt::white);
    if (img.isNull())
        return img;
    QPainter p(&img);
    placePainter(p);
    // Codes 0-1 draw as a rectangle, 2-3 as an oval and 4-5 as a rounded rectangle. The square
    // kinds differ only by the square figure from figurePx(), so 3 gives a circle.
    const ShapeKind kind = m_borderShape <= 1   ? ShapeKind::Rectangle
                           : m_borderShape <= 3 ? ShapeKind::Oval
                                                : ShapeKind::RoundedRectangle;
    drawShape(p, figurePx(), kind, winColor(m_backColor), OutlineColor, m_borderWidth,
              m_borderStyle);
    // A disabled label draws its text in DisabledTextColor, whatever ForeColor holds.
    m_caption.draw(p, Enabled() ? winColor(m_foreColor) : DisabledTextColor);
    return img;
}

ComponentPart uxLable::partAt(QPoint px) const
{
    // The caption wins the hit test; every other point, outside the caption too, counts as body.
    return m_caption.rectPx().contains(px) ? ComponentPart::Caption : ComponentPart::Body;
}

QPointF uxLable::partOriginTwips(ComponentPart part) const
{
    return part == ComponentPart::Caption ? m_caption.pos : QPointF(0, 0);
}

// --- saved property set ---------------------------------------------------------------------

PropertyBag uxLable::save() const
{
    PropertyBag bag;
    bag.write("AutoRedraw", m_autoRedraw, false);
    bag.write("Caption", m_caption.text, QStringLiteral("Red"));
    bag.write("Enabled", Enabled(), true);
    bag.write("BorderShape", int(m_borderShape), 4);
    bag.write("TextPosition", int(m_textPosition), 0);
    bag.write("FanSe", int(m_fanSe), 0);
    bag.write("Select", QString(), QString());
    bag.write("B_SelH", B_SelH(), false);
    bag.write("BorderWidth", int(m_borderWidth), 1);
    bag.write("BorderStyle", int(m_borderStyle), 1);
    bag.write("FontBold", m_caption.font.bold, false);
    bag.write("FontItalic", m_caption.font.italic, false);
    bag.write("FontName", m_caption.font.name, QString());
    // FontSize is the one entry written through writeAlways, with no default value given.
    bag.writeAlways("FontSize", m_caption.font.size);
    bag.write("Property", m_savedProperty, QStringLiteral("0"));
    bag.write("Dont_showHd", Dont_showHd(), false);
    bag.write("ForeColor", m_foreColor, qint64(0));
    bag.write("BackColor", m_backColor, qint64(0xFFFFFF));
    return bag;
}

void uxLable::restore(const PropertyBag &bag)
{
    changed();
    // Each numeric entry is read as int and narrowed to qint16.
    auto num = [&](const char *name, int def) { return qint16(bag.read(name, def).toInt()); };
    m_autoRedraw = bag.read("AutoRedraw", false).toBool();
    setEnabled(bag.read("Enabled", true).toBool());
    // TextPosition and Caption are assigned directly, not through their setters, so the caption is
    // placed only once, by layoutOnResize() below.
    m_textPosition = num("TextPosition", 0);
    m_caption.text = bag.read("Caption", QStringLiteral("Red")).toString();
    // These entries go through their setters, so a saved shape outside 0..5 leaves the current
    // shape in place. The same holds for a border width the setter refuses.
    setBorderShape(num("BorderShape", 4));
    m_fanSe = num("FanSe", 0);
    setB_SelH(bag.read("B_SelH", false).toBool());
    setBorderWidth(num("BorderWidth", 1));
    m_borderStyle = num("BorderStyle", 1);
    m_caption.font.bold = bag.read("FontBold", false).toBool();
    m_caption.font.italic = bag.read("FontItalic", false).toBool();
    m_savedProperty = bag.read("Property", QStringLiteral("0")).toString();
    setDont_showHd(bag.read("Dont_showHd", false).toBool());
    // Runs after every entry that affects layout has been read, so border and caption are laid out
    // from the restored values.
    layoutOnResize();
    // Unlike the Button's, the restored colours show at once.
    m_foreColor = bag.read("ForeColor", qint64(0)).toLongLong();
    m_backColor = bag.read("BackColor", qint64(0xFFFFFF)).toLongLong();
}

} // namespace k26
