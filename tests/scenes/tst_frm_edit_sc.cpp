/*
 * Drives the scene editor dialog through EditorBench the way a user would, with clicks on rows,
 * button presses and key strokes, then checks both the dialog's widgets and the SceneRec it holds.
 * Scene table rows read as "( n )|address|percent|ramp|name". The n renumbers rows in channel
 * order, and the address is the 1-based channel in three digits. Levels are stored on a 0 to 254
 * scale while the box, the slider and the table show percent. Preview tests count the frames the
 * session's send seam receives and switch the bench's linked flag to stand for a panel that stops
 * answering.
 */
#include "tst_frm_edit_sc.h"

#include "scene_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

namespace k26::test {

namespace {

// Clears the box with select-all and Backspace, then types the text key by key, so the editor sees
// one edit per character rather than the single change a setText gives.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Takes 0-based channel indexes, marks each as used and stores level and ramp unchanged; a channel
// given twice keeps its last values.
SceneRec sceneWith(const QList<std::array<int, 3>> &channels) // channel, level, ramp
{
    SceneRec s;
    for (const auto &c : channels) {
        s.Used[c[0]] = 1;
        s.Level[c[0]] = qint16(c[1]);
        s.Ramp[c[0]] = qint16(c[2]);
    }
    return s;
}

} // namespace

void TestSceneEditor::tableNumbersRowsInChannelOrder()
{
    EditorBench b;
    b.names[1] = QStringLiteral("Spot left");
    b.names[9] = QStringLiteral("Wash");
    frmEditSc &d = b.open();
    // A fresh editor starts with an empty table, level 0 and the first of 16 ramp entries, and its
    // channel list holds all 512 channels numbered from 1.
    QCOMPARE(d.sceneTable()->topLevelItemCount(), 0);
    QCOMPARE(d.levelBox()->text(), QStringLiteral("0"));
    QCOMPARE(d.rampList()->currentIndex(), 0);
    QCOMPARE(d.rampList()->count(), 16);
    QCOMPARE(d.channelList()->topLevelItemCount(), 512);
    QCOMPARE(d.channelList()->topLevelItem(511)->text(0), QStringLiteral("512"));

    // Channel index 4 shows as address 005, and a channel without a name leaves the last cell
    // empty.
    b.add({4});
    QCOMPARE(rowTexts(d.sceneTable()), QStringList{QStringLiteral("( 1 )|005|0%|0s|")});
    // Adding indexes 9 and 1 after 4 sorts the table by channel and renumbers every row, so index
    // 4 moves from ( 1 ) to ( 2 ); the names come from the bench's array.
    b.add({9, 1});
    QCOMPARE(rowTexts(d.sceneTable()), QStringList({QStringLiteral("( 1 )|002|0%|0s|Spot left"),
                                                    QStringLiteral("( 2 )|005|0%|0s|"),
                                                    QStringLiteral("( 3 )|010|0%|0s|Wash")}));
    // Only added channels are marked used; index 2 was never added.
    QCOMPARE(d.scene().Used[1], 1);
    QCOMPARE(d.scene().Used[2], 0);
}

// Channel 9 starts at level 77 (30 %) and is the selected row; `action` is a level button, the
// slider moved to a value, or nothing after the text was put in the box.
void TestSceneEditor::levels_data()
{
    // The expected levels match percent × 255 / 100 with the fraction dropped and held at 254: 90
    // % gives 229.5, so 229, and 100 % gives 254 rather than 255.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("column");
    QTest::newRow("50 %") << "50"
                          << ""
                          << "50" << 127 << "50%";
    QTest::newRow("10 %") << "10"
                          << ""
                          << "10" << 25 << "10%";
    QTest::newRow("90 %") << "90"
                          << ""
                          << "90" << 229 << "90%";
    // ON and OFF ignore the 37 in the box and set 100 % or 0 %.
    QTest::newRow("ON") << "37"
                        << "cmdLevel1"
                        << "100" << 254 << "100%";
    QTest::newRow("OFF") << "37"
                         << "cmdLevel0"
                         << "0" << 0 << "0%";
    // The step buttons work from the box's value: 50 − 2 = 48, which stores 122.
    QTest::newRow("< takes 2") << "50"
                               << "cmdLevel2"
                               << "48" << 122 << "48%";
    QTest::newRow("> adds 2") << "50"
                              << "cmdLevel3"
                              << "52" << 132 << "52%";
    QTest::newRow("<< takes 10") << "50"
                                 << "cmdLevel4"
                                 << "40" << 102 << "40%";
    QTest::newRow(">> adds 10") << "50"
                                << "cmdLevel5"
                                << "60" << 153 << "60%";
    // 95 + 10 would be 105, so the step stops at 100; likewise 4 − 10 stops at 0.
    QTest::newRow(">> stops at 100") << "95"
                                     << "cmdLevel5"
                                     << "100" << 254 << "100%";
    QTest::newRow("<< stops at 0") << "4"
                                   << "cmdLevel4"
                                   << "0" << 0 << "0%";
    QTest::newRow("slider") << "50"
                            << "slider 30"
                            << "30" << 76 << "30%";
    // Text that is not a whole percent from 0 to 100 stays in the box as typed but writes nothing,
    // so the level stays 77 and the column shows 30 %.
    QTest::newRow("not a number") << "abc"
                                  << ""
                                  << "abc" << 77 << "30%";
    // A step button also does nothing while the box holds no number.
    QTest::newRow("step on not a number") << "abc"
                                          << "cmdLevel3"
                                          << "abc" << 77 << "30%";
    QTest::newRow("above 100") << "101"
                               << ""
                               << "101" << 77 << "30%";
    QTest::newRow("negative") << "-5"
                              << ""
                              << "-5" << 77 << "30%";
    QTest::newRow("empty") << ""
                           << ""
                           << "" << 77 << "30%";
}

void TestSceneEditor::levels()
{
    QFETCH(QString, text);
    QFETCH(QString, action);
    QFETCH(QString, shownText);
    QFETCH(int, level);
    QFETCH(QString, column);
    EditorBench b;
    frmEditSc &d = b.open(sceneWith({{9, 77, 0}}));
    clickRow(d.sceneTable(), 0);
    QCOMPARE(d.levelBox()->text(), QStringLiteral("30"));

    d.levelBox()->setText(text); // one edit, as a paste
    // The slider row moves the slider directly and the box follows it; 30 stores 76.
    if (action.startsWith(QLatin1String("slider")))
        d.levelSlider()->setValue(action.section(' ', 1).toInt());
    else if (!action.isEmpty())
        clickButton(&d, action);

    QCOMPARE(d.levelBox()->text(), shownText);
    QCOMPARE(int(d.scene().Level[9]), level);
    QCOMPARE(d.sceneTable()->topLevelItem(0)->text(2), column);
    // The slider is checked only when the level changed, because for rejected text shownText is
    // not a number.
    if (level != 77)
        QCOMPARE(d.levelSlider()->value(), shownText.toInt());
}

void TestSceneEditor::allThenNoneKeepsLevels()
{
    EditorBench b;
    frmEditSc &d = b.open(sceneWith({{2, 200, 5}, {7, 0, 15}}));
    // cmdAllAR1 adds all 512 channels as rows, and cmdAllAR0 removes them again.
    clickButton(&d, QStringLiteral("cmdAllAR1"));
    QCOMPARE(d.sceneTable()->topLevelItemCount(), 512);
    QCOMPARE(d.sceneTable()->topLevelItem(511)->text(0), QStringLiteral("( 512 )"));
    clickButton(&d, QStringLiteral("cmdAllAR0"));
    QCOMPARE(d.sceneTable()->topLevelItemCount(), 0);
    // Removing clears only the used marks; levels and ramps stay in the scene.
    for (int ch = 0; ch < 512; ++ch)
        QCOMPARE(d.scene().Used[ch], 0);
    QCOMPARE(d.scene().Level[2], 200);
    QCOMPARE(d.scene().Ramp[7], 15);

    // Added again, the channels show their kept values: 200 reads 78 %, ramp 5 reads 30s and ramp
    // 15 reads 17m.
    b.add({7, 2});
    QCOMPARE(rowTexts(d.sceneTable()), QStringList({QStringLiteral("( 1 )|003|78%|30s|"),
                                                    QStringLiteral("( 2 )|008|0%|17m|")}));
}

void TestSceneEditor::multiSelection()
{
    EditorBench b;
    frmEditSc &d = b.open();
    QTreeWidget *channels = d.channelList();
    // Row 3 and then Shift on row 6 select indexes 3 to 6. Ctrl on 10 adds it and Ctrl on 4 takes
    // 4 back out, leaving 3, 5, 6 and 10, which are addressed 004, 006, 007 and 011.
    clickRow(channels, 3);
    clickRow(channels, 6, Qt::ShiftModifier);
    clickRow(channels, 10, Qt::ControlModifier);
    clickRow(channels, 4, Qt::ControlModifier);
    clickButton(&d, QStringLiteral("cmdAdd"));
    QTreeWidget *table = d.sceneTable();
    QStringList added;
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        added << table->topLevelItem(i)->text(1);
    QCOMPARE(added, QStringList({"004", "006", "007", "011"}));
    // The channels just added are the table's selection, ready for a level.
    QCOMPARE(table->selectedItems().size(), 4);

    // Rows 0 and 2 get 50 % because the box is set while only they are selected; row 1 keeps 0 %.
    clickRow(table, 0);
    clickRow(table, 2, Qt::ControlModifier);
    d.levelBox()->setText(QStringLiteral("50"));
    // Rows 1 to 3 then get ramp entry 8, shown as 1.5m, and row 0 keeps 0s; clicking row 1 does
    // not write the 50 % into it.
    clickRow(table, 1);
    clickRow(table, 3, Qt::ShiftModifier);
    chooseEntry(d.rampList(), 8);
    QCOMPARE(
        rowTexts(table),
        QStringList({QStringLiteral("( 1 )|004|50%|0s|"), QStringLiteral("( 2 )|006|0%|1.5m|"),
                     QStringLiteral("( 3 )|007|50%|1.5m|"), QStringLiteral("( 4 )|011|0%|1.5m|")}));
    QCOMPARE(d.scene().Ramp[10], 8);

    // After Select All, a single level of 10 % reaches all four channels as 25.
    clickButton(&d, QStringLiteral("cmdSelectAll"));
    QCOMPARE(table->selectedItems().size(), 4);
    d.levelBox()->setText(QStringLiteral("10"));
    for (int ch : {3, 5, 6, 10})
        QCOMPARE(d.scene().Level[ch], 25);

    // Shift-selecting rows 1 to 3 and removing them leaves only 004, which keeps its 10 %.
    clickRow(table, 1);
    clickRow(table, 3, Qt::ShiftModifier);
    clickButton(&d, QStringLiteral("cmdRemove"));
    QCOMPARE(rowTexts(table), QStringList{QStringLiteral("( 1 )|004|10%|0s|")});
}

// The row clicked shows its level and ramp; the rows still selected keep theirs.
void TestSceneEditor::clickingARowShowsItWithoutWriting()
{
    EditorBench b;
    frmEditSc &d = b.open(sceneWith({{1, 127, 3}, {2, 25, 14}}));
    // 127 shows as 50 in both the box and the slider.
    clickRow(d.sceneTable(), 0);
    QCOMPARE(d.levelBox()->text(), QStringLiteral("50"));
    QCOMPARE(d.levelSlider()->value(), 50);
    QCOMPARE(d.rampList()->currentIndex(), 3);
    clickRow(d.sceneTable(), 1, Qt::ControlModifier);
    QCOMPARE(d.sceneTable()->selectedItems().size(), 2);
    QCOMPARE(d.levelBox()->text(), QStringLiteral("10"));
    QCOMPARE(d.rampList()->currentIndex(), 14);
    QCOMPARE(d.scene().Level[1], 127);
    QCOMPARE(d.scene().Ramp[1], 3);
    QCOMPARE(d.scene().Level[2], 25);
}

void TestSceneEditor::renameChannel()
{
    EditorBench b;
    b.names[4] = QStringLiteral("Spot");
    frmEditSc &d = b.open(sceneWith({{4, 255, 0}}));
    // Selecting a channel puts its name from the bench's array into the name box.
    clickRow(d.channelList(), 4);
    QCOMPARE(d.channelNameBox()->text(), QStringLiteral("Spot"));
    // Each typed key renames at once: the shared names array, the channel list's name column and
    // the scene table's name column all show the new name.
    typeInto(d.channelNameBox(), QStringLiteral("Wash"));
    QCOMPARE(b.names[4], QStringLiteral("Wash"));
    QCOMPARE(d.channelList()->topLevelItem(4)->text(1), QStringLiteral("Wash"));
    QCOMPARE(d.sceneTable()->topLevelItem(0)->text(4), QStringLiteral("Wash"));

    // With the row deselected, typing renames nothing.
    clickRow(d.channelList(), 4, Qt::ControlModifier);
    QVERIFY(d.channelList()->selectedItems().isEmpty());
    typeInto(d.channelNameBox(), QStringLiteral("Lost"));
    QCOMPARE(b.names[4], QStringLiteral("Wash"));

    // Cancel does not undo a rename, so the names array keeps Wash even though the scene edit is
    // not accepted.
    clickButton(&d, QStringLiteral("cmdCancel"));
    QVERIFY(!d.sceneEditOk());
    QCOMPARE(b.names[4], QStringLiteral("Wash"));
}

void TestSceneEditor::okAndCancel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << "cmdOK" << true;
    QTest::newRow("Cancel") << "cmdCancel" << false;
}

void TestSceneEditor::okAndCancel()
{
    QFETCH(QString, button);
    QFETCH(bool, ok);
    EditorBench b;
    SceneRec start = sceneWith({{0, 10, 1}});
    start.Name = QStringLiteral("Dinner");
    frmEditSc &d = b.open(start);
    QCOMPARE(d.nameBox()->text(), QStringLiteral("Dinner"));
    typeInto(d.nameBox(), QStringLiteral("Party"));
    // Either button hides the dialog, but only OK keeps the new scene name; Cancel leaves the
    // scene as it was opened.
    clickButton(&d, button);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.sceneEditOk(), ok);
    QCOMPARE(d.scene().Name, ok ? QStringLiteral("Party") : QStringLiteral("Dinner"));
}

void TestSceneEditor::previewFollowsBoxAndLink()
{
    EditorBench b;
    frmEditSc &d = b.open(sceneWith({{0, 0, 0}, {5, 200, 3}}));
    clickRow(d.sceneTable(), 1);
    d.levelBox()->setText(QStringLiteral("50"));
    // The wait gives the preview timer time to fire, if it were running.
    QTest::qWait(200);
    QCOMPARE(b.sent, 0); // box clear

    // Ticking the box sets the session's previewOutput flag and starts the periodic frames.
    d.previewBox()->click();
    QVERIFY(b.session.previewOutput);
    QTest::qWait(500);
    const int ticked = b.sent;
    // The count is only bounded, because ticks depend on timer scheduling. Each frame is the whole
    // current scene, carrying the 50 % set earlier as 127.
    QVERIFY2(ticked >= 4 && ticked <= 12, qPrintable(QString::number(ticked)));
    QCOMPARE(b.lastSent, d.scene());
    QCOMPARE(b.lastSent.Level[5], 127);

    b.linked = false;
    QTest::qWait(30); // a tick already under way
    // Counting after the short wait, no frame may follow while the panel does not answer.
    const int atUnlink = b.sent;
    QTest::qWait(300);
    QCOMPARE(b.sent, atUnlink);

    // Frames resume once linked answers true again.
    b.linked = true;
    QTRY_VERIFY_WITH_TIMEOUT(b.sent > atUnlink, 1000);

    // Clearing the box resets previewOutput and stops the frames.
    d.previewBox()->click();
    QVERIFY(!b.session.previewOutput);
    const int cleared = b.sent;
    QTest::qWait(300);
    QCOMPARE(b.sent, cleared);

    // Closing with the box ticked also stops the frames; the count is taken after any frame sent
    // on closing.
    d.previewBox()->click();
    clickButton(&d, QStringLiteral("cmdCancel"));
    const int closed = b.sent;
    QTest::qWait(200);
    QCOMPARE(b.sent, closed);
}

void TestSceneEditor::previewBoxKeptBetweenOpenings()
{
    EditorBench b;
    // The box's state lives in the session, so it carries over to a new dialog and is kept whether
    // the editor closed with Cancel or OK.
    QVERIFY(!b.open().previewBox()->isChecked());
    b.dialog->previewBox()->click();
    clickButton(b.dialog.get(), QStringLiteral("cmdCancel"));
    QVERIFY(b.open().previewBox()->isChecked());
    b.dialog->previewBox()->click();
    clickButton(b.dialog.get(), QStringLiteral("cmdOK"));
    QVERIFY(!b.open().previewBox()->isChecked());
}

// Return in one of the level and ramp controls takes what it shows for every selected row and
// leaves the editor open; in the name box it still means OK. Channels 3 (77, ramp 3) and 8
// (200, ramp 9): the first row is clicked, then "Select All" takes in channel 8 without
// writing to it, so only the Return can.
void TestSceneEditor::returnCommitsAndKeepsEditorOpen_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("level"); // channel 8 afterwards
    QTest::addColumn<int>("ramp");
    QTest::addColumn<QString>("row"); // channel 8's row in the table
    // 45 % is 114.75, which becomes 114; the slider's step from 30 to 31 gives 79.05, so 79; ramp
    // entry 3 reads 12s and leaves channel 8 at 200, 78 %.
    QTest::newRow("level box, 45 typed first")
        << "txtLevel" << false << 114 << 9 << "( 2 )|008|45%|2m|";
    QTest::newRow("level slider, one step up")
        << "sldLevel" << false << 79 << 9 << "( 2 )|008|31%|2m|";
    QTest::newRow("ramp list") << "cmbRamp" << false << 200 << 3 << "( 2 )|008|78%|12s|";
    // Return in the name box closes with OK and writes nothing to channel 8, which keeps 200 and
    // ramp 9.
    QTest::newRow("scene name: OK") << "txtScName" << true << 200 << 9 << "( 2 )|008|78%|2m|";
}

void TestSceneEditor::returnCommitsAndKeepsEditorOpen()
{
    QFETCH(QString, control);
    QFETCH(bool, closes);
    QFETCH(int, level);
    QFETCH(int, ramp);
    QFETCH(QString, row);
    EditorBench b;
    frmEditSc &d = b.open(sceneWith({{2, 77, 3}, {7, 200, 9}}));
    clickRow(d.sceneTable(), 0);
    QCOMPARE(d.levelBox()->text(), QStringLiteral("30"));
    // Typing 45 here writes only to channel 3, the one selected row, before Select All widens the
    // selection.
    if (control == QLatin1String("txtLevel"))
        typeInto(d.levelBox(), QStringLiteral("45"));
    clickButton(&d, QStringLiteral("cmdSelectAll"));
    QCOMPARE(d.sceneTable()->selectedItems().size(), 2);
    QCOMPARE(int(d.scene().Level[7]), 200);

    auto *w = d.findChild<QWidget *>(control);
    QVERIFY(w);
    w->setFocus();
    if (control == QLatin1String("sldLevel"))
        QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Return);

    QCOMPARE(d.isVisible(), !closes);
    QCOMPARE(d.sceneEditOk(), closes);
    QCOMPARE(int(d.scene().Level[7]), level);
    QCOMPARE(int(d.scene().Ramp[7]), ramp);
    // value(1) yields an empty string if the table lost a row, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(rowTexts(d.sceneTable()).value(1), row);
    if (closes)
        return;
    // Enter on the keypad is the same key.
    QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(d.isVisible());
}

// Each key in the level box (or on the slider) reaches the panel with the next frame: the
// frame carries the box's percent as soon as the box holds one, and keeps the last one while
// it does not.
void TestSceneEditor::previewFollowsEveryKey()
{
    EditorBench b;
    // Setting previewOutput before opening means frames flow from the first key.
    b.session.previewOutput = true;
    frmEditSc &d = b.open(sceneWith({{5, 200, 3}}));
    clickRow(d.sceneTable(), 0);
    QLineEdit *box = d.levelBox();
    QSlider *slider = d.levelSlider();
    QCOMPARE(box->text(), QStringLiteral("78"));
    // Selecting all the text makes the first key replace the 78.
    box->setFocus();
    box->selectAll();

    const struct
    {
        QWidget *target;
        Qt::Key key;
        const char *shown;
        int level;
    } steps[] = {{box, Qt::Key_8, "8", 20},
                 {box, Qt::Key_5, "85", 216},
                 {box, Qt::Key_Backspace, "8", 20},
                 {box, Qt::Key_Backspace, "", 20},
                 {box, Qt::Key_1, "1", 2},
                 {box, Qt::Key_0, "10", 25},
                 {box, Qt::Key_0, "100", 254},
                 {box, Qt::Key_0, "1000", 254},
                 {box, Qt::Key_Backspace, "100", 254},
                 {box, Qt::Key_Left, "100", 254},
                 {box, Qt::Key_Backspace, "10", 25},
                 {slider, Qt::Key_Up, "11", 28},
                 {slider, Qt::Key_PageUp, "21", 53}};
    // An empty box and 1000 carry no percent, so their frames keep 20 and 254. Left moves the
    // cursor in front of the last 0, so the next Backspace removes the middle 0 and leaves 10. The
    // slider steps by 1 on Up and by 10 on PageUp, going from 10 to 11 and then to 21.
    for (const auto &step : steps) {
        step.target->setFocus();
        QTest::keyClick(step.target, step.key);
        // The count is read after the key, so the wait passes only on a frame sent after it and
        // the checks read that frame.
        const int before = b.sent;
        QTRY_VERIFY_WITH_TIMEOUT(b.sent > before, 500);
        const QString where = QStringLiteral("after \"%1\"").arg(QLatin1String(step.shown));
        QVERIFY2(box->text() == QLatin1String(step.shown), qPrintable(where));
        QVERIFY2(b.lastSent.Level[5] == step.level,
                 qPrintable(where + QStringLiteral(": level %1").arg(b.lastSent.Level[5])));
    }
}

// The panel shows the editor's frames while previewing; once the editor closes it must show
// the scene as the project keeps it: the edit after OK, the stored scene after Cancel. Channel 6
// is stored at 200 and set to 50 % (127).
void TestSceneEditor::closingLeavesPanelOnKeptScene_data()
{
    QTest::addColumn<bool>("previewing"); // the box ticked while the level changes
    QTest::addColumn<bool>("untick");     // and cleared again before closing
    QTest::addColumn<bool>("linked");     // the panel still answers at closing
    QTest::addColumn<QString>("close");   // a button, or "Escape"
    QTest::addColumn<int>("lastLevel");   // channel 6 in the last frame; -1 without one
    // Cancel and Escape send a closing frame with the stored 200, and OK sends the edited 127.
    QTest::newRow("Cancel") << true << false << true << "cmdCancel" << 200;
    QTest::newRow("Escape") << true << false << true << "Escape" << 200;
    QTest::newRow("OK") << true << false << true << "cmdOK" << 127;
    // A cleared box sends nothing: the panel keeps the last frame.
    QTest::newRow("Cancel after the box was cleared") << true << true << true << "cmdCancel" << 127;
    // Without any preview no frame is sent at all. A panel that no longer answers gets no closing
    // frame, so it keeps 127.
    QTest::newRow("Cancel, never previewed") << false << false << true << "cmdCancel" << -1;
    QTest::newRow("Cancel, panel gone") << true << false << false << "cmdCancel" << 127;
}

void TestSceneEditor::closingLeavesPanelOnKeptScene()
{
    QFETCH(bool, previewing);
    QFETCH(bool, untick);
    QFETCH(bool, linked);
    QFETCH(QString, close);
    QFETCH(int, lastLevel);
    EditorBench b;
    frmEditSc &d = b.open(sceneWith({{5, 200, 3}}));
    // Clicking the row first makes the 50 % apply to channel 6.
    clickRow(d.sceneTable(), 0);
    if (previewing)
        d.previewBox()->click();
    d.levelBox()->setText(QStringLiteral("50"));
    if (previewing)
        QTRY_COMPARE_WITH_TIMEOUT(int(b.lastSent.Level[5]), 127, 500);
    if (untick)
        d.previewBox()->click();
    // The panel's answer is switched just before closing, so only the closing frame depends on it.
    b.linked = linked;

    if (close == QLatin1String("Escape"))
        QTest::keyClick(&d, Qt::Key_Escape);
    else
        clickButton(&d, close);
    QVERIFY(!d.isVisible());
    const int atClose = b.sent;
    // The wait would let a preview timer that is still running show up as extra frames.
    QTest::qWait(150);
    QCOMPARE(b.sent, atClose); // nothing after the closing frame
    // −1 marks the case where no frame was ever sent.
    if (lastLevel < 0) {
        QCOMPARE(b.sent, 0);
        return;
    }
    QCOMPARE(int(b.lastSent.Level[5]), lastLevel);
    // The closing frame still marks channel 6 as used.
    QCOMPARE(b.lastSent.Used[5], 1);
}

} // namespace k26::test
