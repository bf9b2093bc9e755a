/*
 * Gives a caption element its font, twip size and pixel rectangle through the shared paint
 * helpers, places it by anchor inside its component and draws it at its twip position turned into
 * pixels.
 */
#include "components/caption_element.h"

#include "components/paint_helpers.h"

namespace k26 {

static constexpr double CaptionMargin = 100;

FontSpec templateFont()
{
    return FontSpec{QStringLiteral("MS Sans Serif"), 8.25, false, false};
}

QFont CaptionElement::qfont() const
{
    return captionFont(font.name, font.size, font.bold, font.italic);
}

QSizeF CaptionElement::sizeTwips() const
{
    return captionSizeTwips(text, font.name, font.size, font.bold, font.italic);
}

QRect CaptionElement::rectPx() const
{
    return twipsToPx(twips());
}

void CaptionElement::place(int anchor, QSizeF outer)
{
    // The size is measured afresh from text and font, so placing after a font change uses the new
    // size.
    anchorTwips(anchor, outer, sizeTwips(), CaptionMargin, &pos);
}

void CaptionElement::draw(QPainter &p, const QColor &color) const
{
    drawCaption(p, twipsToPx(pos), text, qfont(), color);
}

} // namespace k26
