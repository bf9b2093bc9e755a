/*
 * Drives the designer's main window through Qt Test and checks its menu bar, items, shortcuts, the
 * two pop-up menus, the editor's placement, the close, open, save-as and new-project flows, the
 * language and exit items, the About box and the real file and input dialogs for code pages. Most
 * tests build a MainFixture, find actions by object name, trigger them and read the result from
 * editor signals caught with QSignalSpy, from the scripted prompter's record of questions, or from
 * settings and project data. Answers for a dialog or pop-up are queued before the action that
 * opens it. Each callback has run by the time that action returns, as the checks that follow rely
 * on.
 */
#include "app/frm_about.h"
#include "app/frm_main.h"
#include "main_fixture.h"
#include "modal_watch.h"
#include "model/mdu_save_data.h"
#include "model/records.h"
#include "model/settings.h"
#include "run_tests.h"
#include "scripted_prompter.h"
#include "widgets/qt_prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace k26::test {

namespace {

// Sends a move with no button held, straight to the widget through sendEvent, so its hover
// handling has already run when the next line reads the palette; the global position is mapped
// from the local one.
void sendMouseMove(QWidget *w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Chooses the item captioned `caption` in the next pop-up menu (or just closes it when that item
// is disabled), noting the captions of the enabled items.
void chooseInNextPopup(QObject *context, const QString &caption, QStringList *enabled)
{
    // The callback clears `enabled` first, so after it runs the list holds only this pop-up's
    // enabled captions. An item is chosen only when it is enabled. Return activates the active
    // action, and Escape closes the menu without choosing anything.
    onNextPopup(context, [caption, enabled](QWidget *w) {
        auto *menu = qobject_cast<QMenu *>(w);
        QVERIFY(menu);
        enabled->clear();
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->isEnabled())
                *enabled << a->text();
            if (a->text() == caption && a->isEnabled())
                chosen = a;
        }
        if (chosen)
            menu->setActiveAction(chosen);
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
    });
}

} // namespace

// Qt Test runs these private slots in the order declared, feeding each test the rows of its
// matching `_data` slot.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void menuBar();
    void menuItems_data();
    void menuItems();
    void shortcuts();
    void popupFlags();
    void popupsOnTheCanvas();
    void placement_data();
    void placement();
    void closeAsksAndSaves_data();
    void closeAsksAndSaves();
    void saveAsSetsCaption();
    void cancelledOpenRecordsOpenProject();
    void newProject_data();
    void newProject();
    void startUpReadsLanguage();
    void languageAndExitItems();
    void about();
    void filterConversion_data();
    void filterConversion();
    void saveAsCodePageInTheRealDialog();
    void codePageQuestionInTheRealDialog();
};

// Checks the state straight after construction: the title carries Qt's `[*]` modified placeholder,
// the MDI area holds exactly one frameless subwindow for the editor, and the link timer is already
// running at 1000 ms.
void TestMainWindow::menuBar()
{
    MainFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("HVN-K26[*]"));
    QCOMPARE(f.window->mdiArea()->background().color(), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(f.window->mdiArea()->subWindowList().size(), 1);
    QVERIFY(f.window->editorWindow()->windowFlags() & Qt::FramelessWindowHint);
    QStringList captions;
    QStringList names;
    // For a bar entry that opens a menu, the name is the menu's own. Otherwise it is the action's,
    // as for munDeviceSet, which is a plain command on the bar.
    for (QAction *a : f.window->menuBar()->actions()) {
        captions << a->text();
        names << (a->menu() ? a->menu()->objectName() : a->objectName());
    }
    QCOMPARE(captions, (QStringList{"File(&F)", "Component(&C)", "Format(&O)", "View(&V)",
                                    "DownLoad(&D)", "Device-Set(&S)", "Language(&L)", "Help(&H)"}));
    QCOMPARE(names, (QStringList{"munFile", "MunComponent", "munFormat", "munView", "munDownLoad",
                                 "munDeviceSet", "munLang", "munHelp"}));
    // Submenus of Format and the separators, by name and caption.
    const char *submenus[][2] = {{"munAlign", "Align"},
                                 {"munSsize", "Make Same Size"},
                                 {"munHSpace", "Horizontal Spacing"},
                                 {"munVSpace", "Vertical Spacinig"}};
    for (const auto &m : submenus) {
        auto *menu = f.window->findChild<QMenu *>(QString::fromLatin1(m[0]));
        QVERIFY2(menu, m[0]);
        QCOMPARE(menu->title(), QString::fromLatin1(m[1]));
    }
    for (const char *sep : {"munSper", "munSpe2", "munSpe3"}) {
        QAction *a = f.action(QString::fromLatin1(sep));
        QVERIFY2(a && a->isSeparator(), sep);
    }
    // Content stays disabled, yet its caption is still set.
    QVERIFY(!f.action(QStringLiteral("munContent"))->isEnabled());
    QCOMPARE(f.action(QStringLiteral("munContent"))->text(), QStringLiteral("Content"));
    QCOMPARE(f.window->linkTimer()->interval(), 1000);
    QVERIFY(f.window->linkTimer()->isActive());
    QCOMPARE(f.window->AlbumShown, qint16(0));
}

// Each row gives the object name, the caption, whether the item reaches the editor through
// mainCommandCalled (true) or editFunctionCalled, and the word passed with it. munHEqual and
// munVEqual share the caption "Make Equal" and differ only in their word.
void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("mainCommand");
    QTest::addColumn<QString>("word");
    const struct
    {
        const char *name, *caption;
        bool main;
        const char *word;
    } rows[] = {
        {"munOpen", "Open", true, "Load"},
        {"munSave", "Save", true, "Save"},
        {"munButton", "Button", false, "Button"},
        {"munLabel", "Label", false, "Label"},
        {"munValue", "Value", false, "Value"},
        {"munClock", "Clock", false, "clock"},
        {"munPic", "Picture", false, "Picture"},
        {"munBar", "Bar", false, "Bar"},
        {"munLefts", "Lefts", false, "Left"},
        {"munCenters", "Centers", false, "Center"},
        {"munRights", "Rights", false, "Right"},
        {"munTops", "Tops", false, "Top"},
        {"munMiddles", "Middles", false, "Middle"},
        {"munBottoms", "Bottoms", false, "Buttom"},
        {"MunWidth", "Width", false, "Width"},
        {"munHeight", "Height", false, "Height"},
        {"munBoth", "Both", false, "Both"},
        {"munHEqual", "Make Equal", false, "Hequal"},
        {"munVEqual", "Make Equal", false, "Vequal"},
        {"munAllPage", "All Page", true, "DownLoad"},
        {"munNowPage", "Now Page", true, "DnLdNow"},
        {"munNowTm", "Now Time", true, "Time"},
        {"munDeviceSet", "Device-Set(&S)", true, "Dset"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.caption)
                              << r.main << QString::fromLatin1(r.word);
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, mainCommand);
    QFETCH(QString, word);
    MainFixture f;
    QAction *a = f.action(name);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    // Both spies are attached, so the test can also show that the item does not reach the other
    // signal.
    QSignalSpy main(f.window->editor(), &EditorWindow::mainCommandCalled);
    QSignalSpy edit(f.window->editor(), &EditorWindow::editFunctionCalled);
    // Stopped beforehand, the link timer runs afterwards only if the command restarted it.
    f.window->linkTimer()->stop();
    a->trigger();
    // Exactly one emission, carrying the row's word as its first argument, is expected on the
    // chosen spy.
    QSignalSpy &hit = mainCommand ? main : edit;
    QCOMPARE(hit.count(), 1);
    QCOMPARE(hit.at(0).at(0).toString(), word);
    // A count of zero on the other spy shows that each item is routed to exactly one of the two
    // signals.
    QCOMPARE((mainCommand ? edit : main).count(), 0);
    // Main commands pause the link timer and start it again; editing words leave it alone.
    QCOMPARE(f.window->linkTimer()->isActive(), mainCommand);
}

// Checks the key bindings. Save as has none. Then a real Ctrl+S keystroke is sent, so the binding
// is proved to reach the command and not only to be set.
void TestMainWindow::shortcuts()
{
    MainFixture f;
    QCOMPARE(f.action(QStringLiteral("mnuNewP"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(f.action(QStringLiteral("munOpen"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(f.action(QStringLiteral("munSave"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(f.action(QStringLiteral("munExit"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Q")));
    QVERIFY(f.action(QStringLiteral("munSvas"))->shortcut().isEmpty());
    QCOMPARE(f.action(QStringLiteral("munSvas"))->text(), QStringLiteral("Save as"));
    QCOMPARE(f.action(QStringLiteral("mnuNewP"))->text(), QStringLiteral("New Project"));
    QCOMPARE(f.window->findChild<QMenu *>(QStringLiteral("munVSpace"))->title(),
             QStringLiteral("Vertical Spacinig"));
    // Ctrl+S from the keyboard reaches the Save command (which asks for a name when untitled).
    QSignalSpy main(f.window->editor(), &EditorWindow::mainCommandCalled);
    // A window-context shortcut fires only while its top-level window is active, so the window is
    // activated before the key is sent.
    f.window->activateWindow();
    QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(main.count(), 1);
    QCOMPARE(main.at(0).at(0).toString(), QStringLiteral("Save"));
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].kind, QStringLiteral("save"));
}

// Each pop-up item raises a qint16 flag on frmMain from 0 to -1. The flags are reached through
// pointers to members, so one loop covers all four items.
void TestMainWindow::popupFlags()
{
    MainFixture f;
    QCOMPARE(f.window->formatMenu()->title(), QStringLiteral("Menu"));
    QCOMPARE(f.window->pageMenu()->title(), QStringLiteral("copyPageMenu"));
    const struct
    {
        const char *name, *caption;
        qint16 frmMain::*flag;
    } items[] = {{"frtCopy", "Format Copy", &frmMain::FormatCopyRequested},
                 {"frtPaste", "Format Paste", &frmMain::FormatPasteRequested},
                 {"CopyWholePage", "Copy Whole Page", &frmMain::CopyPageRequested},
                 {"PasteWholePage", "Paste Whole Page", &frmMain::PastePageRequested}};
    for (const auto &it : items) {
        QAction *a = f.action(QString::fromLatin1(it.name));
        QCOMPARE(a->text(), QString::fromLatin1(it.caption));
        // Every flag starts at 0, so a later flag cannot already be set by an earlier trigger.
        QCOMPARE((*f.window).*it.flag, qint16(0));
        a->trigger();
        QCOMPARE((*f.window).*it.flag, qint16(-1));
    }
    // Neither pop-up is on the menu bar.
    for (QAction *a : f.window->menuBar()->actions())
        QVERIFY(a->menu() != f.window->formatMenu() && a->menu() != f.window->pageMenu());
}

// Two buttons are placed on page 0: button 1 at left 20 and 72 wide, button 2 at left 120 and 40
// wide. The differing widths make the pasted format visible. Right-clicks then open the pop-ups
// for real, through the canvas.
void TestMainWindow::popupsOnTheCanvas()
{
    MainFixture f;
    EditorWindow *editor = f.window->editor();
    Page &pg = f.project.Pages(0);
    for (int k = 1; k <= 2; ++k) {
        pg.Buttons[k] = defaultButton(k);
        pg.Buttons[k].Left = qint16(20 + 100 * (k - 1));
        pg.Buttons[k].Width = qint16(k == 1 ? 72 : 40);
    }
    pg.ButtonNum = 2;
    // Reflesh_Data redraws the page from the project data, and the short wait lets the canvas lay
    // out the new buttons before it is clicked.
    editor->Reflesh_Data(0);
    QTest::qWait(30);
    QWidget *canvas = editor->canvas();
    const auto rightPress = [&](QPoint at) {
        QTest::mousePress(canvas, Qt::RightButton, {}, at);
        QTest::mouseRelease(canvas, Qt::RightButton, {}, at);
    };
    QStringList enabled;

    chooseInNextPopup(this, QStringLiteral("Format Copy"), &enabled);
    rightPress(QPoint(30, 30)); // Button 1
    // Before anything is copied, only Format Copy is enabled.
    QCOMPARE(enabled, QStringList{QStringLiteral("Format Copy")});
    QVERIFY(editor->formatClipboard().FormatAvailable());

    chooseInNextPopup(this, QStringLiteral("Format Paste"), &enabled);
    rightPress(QPoint(130, 30)); // Button 2
    QCOMPARE(enabled, (QStringList{QStringLiteral("Format Copy"), QStringLiteral("Format Paste")}));
    // Pasting onto button 2 gives it the width copied from button 1, 72 in place of its own 40.
    QCOMPARE(f.project.Pages(0).Buttons[2].Width, qint16(72));

    // With MaxPageIndex raised to 1, the editor shows page 1. No controls are placed there, so the
    // right-click opens the page menu.
    f.project.MaxPageIndex = 1;
    editor->Reflesh_Data(1);
    QTest::qWait(30);
    chooseInNextPopup(this, QStringLiteral("Copy Whole Page"), &enabled);
    rightPress(QPoint(300, 200));
    QCOMPARE(enabled,
             (QStringList{QStringLiteral("Copy Whole Page"), QStringLiteral("Paste Whole Page")}));
    // Copying the whole page records the index of the page in view, here 1.
    QCOMPARE(editor->pageClipboard().CopiedPageIndex(), 1);
    // The flags are read and cleared once the menu has closed.
    for (qint16 flag : {f.window->FormatCopyRequested, f.window->FormatPasteRequested,
                        f.window->CopyPageRequested, f.window->PastePageRequested})
        QCOMPARE(flag, qint16(0));
}

// Rows give the outer frame size, the editor subwindow's expected position, and whether it fills
// the viewport's width and height.
void TestMainWindow::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("fillsWidth");
    QTest::addColumn<bool>("fillsHeight");
    // A frame with room for the editor as designed is all editor. Otherwise the editor keeps its
    // designed size, placed by the formulas: left = ((W * 15 - 13520) / 2 - 100) / 15,
    // top = ((H * 15 - 9630) / 2 - 500) / 15.
    QTest::newRow("large") << QSize(1400, 900) << QPoint(0, 0) << true << true;
    // Worked: W = 800 gives 800*15 = 12000, minus 13520 is -1520, halved is -760, minus 100 is
    // -860, and -860/15 truncates to -57. H = 600 gives 9000 - 9630 = -630, halved -315, minus 500
    // is -815, and /15 is -54.
    QTest::newRow("smaller than the editor")
        << QSize(800, 600) << QPoint(-57, -54) << false << false;
    // The width fits, so x is 0 and the width fills. The height does not, so y comes from the
    // formula for H = 600, which is -54 as in the row above.
    QTest::newRow("wide but low") << QSize(1400, 600) << QPoint(0, -54) << true << false;
}

void TestMainWindow::placement()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);
    QFETCH(bool, fillsWidth);
    QFETCH(bool, fillsHeight);
    MainFixture f;
    // The formulas take the outer size, frame included.
    f.window->resize(size - (f.window->frameGeometry().size() - f.window->size()));
    // The wait lets the resize and the placement that follows it take effect before the geometry
    // is read.
    QTest::qWait(20);
    QCOMPARE(f.window->frameGeometry().size(), size);
    QCOMPARE(f.window->editorWindow()->pos(), pos);
    const QSize area = f.window->mdiArea()->viewport()->size();
    // A side that fills matches the MDI viewport. A side that does not keeps the designed 901 or
    // 642.
    QCOMPARE(f.window->editorWindow()->size(),
             QSize(fillsWidth ? area.width() : 901, fillsHeight ? area.height() : 642));
    // The editor widget always takes the whole of its subwindow, whichever size that is.
    QCOMPARE(f.window->editor()->size(), f.window->editorWindow()->size());
}

void TestMainWindow::closeAsksAndSaves_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("chooserCancelled");
    QTest::newRow("yes, saved") << true << false;
    QTest::newRow("yes, chooser cancelled") << true << true;
    QTest::newRow("no") << false << false;
}

// The prompter takes answers in order: first Yes or No to the save question, then a file for the
// chooser, where nullopt stands for Cancel. With No, the queued file is never asked for.
void TestMainWindow::closeAsksAndSaves()
{
    QFETCH(bool, yes);
    QFETCH(bool, chooserCancelled);
    MainFixture f;
    const QString path = f.dir.filePath(QStringLiteral("out.hvp"));
    f.prompter.answers.push_back(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
    if (chooserCancelled)
        f.prompter.files.push_back(std::nullopt);
    else
        f.prompter.files.push_back(Prompter::FileChoice{path, QStringLiteral("out.hvp")});
    // Yes with the chooser cancelled saved nothing: the program stays, the link timer runs.
    const bool stays = yes && chooserCancelled;
    // close() returns false when the close event is ignored. That happens only when Yes was
    // followed by a cancelled chooser.
    QCOMPARE(f.window->close(), !stays);
    QCOMPARE(f.window->linkTimer()->isActive(), stays);
    QCOMPARE(f.prompter.asked[0].kind, QStringLiteral("message"));
    QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Save the change data ?"));
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("HVN-K26"));
    QCOMPARE(f.prompter.asked[0].icon, Prompter::Icon::Information);
    QCOMPARE(f.prompter.asked[0].buttons, Prompter::Buttons::YesNo);
    // Yes on an untitled project opens the save chooser.
    QCOMPARE(f.prompter.asked.size(), yes ? 2 : 1);
    if (yes)
        QCOMPARE(f.prompter.asked[1].kind, QStringLiteral("save"));
    // A file is written only when Yes was answered and a path chosen.
    QCOMPARE(QFile::exists(path), yes && !chooserCancelled);
    QCOMPARE(f.window->isVisible(), stays);
}

// Adding a button makes an undoable change. Save as must write the file, put its name in the title
// and empty the undo history.
void TestMainWindow::saveAsSetsCaption()
{
    MainFixture f;
    f.window->editor()->DoFunction(QStringLiteral("Button"));
    QVERIFY(f.window->editor()->history().canUndo());
    const QString path = f.dir.filePath(QStringLiteral("stage.hvp"));
    f.prompter.files.push_back(Prompter::FileChoice{path, QStringLiteral("stage.hvp")});
    f.action(QStringLiteral("munSvas"))->trigger();
    QVERIFY(QFile::exists(path));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("HVN-K26-stage.hvp[*]"));
    QVERIFY(!f.window->editor()->history().canUndo());
    // Open through the menu: the label is an unsaved change, so it asks first; No, and the
    // file is read back and joins the recent list.
    f.window->editor()->DoFunction(QStringLiteral("Label"));
    f.prompter.answers.push_back(Prompter::Answer::No);
    f.prompter.files.push_back(Prompter::FileChoice{path, QStringLiteral("stage.hvp")});
    f.action(QStringLiteral("munOpen"))->trigger();
    QTest::qWait(30);
    // The reloaded project has the saved button and not the unsaved label, both in the data and on
    // the canvas.
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
    QCOMPARE(f.project.Pages(0).LabelNum, qint16(0));
    QCOMPARE(f.window->editor()->canvas()->loaded(Kind::Label), 0);
    QCOMPARE(f.settings->ReadRecentProjects().value(0), path);
    QVERIFY(!f.window->editor()->history().canUndo());
}

// Opening through the menu and then cancelling changes nothing in the project. What this test
// checks is whether the recent-file list still gets the project that stays open.
void TestMainWindow::cancelledOpenRecordsOpenProject()
{
    MainFixture f;
    // Untitled and cancelled: nothing to record.
    f.prompter.files.push_back(std::nullopt);
    f.action(QStringLiteral("munOpen"))->trigger();
    QVERIFY(f.settings->ReadRecentProjects().isEmpty());
    // A titled project that stays open when the chooser is cancelled joins the list.
    const QString path = f.dir.filePath(QStringLiteral("kept.hvp"));
    f.prompter.files.push_back(Prompter::FileChoice{path, QStringLiteral("kept.hvp")});
    f.action(QStringLiteral("munSvas"))->trigger();
    QCOMPARE(f.settings->ReadRecentProjects(), QStringList{path}); // Save as records it
    // The first Recent File entry is blanked, so the next check passes only if the cancelled Open
    // puts the path back itself.
    QVERIFY(f.settings->ini().write(QStringLiteral("Recent File"), QStringLiteral("File1"), {}));
    f.prompter.files.push_back(std::nullopt);
    f.action(QStringLiteral("munOpen"))->trigger();
    QCOMPARE(f.settings->ReadRecentProjects(), QStringList{path});
    QCOMPARE(f.window->windowTitle(), QStringLiteral("HVN-K26-kept.hvp[*]"));
}

// The answer is carried as an int and cast back in the test. No discards the unsaved button and
// starts anew, while Cancel keeps the current project.
void TestMainWindow::newProject_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("no: replaced") << int(Prompter::Answer::No) << true;
    QTest::newRow("cancel: kept") << int(Prompter::Answer::Cancel) << false;
}

void TestMainWindow::newProject()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    MainFixture f;
    f.window->editor()->DoFunction(QStringLiteral("Button"));
    f.prompter.answers.push_back(Prompter::Answer(answer));
    f.action(QStringLiteral("mnuNewP"))->trigger();
    QTest::qWait(30);
    // Either way there is one page and the untitled caption. The rows differ only in the button,
    // and in whether it can still be undone.
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(replaced ? 0 : 1));
    QCOMPARE(f.window->editor()->canvas()->loaded(Kind::Button), replaced ? 0 : 1);
    QCOMPARE(f.window->editor()->pageList()->count(), 1);
    // Cancel leaves the history too: the button can still be undone.
    QCOMPARE(f.window->editor()->history().canUndo(), !replaced);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("HVN-K26[*]"));
}

// The ordering of the two recordings shows that startUp runs the wizard before it applies the
// stored language, which it announces through languageApplied.
void TestMainWindow::startUpReadsLanguage()
{
    MainFixture f;
    f.settings->WriteLanguage(QStringLiteral("[Chinese]"));
    QStringList order;
    f.window->setWizard([&] { order << QStringLiteral("wizard"); });
    connect(f.window.get(), &frmMain::languageApplied, this, [&](const QString &s) { order << s; });
    f.window->startUp();
    QCOMPARE(order, (QStringList{QStringLiteral("wizard"), QStringLiteral("[Chinese]")}));
    QCOMPARE(f.window->language(), QStringLiteral("[Chinese]"));
}

void TestMainWindow::languageAndExitItems()
{
    MainFixture f;
    QStringList applied;
    connect(f.window.get(), &frmMain::languageApplied, this,
            [&](const QString &s) { applied << s; });
    const char *items[][2] = {{"munEnglish", "English"},
                              {"munChinese", "Simplified Chinese"},
                              {"munTraditional", "Traditional Chinese"}};
    for (const auto &it : items) {
        QAction *a = f.action(QString::fromLatin1(it[0]));
        QCOMPARE(a->text(), QString::fromLatin1(it[1]));
        a->trigger();
    }
    // Each item applies its section name in brackets, in the order the items were triggered.
    QCOMPARE(applied, (QStringList{"[English]", "[Chinese]", "[Traditional]"}));
    // Exit runs the exit sequence.
    f.prompter.answers.push_back(Prompter::Answer::No);
    f.action(QStringLiteral("munExit"))->trigger();
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("Save the change data ?")});
    QVERIFY(!f.window->isVisible());
}

// setOpenUrl swaps in a recorder that returns true, so clicks on the web and mail labels are
// captured rather than handed on to be opened.
void TestMainWindow::about()
{
    MainFixture f;
    QList<QUrl> opened;
    f.window->setOpenUrl([&](const QUrl &u) {
        opened << u;
        return true;
    });
    bool checked = false;
    onNextModal(f.window.get(), [&](QWidget *w) {
        auto *box = qobject_cast<frmAbout *>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("About"));
        QCOMPARE(box->versionLabel()->text(), QStringLiteral("1.5.1.091020"));
        QVERIFY(box->versionLabel()->font().bold());
        QLabel *web = box->webLabel();
        QLabel *mail = box->mailLabel();
        const QColor darkBlue(0x00, 0x00, 0xC0); // 0x00C00000 with red in the low byte
        sendMouseMove(web, QPoint(3, 3));
        QCOMPARE(web->palette().color(QPalette::WindowText), darkBlue);
        QCOMPARE(mail->palette().color(QPalette::WindowText), QColor(Qt::black));
        sendMouseMove(mail, QPoint(3, 3));
        QCOMPARE(mail->palette().color(QPalette::WindowText), darkBlue);
        // A point near the box's lower left, outside both labels, turns both of them black again.
        sendMouseMove(box, QPoint(5, box->height() - 5));
        QCOMPARE(web->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(mail->palette().color(QPalette::WindowText), QColor(Qt::black));
        QTest::mouseClick(web, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(3, 3));
        checked = true;
        box->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    f.action(QStringLiteral("munAbout"))->trigger();
    QVERIFY(checked);
    // The two clicks open two URLs in order: the web site, compared by its host, and then a mailto
    // for the mail address.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0].host(), frmAbout::WebSite);
    QCOMPARE(opened[1], QUrl(QStringLiteral("mailto:") + frmAbout::MailAddress));
}

// Rows turn a `description|pattern` list into Qt's `;;` filter form. Semicolons between patterns
// become spaces. A description that is only a bracketed pattern is prefixed with that pattern, and
// a description with no brackets gets the pattern appended in brackets.
void TestMainWindow::filterConversion_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("project") << "Project Files (*.hvp)|*.hvp"
                             << "Project Files (*.hvp)";
    QTest::newRow("pictures")
        << "All Picture (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|(*.bmp)|*.bmp|(*.jpg)|*.jpg"
        << "All Picture (*.bmp *.jpg *.gif);;*.bmp (*.bmp);;*.jpg (*.jpg)";
    QTest::newRow("no brackets") << "Pictures|*.png"
                                 << "Pictures (*.png)";
}

void TestMainWindow::filterConversion()
{
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(QtPrompter::toQtFilter(filter), qt);
}

// The real save dialog opens on the project's code page, and the filter left chosen is the code
// page the project is saved in.
void TestMainWindow::saveAsCodePageInTheRealDialog()
{
    // Uses the real QtPrompter and no scripted one, so the actual QFileDialog appears and is
    // driven through its own child widgets.
    QTemporaryDir dir;
    Project project;
    QtPrompter prompter;
    MduSaveData data(project, prompter);
    project.Pages(0).Name = QString::fromUtf8("大廳");
    const QString file = dir.filePath(QStringLiteral("hall.hvp"));
    QObject context;
    bool seen = false;
    QString unexpected; // a question after the dialog: the code page picked was not taken
    onNextModal(&context, [&](QWidget *w) {
        // Set up from within the first callback, so it catches only a modal dialog that opens
        // after the file dialog. Its title is noted and it is rejected, so that the save cannot
        // wait on it.
        onNextModal(&context, [&](QWidget *next) {
            unexpected = next->windowTitle();
            qobject_cast<QDialog *>(next)->reject();
        });
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save"));
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{"All Project, windows-1252 (*.hvp)", "All Project, GBK (*.hvp)",
                              "All Project, Big5 (*.hvp)"}));
        // A new project starts on windows-1252, so that filter is preselected.
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("All Project, windows-1252 (*.hvp)"));
        // As a user does: pick the file type, type the name, press Save.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // Index 2 is the Big5 entry in the filter list checked above.
        types->setCurrentIndex(2);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(file);
        // Return in the name field accepts the dialog just as the Save button does.
        QTest::keyClick(name, Qt::Key_Return);
    });
    QVERIFY(data.SaveProjectAs());
    QVERIFY(seen);
    QCOMPARE(unexpected, QString());
    // The filter picked in the dialog becomes the project's code page.
    QCOMPARE(data.codePage(), QStringLiteral("Big5"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("\r\n\xa4\x6a\xc6\x55\r\n"));
}

// Bytes that leave the code page in doubt: the real chooser shows a text each way and opens the
// file in the one picked.
void TestMainWindow::codePageQuestionInTheRealDialog()
{
    QTemporaryDir dir;
    Project written;
    written.Pages(0).Name = QString::fromUtf8("大灯光"); // GBK bytes that are also Big5
    const QString file = dir.filePath(QStringLiteral("doubt.hvp"));
    QVERIFY(writeProjectFile(written, file, QStringLiteral("GBK")).ok);

    Project project;
    QtPrompter prompter;
    MduSaveData data(project, prompter);
    QObject context;
    QStringList shown;
    // The question is a QInputDialog with one entry per code page, each showing the page name as
    // that code page reads it.
    onNextModal(&context, [&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        QVERIFY(dialog);
        shown = dialog->comboBoxItems();
        QCOMPARE(dialog->textValue(),
                 shown.value(2)); // windows-1252, the code page of new projects
        auto *combo = dialog->findChild<QComboBox *>();
        QVERIFY(combo && combo->isVisible());
        // Entry 0 is the GBK reading, so picking it should load the name as written and set the
        // code page to GBK.
        combo->setCurrentIndex(0);
        dialog->accept();
    });
    data.OpenProject(file);
    QCOMPARE(shown.value(0), QString::fromUtf8("GBK: 大灯光"));
    QCOMPARE(project.Pages(0).Name, QString::fromUtf8("大灯光"));
    QCOMPARE(data.codePage(), QStringLiteral("GBK"));
}

// Runs every test slot of TestMainWindow through runTestClass with the given command line and
// returns its result.
int runMainWindowTests(int argc, char **argv)
{
    return runTestClass<TestMainWindow>(argc, argv);
}

} // namespace k26::test

#include "tst_main_window.moc"
