/*
 * Builds the status line's text from a PointerStatus: the panel pixel's position, then either the
 * component under the pointer with its kind, index and rectangle or a no-component text, then the
 * pixel's colour as the panel's 16-bit value and as 24-bit RGB. All wording comes from ownText
 * keys, so the text follows the language applied last.
 */
#include "editor/pointer_status.h"

#include "components/panel_colours.h"
#include "model/own_texts.h"

namespace k26 {

QString pointerStatusText(const PointerStatus &s)
{
    const QString gap = QStringLiteral("   ");
    QString text = ownText(u"txtStatusPosition").arg(s.px.x()).arg(s.px.y()) + gap;
    if (s.component) {
        const QRect &g = s.geometry;
        // The kind's label key is "txtKind" joined to kindName of the component's kind.
        text += ownText(u"txtStatusComponent")
                    .arg(ownText(QStringLiteral("txtKind") + kindName(s.component->kind)))
                    .arg(s.component->index)
                    .arg(g.left())
                    .arg(g.top())
                    .arg(g.width())
                    .arg(g.height());
    } else {
        text += ownText(u"txtStatusNoComponent");
    }
    // Upper-case hex padded on the left with zeros, e.g. v 0x1F with 4 digits gives "001F" and
    // 0xF800 gives "F800".
    const auto hex = [](uint v, int digits) {
        return QString::number(v, 16).toUpper().rightJustified(digits, u'0');
    };
    // The converted colour is masked to its low 24 bits, so exactly six digits follow the '#'.
    text += gap + ownText(u"txtStatusColour")
                      .arg(QStringLiteral("0x") + hex(s.rgb565, 4),
                           u'#' + hex(fromRgb565(s.rgb565) & 0xFFFFFF, 6));
    return text;
}

} // namespace k26
