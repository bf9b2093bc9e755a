#pragma once

#include <QObject>

namespace k26::test {

// Selecting with the mouse: the drawn band, the grips and the edge bars on the canvas.
class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    void band_data();
    void band();
    void bandDrawnInverting();
    void grips_data();
    void grips();
    void edgeBarsOnPress();
    void rebuildForgetsSelection();
};

} // namespace k26::test
