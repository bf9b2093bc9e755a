/*
 * Tests the page commands and the page property dialog frmSetPage. Tests that open the dialog
 * through the editor first register a callback with onNextModal, then issue the command that opens
 * it. The callback fills in fields and clicks OK or Cancel, or calls accept. Message-box answers
 * come from the fixture's ScriptedPrompter queue, and every question asked is recorded there for
 * checking. A page link value in a record is one more than the page index, so value 1 reaches page
 * 0. The last four tests build frmSetPage directly on a bare Project with a PageTransfer and check
 * what it writes back.
 */
#include "tst_pages.h"

#include "editor_fixture.h"
#include "model/records.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace k26::test {

namespace {

// Fills the page dialog when it opens: name, and optionally the default box; then OK.
void acceptPageDialog(QObject *context, const QString &name = {}, bool makeDefault = false,
                      QString *proposed = nullptr)
{
    onNextModal(context, [=](QWidget *w) {
        auto *dlg = qobject_cast<frmSetPage *>(w);
        // QVERIFY returns from the lambda, not from the test, so a failed cast ends only the
        // callback.
        QVERIFY(dlg);
        // The proposed name is read before any override, so the test sees what the dialog offered.
        if (proposed)
            *proposed = dlg->nameBox()->text();
        // An empty name keeps the dialog's own proposal.
        if (!name.isEmpty())
            dlg->nameBox()->setText(name);
        if (makeDefault)
            dlg->defaultBox()->setChecked(true);
        dlg->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
}

void cancelPageDialog(QObject *context)
{
    onNextModal(context, [](QWidget *w) {
        // Clicks the dialog's cmdCancel button, so the command sees a cancelled dialog.
        w->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
}

// A project of `pages` pages named P0.. with one page-linking Button on each.
void makePages(EditorFixture &f, int pages)
{
    // Index 0 already exists, so MaxPageIndex grows only for i > 0 and ends at pages - 1.
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            ++f.project.MaxPageIndex;
        ClearPage(f.project, i);
        f.project.Pages(i).Name = QStringLiteral("P%1").arg(i);
    }
    // Shows page 0 and refills the page list with the new names. settle lets the delayed rebuild
    // run.
    f.editor->Reflesh_Data(0);
    f.settle();
}

// Builds a Button with a link value. KeyFunction 1 makes it a page link; deleteRenumbersLinks uses
// 3 for a link that is not one.
ButtonRec linkButton(int link, int function = 1)
{
    ButtonRec b = defaultButton(1);
    b.KeyFunction = qint16(function);
    b.LinkPage = qint16(link);
    return b;
}

} // namespace

void TestPages::newPageProposesName_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("proposal");
    // The proposal is "Page" followed by one more than the page count: 1 page gives Page2.
    QTest::newRow("one page") << 1 << "Page2";
    QTest::newRow("three pages") << 3 << "Page4";
}

void TestPages::newPageProposesName()
{
    QFETCH(int, pages);
    QFETCH(QString, proposal);
    EditorFixture f;
    makePages(f, pages);
    QString proposed;
    acceptPageDialog(f.editor.get(), {}, false, &proposed);
    // NewPg opens the page dialog, and the callback registered above fills it.
    f.editor->DoMainFuc(QStringLiteral("NewPg"));
    f.settle();
    QCOMPARE(proposed, proposal);
    QCOMPARE(int(f.project.MaxPageIndex), pages);
    QCOMPARE(f.project.Pages(pages).Name, proposal);
    QCOMPARE(f.editor->currentPage(), pages);
    QCOMPARE(f.editor->pageList()->count(), pages + 1);
    // The new page holds its Return button, linking to page 0, selected.
    const Page &pg = f.project.Pages(pages);
    QCOMPARE(pg.ButtonNum, qint16(1));
    const ButtonRec &ret = pg.Buttons[1];
    QCOMPARE(ret.Caption, QStringLiteral("Return"));
    QCOMPARE(ret.ActiveCaption, QStringLiteral("Return"));
    // The Return button fills the canvas's bottom-right corner: 248 + 72 = 320 and 212 + 28 = 240.
    // LinkPage 1 reaches page 0.
    QCOMPARE(QRect(ret.Left, ret.Top, ret.Width, ret.Height), QRect(248, 212, 72, 28));
    QCOMPARE(ret.KeyFunction, qint16(1));
    QCOMPARE(ret.LinkPage, qint16(1));
    QCOMPARE(ret.pic, qint16(7));
    QCOMPARE(f.canvas()->loaded(Kind::Button), 1);
    QCOMPARE(f.canvas()->component(Kind::Button, 1)->geometry(), QRect(248, 212, 72, 28));
    // The pending flag is cleared once the dialog closes, whether accepted here or cancelled in
    // newPageCancelled.
    QVERIFY(!f.editor->model().NewPagePending);
    // The history starts over on the new page.
    QCOMPARE(f.editor->history().pos(), 0);
}

void TestPages::newPageCancelled()
{
    EditorFixture f;
    cancelPageDialog(f.editor.get());
    f.editor->DoMainFuc(QStringLiteral("NewPg"));
    f.settle();
    // Cancel leaves the page count as it was and adds no Return button to page 0.
    QCOMPARE(f.project.MaxPageIndex, qint16(0));
    QVERIFY(!f.editor->model().NewPagePending);
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(0));
}

void TestPages::newPageAsDefault()
{
    EditorFixture f;
    makePages(f, 2);
    acceptPageDialog(f.editor.get(), QStringLiteral("Front"), true);
    f.editor->DoMainFuc(QStringLiteral("NewPg"));
    f.settle();
    QCOMPARE(f.project.MaxPageIndex, qint16(2));
    // The new page went to index 0; the old default page now sits at the new index, shown.
    QCOMPARE(f.project.Pages(0).Name, QStringLiteral("Front"));
    QCOMPARE(f.project.Pages(2).Name, QStringLiteral("P0"));
    QCOMPARE(f.editor->currentPage(), 2);
    // No Return button anywhere.
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(0));
    QCOMPARE(f.project.Pages(2).ButtonNum, qint16(0));
}

void TestPages::newPageRefusedWhenFull()
{
    EditorFixture f;
    // Names every slot up to PageCount - 1, so no free index is left for a new page.
    for (int i = 1; i < PageCount; ++i)
        f.project.Pages(i).Name = QStringLiteral("Page%1").arg(i + 1);
    f.project.MaxPageIndex = PageCount - 1;
    f.editor->Reflesh_Data(0);
    f.settle();
    f.editor->DoMainFuc(QStringLiteral("NewPg"));
    // With the table full, NewPg adds nothing and asks the prompter exactly once.
    QCOMPARE(int(f.project.MaxPageIndex), PageCount - 1);
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("HVN-K26"));
    QVERIFY(f.prompter.asked[0].text.contains(QStringLiteral("401")));
}

void TestPages::deleteOnlyPage()
{
    EditorFixture f;
    // The page gets a Button, a Label, a name and a picture, so the delete has something to clear.
    f.editor->DoFunction(QStringLiteral("Button"));
    f.editor->DoFunction(QStringLiteral("Label"));
    f.project.Pages(0).Name = QStringLiteral("Main");
    f.project.Pages(0).Picture = QStringLiteral("/nowhere/back.bmp");
    // Deleting the only page empties it. It keeps index 0, goes back to the name Page1, and loses
    // its picture and every component.
    f.editor->DoMainFuc(QStringLiteral("DelPg"));
    f.settle();
    const Page &pg = f.project.Pages(0);
    QCOMPARE(f.project.MaxPageIndex, qint16(0));
    QCOMPARE(pg.Name, QStringLiteral("Page1"));
    QCOMPARE(pg.Picture, QString());
    for (Kind k : AllKinds) {
        QCOMPARE(pg.count(k), qint16(0));
        QCOMPARE(f.canvas()->loaded(k), 0);
    }
    QCOMPARE(f.editor->pageList()->count(), 1);
    QCOMPARE(f.editor->pageList()->currentText(), QStringLiteral("Page1"));
}

void TestPages::deleteRenumbersLinks()
{
    EditorFixture f;
    makePages(f, 4);
    // On every page: links to pages 1 (deleted: value 2), 2 and 3 (values 3, 4), to page 0
    // (value 1), a special target and a Button whose link is not a page link.
    for (int i = 0; i < 4; ++i) {
        Page &pg = f.project.Pages(i);
        const int links[] = {2, 3, 4, 1, 105};
        for (int k = 0; k < 5; ++k)
            pg.Buttons[k + 1] = linkButton(links[k]);
        // Function 3 is not a page link, so its value 2 must stay even though it names the deleted
        // page.
        pg.Buttons[6] = linkButton(2, 3);
        pg.ButtonNum = 6;
        // A Picture link and the page's own LinkPage, both value 3, show which records are
        // renumbered.
        pg.Pictures[1].KeyFunction = 1;
        pg.Pictures[1].LinkPage = 3;
        pg.PictureNum = 1;
        pg.LinkPage = 3;
    }
    // Page 1 is shown through the page list, so it is the page DelPg removes.
    f.editor->pageList()->setCurrentIndex(1);
    emit f.editor->pageList()->activated(1);
    f.settle();
    f.editor->DoMainFuc(QStringLiteral("DelPg"));
    f.settle();
    // P2 and P3 move down to indices 1 and 2, and page 0 is shown.
    QCOMPARE(f.project.MaxPageIndex, qint16(2));
    QCOMPARE(f.project.Pages(1).Name, QStringLiteral("P2"));
    QCOMPARE(f.project.Pages(2).Name, QStringLiteral("P3"));
    QCOMPARE(f.editor->currentPage(), 0);
    QCOMPARE(f.editor->pageList()->count(), 3);
    // Value 2 named the deleted page: its function is cleared to 0 and the value kept. Values
    // above it drop by one (3 to 2, 4 to 3), while 1 and 105 stay.
    for (int i = 0; i < 3; ++i) {
        const Page &pg = f.project.Pages(i);
        QCOMPARE(pg.Buttons[1].KeyFunction, qint16(0)); // linked the deleted page
        QCOMPARE(pg.Buttons[1].LinkPage, qint16(2));
        QCOMPARE(pg.Buttons[2].LinkPage, qint16(2));
        QCOMPARE(pg.Buttons[3].LinkPage, qint16(3));
        QCOMPARE(pg.Buttons[4].LinkPage, qint16(1));
        QCOMPARE(pg.Buttons[5].LinkPage, qint16(105));
        QCOMPARE(pg.Buttons[2].KeyFunction, qint16(1));
        QCOMPARE(pg.Buttons[6].KeyFunction, qint16(3));
        QCOMPARE(pg.Buttons[6].LinkPage, qint16(2));
        // The Picture link, value 3, is renumbered the same way as a Button link.
        QCOMPARE(pg.Pictures[1].LinkPage, qint16(2));
        QCOMPARE(pg.LinkPage, qint16(3)); // the page's own link stays
    }
}

void TestPages::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("pagesAfter");
    QTest::newRow("yes deletes") << int(Prompter::Answer::Yes) << QStringList{"P0", "P2"};
    QTest::newRow("no keeps the page")
        << int(Prompter::Answer::No) << QStringList{"P0", "P1", "P2"};
}

void TestPages::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, pagesAfter);
    EditorFixture f;
    makePages(f, 3);
    f.editor->pageList()->setCurrentIndex(1);
    emit f.editor->pageList()->activated(1);
    f.settle();
    // The queued answer decides the confirmation, and the question names the page being deleted.
    f.prompter.answers.push_back(Prompter::Answer(answer));
    f.editor->DoMainFuc(QStringLiteral("DelPg"));
    f.settle();
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Delete page P1?"));
    QCOMPARE(f.prompter.asked[0].buttons, Prompter::Buttons::YesNo);
    QStringList names;
    // MaxPageIndex is inclusive, hence the <= in the loop.
    for (int i = 0; i <= f.project.MaxPageIndex; ++i)
        names << f.project.Pages(i).Name;
    QCOMPARE(names, pagesAfter);
    QCOMPARE(f.editor->pageList()->count(), pagesAfter.size());
    // Kept: the page stays on show.
    if (answer == int(Prompter::Answer::No))
        QCOMPARE(f.editor->currentPage(), 1);
}

void TestPages::makePageThreeDefault()
{
    EditorFixture f;
    makePages(f, 4);
    // Page 1's links reach index 3 and index 0. After the swap they show that link values are not
    // rewritten.
    f.project.Pages(1).Buttons[1] = linkButton(4); // reaches index 3
    f.project.Pages(1).Buttons[2] = linkButton(1); // reaches index 0
    f.project.Pages(1).ButtonNum = 2;
    f.project.Pages(3).Labels[1] = defaultLabel(1);
    f.project.Pages(3).LabelNum = 1;
    // Page 3 is shown, so the double-click on empty canvas edits its properties.
    f.editor->pageList()->setCurrentIndex(3);
    emit f.editor->pageList()->activated(3);
    f.settle();
    QCOMPARE(f.canvas()->loaded(Kind::Label), 1);
    // Page properties: double-click on empty canvas, tick the default box.
    bool disabledTick = true;
    onNextModal(f.editor.get(), [&](QWidget *w) {
        auto *dlg = qobject_cast<frmSetPage *>(w);
        QCOMPARE(dlg->nameBox()->text(), QStringLiteral("P3"));
        // The box is enabled because page 3 is not the default page. pageDialogOpening shows it
        // disabled for page 0.
        disabledTick = !dlg->defaultBox()->isEnabled();
        dlg->defaultBox()->setChecked(true);
        dlg->accept();
    });
    f.doubleClick(QPoint(200, 200));
    f.settle();
    QVERIFY(!disabledTick);
    // Pages 0 and 3 trade places together with their contents. The Label goes with P3 to index 0,
    // which is now the page shown.
    QCOMPARE(f.project.Pages(0).Name, QStringLiteral("P3"));
    QCOMPARE(f.project.Pages(3).Name, QStringLiteral("P0"));
    QCOMPARE(f.project.Pages(0).LabelNum, qint16(1));
    QCOMPARE(f.editor->currentPage(), 0);
    QCOMPARE(f.canvas()->loaded(Kind::Label), 1);
    // Links are not rewritten: value 4 now reaches the old default page, value 1 the new one.
    QCOMPARE(f.project.Pages(1).Buttons[1].LinkPage, qint16(4));
    QCOMPARE(f.project.Pages(1).Buttons[2].LinkPage, qint16(1));
    // Making a page the default is not a step of the history.
    QCOMPARE(f.editor->history().pos(), 0);
}

void TestPages::pageListSnapshots()
{
    EditorFixture f;
    makePages(f, 2);
    f.editor->Mundo_Clear();
    // Counts canvasRebuilt emissions to measure how many rebuilds the list choices cause.
    QSignalSpy rebuilt(f.editor.get(), &EditorWindow::canvasRebuilt);
    const int before = f.editor->history().recordedCount();
    // The current page chosen again: rebuilt, not recorded.
    emit f.editor->pageList()->activated(0);
    f.settle();
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(f.editor->history().recordedCount(), before);
    // Another page: recorded once.
    f.editor->pageList()->setCurrentIndex(1);
    emit f.editor->pageList()->activated(1);
    f.settle();
    QCOMPARE(rebuilt.count(), 2);
    QCOMPARE(f.editor->history().recordedCount(), before + 1);
    // Two quick changes give one rebuild.
    f.editor->Reflesh_Data(0);
    f.editor->Reflesh_Data(1);
    f.settle();
    QCOMPARE(rebuilt.count(), 3);
    // A page beyond the table refills the list and selects nothing.
    f.editor->Reflesh_Data(7);
    QCOMPARE(f.editor->pageList()->count(), 2);
    QCOMPARE(f.editor->currentPage(), -1);
}

// Only the page on the canvas is held whole: an edit made there is still there after another
// page was shown, and undoing it on its page works on the unpacked page again.
void TestPages::otherPagesWaitPacked()
{
    EditorFixture f;
    makePages(f, 3);
    f.project.Pages(1).Labels[1] = defaultLabel(1);
    f.project.Pages(1).LabelNum = 1;
    // While page 1 is shown it is the one unpacked page. Showing page 2 packs it again, which
    // keeps the count at 1.
    f.showPage(1);
    QCOMPARE(f.project.unpackedPages(), 1);
    const QRect before = f.component(Kind::Label, 1)->geometry();
    const QPoint from = before.center();
    f.drag(from, {from + QPoint(5, 5), from + QPoint(20, 10)});
    f.settle();
    const QRect moved = f.component(Kind::Label, 1)->geometry();
    QVERIFY(moved != before);
    const qint16 left = f.project.Pages(1).Labels[1].Left;
    QVERIFY(left != defaultLabel(1).Left);
    f.showPage(2);
    QCOMPARE(f.project.unpackedPages(), 1);
    // pageName gives the name of a page that is still packed.
    QCOMPARE(f.project.pageName(1), QStringLiteral("P1"));
    f.showPage(1);
    QCOMPARE(f.project.unpackedPages(), 1);
    QCOMPARE(f.component(Kind::Label, 1)->geometry(), moved);
    // std::as_const selects the const overload of Pages to read page 1's stored Label.
    QCOMPARE(std::as_const(f.project).Pages(1).Labels[1].Left, left);
}

void TestPages::background()
{
    // The image is 40 by 30, smaller than the canvas, so its edges can be found in the grab.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("back.png"));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 200));
    QVERIFY(img.save(path));
    EditorFixture f;
    onNextModal(f.editor.get(), [&](QWidget *w) {
        auto *dlg = qobject_cast<frmSetPage *>(w);
        dlg->pathBox()->setText(path);
        dlg->accept();
    });
    // A double-click on the empty canvas opens the page dialog, and the callback sets the picture
    // path.
    f.doubleClick(QPoint(100, 100));
    f.settle();
    QCOMPARE(f.project.Pages(0).Picture, path);
    QImage shot = f.canvas()->grabPage();
    // The image is drawn at its own size from the top-left. Pixels at x 40 or y 30 lie outside it
    // and stay white.
    QCOMPARE(shot.pixelColor(0, 0), QColor(10, 20, 200));
    QCOMPARE(shot.pixelColor(39, 29), QColor(10, 20, 200));
    QCOMPARE(shot.pixelColor(40, 29), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(39, 30), QColor(Qt::white));
    // A missing file gives an empty background.
    f.project.Pages(0).Picture = dir.filePath(QStringLiteral("gone.bmp"));
    f.editor->Reflesh_Data(0);
    f.settle();
    QVERIFY(f.canvas()->background().isNull());
    QCOMPARE(f.canvas()->grabPage().pixelColor(0, 0), QColor(Qt::white));
}

void TestPages::pageDialogOpening()
{
    Project p;
    p.Pages(0).Name = QStringLiteral("Main");
    ++p.MaxPageIndex;
    p.Pages(1).Name = QStringLiteral("Second");
    ScriptedPrompter prompter;
    // With 0 as the fourth value the default box is checked and disabled. With 1, as in the second
    // dialog, it is unchecked and enabled. linkPage 2 is carried through.
    PageTransfer t{QStringLiteral("Main"), QStringLiteral("/x/y.bmp"), 2, 0, false, false};
    {
        // The dialog marks the transfer cancelled until it is accepted. It lives in its own scope,
        // so the transfer is read after the dialog is gone.
        frmSetPage dlg(p, prompter, t);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Page Property"));
        QCOMPARE(dlg.nameBox()->text(), QStringLiteral("Main"));
        QCOMPARE(dlg.pathBox()->text(), QStringLiteral("/x/y.bmp"));
        QVERIFY(dlg.defaultBox()->isChecked());
        QVERIFY(!dlg.defaultBox()->isEnabled());
        QVERIFY(t.cancelled);
        dlg.nameBox()->setText(QStringLiteral("Home"));
        dlg.accept();
    }
    QVERIFY(!t.cancelled);
    QCOMPARE(t.name, QStringLiteral("Home"));
    QCOMPARE(t.linkPage, 2); // passes through the hidden list unchanged
    QVERIFY(t.makeDefault);
    // A link beyond the list passes through too.
    PageTransfer far{QStringLiteral("Second"), {}, 150, 1, false, false};
    frmSetPage dlg2(p, prompter, far);
    QVERIFY(!dlg2.defaultBox()->isChecked());
    QVERIFY(dlg2.defaultBox()->isEnabled());
    dlg2.accept();
    QCOMPARE(far.linkPage, 150);
    QVERIFY(!far.makeDefault);
}

void TestPages::pageDialogBrowseAndClear()
{
    Project p;
    ScriptedPrompter prompter;
    PageTransfer t{QStringLiteral("Page1"), QStringLiteral("/old.bmp"), 0, 1, false, false};
    frmSetPage dlg(p, prompter, t);
    // With no file chosen (nullopt), the path box keeps /old.bmp.
    prompter.files.push_back(std::nullopt);
    dlg.browse();
    QCOMPARE(dlg.pathBox()->text(), QStringLiteral("/old.bmp"));
    QCOMPARE(prompter.asked.size(), 1);
    // The prompter records the open request: kind open, text Open, and the filter string passed as
    // the title.
    QCOMPARE(prompter.asked[0].kind, QStringLiteral("open"));
    QCOMPARE(prompter.asked[0].text, QStringLiteral("Open"));
    QCOMPARE(prompter.asked[0].title,
             QStringLiteral(
                 "All Picture (*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|(*.bmp)|*.bmp|"
                 "(*.jpg)|*.jpg|(*.gif)|*.gif|(*.png)|*.png|All files (*)|*"));
    prompter.files.push_back(
        Prompter::FileChoice{QStringLiteral("/pics/new.jpg"), QStringLiteral("new.jpg")});
    // Clicking cmdBrowse asks the prompter the same way. The box takes the full path, not the
    // short file name.
    dlg.findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->click();
    QCOMPARE(dlg.pathBox()->text(), QStringLiteral("/pics/new.jpg"));
    // cmdClear empties the path box.
    dlg.findChild<QPushButton *>(QStringLiteral("cmdClear"))->click();
    QCOMPARE(dlg.pathBox()->text(), QString());
}

// After the chooser the focus is back on "...": Enter presses OK, not "..." again.
void TestPages::pageDialogEnterAfterChooserAccepts()
{
    Project p;
    ScriptedPrompter prompter;
    PageTransfer t{QStringLiteral("Page1"), {}, 0, 1, false, false};
    frmSetPage dlg(p, prompter, t);
    // Shown and exposed, so focus and key events reach real widgets.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    prompter.files.push_back(
        Prompter::FileChoice{QStringLiteral("/pics/new.jpg"), QStringLiteral("new.jpg")});
    auto *browse = dlg.findChild<QPushButton *>(QStringLiteral("cmdBrowse"));
    browse->setFocus();
    // Space presses the focused "..." button, which asks the prompter for a file once.
    QTest::keyClick(browse, Qt::Key_Space);
    QCOMPARE(prompter.asked.size(), 1);
    // Return goes to whichever widget has focus, or to the button if none has. It must accept the
    // dialog without asking again.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : browse,
                    Qt::Key_Return);
    QCOMPARE(prompter.asked.size(), 1);
    QVERIFY(!dlg.isVisible());
    QVERIFY(!t.cancelled);
    QCOMPARE(t.picture, QStringLiteral("/pics/new.jpg"));
}

void TestPages::pageDialogCloseBoxCancels()
{
    Project p;
    ScriptedPrompter prompter;
    PageTransfer t{QStringLiteral("Page1"), {}, 0, 1, false, false};
    frmSetPage dlg(p, prompter, t);
    dlg.show();
    dlg.nameBox()->setText(QStringLiteral("Changed"));
    // Closing without OK leaves the transfer cancelled, and the typed name is not written back.
    dlg.close();
    QVERIFY(t.cancelled);
    QCOMPARE(t.name, QStringLiteral("Page1"));
}

} // namespace k26::test
