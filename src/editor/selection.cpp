/*
 * Keeps the selection of the page's components: each component's own B_SelH flag decides whether
 * it is selected, and Selection holds only the anchor reference and counts derived from those
 * flags by Recount. Presses, band selection and select-all set the flags; ShowHandles and
 * RefreshMarks then choose between resize grips around the anchor, drawn through the view hooks,
 * and marks on the selected components. Whoever changes flags directly must call Recount before
 * m_anySelected or m_multiSelected are read.
 */
#include "editor/selection.h"

#include <algorithm>

namespace k26 {

namespace {

// Visits kinds in AllKinds order and indexes 1 to loaded; BandSelect relies on this order to pick
// its anchor.
template <class F> void forEach(const PageComponents &components, F &&f)
{
    for (Kind kind : AllKinds)
        for (int i = 1; i <= components.loaded(kind); ++i)
            f(ComponentRef{kind, i}, *components.component(kind, i));
}

} // namespace

void Selection::showGrips(const QRect &r) const
{
    if (m_view.showGrips)
        m_view.showGrips(r);
}

void Selection::hideGrips() const
{
    if (m_view.hideGrips)
        m_view.hideGrips();
}

void Selection::repaint() const
{
    if (m_view.repaint)
        m_view.repaint();
}

Component *Selection::anchor() const
{
    return m_anchor ? m_components.component(*m_anchor) : nullptr;
}

std::vector<ComponentRef> Selection::selectedRefs() const
{
    std::vector<ComponentRef> refs;
    forEach(m_components, [&](ComponentRef ref, const Component &c) {
        if (c.B_SelH())
            refs.push_back(ref);
    });
    return refs;
}

bool Selection::isSelected(ComponentRef ref) const
{
    const Component *c = m_components.component(ref);
    return c && c->B_SelH();
}

DragRect Selection::boundingBox() const
{
    // The box starts inverted so the first selected component sets all four sides; with nothing
    // selected it stays inverted, Right below Left.
    DragRect box{qint16(PanelWidth), qint16(PanelHeight), 0, 0};
    forEach(m_components, [&](ComponentRef, const Component &c) {
        if (!c.B_SelH())
            return;
        box.Top = qint16(std::min<int>(box.Top, c.Top()));
        box.Left = qint16(std::min<int>(box.Left, c.Left()));
        box.Right = qint16(std::max<int>(box.Right, c.Left() + c.Width()));
        box.Bottom = qint16(std::max<int>(box.Bottom, c.Top() + c.Height()));
    });
    return box;
}

void Selection::selectAdded(ComponentRef ref)
{
    Component *c = m_components.component(ref);
    if (!c)
        return;
    m_anchor = ref;
    c->setB_SelH(true);
    c->setDont_showHd(true);
    repaint();
}

// Ctrl on a selected component takes it out (remembered in m_toggledOff); a press on an unselected
// one selects it, first clearing the others unless Ctrl is held; a plain press on a selected one
// changes no flags.
void Selection::press(ComponentRef ref, bool ctrl)
{
    Component *c = m_components.component(ref);
    if (!c)
        return;
    m_toggledOff = false;
    if (c->B_SelH() && ctrl) {
        c->setB_SelH(false);
        c->setDont_showHd(true);
        m_toggledOff = true;
    } else if (!c->B_SelH()) {
        if (!ctrl)
            ClearSelection();
        c->setB_SelH(true);
        c->setDont_showHd(true);
    }
    // A plain press on a selected component keeps the selection, so several can be dragged.
    // The pressed one is the anchor even when Ctrl has just taken it out.
    m_anchor = ref;
    Recount();
    // With a single selection the grips are left as they were.
    if (m_toggledOff || m_multiSelected)
        ShowHandles(false);
    repaint();
}

void Selection::ClearSelection()
{
    forEach(m_components, [](ComponentRef, Component &c) { c.setB_SelH(false); });
    m_multiSelected = false;
    m_anySelected = false;
    // The anchor is kept; only forget drops it.
    ShowHandles(false);
}

void Selection::Recount()
{
    int selected = 0;
    forEach(m_components,
            [&](ComponentRef, const Component &c) { selected += c.B_SelH() ? 1 : 0; });
    m_anySelected = selected >= 1;
    m_multiSelected = selected >= 2;
}

void Selection::ShowHandles(bool visible)
{
    Component *a = anchor();
    if (!visible || !a) {
        hideGrips();
        return;
    }
    a->setDont_showHd(true);
    showGrips(a->geometry());
}

void Selection::RefreshMarks()
{
    // With several selected, or one just taken out, the grips go and each selected component's
    // Dont_showHd flag is cleared; a single selection gets grips around the anchor instead.
    if (m_multiSelected || m_toggledOff) {
        ShowHandles(false);
        forEach(m_components, [](ComponentRef, Component &c) {
            if (c.B_SelH())
                c.setDont_showHd(false);
        });
        repaint();
    } else {
        ShowHandles(true);
    }
}

void Selection::BandSelect(int l, int t, int r, int b)
{
    forEach(m_components, [&](ComponentRef ref, Component &c) {
        // Touching the band's edge is not overlapping it.
        if (l < c.Left() + c.Width() && c.Left() < r && t < c.Top() + c.Height() && c.Top() < b) {
            c.setB_SelH(true);
            // The band adds to any earlier selection, and the anchor ends on the last overlapping
            // component in forEach order.
            m_anchor = ref;
        }
    });
    Recount();
    if (m_anySelected)
        RefreshMarks();
    repaint();
}

void Selection::selectAll()
{
    // Flags are set first so components wholly outside the panel are selected too, though only the
    // band can make one the anchor.
    forEach(m_components, [](ComponentRef, Component &c) { c.setB_SelH(true); });
    BandSelect(0, 0, PanelWidth, PanelHeight);
}

void Selection::forget()
{
    // The B_SelH flags are left as they are; only the anchor, the counts and the grips are reset.
    m_anchor.reset();
    m_anySelected = m_multiSelected = m_toggledOff = false;
    hideGrips();
}

} // namespace k26
