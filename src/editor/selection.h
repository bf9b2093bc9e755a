#pragma once

#include "components/page_components.h"

#include <QRect>
#include <functional>
#include <optional>
#include <vector>

namespace k26 {

// How the selection shows itself: the resize grips around the anchor (panel pixels) and a
// repaint of the marks. An empty hook does nothing.
struct SelectionView
{
    std::function<void(const QRect &)> showGrips;
    std::function<void()> hideGrips;
    std::function<void()> repaint;
};

// A rectangle as the drag works with it: right and bottom are edges, not last pixels.
struct DragRect
{
    qint16 Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const DragRect &) const = default;
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    QRect rect() const { return QRect(Left, Top, width(), height()); }
    static DragRect of(const QRect &r)
    {
        return {qint16(r.left()), qint16(r.top()), qint16(r.left() + r.width()),
                qint16(r.top() + r.height())};
    }
};

// The selection on the page. Which components are selected lives in the components themselves
// (B_SelH); this object keeps what the editor knows about them as a whole: whether any or several
// are selected, whether the last Ctrl-click took one out, and the anchor that the grips surround
// and that alignment and same size measure from. The mouse tool, the alignment commands and the
// clipboards all read and change the selection through here.
class Selection
{
public:
    Selection(PageComponents &components, SelectionView view)
        : m_components(components), m_view(std::move(view))
    {
    }

    bool AnySelected() const { return m_anySelected; }
    bool MultiSelected() const { return m_multiSelected; }
    bool ToggledOff() const { return m_toggledOff; }
    // The last component pressed, inserted, pasted or hit by a band. It need not be selected.
    const std::optional<ComponentRef> &AnchorComponent() const { return m_anchor; }
    // The anchor's component, or nullptr when there is none (or it is gone).
    Component *anchor() const;
    void setAnchor(std::optional<ComponentRef> ref) { m_anchor = ref; }

    // The selected components in the order Button, Label, Value, Clock, Picture, Bar, and by
    // index within a kind.
    std::vector<ComponentRef> selectedRefs() const;
    bool isSelected(ComponentRef ref) const;
    // Bounding box of the selected components (Top 240, Left 320, Right 0, Bottom 0 when none).
    DragRect boundingBox() const;

    // A component just added to the page: selected, anchored, the grips used instead of its
    // own marks.
    void selectAdded(ComponentRef ref);
    // A left press on a component, with or without Ctrl: toggles or replaces the selection and
    // makes the component the anchor; hides the grips when several are (or one was) selected.
    void press(ComponentRef ref, bool ctrl);

    // Deselects every component; no grips.
    void ClearSelection();
    // Counts the selected components into AnySelected and MultiSelected.
    void Recount();
    // Shows or hides the grips around the anchor; with no anchor they stay hidden.
    void ShowHandles(bool visible);
    // One selected: the grips around the anchor; several (or one taken out by Ctrl): each
    // selected component shows its own marks.
    void RefreshMarks();
    // Adds every component that overlaps (l, t, r, b) strictly; the last one hit becomes the
    // anchor.
    void BandSelect(int l, int t, int r, int b);
    // Ctrl+A.
    void selectAll();
    // After the components were rebuilt: nothing selected, no anchor, no grips.
    void forget();

private:
    void showGrips(const QRect &r) const;
    void hideGrips() const;
    void repaint() const;

    PageComponents &m_components;
    SelectionView m_view;
    std::optional<ComponentRef> m_anchor;
    bool m_anySelected = false;
    bool m_multiSelected = false;
    bool m_toggledOff = false;
};

} // namespace k26
