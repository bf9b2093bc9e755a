#include "tst_edit_model.h"

#include "editor_fixture.h"
#include "widgets/tool_button.h"

#include <QComboBox>

namespace k26::test {

namespace {

const QRect Button1(100, 100, 72, 32);

QRect recordRect(const ButtonRec &r)
{
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

// Two pages: page 0 with one Button, page 1 with a Label only.
void twoPages(EditorFixture &f)
{
    f.project.MaxPageIndex = 1;
    f.project.Pages(1).Name = QStringLiteral("Page2");
    f.project.Pages(1).Labels[1] = defaultLabel(1);
    f.project.Pages(1).LabelNum = 1;
    f.placeButtons({Button1});
}

} // namespace

void TestEditModel::editBeforeTheChosenPageIsShown_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QRect>("expected"); // page 0's Button afterwards; empty: deleted
    QTest::newRow("arrow key") << QStringLiteral("key") << Button1.translated(0, 1);
    QTest::newRow("mouse drag") << QStringLiteral("drag") << Button1.translated(8, 0);
    QTest::newRow("delete key") << QStringLiteral("delete") << QRect();
}

// Choosing a page in the list shows it only a moment later. An edit made on the page still on
// display in that moment belongs to that page, not to the one just chosen.
void TestEditModel::editBeforeTheChosenPageIsShown()
{
    QFETCH(QString, gesture);
    QFETCH(QRect, expected);
    EditorFixture f;
    twoPages(f);
    f.click(Kind::Button, 1);
    const Page page1 = f.project.Pages(1);

    // The page list's choice, and the gesture at once, before the rebuild's timer runs.
    f.editor->refreshTimer()->setInterval(1000);
    f.editor->pageList()->setCurrentIndex(1);
    emit f.editor->pageList()->activated(1);
    QVERIFY(f.editor->refreshTimer()->isActive());
    QCOMPARE(f.editor->currentPage(), 1);
    QCOMPARE(f.editor->model().page(), 0);
    if (gesture == QLatin1String("key"))
        f.key(Qt::Key_Down);
    else if (gesture == QLatin1String("drag"))
        f.drag(QPoint(110, 110), {QPoint(118, 110)});
    else
        f.key(Qt::Key_Delete);
    QVERIFY(f.editor->refreshTimer()->isActive());

    if (expected.isNull()) {
        QCOMPARE(f.project.Pages(0).ButtonNum, qint16(0));
    } else {
        QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
        QCOMPARE(recordRect(f.project.Pages(0).Buttons[1]), expected);
    }
    QVERIFY(f.project.Pages(1).sameContent(page1));
    QCOMPARE(f.project.Pages(1).Buttons[1], page1.Buttons[1]);

    // Then the chosen page comes up, as it was.
    f.editor->refreshTimer()->setInterval(0);
    f.editor->refreshTimer()->start();
    f.settle();
    QCOMPARE(f.editor->model().page(), 1);
    QCOMPARE(f.canvas()->loaded(Kind::Button), 0);
    QCOMPARE(f.canvas()->loaded(Kind::Label), 1);
    QVERIFY(f.project.Pages(1).sameContent(page1));
}

// Undo and Redo go by the history: a button that shows otherwise neither blocks a step nor
// makes one up.
void TestEditModel::undoFollowsTheHistoryNotTheButtons()
{
    EditorFixture f;
    f.placeButtons({Button1});
    f.drag(QPoint(110, 110), {QPoint(118, 110)});
    QCOMPARE(f.editor->history().pos(), 1);

    // A button greyed out of step with the history: the step is still taken.
    f.editor->cmdAlignBtn(20)->setEnabled(false);
    f.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1);
    QCOMPARE(f.component(Kind::Button, 1)->geometry(), Button1);
    QCOMPARE(f.editor->history().pos(), 0);
    f.editor->cmdAlignBtn(21)->setEnabled(false);
    f.editor->DoFunction(QStringLiteral("Redo"));
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1.translated(8, 0));
    QCOMPARE(f.editor->history().pos(), 1);

    // Buttons lit with nothing to step to: nothing happens.
    f.editor->cmdAlignBtn(21)->setEnabled(true);
    f.editor->DoFunction(QStringLiteral("Redo"));
    QCOMPARE(f.editor->history().pos(), 1);
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1.translated(8, 0));
    f.editor->Mundo_Clear();
    f.editor->cmdAlignBtn(20)->setEnabled(true);
    f.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.editor->history().pos(), 0);
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1.translated(8, 0));
    // And the buttons are put right again by the next step of the history.
    QVERIFY(!f.editor->cmdAlignBtn(20)->isEnabled());
    QVERIFY(!f.editor->cmdAlignBtn(21)->isEnabled());
}

// A control added to the window after it was built (a box beside the page list, and a child of
// that box) still hands the editor its keys first.
void TestEditModel::keysReachTheEditorFromControlsAddedLater()
{
    EditorFixture f;
    f.placeButtons({Button1});
    auto *box = new QComboBox(f.editor.get());
    box->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    box->show();
    auto *inner = new QComboBox(box);
    inner->addItems({QStringLiteral("a"), QStringLiteral("b")});
    f.click(Kind::Button, 1);

    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1.translated(0, 1));
    QTest::keyClick(inner, Qt::Key_Down);
    QCOMPARE(inner->currentIndex(), 0);
    QCOMPARE(recordRect(f.page().Buttons[1]), Button1.translated(0, 2));
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(f.page().ButtonNum, qint16(0));
}

// The model alone: the page on display, placing, aligning, the history, the page commands and
// the menus, with hooks in place of the window.
void TestEditModel::modelWithoutAWindow()
{
    Project project;
    ScriptedPrompter prompter;
    PageEditModel model(project, prompter);
    QStringList seen;
    std::deque<PopupChoice> choices;
    PageEditView view;
    view.showGrips = [&](const QRect &r) {
        seen << QStringLiteral("grips %1,%2").arg(r.left()).arg(r.top());
    };
    view.pagesChanged = [&](int index) {
        seen << QStringLiteral("pages %1").arg(index);
        model.pageChosen(index);
        model.showPage(index);
    };
    view.pageDialog = [&](PageTransfer &t) {
        t.name = QStringLiteral("Second");
        return true;
    };
    view.popup = [&](PopupMenu, QPoint, bool) {
        const PopupChoice c = choices.empty() ? PopupChoice::None : choices.front();
        if (!choices.empty())
            choices.pop_front();
        return c;
    };
    model.setView(view);

    // Nothing on display yet: edits have nowhere to go.
    model.Insert(Kind::Label);
    QCOMPARE(project.Pages(0).LabelNum, qint16(0));

    model.showPage(0);
    model.Mundo_Clear();
    model.Insert(Kind::Button);
    model.commitEdit({}, UndoStep::Record);
    model.Insert(Kind::Button);
    model.commitEdit({}, UndoStep::Record);
    QCOMPARE(project.Pages(0).ButtonNum, qint16(2));
    QCOMPARE(model.components().loaded(Kind::Button), 2);
    QVERIFY(seen.contains(QStringLiteral("grips %1,%2")
                              .arg(project.Pages(0).Buttons[2].Left)
                              .arg(project.Pages(0).Buttons[2].Top)));

    // Both selected, the second the anchor: Lefts brings the first to it.
    model.components().component(Kind::Button, 1)->move(40, 50);
    model.commitEdit({{Kind::Button, 1}}, UndoStep::Record);
    model.selection().selectAll();
    model.selection().setAnchor(ComponentRef{Kind::Button, 2});
    model.alignCommand(QStringLiteral("Left"));
    QCOMPARE(project.Pages(0).Buttons[1].Left, project.Pages(0).Buttons[2].Left);
    QCOMPARE(model.history().pos(), 4);
    model.undo();
    QCOMPARE(project.Pages(0).Buttons[1].Left, qint16(40));
    QCOMPARE(model.components().component(Kind::Button, 1)->Left(), 40);
    model.redo();
    QCOMPARE(project.Pages(0).Buttons[1].Left, project.Pages(0).Buttons[2].Left);

    // Copy and paste of both Buttons; the page menu copies the page onto a new one.
    model.selection().selectAll();
    model.copySelection();
    model.pasteClipboard();
    QCOMPARE(project.Pages(0).ButtonNum, qint16(4));
    model.newPage();
    QCOMPARE(project.MaxPageIndex, qint16(1));
    QCOMPARE(model.page(), 1);
    QCOMPARE(project.Pages(1).Name, QStringLiteral("Second"));
    QCOMPARE(project.Pages(1).ButtonNum, qint16(1)); // its Return button
    choices = {PopupChoice::Copy};
    model.showPage(0);
    model.pageMenu(QPoint());
    model.showPage(1);
    choices = {PopupChoice::Paste};
    model.pageMenu(QPoint());
    QCOMPARE(project.Pages(1).ButtonNum, qint16(4));
    QCOMPARE(project.Pages(1).Name, QStringLiteral("Second"));
    QCOMPARE(model.components().loaded(Kind::Button), 4);

    // Deleting the page shows page 0 again.
    model.deletePage();
    QCOMPARE(project.MaxPageIndex, qint16(0));
    QCOMPARE(model.page(), 0);
    QCOMPARE(seen.filter(QStringLiteral("pages")).last(), QStringLiteral("pages 0"));
}

} // namespace k26::test
