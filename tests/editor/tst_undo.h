#pragma once

#include <QObject>

namespace k26::test {

// The whole-page history: its depth, redo, undo across pages, and the Undo and Redo buttons.
class TestUndo : public QObject
{
    Q_OBJECT
private slots:
    void sixtyEditsSixtyUndos();
    void acrossPages();
    void redoLostAfterNewEdit();
    void disabledAfterOpen();
};

} // namespace k26::test
