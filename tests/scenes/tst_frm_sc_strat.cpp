/*
 * Tests the scene list window on a project of 520 scenes, each named "scene N" after its index.
 * The window is shown as 40 zones of 13 rows, so a scene's index is its zone times 13 plus its
 * row. Every test builds a fresh ListBench, works the window through the shared helpers
 * (chooseEntry, clickRow, clickButton, onNextDialog), then reads the result back from the project,
 * the session clipboard and the window's own widgets. ScriptedPrompter records each question it is
 * asked and returns answers queued in advance. Those answers must be queued before the click that
 * asks the question.
 */
#include "tst_frm_sc_strat.h"

#include "scene_fixture.h"
#include "scenes/frm_sc_strat.h"

#include "scripted_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace k26::test {

namespace {

// A scene list on a project whose scenes are named by their index.
struct ListBench
{
    Project project;
    ScriptedPrompter prompter;
    SceneSession session;
    // Declared after the project, prompter and session it is built from, so C++ destroys the
    // window before any of them.
    std::unique_ptr<frmScStrat> list;

    ListBench()
    {
        // 520 is 40 zones of 13 rows; the last row of zone 40 is scene 39 * 13 + 12 = 519.
        for (int i = 0; i < 520; ++i)
            project.Scenes(i).Name = QStringLiteral("scene %1").arg(i);
        list = std::make_unique<frmScStrat>(project, prompter, session);
        list->show();
        // QTest clicks need an exposed window; if it never appears, the bench only warns and the
        // test's own checks fail later.
        if (!QTest::qWaitForWindowExposed(list.get()))
            qWarning("the scene list was not shown");
    }

    // zone is the zero-based entry of the zone box, while row is one-based as the user counts it,
    // which is why it is lowered by one for the tree. For example, select(1, 2) picks tree row 1
    // of zone index 1, which is scene 13 + 1 = 14.
    void select(int zone, int row)
    {
        chooseEntry(list->zoneList(), zone);
        clickRow(list->sceneList(), row - 1);
    }
};

} // namespace

// The expected scene is zone * 13 + row - 1, with row 1 being the zone's Off row. For example,
// zone 39 and row 6 give 507 + 5 = 512, and zone 2 and row 13 give 26 + 12 = 38.
void TestSceneList::rowsOfAZone_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scene");
    QTest::newRow("zone 1 off") << 0 << 1 << 0;
    QTest::newRow("zone 1 scene 1") << 0 << 2 << 1;
    QTest::newRow("zone 3 scene 12") << 2 << 13 << 38;
    QTest::newRow("zone 40 scene 5") << 39 << 6 << 512;
}

void TestSceneList::rowsOfAZone()
{
    QFETCH(int, zone);
    QFETCH(int, row);
    QFETCH(int, scene);
    ListBench b;
    QCOMPARE(b.list->windowTitle(), QStringLiteral("Scene Edit"));
    QCOMPARE(b.list->zoneList()->count(), 40);
    QCOMPARE(b.list->zoneList()->itemText(39), QStringLiteral("Zone 40"));
    // A fresh list starts on scene 0, the Off row of the first zone.
    QCOMPARE(b.list->selectedScene(), 0);

    chooseEntry(b.list->zoneList(), zone);
    QCOMPARE(b.list->selectedScene(), zone * 13); // a new zone starts on its first row
    const QStringList rows = rowTexts(b.list->sceneList());
    QCOMPARE(rows.size(), 13);
    // The first row is labelled Off and the last 12, each followed by its scene's name.
    QCOMPARE(rows[0], QStringLiteral("Sc - Off|scene %1").arg(zone * 13));
    QCOMPARE(rows[12], QStringLiteral("Sc - 12|scene %1").arg(zone * 13 + 12));
    clickRow(b.list->sceneList(), row - 1);
    QCOMPARE(b.list->selectedScene(), scene);
}

void TestSceneList::paste_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("pasted");
    QTest::newRow("Yes") << int(Prompter::Answer::Yes) << true;
    QTest::newRow("No") << int(Prompter::Answer::No) << false;
}

void TestSceneList::paste()
{
    QFETCH(int, answer);
    QFETCH(bool, pasted);
    ListBench b;
    // The source uses channel 3 and the target channel 100, so the outcome shows whether the
    // target was overwritten or kept.
    SceneRec &source = b.project.Scenes(0);
    source.Used[3] = 1;
    source.Level[3] = 200;
    source.Ramp[3] = 7;
    SceneRec &target = b.project.Scenes(14);
    target.Used[100] = 1;
    const SceneRec before = target;

    // Nothing has been selected yet, so Copy takes scene 0, which the list selects on opening.
    clickButton(b.list.get(), QStringLiteral("cmdCopy"));
    b.select(1, 2);
    // Queued before the click because Paste asks its question while the click is being handled.
    b.prompter.answers.push_back(Prompter::Answer(answer));
    clickButton(b.list.get(), QStringLiteral("cmdPaste"));

    QCOMPARE(b.prompter.asked.size(), 1);
    QCOMPARE(b.prompter.asked[0].text, QStringLiteral("Do you really want to change the scene ?"));
    QCOMPARE(b.prompter.asked[0].title, QStringLiteral("HVN-K26"));
    QCOMPARE(b.prompter.asked[0].icon, Prompter::Icon::Information);
    QCOMPARE(b.prompter.asked[0].buttons, Prompter::Buttons::YesNo);
    // Either way the target keeps its own name: a paste replaces the rest of the record but never
    // the name.
    SceneRec expected = pasted ? source : before;
    expected.Name = QStringLiteral("scene 14");
    QCOMPARE(target, expected);
    // Tree row 1 of zone index 1 is scene 14, and its text must still show the kept name.
    QCOMPARE(b.list->sceneList()->topLevelItem(1)->text(1), QStringLiteral("scene 14"));
    QCOMPARE(b.project.Scenes(0).Name, QStringLiteral("scene 0"));
}

void TestSceneList::withoutSelection()
{
    ListBench b;
    b.session.clipboard.Used[9] = 1;
    const SceneRec clipboard = b.session.clipboard;
    const Project before = b.project;
    // Control-clicking the selected row deselects it, leaving no scene chosen (-1).
    clickRow(b.list->sceneList(), 0, Qt::ControlModifier);
    QCOMPARE(b.list->selectedScene(), -1);

    bool editorOpened = false;
    // The handler only flips the flag, so the test can tell whether Edit opened an editor at all.
    onNextDialog<frmEditSc>(b.list.get(), [&](frmEditSc *editor) {
        editorOpened = true;
        editor->close();
    });
    clickButton(b.list.get(), QStringLiteral("cmdEdit"));
    clickButton(b.list.get(), QStringLiteral("cmdCopy"));
    // Copy with nothing selected must leave the clipboard as it was.
    QCOMPARE(b.session.clipboard, clipboard);

    // No answer is queued, yet Paste still asks its question; the project must stay unchanged.
    clickButton(b.list.get(), QStringLiteral("cmdPaste"));
    QCOMPARE(b.prompter.messages(),
             QStringList{QStringLiteral("Do you really want to change the scene ?")});
    QVERIFY(b.project.sameContent(before));
    // Lets pending events run, so an editor opened late through the event loop would still set the
    // flag before it is read.
    QTest::qWait(50);
    QVERIFY(!editorOpened);
}

void TestSceneList::editWritesBack_data()
{
    QTest::addColumn<QString>("open"); // how the editor is opened
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("written");
    QTest::newRow("Edit, OK") << "cmdEdit"
                              << "cmdOK" << true;
    QTest::newRow("double-click, OK") << "double-click"
                                      << "cmdOK" << true;
    QTest::newRow("Edit, Cancel") << "cmdEdit"
                                  << "cmdCancel" << false;
}

void TestSceneList::editWritesBack()
{
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(bool, written);
    ListBench b;
    // Set before opening, to check that the editor starts from the project's copy of scene 16.
    b.project.Scenes(16).Level[7] = 99;
    const SceneRec before = b.project.Scenes(16);
    // Zone index 1, row 4 is scene 13 + 3 = 16.
    b.select(1, 4);

    bool edited = false;
    onNextDialog<frmEditSc>(b.list.get(), [&](frmEditSc *editor) {
        QCOMPARE(editor->nameBox()->text(), QStringLiteral("scene 16"));
        QCOMPARE(editor->scene().Level[7], 99);
        editor->nameBox()->setText(QStringLiteral("Late"));
        // Clearing the selection first makes channel 7 the only one selected, so Add marks just
        // that channel as used.
        editor->channelList()->clearSelection();
        clickRow(editor->channelList(), 7);
        clickButton(editor, QStringLiteral("cmdAdd"));
        // A 50 percent entry is stored as level 127, which is the value checked after OK.
        editor->levelBox()->setText(QStringLiteral("50"));
        edited = true;
        clickButton(editor, close);
    });
    // Tree row 3 is the fourth row, scene 16, the same scene that Edit opens.
    if (open == QLatin1String("double-click")) {
        QTreeWidget *rows = b.list->sceneList();
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {},
                           rows->visualItemRect(rows->topLevelItem(3)).center());
    } else {
        clickButton(b.list.get(), open);
    }
    // The handler ran, so the editor did open for both ways of opening it.
    QVERIFY(edited);

    const SceneRec &after = b.project.Scenes(16);
    if (written) {
        QCOMPARE(after.Name, QStringLiteral("Late"));
        QCOMPARE(after.Used[7], 1);
        QCOMPARE(after.Level[7], 127);
    } else {
        // Cancel leaves the whole record as it was, the name included and Level[7] still 99.
        QCOMPARE(after, before);
    }
    // The row's text follows whatever name the scene ends up with, new or kept.
    QCOMPARE(b.list->sceneList()->topLevelItem(3)->text(1), after.Name);
    // Editing, written or not, keeps scene 16 selected.
    QCOMPARE(b.list->selectedScene(), 16);
}

// With K26_SCREENSHOT_DIR set (run under Xvfb), the scene list and the editor on a scene of
// several channels.
void TestSceneList::screenshots()
{
    const QString folder = qEnvironmentVariable("K26_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("K26_SCREENSHOT_DIR is not set");
    ListBench b;
    const QStringList names = {QStringLiteral("All off"), QStringLiteral("Welcome"),
                               QStringLiteral("Dinner"), QStringLiteral("\u665a\u5bb4 Banquet"),
                               QStringLiteral("Cleaning")};
    // Zone 1 holds scenes 13 to 25; only the first five get names and the others are blanked.
    for (int n = 0; n < 13; ++n)
        b.project.Scenes(13 + n).Name = n < names.size() ? names[n] : QString();
    const QStringList channels = {
        QStringLiteral("Downlight hall"),    QStringLiteral("Wall wash"),
        QStringLiteral("\u4e3b\u706f Main"), QStringLiteral("Spot stage L"),
        QStringLiteral("Spot stage R"),      QStringLiteral("Bar LED red"),
        QStringLiteral("Bar LED green"),     QStringLiteral("Bar LED blue")};
    for (int i = 0; i < channels.size(); ++i)
        b.project.ChannelNames[i] = channels[i];
    // Scene 15 is the third row of zone 1 and gets all eight named channels, each with its own
    // level and ramp index.
    SceneRec &dinner = b.project.Scenes(15);
    const int levels[] = {255, 191, 127, 64, 64, 230, 25, 0};
    const int ramps[] = {0, 1, 3, 7, 7, 8, 13, 15};
    for (int i = 0; i < 8; ++i) {
        dinner.Used[i] = 1;
        dinner.Level[i] = qint16(levels[i]);
        dinner.Ramp[i] = qint16(ramps[i]);
    }
    b.list->showZone(1, 3);
    // Gives the window time to repaint before it is grabbed.
    QTest::qWait(100);
    QVERIFY(b.list->grab().save(folder + QStringLiteral("/scene-list.png")));

    bool taken = false;
    onNextDialog<frmEditSc>(b.list.get(), [&](frmEditSc *editor) {
        // Picks a channel, then shift-clicks to extend the table selection from row 3 to row 4,
        // and turns the preview on, so the grab shows a populated editor.
        clickRow(editor->channelList(), 2);
        clickRow(editor->sceneTable(), 3);
        clickRow(editor->sceneTable(), 4, Qt::ShiftModifier);
        editor->previewBox()->setChecked(true);
        QTest::qWait(100);
        taken = editor->grab().save(folder + QStringLiteral("/scene-editor.png"));
        // reject closes the editor without writing anything back to the project.
        editor->reject();
    });
    clickButton(b.list.get(), QStringLiteral("cmdEdit"));
    QVERIFY(taken);
}

} // namespace k26::test
