/*
 * Builds the Value read-out with the caption "100%" placed 30 units left of the component, and
 * keeps the component's size equal to the caption's pixel rectangle.
 */
#include "components/ux_value.h"

#include "components/paint_helpers.h"

namespace k26 {

uxValue::uxValue() : ReadoutComponent(Kind::Value, QStringLiteral("100%"), QPointF(-30, 0)) {}

void uxValue::sizeToCaption()
{
    const QRect caption = m_caption.rectPx();
    snapSize(caption.width(), caption.height());
}

} // namespace k26
