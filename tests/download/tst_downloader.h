/*
 * Declares the Qt Test slots for downloads into the test panel; each _data slot supplies the rows
 * for the slot of the same name.
 */
#pragma once

#include <QObject>

class TestDownloader : public QObject
{
    Q_OBJECT

private slots:
    void endToEnd_data();
    void endToEnd();
    void sendBlockRows();
    void downLoadCom_data();
    void downLoadCom();
    void refusedSendsNothing();
    void emptyAlbum();
    void failedRowEndsEverything_data();
    void failedRowEndsEverything();
    void lossyPanel_data();
    void lossyPanel();
    void waitCursor_data();
    void waitCursor();
    void instantPanelLeavesTheWindowsAlive();
};
