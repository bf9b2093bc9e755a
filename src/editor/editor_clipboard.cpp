// The three clipboards: components (Ctrl+C, Ctrl+V), the look of a Button or Label (the
// right-click format menu) and whole pages (the right-click menu of the bare canvas).
#include "editor/editor_window.h"

#include "model/records.h"
#include <utility>

namespace k26 {

PopupChoice EditorWindow::popup(PopupMenu menu, QPoint globalPos, bool pasteEnabled)
{
    // The menu takes the release of the press that opened it.
    m_canvas->endCapture();
    m_tool.abort();
    if (!m_services.showPopup)
        return PopupChoice::None;
    return m_services.showPopup(menu, globalPos, pasteEnabled);
}

void EditorWindow::copySelection()
{
    const int p = currentPage();
    if (p < 0)
        return;
    std::vector<RecordRef> selected;
    for (const ComponentRef &ref : m_selection.selectedRefs())
        selected.push_back({ref.kind, ref.index});
    m_componentClipboard.copy(std::as_const(m_project).Pages(p), selected);
    m_selection.ClearSelection();
    m_canvas->update();
}

void EditorWindow::pasteClipboard()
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

void EditorWindow::componentMenu(ComponentRef ref, QPoint globalPos)
{
    Component *c = m_canvas->component(ref);
    const int p = currentPage();
    if (!c || p < 0)
        return;
    const FormatClipboard::MenuState state = m_formatClipboard.prepareMenu(ref.kind);
    // The component joins the selection (the others stay) and gets the handles.
    c->setB_SelH(true);
    FormatTarget = ref;
    m_selection.setAnchor(ref);
    m_selection.Recount();
    m_selection.ShowHandles(true);
    m_canvas->update();

    switch (popup(PopupMenu::Format, globalPos, state.pasteEnabled)) {
    case PopupChoice::Copy:
        m_formatClipboard.copyFrom(
            recordAt(std::as_const(m_project).Pages(p), ref.kind, ref.index));
        break;
    case PopupChoice::Paste:
        if (state.pasteEnabled)
            formatPaste(ref);
        break;
    case PopupChoice::None:
        break;
    }
}

void EditorWindow::formatPaste(ComponentRef target)
{
    const int p = currentPage();
    Page &page = m_project.Pages(p);
    AnyRecord rec = recordAt(page, target.kind, target.index);
    if (m_formatClipboard.pasteInto(rec))
        setRecordAt(page, target.index, rec);
    // The history cannot hold a change of format: it starts over from here.
    Mundo_Clear();
    // The Buttons and Labels are built afresh from the page: they come back unselected, and
    // an anchor among them is gone. The handles stay where they were.
    for (Kind kind : {Kind::Button, Kind::Label}) {
        for (int i = 1; i <= m_canvas->loaded(kind); ++i) {
            Component *c = m_canvas->component(kind, i);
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

void EditorWindow::pageMenu(QPoint globalPos)
{
    const int p = currentPage();
    if (p < 0)
        return;
    switch (popup(PopupMenu::Page, globalPos, true)) {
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
        Reflesh_Data(p);
        break;
    }
    case PopupChoice::None:
        break;
    }
}

} // namespace k26
