#pragma once

#include "components/page_components.h"

#include <QRect>
#include <QRgb>
#include <QString>
#include <optional>

namespace k26 {

// What the status line says about the panel pixel under the pointer.
struct PointerStatus
{
    QPoint px;
    // The topmost visible component there, and its place.
    std::optional<ComponentRef> component;
    QRect geometry;
    // The pixel as the panel stores it.
    quint16 rgb565 = 0;
};

// The status line's text in the language applied last, all of it built here: "x 12, y 34   Button
// 2: Left 8, Top 16, Width 80, Height 40   Colour RGB565 0xF800 (24-bit #F80000)".
QString pointerStatusText(const PointerStatus &s);

} // namespace k26
