#pragma once

#include <QObject>

namespace k26::test {

// The component, format and whole-page clipboards with their keys and right-click menus.
class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    void copyPaste();
    void pasteOntoAnotherPage();
    void emptyCopy();
    void pasteIntoFullKind();
    void keyModifiers_data();
    void keyModifiers();
    void formatMenuOffers();
    void formatPaste();
    void wholePage_data();
    void wholePage();
};

} // namespace k26::test
