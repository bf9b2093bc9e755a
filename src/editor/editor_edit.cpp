// The one edit path and the undo history of the editor window.
#include "editor/editor_window.h"

#include "widgets/tool_button.h"

#include <QComboBox>
#include <QTimer>

namespace k26 {

// Geometry is stored for each changed component before the repaint, so a Record step's snapshot
// holds the new positions; Skip stores and repaints only.
void EditorWindow::commitEdit(const std::vector<ComponentRef> &changed, UndoStep step)
{
    for (const ComponentRef &ref : changed)
        StoreGeometry(ref.kind, ref.index);
    m_canvas->update();
    if (step == UndoStep::Record)
        RecordSnapshot();
}

void EditorWindow::Mundo_Clear()
{
    // With no page chosen the history restarts on page 0.
    const int p = currentPage() < 0 ? 0 : currentPage();
    m_undo.clear(p, m_project.Pages(p));
    updateUndoButtons();
}

void EditorWindow::RecordSnapshot()
{
    const int p = currentPage();
    if (p < 0)
        return;
    m_undo.record(p, m_project.Pages(p));
    updateUndoButtons();
}

void EditorWindow::undoStep(bool forward)
{
    // The buttons are updated even when there is nothing to undo or redo; an entry whose page
    // index lies outside 0 to MaxPageIndex is dropped.
    const UndoHistory::Entry *e = forward ? m_undo.redo() : m_undo.undo();
    updateUndoButtons();
    if (!e || e->pageIndex < 0 || e->pageIndex > m_project.MaxPageIndex)
        return;
    m_project.Pages(e->pageIndex) = e->page;
    SuppressPageSnapshot = true;
    m_cmbPage->setCurrentIndex(e->pageIndex);
    pageListClicked(e->pageIndex);
    m_tmrReflesh->start();
}

void EditorWindow::updateUndoButtons()
{
    // Buttons 20 and 21 are Undo and Redo.
    m_cmdAlignBtn[20]->setEnabled(m_undo.canUndo());
    m_cmdAlignBtn[21]->setEnabled(m_undo.canRedo());
}

} // namespace k26
