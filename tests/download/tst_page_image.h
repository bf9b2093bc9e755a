/*
 * Declares the private QtTest slots for a page image test. QtTest runs each slot ending in _data
 * first, and its rows feed the slot of the same name that follows it.
 */
#pragma once

#include <QObject>

class TestPageImage : public QObject
{
    Q_OBJECT

private slots:
    void emptyPageEndsInBankTwo();
    void bitmapRows_data();
    void bitmapRows();
    void bitmapsAreTheComponentLooks();
    void touchRecord_data();
    void touchRecord();
    void keyFunction_data();
    void keyFunction();
    void unknownFunctionWritesNothing();
    void keysPicturesFirstThenRecords();
    void staleRecordsStay();
    void backgroundIsThePanelLook();
    void rgb565HighByteFirst();
    void capacity_data();
    void capacity();
    void albumPicture_data();
    void albumPicture();
    void sceneRows();
};
