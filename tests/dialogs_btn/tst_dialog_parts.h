#pragma once

#include <QObject>

namespace k26::test {

// The parts the property dialogs share: code lists, swatches, grids, number boxes, caption font.
class TestDialogParts : public QObject
{
    Q_OBJECT
private slots:
    void codeListKeepsUnlistedCode();
    void swatchChooser();
    void alignmentGridClicks();
    void numberBoxes_data();
    void numberBoxes();
    void positionFrameStopsAtFirstBadBox();
    void fontSetter();
    void fontSizeRounding_data();
    void fontSizeRounding();
};

} // namespace k26::test
