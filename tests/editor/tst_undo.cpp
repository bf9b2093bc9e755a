/*
 * Tests the editor's undo history. Edits go through DoFunction, undo and redo through Ctrl+Z and
 * Ctrl+Y or the Redo function, and their availability is read from the enabled state of two align
 * buttons. The tests cover the 50-step depth limit, undo that crosses a page change, redo lost
 * after a new edit, and a history reset when a project is loaded.
 */
#include "tst_undo.h"

#include "editor_fixture.h"
#include "model/mdu_save_data.h"
#include "widgets/tool_button.h"

#include <QComboBox>
#include <QTemporaryDir>

namespace k26::test {

namespace {

// These tests take align button 20 being enabled as Undo being available, and button 21 likewise
// for Redo.
bool undoEnabled(EditorFixture &f)
{
    return f.editor->cmdAlignBtn(20)->isEnabled();
}

bool redoEnabled(EditorFixture &f)
{
    return f.editor->cmdAlignBtn(21)->isEnabled();
}

} // namespace

void TestUndo::sixtyEditsSixtyUndos()
{
    EditorFixture f;
    // Clears the history so that the position starts at 0 whatever the fixture set up.
    f.editor->Mundo_Clear();
    QVERIFY(!undoEnabled(f) && !redoEnabled(f));
    for (int i = 0; i < 60; ++i)
        f.editor->DoFunction(QStringLiteral("Label"));
    QCOMPARE(f.page().LabelNum, qint16(60));
    // Sixty inserts leave the position at 50 because the history keeps at most 50 steps. Undoing
    // all of them leaves 60 - 50 = 10 Labels.
    QCOMPARE(f.editor->history().pos(), 50);
    // Only the last 50 edits can be undone.
    for (int i = 0; i < 50; ++i) {
        QVERIFY(undoEnabled(f));
        f.key(Qt::Key_Z, Qt::ControlModifier);
    }
    f.settle();
    QCOMPARE(f.page().LabelNum, qint16(10));
    QCOMPARE(f.canvas()->loaded(Kind::Label), 10);
    QVERIFY(!undoEnabled(f));
    QVERIFY(redoEnabled(f));
    // Extra Ctrl+Z presses at the bottom of the history change nothing.
    for (int i = 0; i < 10; ++i)
        f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.page().LabelNum, qint16(10));
    QCOMPARE(f.editor->history().pos(), 0);
    // Redo walks all the way back up.
    for (int i = 0; i < 50; ++i)
        f.editor->DoFunction(QStringLiteral("Redo"));
    f.settle();
    QCOMPARE(f.page().LabelNum, qint16(60));
    QVERIFY(undoEnabled(f));
    QVERIFY(!redoEnabled(f));
}

void TestUndo::acrossPages()
{
    EditorFixture f;
    f.project.MaxPageIndex = 1;
    f.project.Pages(1).Name = QStringLiteral("Page2");
    f.editor->Reflesh_Data(0);
    f.settle();
    f.editor->Mundo_Clear();
    f.editor->DoFunction(QStringLiteral("Button"));
    f.editor->pageList()->setCurrentIndex(1);
    // The activated signal is emitted by hand because setCurrentIndex alone does not emit it, and
    // the page switch happens on activated.
    emit f.editor->pageList()->activated(1);
    f.settle();
    f.editor->DoFunction(QStringLiteral("Label"));
    // Three steps: the Button insert, the page change and the Label insert, so switching pages is
    // recorded.
    QCOMPARE(f.editor->history().pos(), 3);

    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.editor->currentPage(), 1);
    QCOMPARE(f.project.Pages(1).LabelNum, qint16(0));
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
    // The second undo reverts the page switch, leaving Button 1 on page 0. The third undo removes
    // that Button.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.editor->currentPage(), 0);
    QCOMPARE(f.canvas()->loaded(Kind::Button), 1);
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.editor->currentPage(), 0);
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(0));
    QCOMPARE(f.canvas()->loaded(Kind::Button), 0);
    // Undo's own page changes recorded nothing.
    QCOMPARE(f.editor->history().pos(), 0);
    // top stays at 3, so all three steps remain available for redo.
    QCOMPARE(f.editor->history().top(), 3);
    // Redo goes the same way forward, page change included.
    f.key(Qt::Key_Y, Qt::ControlModifier);
    f.key(Qt::Key_Y, Qt::ControlModifier);
    f.key(Qt::Key_Y, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.editor->currentPage(), 1);
    QCOMPARE(f.canvas()->loaded(Kind::Label), 1);
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
}

void TestUndo::redoLostAfterNewEdit()
{
    EditorFixture f;
    f.editor->Mundo_Clear();
    f.editor->DoFunction(QStringLiteral("Button"));
    f.editor->DoFunction(QStringLiteral("Button"));
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QVERIFY(redoEnabled(f));
    // A drag is a recorded edit: after it there is nothing to redo.
    f.key(Qt::Key_A, Qt::ControlModifier);
    // Select all, then drag 8 px right, moves the remaining Button from Left 16 to 24. That drag
    // discards the undone insert.
    f.drag(QPoint(30, 30), {{38, 30}});
    QVERIFY(!redoEnabled(f));
    QVERIFY(undoEnabled(f));
    f.key(Qt::Key_Y, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.page().ButtonNum, qint16(1));
    QCOMPARE(int(f.page().Buttons[1].Left), 24);
}

void TestUndo::disabledAfterOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.hvp"));
    {
        Project saved;
        saved.Pages(0).Name = QStringLiteral("Page1");
        saved.ProjectPath = path;
        ScriptedPrompter quiet;
        QVERIFY(MduSaveData(saved, quiet).WriteProject());
    }
    EditorFixture f;
    MduSaveData saveData(f.project, f.prompter);
    saveData.setAfterOpen([&] { f.editor->Reflesh_Data(0); });
    f.editor->setSaveData(&saveData);
    f.editor->Mundo_Clear();
    f.editor->DoFunction(QStringLiteral("Button"));
    f.editor->DoFunction(QStringLiteral("Button"));
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.settle();
    QVERIFY(undoEnabled(f) && redoEnabled(f));
    // Queues the file choice that the Load command asks for.
    f.prompter.files.push_back(Prompter::FileChoice{path, QStringLiteral("two.hvp")});
    f.editor->DoMainFuc(QStringLiteral("Load"));
    f.settle();
    QVERIFY(!undoEnabled(f));
    QVERIFY(!redoEnabled(f));
    // After the load, the keys do nothing: no Buttons come back and the position stays at 0.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.key(Qt::Key_Y, Qt::ControlModifier);
    f.settle();
    QCOMPARE(f.project.ProjectPath, path);
    QCOMPARE(f.page().ButtonNum, qint16(0));
    QCOMPARE(f.editor->history().pos(), 0);
}

} // namespace k26::test
