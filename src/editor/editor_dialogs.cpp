// The components' property dialogs: open the kind's dialog on the record, store what OK gave.
#include "editor/editor_window.h"

#include "editor/component_dialogs.h"
#include <utility>

namespace k26 {

QStringList EditorWindow::pageNames() const
{
    QStringList names;
    for (int i = 0; i <= m_project.MaxPageIndex; ++i)
        names << m_project.pageName(i);
    return names;
}

void EditorWindow::editComponent(ComponentRef ref)
{
    const int p = currentPage();
    const ComponentDialog dialog = componentDialog(ref.kind);
    if (p < 0 || !dialog || !m_canvas->component(ref))
        return;
    const AnyRecord rec = recordAt(std::as_const(m_project).Pages(p), ref.kind, ref.index);
    const auto edited = dialog(rec, DialogContext{pageNames(), m_prompter, this});
    // The dialog took the release of the double click; the next press starts afresh.
    m_canvas->endCapture();
    if (edited && currentPage() == p)
        commitRecord(ref, *edited);
    m_selection.ShowHandles(true);
}

void EditorWindow::commitRecord(ComponentRef ref, const AnyRecord &rec)
{
    const int p = currentPage();
    if (p < 0 || kindOf(rec) != ref.kind)
        return;
    setRecordAt(m_project.Pages(p), ref.index, rec);
    ApplyRecord(ref.kind, ref.index);
    commitEdit({}, UndoStep::Record);
}

} // namespace k26
