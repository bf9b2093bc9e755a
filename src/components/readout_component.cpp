/*
 * Draws a readout as its sample caption on a plain white image, in black or, when disabled, in the
 * disabled text colour, and tells hits on the caption apart from hits on the body. save writes the
 * shared entries, leaving out those at their defaults except FontSize, which is always written;
 * restore reads entries back in its own order and runs the layout on resize after the caption.
 */
#include "components/readout_component.h"

#include "components/paint_helpers.h"

#include <QPainter>

namespace k26 {

// The caption starts as the sample text in 8.25 point bold MS Sans Serif at captionPos.
ReadoutComponent::ReadoutComponent(Kind kind, const QString &sample, QPointF captionPos)
    : Component(kind), m_caption{sample,
                                 FontSpec{QStringLiteral("MS Sans Serif"), 8.25, true, false},
                                 captionPos}
{
}

void ReadoutComponent::setCaption(const QString &text)
{
    changed();
    m_caption.text = text;
}

void ReadoutComponent::setFontSize(float points)
{
    changed();
    m_caption.font.size = points;
    // The hook runs after the new size is stored, so a subclass sees the new value.
    fontSizeChanged();
}

QImage ReadoutComponent::render(Look) const
{
    QImage img = newImage(Qt::white);
    // When newImage gives a null image, it is returned as it is with nothing painted.
    if (img.isNull())
        return img;
    QPainter p(&img);
    placePainter(p);
    m_caption.draw(p, Enabled() ? QColor(Qt::black) : DisabledTextColor);
    return img;
}

ComponentPart ReadoutComponent::partAt(QPoint px) const
{
    // Hits are tested in pixels against the caption's pixel rectangle; anywhere else on the
    // component is the body.
    return m_caption.rectPx().contains(px) ? ComponentPart::Caption : ComponentPart::Body;
}

QPointF ReadoutComponent::partOriginTwips(ComponentPart part) const
{
    return part == ComponentPart::Caption ? m_caption.pos : QPointF(0, 0);
}

PropertyBag ReadoutComponent::save() const
{
    PropertyBag bag;
    bag.write("AutoRedraw", m_autoRedraw, false);
    bag.write("Caption", m_caption.text, QStringLiteral("Red"));
    bag.write("Enabled", Enabled(), true);
    bag.write("B_SelH", B_SelH(), false);
    // FontSize goes into the bag even when it equals 8.25, so every saved set names it.
    bag.writeAlways("FontSize", m_caption.font.size);
    bag.write("Property", m_savedProperty, QStringLiteral("0"));
    bag.write("Dont_showHd", Dont_showHd(), false);
    bag.write("CH", int(m_ch), 0);
    return bag;
}

void ReadoutComponent::restore(const PropertyBag &bag)
{
    changed();
    m_autoRedraw = bag.read("AutoRedraw", false).toBool();
    setEnabled(bag.read("Enabled", true).toBool());
    m_caption.text = bag.read("Caption", QStringLiteral("Red")).toString();
    // The layout runs once the caption is in place and before the remaining entries are applied.
    layoutOnResize();
    setB_SelH(bag.read("B_SelH", false).toBool());
    m_savedProperty = bag.read("Property", QStringLiteral("0")).toString();
    setDont_showHd(bag.read("Dont_showHd", false).toBool());
    m_ch = qint16(bag.read("CH", 0).toInt());
}

} // namespace k26
