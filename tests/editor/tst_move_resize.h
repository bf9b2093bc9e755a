#pragma once

#include <QObject>

namespace k26::test {

// Dragging the selection, resizing the anchor with its grips, and the arrow keys.
class TestMoveResize : public QObject
{
    Q_OBJECT
private slots:
    void bodyDrag_data();
    void bodyDrag();
    void boxMovesBeforeComponents();
    void edgeClampKeepsDistances();
    void resize_data();
    void resize();
    void resizeStoresEveryKind_data();
    void resizeStoresEveryKind();
    void arrows_data();
    void arrows();
    void undoAfterNudge();
    void rebuildAbortsDrag();
};

} // namespace k26::test
