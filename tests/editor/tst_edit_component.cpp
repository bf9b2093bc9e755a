/*
 * Tests the dialog a double click on a component opens. placeOne puts one component in record 1
 * and clears history, doubleClick replays the mouse sequence, and answerNext fills and closes the
 * next modal dialog through onNextModal. Each test then compares project records, canvas widgets,
 * grips and history against the state before the double click. OK must write back exactly one
 * field and record one edit that Undo reverts, while Cancel, refused input and Clocks change
 * nothing.
 */
#include "tst_edit_component.h"

#include "dialogs/function_panel.h"
#include "editor_fixture.h"
#include "model/records.h"
#include "widgets/tool_button.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace k26::test {

namespace {

// One component of `kind` on page 0 at (16, 16), and a history that starts from it.
void placeOne(EditorFixture &f, Kind kind)
{
    Page &pg = f.project.Pages(0);
    // Writing record 1 alone is not enough: the count must be 1 too, or the record is not treated
    // as present on the page.
    setRecordAt(pg, 1, defaultRecord(kind, 1));
    pg.count(kind) = 1;
    // Loads the page into the canvas, then clears history so the tests start with nothing to undo.
    f.editor->Reflesh_Data(0);
    f.settle();
    f.editor->Mundo_Clear();
}

QPoint centreOf(EditorFixture &f, Kind kind)
{
    return f.canvas()->component(kind, 1)->geometry().center();
}

// A double-click as the mouse makes it: a click, then a second press reported as the double
// click, then its release (which arrives after the dialog has closed).
void doubleClick(EditorFixture &f, QPoint px)
{
    f.press(px);
    f.doubleClick(px);
    QTest::mouseRelease(f.canvas(), Qt::LeftButton, {}, px);
}

qint16 leftOf(const AnyRecord &rec)
{
    // Every record type in AnyRecord has a Left field, so one generic lambda serves them all.
    return std::visit([](const auto &r) { return r.Left; }, rec);
}

AnyRecord withLeft(AnyRecord rec, qint16 left)
{
    std::visit([left](auto &r) { r.Left = left; }, rec);
    return rec;
}

// Answers the next dialog: types `left` into its Left box, then presses `button`. Whatever the
// dialog holds, it is closed, so a missing control fails the test instead of hanging it.
void answerNext(QObject *context, const QString &left, const QString &button, bool *opened)
{
    // Captures by value because the handler runs later; only the pointed-to flag must outlive it.
    onNextModal(context, [=](QWidget *w) {
        *opened = true;
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtLeft"));
        auto *b = w->findChild<QPushButton *>(button);
        // If a control is missing nothing is clicked, and the close below still ends the dialog.
        if (box && b) {
            box->setText(left);
            b->click();
        }
        // The button click may already have closed the dialog.
        if (w->isVisible())
            w->close();
    });
}

void addKindRows()
{
    QTest::addColumn<int>("kind");
    // Clocks are left out because a Clock opens no dialog, as clockOpensNothing checks.
    for (Kind k : AllKinds)
        if (k != Kind::Clock)
            QTest::newRow(qPrintable(kindName(k))) << int(k);
}

} // namespace

void TestEditComponent::okWritesBack_data()
{
    addKindRows();
}

void TestEditComponent::okWritesBack()
{
    QFETCH(int, kind);
    const Kind k = Kind(kind);
    EditorFixture f;
    placeOne(f, k);
    const AnyRecord before = recordAt(f.page(), k, 1);
    const int recorded = f.editor->history().recordedCount();
    // placeOne cleared history, so there is nothing to undo yet.
    QVERIFY(!f.editor->cmdAlignBtn(20)->isEnabled());

    bool opened = false;
    answerNext(f.editor.get(), QStringLiteral("40"), QStringLiteral("cmdOK"), &opened);
    doubleClick(f, centreOf(f, k));
    QVERIFY(opened);
    // Only Left changes; every other field of the record must stay as it was.
    QCOMPARE(recordAt(f.page(), k, 1), withLeft(before, 40));
    QCOMPARE(f.canvas()->component(k, 1)->Left(), 40);
    QCOMPARE(f.editor->history().recordedCount(), recorded + 1);
    QVERIFY(f.editor->cmdAlignBtn(20)->isEnabled());
    // The grips follow the component to its new place.
    QVERIFY(f.canvas()->gripsShown());
    // The grips move with the component: Left 40 and Top 16, each less 7.
    QCOMPARE(f.canvas()->gripRect(0).topLeft(), QPoint(40 - 7, 16 - 7));

    // The "Undo" word restores both the record and the canvas widget and leaves nothing more to
    // undo.
    f.editor->DoFunction(QStringLiteral("Undo"));
    f.settle();
    QCOMPARE(recordAt(f.page(), k, 1), before);
    QCOMPARE(f.canvas()->component(k, 1)->Left(), int(leftOf(before)));
    QVERIFY(!f.editor->cmdAlignBtn(20)->isEnabled());
}

void TestEditComponent::cancelChangesNothing_data()
{
    addKindRows();
}

void TestEditComponent::cancelChangesNothing()
{
    QFETCH(int, kind);
    const Kind k = Kind(kind);
    EditorFixture f;
    placeOne(f, k);
    const Project before = f.project;
    const int recorded = f.editor->history().recordedCount();
    bool opened = false;
    answerNext(f.editor.get(), QStringLiteral("40"), QStringLiteral("cmdCancel"), &opened);
    doubleClick(f, centreOf(f, k));
    QVERIFY(opened);
    QVERIFY(f.project.sameContent(before));
    // Still at the Left of 16 that placeOne gave it.
    QCOMPARE(f.canvas()->component(k, 1)->Left(), 16);
    QCOMPARE(f.editor->history().recordedCount(), recorded);
    QVERIFY(!f.editor->cmdAlignBtn(20)->isEnabled());
}

void TestEditComponent::refusedBoxKeepsDialogOpen()
{
    EditorFixture f;
    placeOne(f, Kind::Value);
    const Project before = f.project;
    bool stillOpen = false;
    onNextModal(f.editor.get(), [&](QWidget *w) {
        // 40000 is refused: OK leaves the dialog open and shows one message naming Left, and
        // Cancel then closes it.
        w->findChild<QLineEdit *>(QStringLiteral("txtLeft"))->setText(QStringLiteral("40000"));
        w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        stillOpen = w->isVisible();
        w->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    doubleClick(f, centreOf(f, Kind::Value));
    QVERIFY(stillOpen);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages().at(0).contains(QStringLiteral("Left")));
    QVERIFY(f.project.sameContent(before));
}

void TestEditComponent::pageNamesReachLinkList_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("Button") << int(Kind::Button);
    QTest::newRow("Picture") << int(Kind::Picture);
}

void TestEditComponent::pageNamesReachLinkList()
{
    QFETCH(int, kind);
    const Kind k = Kind(kind);
    EditorFixture f;
    // A highest page index of 2 gives three pages, Hall, Stage and Bar.
    f.project.MaxPageIndex = 2;
    const QStringList names = {QStringLiteral("Hall"), QStringLiteral("Stage"),
                               QStringLiteral("Bar")};
    for (int i = 0; i < names.size(); ++i)
        f.project.Pages(i).Name = names[i];
    AnyRecord rec = defaultRecord(k, 1);
    std::visit(
        [](auto &r) {
            // Only record types that have a LinkPage get a link; the requires-expression skips the
            // others at compile time.
            if constexpr (requires { r.LinkPage; }) {
                r.KeyFunction = 1;
                // The list is none, Hall, Stage, Bar, so entry 2 is Stage.
                r.LinkPage = 2; // page 1
            }
        },
        rec);
    setRecordAt(f.project.Pages(0), 1, rec);
    f.project.Pages(0).count(k) = 1;
    f.editor->Reflesh_Data(0);
    f.settle();

    QStringList listed;
    QString chosen;
    onNextModal(f.editor.get(), [&](QWidget *w) {
        // If no FunctionPanel is found, listed stays empty and the comparison below fails.
        if (auto *panel = w->findChild<FunctionPanel *>()) {
            QComboBox *pages = panel->userPageList();
            for (int i = 0; i < pages->count(); ++i)
                listed << pages->itemText(i);
            chosen = pages->currentText();
        }
        w->close();
    });
    doubleClick(f, centreOf(f, k));
    QCOMPARE(listed, QStringList{QStringLiteral("none")} + names);
    QCOMPARE(chosen, QStringLiteral("Stage"));
}

void TestEditComponent::clockOpensNothing()
{
    EditorFixture f;
    placeOne(f, Kind::Clock);
    const Project before = f.project;
    const int recorded = f.editor->history().recordedCount();
    bool opened = false;
    onNextModal(f.editor.get(), [&](QWidget *w) {
        opened = true;
        w->close();
    });
    doubleClick(f, centreOf(f, Kind::Clock));
    // Lets any deferred dialog show before the flag is checked.
    f.settle();
    QVERIFY(!opened);
    QVERIFY(f.project.sameContent(before));
    QCOMPARE(f.editor->history().recordedCount(), recorded);
}

void TestEditComponent::releaseTakenByDialog()
{
    // The release of the double click's second press goes to the dialog and never reaches the
    // canvas: the editor must not stay in the middle of a press.
    EditorFixture f;
    Page &pg = f.project.Pages(0);
    pg.Bars[1] = defaultBar();
    pg.Values[1] = defaultValue();
    pg.Values[1].Left = 200;
    pg.Values[1].Top = 150;
    pg.BarNum = pg.ValueNum = 1;
    f.editor->Reflesh_Data(0);
    f.settle();
    const QPoint bar = centreOf(f, Kind::Bar);
    // Events are built by hand and sent synchronously to the canvas; a button is held for press
    // and double click but not for release.
    const auto send = [&](QEvent::Type type) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(bar), f.canvas()->mapToGlobal(QPointF(bar)), Qt::LeftButton,
                      held, Qt::NoModifier);
        QApplication::sendEvent(f.canvas(), &e);
    };
    bool opened = false;
    answerNext(f.editor.get(), QStringLiteral("16"), QStringLiteral("cmdCancel"), &opened);
    // Press, release, press, double click: the last release is never sent, as if the dialog had
    // taken it.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonDblClick);
    QVERIFY(opened);
    // The selection tool must be back to no action, even with no closing release.
    QCOMPARE(f.editor->tool().action(), SelectionTool::Action::None);
    // A move over the canvas after the dialog drives nothing; the next press selects afresh.
    QTest::mouseMove(f.canvas(), QPoint(100, 100));
    f.press(centreOf(f, Kind::Value));
    QCOMPARE(f.selectedCount(), 1);
    QVERIFY(f.canvas()->component(Kind::Value, 1)->B_SelH());
    // The fresh press makes the Value both the selection and its anchor.
    QCOMPARE(f.editor->selection().AnchorComponent(),
             std::optional<ComponentRef>(ComponentRef{Kind::Value, 1}));
}

} // namespace k26::test
