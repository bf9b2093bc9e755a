#pragma once

#include <QImage>
#include <QRgb>

namespace k26 {

// The panel shows 16-bit colour: five bits of red, six of green, five of blue. These are the one
// conversion between what the renderer draws and what the panel shows; the page image, the
// panel's decoder, the canvas's "Panel colours" look and `k26 render --panel-colours` all go
// through them.
inline quint16 rgb565(QRgb c)
{
    return quint16((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | (qBlue(c) >> 3));
}
// The colour an RGB565 value stands for, widened by shifting (the low bits stay 0).
inline QRgb fromRgb565(quint16 v)
{
    return qRgb((v >> 11) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
}

// `img` as the panel shows it: every pixel through RGB565 and back (Format_RGB32).
QImage panelColours(const QImage &img);

} // namespace k26
