/*
 * Declares the Qt Test slots for the device-settings dialog. Each slot ending in _data supplies
 * rows to the slot of the same name without the suffix, and QTest runs that slot once per row.
 */
#pragma once

#include <QObject>

namespace k26::test {

class TestFrmDeviceSet : public QObject
{
    Q_OBJECT
private slots:
    void framesAndControls();
    void opensWithThePanelSettings_data();
    void opensWithThePanelSettings();
    void opensWithReadsInOrder_data();
    void opensWithReadsInOrder();
    void changesReachThePanel_data();
    void changesReachThePanel();
    void refusals_data();
    void refusals();
    void randomMacStartsWith001A();
    void randomMacFromScriptedDraws_data();
    void randomMacFromScriptedDraws();
    void panelPasswordOfNonDigitsShowsWhole();
    void settingsCommandOpensTheDialog();
};

} // namespace k26::test
