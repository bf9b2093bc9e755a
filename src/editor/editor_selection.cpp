// Placing, deleting and selecting components, and the routing of the canvas's mouse events.
#include "editor/editor_window.h"

#include "model/records.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace k26 {

namespace {

// Right button presses reach only Buttons and Labels (their format menu).
bool acceptsRightButton(Kind k)
{
    return k == Kind::Button || k == Kind::Label;
}

constexpr int CtrlOnly = 2;

} // namespace

void EditorWindow::Insert(Kind kind)
{
    m_selection.ClearSelection();
    const int p = currentPage();
    if (p < 0)
        return;
    const int next = std::as_const(m_project).Pages(p).count(kind) + 1;
    AnyRecord rec = (kind == Kind::Button && NewPagePending) ? AnyRecord(returnButton())
                                                             : defaultRecord(kind, next);
    const bool added = Add(kind, rec);
    m_selection.Recount();
    // A refused insert leaves nothing selected, so no grips around an earlier anchor either.
    m_selection.ShowHandles(added);
}

bool EditorWindow::Add(Kind kind, const AnyRecord &rec)
{
    const int p = currentPage();
    if (p < 0)
        return false;
    Page &page = m_project.Pages(p);
    const int n = page.count(kind);
    if (n >= maxOf(kind))
        return false;
    setRecordAt(page, n + 1, rec);
    page.count(kind) = qint16(n + 1);
    m_canvas->load(kind).setVisible(true);
    m_selection.selectAdded(ComponentRef{kind, n + 1});
    ApplyRecord(kind, n + 1);
    return true;
}

void EditorWindow::DeleteSelected()
{
    const int p = currentPage();
    if (p < 0)
        return;
    Page &page = m_project.Pages(p);
    for (Kind kind : AllKinds) {
        int n = std::min<int>(page.count(kind), m_canvas->loaded(kind));
        // Each hole takes the kind's last component; walking down never moves a selected one.
        for (int j = n; j >= 1; --j) {
            Component *cj = m_canvas->component(kind, j);
            if (!cj || !cj->B_SelH())
                continue;
            const bool lastSelected = m_canvas->component(kind, n)->B_SelH();
            setRecordAt(page, j, recordAt(page, kind, n));
            ApplyRecord(kind, j);
            cj->setB_SelH(lastSelected);
            m_canvas->unload(kind);
            --n;
        }
        page.count(kind) = qint16(n);
    }
    if (!m_selection.anchor())
        m_selection.setAnchor(std::nullopt);
    m_selection.ClearSelection();
}

void EditorWindow::componentPressed(ComponentRef ref, const ComponentMouse &m)
{
    // A press moves the component or opens its format menu, whose Paste changes it.
    if ((m.button == 1 || m.button == 2) && refusedWhileDownloading())
        return;
    if (m.button == 2 && acceptsRightButton(ref.kind))
        componentMenu(ref, m_canvas->pressGlobalPos());
    else if (m.button == 1)
        m_tool.startPress(ref, m);
}

void EditorWindow::componentMoved(ComponentRef, const ComponentMouse &m)
{
    // Moves reach the pressed component only while a button holds it.
    m_tool.updatePress(m);
}

void EditorWindow::componentReleased(ComponentRef, const ComponentMouse &m)
{
    if (m.button == 1)
        m_tool.finishPress();
    m_canvas->setFocus();
}

void EditorWindow::componentDoubleClicked(ComponentRef ref)
{
    // The dialog the double click opens may take the release that would end a press.
    m_tool.abort();
    if (!refusedWhileDownloading())
        editComponent(ref);
}

void EditorWindow::canvasPressed(int button, int shift, QPointF px)
{
    if (button == 1)
        m_tool.startBand(shift == CtrlOnly, px);
    else if (button == 2 && !refusedWhileDownloading())
        pageMenu(m_canvas->pressGlobalPos()); // its Paste Whole Page changes the page
}

void EditorWindow::canvasMoved(int buttons, int, QPointF px)
{
    if (buttons & 1)
        m_tool.updateBand(px);
}

void EditorWindow::canvasReleased(int button, int, QPointF px)
{
    if (button == 1)
        m_tool.finishBand(px);
}

} // namespace k26
