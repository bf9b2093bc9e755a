/*
 * Draws a white box with a one-pixel black outline and its caption at the top-left, showing
 * Property in its place when the caption is empty. save and restore carry five entries, each left
 * out of the bag when at its default, and copyInto copies a component by feeding its saved set to
 * the other's restore and then copying the geometry.
 */
#include "components/simple_component.h"

#include "components/paint_helpers.h"

#include <QPainter>

namespace k26 {

QImage SimpleComponent::render(Look) const
{
    QImage img = newImage(Qt::white);
    if (img.isNull())
        return img;
    {
        QPainter p(&img);
        drawShape(p, img.rect(), ShapeKind::Rectangle, Qt::white, Qt::black, 1, 1);
        // An empty caption shows the Property text instead, so the box is never blank while
        // Property is set.
        const QString text = m_caption.isEmpty() ? Property() : m_caption;
        const QFont f = captionFont(QString(), 8.25, false, false);
        // A disabled component draws its text in mid grey.
        drawCaption(p, QPoint(2, 1), text, f, Enabled() ? Qt::black : QColor(128, 128, 128));
    }
    return img;
}

PropertyBag SimpleComponent::save() const
{
    PropertyBag bag;
    bag.write("Caption", m_caption, QString());
    bag.write("Enabled", Enabled(), true);
    bag.write("B_SelH", B_SelH(), false);
    bag.write("Property", m_savedProperty, QStringLiteral("0"));
    bag.write("Dont_showHd", Dont_showHd(), false);
    return bag;
}

void SimpleComponent::restore(const PropertyBag &bag)
{
    changed();
    m_caption = bag.read("Caption", QString()).toString();
    setEnabled(bag.read("Enabled", true).toBool());
    setB_SelH(bag.read("B_SelH", false).toBool());
    m_savedProperty = bag.read("Property", QStringLiteral("0")).toString();
    setDont_showHd(bag.read("Dont_showHd", false).toBool());
}

void SimpleComponent::copyInto(SimpleComponent &c) const
{
    // Only what save writes is copied; the geometry, which save does not carry, is set afterwards.
    c.restore(save());
    c.setGeometry(Left(), Top(), Width(), Height());
}

} // namespace k26
