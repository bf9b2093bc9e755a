#pragma once

#include "editor/selection.h"

#include <QPointF>
#include <functional>
#include <vector>

namespace k26 {

class PageCanvas;
struct ComponentMouse;

// Whether an edit is a step of the undo history.
enum class UndoStep { Record, Skip };
// The editor's one commit step: stores the geometry of the changed components into the page,
// repaints, and records an undo snapshot when asked.
using CommitEdit = std::function<void(const std::vector<ComponentRef> &changed, UndoStep step)>;

// The mouse and arrow-key work on the canvas: pressing and dragging the selection, the rubber
// band, resizing the anchor with its grips, and nudging. One action at a time, each with a start,
// an update and a finish; anything that interrupts an action (a rebuild, a dialog that takes the
// release, a new press while one is held) ends it through abort(), which changes no component.
// While the mouse is down only the edge bars and the band move; components change on release,
// through the commit step.
class SelectionTool
{
public:
    enum class Action { None, Pressing, Dragging, Banding, HandleResizing };

    // The drag box at the press, and the pointer there in whole pixels.
    struct DragOrigin
    {
        DragRect box;
        int sx = 0, sy = 0;
    };

    // Moves and resizes snap in steps of this many pixels.
    static constexpr int SnapStep = 8;
    // A handle resize keeps at least this width and height.
    static constexpr int MinSize = 10;

    SelectionTool(PageCanvas &canvas, Selection &selection, CommitEdit commit);

    Action action() const { return m_action; }
    bool DragArmed() const { return m_action == Action::Pressing || m_action == Action::Dragging; }
    bool DragMoved() const { return m_action == Action::Dragging; }
    bool HandleDragActive() const { return m_action == Action::HandleResizing; }
    bool BandActive() const { return m_action == Action::Banding; }
    const DragRect &DragBox() const { return m_dragBox; }
    const DragOrigin &DragStart() const { return m_dragStart; }

    // Body drag: a left press on a component, moves while it is held, its release.
    void startPress(ComponentRef ref, const ComponentMouse &m);
    void updatePress(const ComponentMouse &m);
    void finishPress();

    // Rubber band on the empty canvas (pointer in canvas pixels).
    void startBand(bool ctrl, QPointF px);
    void updateBand(QPointF px);
    void finishBand(QPointF px);

    // Resizing the anchor with grip 0..7 (pointer in canvas pixels).
    void startResize(int grip);
    void updateResize(QPointF px);
    void finishResize();

    // Arrow keys: every selected component by (dx, dy), each kept on the canvas by itself.
    // Not an undo step.
    void nudge(int dx, int dy);

    // Ends the current action without changing any component.
    void abort();

    // step(d): +8 from 8 on, -8 from -8 on, 0 between.
    static int step(int d);
    // A component event's position (twips) in whole pixels; only differences of these count.
    static int wholePixels(float twips);

private:
    void begin(Action action);
    void placeEdgeBars(bool show);

    PageCanvas &m_canvas;
    Selection &m_selection;
    CommitEdit m_commit;
    Action m_action = Action::None;
    DragRect m_dragBox;
    DragOrigin m_dragStart;
    int m_grip = -1;
    QPointF m_bandStart;
    QPointF m_bandEnd;
};

} // namespace k26
