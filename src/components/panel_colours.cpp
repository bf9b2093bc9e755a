/*
 * Sends every pixel through RGB565 and back, which drops the low bits the panel cannot show; red
 * 255 becomes 248.
 */
#include "components/panel_colours.h"

namespace k26 {

QImage panelColours(const QImage &img)
{
    QImage out = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = fromRgb565(rgb565(line[x]));
    }
    return out;
}

} // namespace k26
