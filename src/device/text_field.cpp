/*
 * Converts text to and from the panel's 40-byte description field, two bytes per UTF-16 unit, low
 * byte first.
 */
#include "device/text_field.h"

namespace k26 {

TextField encodeTextField(const QString &text)
{
    TextField field;
    field.fill(255);
    int at = 0;
    for (QChar c : text) {
        if (at + 1 >= int(field.size()))
            break;
        field[at++] = quint8(c.unicode() & 0xFF);
        field[at++] = quint8(c.unicode() >> 8);
    }
    return field;
}

QString decodeTextField(const quint8 *field)
{
    // A 255 byte inside the text lowers k too, so the field's last bytes are dropped rather than
    // that 255 skipped.
    int k = 0;
    for (int i = 0; i < 40; ++i)
        if (field[i] != 255)
            ++k;
    QString text;
    for (int i = 0; i < k; i += 2) {
        const quint16 high = i + 1 < k ? field[i + 1] : 0;
        text += QChar(char16_t(field[i] | (high << 8)));
    }
    return text;
}

} // namespace k26
