#pragma once

#include <QImage>

namespace k26 {

inline constexpr int MainCommandImageCount = 13;
inline constexpr int AlignImageCount = 19;

// The images of the main command row, 16 x 16, light lines on transparency. Index 0..11: open
// folder, save disk, new page, delete page, search, device settings, download all pages,
// download this page, clock, album, scene, download all. Other indexes give an empty image.
QImage mainCommandImage(int index);

// The images of the editing column, 16 x 16. Index 0..18: align lefts, centres, rights, tops,
// middles, bottoms, same width, same height, same size, equal horizontal spacing, equal vertical
// spacing, button, label, bar, clock, picture, value, undo, redo.
QImage alignImage(int index);

} // namespace k26
