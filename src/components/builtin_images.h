#pragma once

#include <QImage>

namespace k26 {

// The number of built-in button images (numbered 1..BuiltinImageCount).
inline constexpr int BuiltinImageCount = 47;

// Built-in button image `number` (1..47), drawn by code so it is the same on every machine.
// Number 1 is a blank 1 x 1 picture; the others are small icons, mostly 24 x 24. Numbers out of
// range give the blank picture.
QImage builtinImage(int number);

} // namespace k26
