#pragma once

#include <QObject>

namespace k26::test {

// Pages: New Page, Delete Page, page properties, the default page, the page list and the
// background; and the page dialog itself.
class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void newPageProposesName_data();
    void newPageProposesName();
    void newPageCancelled();
    void newPageAsDefault();
    void newPageRefusedWhenFull();
    void deleteOnlyPage();
    void deleteRenumbersLinks();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void makePageThreeDefault();
    void pageListSnapshots();
    void otherPagesWaitPacked();
    void background();
    void pageDialogOpening();
    void pageDialogBrowseAndClear();
    void pageDialogEnterAfterChooserAccepts();
    void pageDialogCloseBoxCancels();
};

} // namespace k26::test
