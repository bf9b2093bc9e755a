// Alignment, same size and equal spacing of the selected components.
#include "editor/editor_window.h"

namespace k26 {

void EditorWindow::alignCommand(const QString &word)
{
    const std::optional<AlignCommand> command = alignCommandOf(word);
    if (!command)
        return;
    for (AlignHow how : command->steps)
        Align(how);
    if (command->spacing)
        SpaceEqually(*command->spacing);
    m_canvas->update();
}

void EditorWindow::Align(AlignHow how)
{
    // Without an anchor (a rebuilt page, a deleted component) there is nothing to align to.
    const Component *anchor = AnchorComponent ? m_canvas->component(*AnchorComponent) : nullptr;
    if (!anchor)
        return;
    const int r = alignReference(how, anchor->geometry());
    forEachComponent([&](ComponentRef ref, Component &c) {
        if (!c.B_SelH())
            return;
        // A Value or Bar keeps the size its kind decides; setGeometry lets the kind say so.
        const QRect g = alignedRect(how, r, c.geometry());
        c.setGeometry(g.left(), g.top(), g.width(), g.height());
        StoreGeometry(ref.kind, ref.index);
    });
}

void EditorWindow::SpaceEqually(Axis axis)
{
    SpacingList list(axis);
    forEachComponent([&](ComponentRef ref, Component &c) {
        if (c.B_SelH())
            list.add(ref.kind, ref.index, c.geometry());
    });
    for (const SpacingEntry &e : list.spaced()) {
        if (Component *c = m_canvas->component(e.kind, e.index)) {
            c->move(e.rect.left(), e.rect.top());
            StoreGeometry(e.kind, e.index);
        }
    }
}

} // namespace k26
