#pragma once

#include <QObject>

namespace k26::test {

// Inserting and deleting components, and the mouse on the canvas.
class TestPlacing : public QObject
{
    Q_OBJECT
private slots:
    void threeButtons();
    void defaultRecords();
    void deleteHoleFilling_data();
    void deleteHoleFilling();
    void deleteAcrossKinds();
    void fullPageRefuses();
    void pressSelects();
    void ctrlPress();
    void bandSelects();
    void pressAfterDialogReleaseLost();
};

} // namespace k26::test
