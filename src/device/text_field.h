#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace k26 {

// The panel's description field: 40 bytes, 255 where unused, the text as UTF-16LE from the
// first byte. Twenty characters fill it exactly; longer texts are cut at 40 bytes.
using TextField = std::array<quint8, 40>;

TextField encodeTextField(const QString &text);
// k = the bytes that are not 255; the first k bytes are the text, paired low byte first, an
// unpaired last byte forming a character of its own.
QString decodeTextField(const quint8 *field);

// The level sent for DMX channel i of a scene preview: 0 when the channel is not in the scene,
// else its level, a level of 0 sent as 1 (0 on the wire means "not in the scene").
template <typename Scene> inline quint8 previewLevel(const Scene &scene, int channel)
{
    if (scene.Used[channel] != 1)
        return 0;
    const int level = qBound(0, int(scene.Level[channel]), 255);
    return quint8(level == 0 ? 1 : level);
}

} // namespace k26
