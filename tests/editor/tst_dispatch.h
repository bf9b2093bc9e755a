/*
 * Declares TestDispatch's QtTest slots: each name_data slot supplies rows that QtTest feeds one at
 * a time to the slot named name, and every other slot runs once.
 */
#pragma once

#include <QObject>

namespace k26::test {

// Tool buttons, the two dispatchers, the port list and the keyboard.
class TestDispatch : public QObject
{
    Q_OBJECT
private slots:
    void startUp();
    void mainButtons_data();
    void mainButtons();
    void alignButtons_data();
    void alignButtons();
    void alignButtonActsOnPress();
    void alignButtonOpeningModalComesBack();
    void mainCommandHooks_data();
    void mainCommandHooks();
    void unknownWords();
    void insertWordsAreExact();
    void dsetNeedsLinkedPanel();
    void editFunctionHooks();
    void portChoice();
    void keyboard_data();
    void keyboard();
    void arrowsClampAndStore();
    void undoRedoKeys();
    void linkIndicator();
};

} // namespace k26::test
