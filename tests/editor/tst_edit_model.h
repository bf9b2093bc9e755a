#pragma once

#include <QObject>

namespace k26::test {

// The editing model beside the window: driven alone, and the window's faults it closes (an edit
// right after a page-list choice, Undo guarded by the history, keys from controls added later).
class TestEditModel : public QObject
{
    Q_OBJECT
private slots:
    void editBeforeTheChosenPageIsShown_data();
    void editBeforeTheChosenPageIsShown();
    void undoFollowsTheHistoryNotTheButtons();
    void keysReachTheEditorFromControlsAddedLater();
    void modelWithoutAWindow();
};

} // namespace k26::test
