#pragma once

#include <QObject>

namespace k26::test {

// The scene list: zones and rows, Edit, Copy and Paste.
class TestSceneList : public QObject
{
    Q_OBJECT
private slots:
    void rowsOfAZone_data();
    void rowsOfAZone();
    void paste_data();
    void paste();
    void withoutSelection();
    void editWritesBack_data();
    void editWritesBack();
    void screenshots();
};

} // namespace k26::test
