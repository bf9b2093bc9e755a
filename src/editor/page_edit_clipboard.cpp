// The three clipboards: components (Ctrl+C, Ctrl+V), the look of a Button or Label (the
// right-click format menu) and whole pages (the right-click menu of the bare page).
#include "editor/page_edit_model.h"

#include "model/prompter.h"
#include "model/records.h"

#include <utility>

namespace k26 {

void PageEditModel::copySelection()
{
    if (m_page < 0)
        return;
    std::vector<RecordRef> selected;
    for (const ComponentRef &ref : m_selection.selectedRefs())
        selected.push_back({ref.kind, ref.index});
    m_project.readPage(m_page,
                       [&](const Page &page) { m_componentClipboard.copy(page, selected); });
    m_selection.ClearSelection();
    repaint();
}

void PageEditModel::pasteClipboard()
{
    m_selection.ClearSelection();
    // A kind that is full takes no more; the others still paste.
    for (const AnyRecord &rec : m_componentClipboard.records())
        Add(kindOf(rec), rec);
    m_selection.Recount();
    m_selection.RefreshMarks();
    // Add stored the records whole; the commit step only repaints and records.
    commitEdit({}, UndoStep::Record);
}

void PageEditModel::componentMenu(ComponentRef ref, QPoint globalPos)
{
    Component *c = m_components.component(ref);
    if (!c || m_page < 0)
        return;
    const FormatClipboard::MenuState state = m_formatClipboard.prepareMenu(ref.kind);
    // The component joins the selection (the others stay) and gets the handles.
    c->setB_SelH(true);
    m_selection.setAnchor(ref);
    m_selection.Recount();
    m_selection.ShowHandles(true);
    repaint();

    const PopupChoice choice = m_view.popup
                                   ? m_view.popup(PopupMenu::Format, globalPos, state.pasteEnabled)
                                   : PopupChoice::None;
    switch (choice) {
    case PopupChoice::Copy:
        m_project.readPage(m_page, [&](const Page &page) {
            m_formatClipboard.copyFrom(recordAt(page, ref.kind, ref.index));
        });
        break;
    case PopupChoice::Paste:
        if (state.pasteEnabled)
            formatPaste(ref);
        break;
    case PopupChoice::None:
        break;
    }
}

void PageEditModel::formatPaste(ComponentRef target)
{
    if (m_page < 0)
        return;
    m_project.editPage(m_page, [&](Page &page) {
        AnyRecord rec = recordAt(page, target.kind, target.index);
        if (m_formatClipboard.pasteInto(rec))
            setRecordAt(page, target.index, rec);
    });
    // The history cannot hold a change of format: it starts over from here.
    Mundo_Clear(m_page);
    // The Buttons and Labels are built afresh from the page: they come back unselected, and
    // an anchor among them is gone. The handles stay where they were.
    for (Kind kind : {Kind::Button, Kind::Label}) {
        for (int i = 1; i <= m_components.loaded(kind); ++i) {
            Component *c = m_components.component(kind, i);
            ApplyRecord(kind, i);
            c->setB_SelH(false);
            c->setDont_showHd(false);
        }
    }
    const std::optional<ComponentRef> anchor = m_selection.AnchorComponent();
    if (anchor && (anchor->kind == Kind::Button || anchor->kind == Kind::Label))
        m_selection.setAnchor(std::nullopt);
    m_selection.Recount();
    // Not an undo step: the history has just started over.
    commitEdit({}, UndoStep::Skip);
}

void PageEditModel::pageMenu(QPoint globalPos)
{
    const int p = m_chosen;
    if (p < 0)
        return;
    const PopupChoice choice =
        m_view.popup ? m_view.popup(PopupMenu::Page, globalPos, true) : PopupChoice::None;
    switch (choice) {
    case PopupChoice::Copy:
        m_pageClipboard.copy(p);
        break;
    case PopupChoice::Paste: {
        const Prompter::Answer answer =
            m_prompter.message(QStringLiteral("Paste whole copied page to overwrite current page?"),
                               QStringLiteral("Paste Whole Page"), Prompter::Icon::Question,
                               Prompter::Buttons::OkCancel);
        if (answer == Prompter::Answer::Cancel)
            break;
        m_pageClipboard.pasteOnto(m_project, p);
        if (m_view.pagesChanged)
            m_view.pagesChanged(p);
        break;
    }
    case PopupChoice::None:
        break;
    }
}

} // namespace k26
