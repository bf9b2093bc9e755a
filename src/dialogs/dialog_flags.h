#pragma once

#include <Qt>

namespace k26 {

// The property dialogs' frame: fixed border, a title and a close box, no minimise or maximise
// button.
inline Qt::WindowFlags propertyDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
           Qt::WindowCloseButtonHint;
}

} // namespace k26
