/*
 * Declares the private Qt Test slots for frmSetIp. Each slot ending in _data supplies the rows for
 * the slot of the same name, and QTest runs the slots in the order they are declared.
 */
#pragma once

#include <QObject>

namespace k26::test {

class TestFrmSetIp : public QObject
{
    Q_OBJECT
private slots:
    void controlsCarryTheirTexts_data();
    void controlsCarryTheirTexts();
    void advanceSwitchesTheHeight();
    void searchListsEveryPanel();
    void doubleClickPicksTheLine_data();
    void doubleClickPicksTheLine();
    void doubleClickOnTextWithoutAddressPicksNothing();
    void connect_data();
    void connect();
    void octetsAreReadAsTheLinkReadsThem();
    void cancelChangesNothing();
    void searchCommandOpensTheDialog();
};

} // namespace k26::test
