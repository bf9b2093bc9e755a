// Alignment, same size and equal spacing of the selected components.
#include "editor/page_edit_model.h"

namespace k26 {

void PageEditModel::alignCommand(const QString &word)
{
    const std::optional<AlignCommand> command = alignCommandOf(word);
    if (!command)
        return;
    std::vector<ComponentRef> changed;
    for (AlignHow how : command->steps)
        Align(how, changed);
    if (command->spacing)
        SpaceEqually(*command->spacing, changed);
    // Recorded also when nothing moved (no anchor, two components to space).
    commitEdit(changed, UndoStep::Record);
}

void PageEditModel::Align(AlignHow how, std::vector<ComponentRef> &changed)
{
    // Without an anchor (a rebuilt page, a deleted component) there is nothing to align to.
    const Component *anchor = m_selection.anchor();
    if (!anchor)
        return;
    const int r = alignReference(how, anchor->geometry());
    for (const ComponentRef &ref : m_selection.selectedRefs()) {
        Component *c = m_components.component(ref);
        // A Value or Bar keeps the size its kind decides; setGeometry lets the kind say so.
        const QRect g = alignedRect(how, r, c->geometry());
        c->setGeometry(g.left(), g.top(), g.width(), g.height());
        changed.push_back(ref);
    }
}

void PageEditModel::SpaceEqually(Axis axis, std::vector<ComponentRef> &changed)
{
    SpacingList list(axis);
    for (const ComponentRef &ref : m_selection.selectedRefs())
        list.add(ref.kind, ref.index, m_components.component(ref)->geometry());
    for (const SpacingEntry &e : list.spaced()) {
        m_components.component(e.kind, e.index)->move(e.rect.left(), e.rect.top());
        changed.push_back({e.kind, e.index});
    }
}

} // namespace k26
