#include "editor/pointer_status.h"

#include "components/panel_colours.h"

namespace k26 {

QString pointerStatusText(const PointerStatus &s)
{
    QString text = QStringLiteral("x %1, y %2").arg(s.px.x()).arg(s.px.y());
    if (s.component) {
        const QRect &g = s.geometry;
        text += QStringLiteral("   %1 %2: Left %3, Top %4, Width %5, Height %6")
                    .arg(kindName(s.component->kind))
                    .arg(s.component->index)
                    .arg(g.left())
                    .arg(g.top())
                    .arg(g.width())
                    .arg(g.height());
    }
    const auto hex = [](uint v, int digits) {
        return QString::number(v, 16).toUpper().rightJustified(digits, u'0');
    };
    text += QStringLiteral("   RGB565 0x%1 = #%2")
                .arg(hex(s.rgb565, 4), hex(fromRgb565(s.rgb565) & 0xFFFFFF, 6));
    return text;
}

} // namespace k26
