// Placing, deleting and selecting components, and the routing of the canvas's mouse events.
#include "editor/editor_window.h"

#include "model/records.h"

#include <QCursor>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace k26 {

namespace {

// Right button presses reach only Buttons and Labels (their format menu).
bool acceptsRightButton(Kind k)
{
    return k == Kind::Button || k == Kind::Label;
}

constexpr int CtrlOnly = 2;

} // namespace

void EditorWindow::forEachComponent(const std::function<void(ComponentRef, Component &)> &f)
{
    for (Kind kind : AllKinds)
        for (int i = 1; i <= m_canvas->loaded(kind); ++i)
            f({kind, i}, *m_canvas->component(kind, i));
}

void EditorWindow::Insert(Kind kind)
{
    ClearSelection();
    const int p = currentPage();
    if (p < 0)
        return;
    const int next = m_project.Pages(p).count(kind) + 1;
    AnyRecord rec = (kind == Kind::Button && NewPagePending) ? AnyRecord(returnButton())
                                                             : defaultRecord(kind, next);
    const bool added = Add(kind, rec);
    MultiSelected = false;
    // A refused insert leaves nothing selected, so no grips around an earlier anchor either.
    ShowHandles(added);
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
    Component &c = m_canvas->load(kind);
    AnchorComponent = ComponentRef{kind, n + 1};
    c.setVisible(true);
    c.setB_SelH(true);
    c.setDont_showHd(true);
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
    if (AnchorComponent && !m_canvas->component(*AnchorComponent))
        AnchorComponent.reset();
    ClearSelection();
}

void EditorWindow::ClearSelection()
{
    forEachComponent([](ComponentRef, Component &c) { c.setB_SelH(false); });
    MultiSelected = false;
    AnySelected = false;
    ShowHandles(false);
    m_canvas->update();
}

void EditorWindow::Recount()
{
    int selected = 0;
    forEachComponent([&](ComponentRef, Component &c) {
        if (c.B_SelH())
            ++selected;
    });
    AnySelected = selected >= 1;
    MultiSelected = selected >= 2;
}

void EditorWindow::ShowHandles(bool visible)
{
    Component *anchor = AnchorComponent ? m_canvas->component(*AnchorComponent) : nullptr;
    if (!visible || !anchor) {
        m_canvas->hideGrips();
        return;
    }
    anchor->setDont_showHd(true);
    m_canvas->showGrips(anchor->geometry());
}

void EditorWindow::RefreshMarks()
{
    if (MultiSelected || ToggledOff) {
        ShowHandles(false);
        forEachComponent([](ComponentRef, Component &c) {
            if (c.B_SelH())
                c.setDont_showHd(false);
        });
        m_canvas->update();
    } else {
        ShowHandles(true);
    }
}

void EditorWindow::BandSelect(int l, int t, int r, int b)
{
    forEachComponent([&](ComponentRef ref, Component &c) {
        if (l < c.Left() + c.Width() && c.Left() < r && t < c.Top() + c.Height() && c.Top() < b) {
            c.setB_SelH(true);
            AnchorComponent = ref;
        }
    });
    Recount();
    if (AnySelected)
        RefreshMarks();
}

void EditorWindow::selectAll()
{
    forEachComponent([](ComponentRef, Component &c) { c.setB_SelH(true); });
    BandSelect(0, 0, PanelWidth, PanelHeight);
}

void EditorWindow::nudge(int dx, int dy)
{
    forEachComponent([&](ComponentRef ref, Component &c) {
        if (!c.B_SelH())
            return;
        // The far edge is tested last: a component larger than the canvas ends flush with
        // its right or bottom edge, partly above or left of the canvas.
        int top = c.Top() + dy;
        int left = c.Left() + dx;
        if (top < 0)
            top = 0;
        if (top > PanelHeight - c.Height())
            top = PanelHeight - c.Height();
        if (left < 0)
            left = 0;
        if (left > PanelWidth - c.Width())
            left = PanelWidth - c.Width();
        c.move(left, top);
        StoreGeometry(ref.kind, ref.index);
    });
    Recount();
    // Handles reappear only around a component that is still selected.
    if (!MultiSelected && AnySelected)
        ShowHandles(true);
    m_canvas->update();
}

void EditorWindow::componentPressed(ComponentRef ref, const ComponentMouse &m)
{
    if (m.button == 2 && acceptsRightButton(ref.kind)) {
        componentMenu(ref, QCursor::pos());
        return;
    }
    if (m.button != 1)
        return;
    Component *c = m_canvas->component(ref);
    if (!c)
        return;
    const bool ctrl = m.shift == CtrlOnly;
    ToggledOff = false;
    if (c->B_SelH() && ctrl) {
        c->setB_SelH(false);
        c->setDont_showHd(true);
        ToggledOff = true;
    } else if (!c->B_SelH()) {
        if (!ctrl)
            ClearSelection();
        c->setB_SelH(true);
        c->setDont_showHd(true);
    }
    AnchorComponent = ref;
    Recount();
    if (ToggledOff || MultiSelected)
        ShowHandles(false);
    m_action = MouseAction::Pressing;
    m_canvas->update();
}

void EditorWindow::componentReleased(ComponentRef, const ComponentMouse &)
{
    if (m_action == MouseAction::Pressing) {
        m_action = MouseAction::None;
        m_canvas->showEdgeBars(false);
        RefreshMarks();
    }
    m_canvas->setFocus();
}

void EditorWindow::componentDoubleClicked(ComponentRef ref)
{
    // The double click ends the press its second click began; a dialog may take the release.
    if (m_action == MouseAction::Pressing)
        m_action = MouseAction::None;
    editComponent(ref);
}

void EditorWindow::canvasPressed(int button, int shift, QPointF px)
{
    if (button == 2) {
        pageMenu(m_canvas->mapToGlobal(px.toPoint()));
        return;
    }
    if (button != 1)
        return;
    if (shift != CtrlOnly)
        ClearSelection();
    if (m_action != MouseAction::Banding) {
        m_action = MouseAction::Banding;
        m_bandStart = m_bandEnd = px;
    }
}

void EditorWindow::canvasMoved(int buttons, int, QPointF px)
{
    if (m_action == MouseAction::Banding && (buttons & 1))
        m_bandEnd = px;
}

void EditorWindow::canvasReleased(int button, int, QPointF px)
{
    if (button != 1 || m_action != MouseAction::Banding)
        return;
    m_action = MouseAction::None;
    m_bandEnd = px;
    const auto r = [](double v) { return int(std::nearbyint(v)); };
    const int l = r(std::min(m_bandStart.x(), m_bandEnd.x()));
    const int t = r(std::min(m_bandStart.y(), m_bandEnd.y()));
    const int rt = r(std::max(m_bandStart.x(), m_bandEnd.x()));
    const int b = r(std::max(m_bandStart.y(), m_bandEnd.y()));
    if (l != rt || t != b)
        BandSelect(l, t, rt, b);
}

} // namespace k26
