#pragma once

#include <QObject>

namespace k26::test {

// A double-click on a component opens its property dialog; OK stores the record, redraws the
// component and records one undo step; Cancel changes nothing.
class TestEditComponent : public QObject
{
    Q_OBJECT
private slots:
    void okWritesBack_data();
    void okWritesBack();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void refusedBoxKeepsDialogOpen();
    void pageNamesReachLinkList_data();
    void pageNamesReachLinkList();
    void clockOpensNothing();
    void releaseTakenByDialog();
};

} // namespace k26::test
