#include "editor/selection_tool.h"

#include "editor/page_canvas.h"

#include <algorithm>
#include <cmath>

namespace k26 {

namespace {

constexpr int CtrlOnly = 2;

// Which edges of the box each grip moves.
struct GripEdges
{
    bool top, bottom, left, right;
};
constexpr std::array<GripEdges, PageCanvas::GripCount> GripTable = {{
    {true, false, true, false},  // 0 top left
    {true, false, false, false}, // 1 top
    {true, false, false, true},  // 2 top right
    {false, false, true, false}, // 3 left
    {false, false, false, true}, // 4 right
    {false, true, true, false},  // 5 bottom left
    {false, true, false, false}, // 6 bottom
    {false, true, false, true},  // 7 bottom right
}};

// A grip edge follows the pointer only once it is more than one step away, and then one step.
int followEdge(int edge, int pointer)
{
    const int d = pointer - edge;
    return std::abs(d) <= SelectionTool::SnapStep ? edge : edge + SelectionTool::step(d);
}

} // namespace

SelectionTool::SelectionTool(PageCanvas &canvas, Selection &selection, CommitEdit commit)
    : m_canvas(canvas), m_selection(selection), m_commit(std::move(commit))
{
}

int SelectionTool::step(int d)
{
    if (d >= SnapStep)
        return SnapStep;
    if (d <= -SnapStep)
        return -SnapStep;
    return 0;
}

int SelectionTool::wholePixels(float twips)
{
    // Integer division truncates toward zero, as the component events have always been read.
    return int(std::nearbyint(twips)) / int(std::nearbyint(double(tpp)));
}

void SelectionTool::begin(Action action)
{
    if (m_action != Action::None)
        abort();
    m_action = action;
}

void SelectionTool::abort()
{
    m_action = Action::None;
    m_grip = -1;
    m_canvas.showEdgeBars(false);
    m_canvas.hideBand();
}

void SelectionTool::placeEdgeBars(bool show)
{
    m_canvas.placeEdgeBars(m_dragBox.rect());
    if (show)
        m_canvas.showEdgeBars(true);
}

void SelectionTool::startPress(ComponentRef ref, const ComponentMouse &m)
{
    if (!m_canvas.component(ref))
        return;
    begin(Action::Pressing);
    m_selection.press(ref, m.shift == CtrlOnly);
    if (m_selection.MultiSelected()) {
        m_dragBox = m_selection.boundingBox();
        placeEdgeBars(false);
    } else {
        m_dragBox = DragRect::of(m_canvas.component(ref)->geometry());
        placeEdgeBars(true);
    }
    m_dragStart = {m_dragBox, wholePixels(m.x), wholePixels(m.y)};
}

void SelectionTool::updatePress(const ComponentMouse &m)
{
    if (!DragArmed())
        return;
    const int px = wholePixels(m.x);
    const int py = wholePixels(m.y);
    int dx = step(m_dragStart.box.Left + (px - m_dragStart.sx) - m_dragBox.Left);
    int dy = step(m_dragStart.box.Top + (py - m_dragStart.sy) - m_dragBox.Top);
    if (dx == 0 && dy == 0)
        return;
    // The whole box stays on the canvas, so the selection keeps its shape at an edge.
    if (m_dragBox.Right + dx > PanelWidth)
        dx = PanelWidth - m_dragBox.Right;
    if (m_dragBox.Left + dx < 0)
        dx = -m_dragBox.Left;
    if (m_dragBox.Bottom + dy > PanelHeight)
        dy = PanelHeight - m_dragBox.Bottom;
    if (m_dragBox.Top + dy < 0)
        dy = -m_dragBox.Top;
    m_dragBox.Left = qint16(m_dragBox.Left + dx);
    m_dragBox.Right = qint16(m_dragBox.Right + dx);
    m_dragBox.Top = qint16(m_dragBox.Top + dy);
    m_dragBox.Bottom = qint16(m_dragBox.Bottom + dy);
    placeEdgeBars(true);
    m_action = Action::Dragging;
}

void SelectionTool::finishPress()
{
    if (!DragArmed())
        return;
    if (DragMoved()) {
        const int dx = m_dragBox.Left - m_dragStart.box.Left;
        const int dy = m_dragBox.Top - m_dragStart.box.Top;
        const std::vector<ComponentRef> moved = m_selection.selectedRefs();
        for (const ComponentRef &ref : moved) {
            Component *c = m_canvas.component(ref);
            c->move(c->Left() + dx, c->Top() + dy);
        }
        m_commit(moved, UndoStep::Record);
    }
    abort();
    m_selection.RefreshMarks();
}

void SelectionTool::startBand(bool ctrl, QPointF px)
{
    if (!ctrl)
        m_selection.ClearSelection();
    if (BandActive())
        return;
    begin(Action::Banding);
    m_bandStart = m_bandEnd = px;
    m_canvas.showBand(m_bandStart, m_bandEnd);
}

void SelectionTool::updateBand(QPointF px)
{
    if (!BandActive())
        return;
    m_bandEnd = px;
    m_canvas.showBand(m_bandStart, m_bandEnd);
}

void SelectionTool::finishBand(QPointF px)
{
    if (!BandActive())
        return;
    m_bandEnd = px;
    abort();
    const auto r = [](double v) { return int(std::nearbyint(v)); };
    const int l = r(std::min(m_bandStart.x(), m_bandEnd.x()));
    const int t = r(std::min(m_bandStart.y(), m_bandEnd.y()));
    const int rt = r(std::max(m_bandStart.x(), m_bandEnd.x()));
    const int b = r(std::max(m_bandStart.y(), m_bandEnd.y()));
    // A click without movement selects nothing.
    if (l != rt || t != b)
        m_selection.BandSelect(l, t, rt, b);
}

void SelectionTool::startResize(int grip)
{
    const Component *a = m_selection.anchor();
    if (!a || grip < 0 || grip >= PageCanvas::GripCount)
        return;
    begin(Action::HandleResizing);
    m_grip = grip;
    m_dragBox = DragRect::of(a->geometry());
    placeEdgeBars(true);
}

void SelectionTool::updateResize(QPointF px)
{
    if (!HandleDragActive())
        return;
    const GripEdges e = GripTable[m_grip];
    const int x = int(std::floor(px.x()));
    const int y = int(std::floor(px.y()));
    DragRect &b = m_dragBox;
    if (e.top)
        b.Top = qint16(std::max(std::min(followEdge(b.Top, y), b.Bottom - MinSize), 0));
    if (e.bottom)
        b.Bottom =
            qint16(std::min(std::max(followEdge(b.Bottom, y), b.Top + MinSize), PanelHeight));
    if (e.left)
        b.Left = qint16(std::max(std::min(followEdge(b.Left, x), b.Right - MinSize), 0));
    if (e.right)
        b.Right = qint16(std::min(std::max(followEdge(b.Right, x), b.Left + MinSize), PanelWidth));
    placeEdgeBars(true);
}

void SelectionTool::finishResize()
{
    if (!HandleDragActive())
        return;
    abort();
    const std::optional<ComponentRef> ref = m_selection.AnchorComponent();
    Component *a = m_selection.anchor();
    if (!a)
        return;
    a->setGeometry(m_dragBox.Left, m_dragBox.Top, m_dragBox.width(), m_dragBox.height());
    m_selection.ShowHandles(true);
    // Every kind keeps its new place: a Value, Clock or Bar that moved must not jump back on the
    // next rebuild.
    m_commit({*ref}, UndoStep::Record);
}

void SelectionTool::nudge(int dx, int dy)
{
    const std::vector<ComponentRef> moved = m_selection.selectedRefs();
    for (const ComponentRef &ref : moved) {
        Component *c = m_canvas.component(ref);
        // The far edge is tested last: a component larger than the canvas ends flush with
        // its right or bottom edge, partly above or left of the canvas.
        int top = c->Top() + dy;
        int left = c->Left() + dx;
        if (top < 0)
            top = 0;
        if (top > PanelHeight - c->Height())
            top = PanelHeight - c->Height();
        if (left < 0)
            left = 0;
        if (left > PanelWidth - c->Width())
            left = PanelWidth - c->Width();
        c->move(left, top);
    }
    m_commit(moved, UndoStep::Skip);
    m_selection.Recount();
    // Grips come back only around a single selection that still holds something.
    if (!m_selection.MultiSelected() && m_selection.AnySelected())
        m_selection.ShowHandles(true);
}

} // namespace k26
