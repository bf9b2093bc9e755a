// The right-click menus of the canvas and the component clipboard.
#include "editor/editor_window.h"

namespace k26 {

void EditorWindow::componentMenu(ComponentRef, QPoint) {}

void EditorWindow::pageMenu(QPoint) {}

void EditorWindow::copySelection() {}

void EditorWindow::pasteClipboard() {}

} // namespace k26
