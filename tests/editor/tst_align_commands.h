#pragma once

#include <QObject>

namespace k26::test {

// Alignment, same size and equal spacing, driven through the tool buttons and the canvas.
class TestAlignCommands : public QObject
{
    Q_OBJECT
private slots:
    void alignWords_data();
    void alignWords();
    void spacing_data();
    void spacing();
    void anchorOutOfSelection();
    void nothingAlignsAfterRebuild_data();
    void nothingAlignsAfterRebuild();
    void sizeByKind();
    void clockSpacedBetweenButtons();
};

} // namespace k26::test
