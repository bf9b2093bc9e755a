/*
 * Implements the Button. Each setter stores its value and then refreshes the state derived from
 * it: layoutBorder() for the shape rectangle, placeCaption() and placePicture() for the anchored
 * positions, applyVisibility() for whether the picture shows, and applyColours() for the four
 * colours the parts draw with. render() reads only that derived state, so a stored value reaches
 * the drawing only once its refresh step has run. The shape is kept as a raw code that BorderShape
 * maps to three public values.
 */
#include "components/ux_touch.h"

#include "components/builtin_images.h"
#include "model/helpers.h"

#include <QPainter>

namespace k26 {

static constexpr double CaptionMargin = 100;
static constexpr double PictureMargin = 80;
FontSpec buttonTemplateFont()
{
    return templateFont();
}

uxTouch::uxTouch() : Component(Kind::Button) {}

std::unique_ptr<Component> uxTouch::clone() const
{
    // Only what save() writes, plus the geometry, reaches the clone; copy() instead
    // copy-constructs every member.
    auto c = std::make_unique<uxTouch>();
    c->restore(save());
    c->setGeometry(Left(), Top(), Width(), Height());
    return c;
}

// --- property assignments -------------------------------------------------------------------

void uxTouch::setCaption(const QString &text)
{
    changed();
    m_caption = text;
    placeCaption();
}

qint16 uxTouch::BorderShape() const
{
    // Raw 0 reads as 0 and raw 2 as 1; every other code reads as 2. So a saved raw 3 (circle)
    // reads back as 2 although it draws as an oval.
    return m_shapeCode == 0 ? 0 : m_shapeCode == 2 ? 1 : 2;
}

void uxTouch::setBorderShape(qint16 v)
{
    changed();
    // Public 0 becomes raw 0, 1 becomes raw 2, and any other value becomes raw 4.
    m_shapeCode = v == 0 ? 0 : v == 1 ? 2 : 4;
}

ShapeKind uxTouch::shapeKind() const
{
    // Raw codes 1 (square) and 3 (circle) only come from a saved set; draw them as their kin.
    switch (m_shapeCode) {
    case 0:
    case 1:
        return ShapeKind::Rectangle;
    case 2:
    case 3:
        return ShapeKind::Oval;
    default:
        return ShapeKind::RoundedRectangle;
    }
}

void uxTouch::setPicPosition(qint16 v)
{
    changed();
    m_picPosition = v;
    placePicture();
}

void uxTouch::setTextPosition(qint16 v)
{
    changed();
    m_textPosition = v;
    placeCaption();
}

void uxTouch::setViewPart(qint16 v)
{
    changed();
    m_viewPart = v;
    applyVisibility();
}

void uxTouch::setPic(qint16 v)
{
    changed();
    m_pic = v;
    // The picture takes its natural size and stays where it was placed.
    m_picImage = builtinImage(v + 1);
    // A null image has size 0 x 0. The size is kept in twips for pictureTwips(), while hit tests
    // use the image's own pixel size.
    m_picSize = QSizeF(m_picImage.width() * tpp, m_picImage.height() * tpp);
}

void uxTouch::setBorderWidth(qint16 v)
{
    // Unlike uxLable, changed() runs before the range test, so even a refused width marks the
    // button changed.
    changed();
    // Widths the shape cannot take keep the previous width: below 1, and widths whose inset
    // would not fit the 16-bit layout arithmetic.
    if (v < 1 || (v - 1) * tpp > 32767)
        return;
    m_borderWidth = v;
    layoutBorder();
}

void uxTouch::setFontSize(float points)
{
    changed();
    m_font.size = points;
    placeCaption();
}

void uxTouch::setBackColor(qint64 v)
{
    changed();
    m_backColor = v;
    applyColours();
}

void uxTouch::setFontColor(qint64 v)
{
    changed();
    m_fontColor = v;
    applyColours();
}

void uxTouch::setBorderColor(qint64 v)
{
    changed();
    // Border and fill are stored as 32 bits, so the bits above the low 32 of the argument are
    // dropped.
    m_borderColor = qint32(v);
    applyColours();
}

void uxTouch::setFillColor(qint64 v)
{
    changed();
    m_fillColor = qint32(v);
    applyColours();
}

// --- layout ---------------------------------------------------------------------------------

QFont uxTouch::font() const
{
    return captionFont(m_font.name, m_font.size, m_font.bold, m_font.italic);
}

QRectF uxTouch::captionTwips() const
{
    return QRectF(m_captionPos, captionSizeTwips(m_caption, m_font.name, m_font.size, m_font.bold,
                                                 m_font.italic));
}

void uxTouch::layoutBorder()
{
    m_shape = borderShapeTwips(geometry().size(), m_borderWidth);
}

void uxTouch::placeCaption()
{
    const QSizeF outer(double(Width()) * tpp, double(Height()) * tpp);
    // The caption is anchored by TextPosition with a 100-twip margin, measured from its own text
    // extent.
    anchorTwips(m_textPosition, outer,
                captionSizeTwips(m_caption, m_font.name, m_font.size, m_font.bold, m_font.italic),
                CaptionMargin, &m_captionPos);
}

void uxTouch::placePicture()
{
    const QSizeF outer(double(Width()) * tpp, double(Height()) * tpp);
    // The picture uses the same anchoring with an 80-twip margin and its stored twip size.
    anchorTwips(m_picPosition, outer, m_picSize, PictureMargin, &m_picPos);
}

void uxTouch::applyVisibility()
{
    // Only 0 and 1 change visibility; any other ViewPart leaves the picture as it was.
    if (m_viewPart == 0)
        m_picVisible = false;
    else if (m_viewPart == 1)
        m_picVisible = true;
}

void uxTouch::applyColours()
{
    // BackColor fills the shape, BorderColor draws its outline, FillColor is the image background
    // around it, and FontColor colours the text.
    m_faceShown = winColor(m_backColor);
    m_lineShown = winColor(m_borderColor);
    m_backgroundShown = winColor(m_fillColor);
    m_textShown = winColor(m_fontColor);
}

void uxTouch::layoutOnResize()
{
    // The picture is placed again on resize, unlike in setPic. The caption is measured again from
    // the current font.
    layoutBorder();
    placePicture();
    placeCaption();
}

// --- drawing and hit tests ------------------------------------------------------------------

QRect uxTouch::captionRectPx() const
{
    return twipsToPx(captionTwips());
}

QRect uxTouch::pictureRectPx() const
{
    return QRect(twipsToPx(m_picPos), m_picImage.size());
}

QImage uxTouch::render(Look) const
{
    // The whole image starts in the fill colour; the shape is drawn over it.
    QImage img = newImage(m_backgroundShown);
    if (img.isNull())
        return img;
    {
        QPainter p(&img);
        placePainter(p);
        drawShape(p, twipsToPx(m_shape), shapeKind(), m_faceShown, m_lineShown, m_borderWidth,
                  m_borderStyle);
        // The picture sits between shape and caption, and only when visible and loaded.
        if (m_picVisible && !m_picImage.isNull())
            p.drawImage(twipsToPx(m_picPos), m_picImage);
        drawCaption(p, captionRectPx().topLeft(), m_caption, font(),
                    Enabled() ? m_textShown : DisabledTextColor);
    }
    return img;
}

QImage uxTouch::renderActive(const AnyRecord &any, Look look) const
{
    const auto *rec = std::get_if<ButtonRec>(&any);
    if (!rec)
        return image(look);
    uxTouch active(*this);
    // These setters on the copy re-anchor the active caption and re-apply the colours, so its
    // layout matches the active text.
    active.setCaption(rec->ActiveCaption);
    active.setBackColor(rec->ActiveBackColor.toNumber());
    active.setFontColor(rec->ActiveFontColor.toNumber());
    return active.render(look);
}

ComponentPart uxTouch::partAt(QPoint px) const
{
    // Caption hits win over picture hits, and picture hits over the body.
    if (captionRectPx().contains(px))
        return ComponentPart::Caption;
    if (m_picVisible && !m_picImage.isNull() && pictureRectPx().contains(px))
        return ComponentPart::Picture;
    return ComponentPart::Body;
}

QPointF uxTouch::partOriginTwips(ComponentPart part) const
{
    switch (part) {
    case ComponentPart::Caption:
        return m_captionPos;
    case ComponentPart::Picture:
        return m_picPos;
    case ComponentPart::Body:
        break;
    }
    // The body, and any part not listed, has its origin at the component's corner.
    return QPointF(0, 0);
}

} // namespace k26
