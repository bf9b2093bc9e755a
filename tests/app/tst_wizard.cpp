// The project wizard shown at start, and a project named on the command line.

#include "app/frm_start.h"
#include "main_fixture.h"
#include "modal_watch.h"
#include "run_tests.h"
#include "text_files.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace k26::test {

namespace {

// Shows the wizard as the start-up does and hands it to `act`; a wizard still open afterwards
// is cancelled.
bool runWizard(MainFixture &f, const std::function<void(frmStart &)> &act)
{
    // Set only when the modal callback gets a frmStart. Returning it lets each test fail through
    // QVERIFY when showWizard opens some other modal window, or none at all.
    bool ran = false;
    // onNextModal is armed before showWizard because showWizard blocks in the modal loop. The
    // callback therefore runs while the wizard is open, and `act` drives it from inside that loop.
    onNextModal(f.window.get(), [&](QWidget *w) {
        auto *wizard = qobject_cast<frmStart *>(w);
        // Any other modal window is closed so that showWizard can return instead of blocking the
        // test; `ran` stays false and the caller's QVERIFY fails.
        if (!wizard) {
            w->close();
            return;
        }
        act(*wizard);
        ran = true;
        // When `act` neither finished nor cancelled, reject() ends the modal loop so that
        // showWizard returns.
        if (wizard->isVisible())
            wizard->reject();
    });
    f.window->showWizard();
    return ran;
}

// Reduces each path to its TitleOf. The recent-list checks can then be written with bare names
// such as "stage.hvp" rather than the fixture's full paths.
QStringList titlesOf(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << TitleOf(p);
    return out;
}

} // namespace

// Each slot builds its own MainFixture, so no project, settings or prompter queue carries over
// from one slot to the next.
class TestWizard : public QObject
{
    Q_OBJECT
private slots:
    void initialState();
    void choosingRows();
    void finish_data();
    void finish();
    void themeNeverOverwritten();
    void cancelKeepsStartUpProject();
    void startFile_data();
    void startFile();
};

void TestWizard::initialState()
{
    // A fresh fixture has no recent projects and no queued file choices.
    MainFixture f;
    QVERIFY(runWizard(f, [&](frmStart &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Project Details Wizard"));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(w.size(), QSize(620, 480));
        // Blank is the starting option, so the Theme, Existing and Recent rows start disabled.
        QCOMPARE(w.option(), frmStart::Blank);
        for (auto row : {frmStart::Theme, frmStart::Existing, frmStart::Recent})
            QVERIFY(!w.rowLabel(row)->isEnabled());
        QVERIFY(!w.pathBox(frmStart::Theme)->isEnabled());
        QVERIFY(!w.browseButton(frmStart::Existing)->isEnabled());
        QVERIFY(!w.recentList()->isEnabled());
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("cmdFinish"))->isDefault());
    }));
    // An empty record shows that merely showing the wizard opens no file chooser.
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestWizard::choosingRows()
{
    MainFixture f;
    // writeProject returns the full path, which is queued below as the chooser's answer and
    // compared with the box's text.
    const QString stage = f.writeProject(QStringLiteral("stage.hvp"), QStringLiteral("Stage"));
    QVERIFY(runWizard(f, [&](frmStart &w) {
        // An empty template box opens the chooser at once; cancelled, the box stays empty.
        w.chooseOption(frmStart::Theme);
        // The first chooseOption(Theme) asked once, as an "open". No FileChoice was queued yet, so
        // that ask ended without a pick.
        QCOMPARE(f.prompter.asked.size(), 1);
        QCOMPARE(f.prompter.asked[0].kind, QStringLiteral("open"));
        QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Open"));
        QCOMPARE(f.prompter.asked[0].title, projectOpenFilter());
        QCOMPARE(w.option(), frmStart::Theme);
        QVERIFY(w.pathBox(frmStart::Theme)->text().isEmpty());
        QVERIFY(w.pathBox(frmStart::Theme)->isEnabled() &&
                w.rowLabel(frmStart::Theme)->isEnabled());
        QVERIFY(!w.pathBox(frmStart::Existing)->isEnabled());

        // A pick fills the box; choosing the row again with a filled box asks nothing.
        f.prompter.files.push_back(Prompter::FileChoice{stage, QStringLiteral("stage.hvp")});
        // With its box empty, the Existing row asks at once and consumes the FileChoice queued
        // just above.
        w.chooseOption(frmStart::Existing);
        QCOMPARE(w.pathBox(frmStart::Existing)->text(), stage);
        QVERIFY(!w.pathBox(frmStart::Theme)->isEnabled());
        w.chooseOption(frmStart::Blank);
        w.chooseOption(frmStart::Existing);
        // The count is still 2: Theme's empty ask plus Existing's pick. Re-choosing Existing with
        // a filled box asked nothing, and choosing Blank asks nothing.
        QCOMPARE(f.prompter.asked.size(), 2);

        // The browse button asks again; a cancelled chooser keeps the box.
        QTest::mouseClick(w.browseButton(frmStart::Existing), Qt::LeftButton);
        // This is the third ask. No FileChoice is queued, so the box keeps the path from the
        // earlier pick.
        QCOMPARE(f.prompter.asked.size(), 3);
        QCOMPARE(w.pathBox(frmStart::Existing)->text(), stage);

        // Without recent projects the list stays empty and nothing is selected.
        w.chooseOption(frmStart::Recent);
        // The fixture's settings hold no recent projects, so the list has no rows and currentIndex
        // is -1.
        QCOMPARE(w.recentList()->count(), 0);
        QCOMPARE(w.recentList()->currentIndex(), -1);
        QVERIFY(w.recentList()->isEnabled() && !w.pathBox(frmStart::Existing)->isEnabled());
        w.chooseOption(frmStart::Blank);
        QVERIFY(!w.recentList()->isEnabled());
    }));
}

// Rows: the option, the file given (name in the fixture's folder), the recent entry picked,
// what is open afterwards, the caption, the recent list (newest first) and the messages.
void TestWizard::finish_data()
{
    // finish() fetches every column below.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("recentPick");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<QStringList>("messages");
    // finish() adds old.hvp first and stage.hvp second, so stage is newest. The unchanged list
    // reads {stage, old}.
    const QStringList before{"stage.hvp", "old.hvp"};
    // "[*]" is Qt's placeholder for the window-modified mark. A caption with no file name means an
    // untitled project.
    const QString blank = QStringLiteral("HVN-K26[*]");
    // A theme's page (Lobby) is loaded, but the caption stays untitled and the recent list is left
    // alone.
    QTest::newRow("theme: loaded, untitled, not recorded")
        << int(frmStart::Theme) << "theme.hvp" << -1 << "Lobby" << blank << before << QStringList{};
    // Opening new.hvp puts it in front of the list: {new, stage, old}.
    QTest::newRow("existing: recorded newest")
        << int(frmStart::Existing) << "new.hvp" << -1 << "New"
        << "HVN-K26-new.hvp[*]" << QStringList{"new.hvp", "stage.hvp", "old.hvp"} << QStringList{};
    // recentPick 1 selects old.hvp, because index 0 is stage.hvp. Opening it from the list leaves
    // the order as it was.
    QTest::newRow("recent: order kept") << int(frmStart::Recent) << "" << 1 << "Old"
                                        << "HVN-K26-old.hvp[*]" << before << QStringList{};
    QTest::newRow("blank") << int(frmStart::Blank) << "" << -1 << "Page1" << blank << before
                           << QStringList{};
    // An empty `file` makes finish() queue std::nullopt, so the chooser returns nothing and Finish
    // falls back to a blank project with Page1.
    QTest::newRow("existing with an empty box: blank")
        << int(frmStart::Existing) << "" << -1 << "Page1" << blank << before << QStringList{};
    // notes.txt is not a project, so it is refused with a message. Page1 stays, and the recent
    // list is unchanged.
    QTest::newRow("no project: message, nothing recorded")
        << int(frmStart::Existing) << "notes.txt" << -1 << "Page1" << blank << before
        << QStringList{refusedFileMessage()};
}

void TestWizard::finish()
{
    QFETCH(int, option);
    QFETCH(QString, file);
    QFETCH(int, recentPick);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QFETCH(QStringList, recent);
    QFETCH(QStringList, messages);
    MainFixture f;
    // theme.hvp and new.hvp are only written. old.hvp and stage.hvp are also recorded, in that
    // order, so stage ends up newest.
    f.writeProject(QStringLiteral("theme.hvp"), QStringLiteral("Lobby"));
    f.writeProject(QStringLiteral("new.hvp"), QStringLiteral("New"));
    f.settings->AddRecentProject(f.writeProject(QStringLiteral("old.hvp"), QStringLiteral("Old")));
    f.settings->AddRecentProject(
        f.writeProject(QStringLiteral("stage.hvp"), QStringLiteral("Stage")));
    // A text file with no project content, used by the refused-file row.
    QVERIFY(putFile(f.file(QStringLiteral("notes.txt")), "shopping list\r\n"));
    // The label is an undoable edit, so the project counts as changed and Finish first asks
    // whether to save it.
    f.window->editor()->DoFunction(QStringLiteral("Label"));
    QVERIFY(f.window->editor()->history().canUndo());
    // The label is an unsaved change: Finish asks first, and No goes on.
    f.prompter.answers.push_back(Prompter::Answer::No);

    QVERIFY(runWizard(f, [&](frmStart &w) {
        // Only the Theme and Existing rows open the chooser when chosen, so only they get a queued
        // answer.
        if (option == frmStart::Theme || option == frmStart::Existing)
            f.prompter.files.push_back(
                file.isEmpty() ? std::nullopt
                               : std::optional(Prompter::FileChoice{f.file(file), file}));
        w.chooseOption(frmStart::Option(option));
        if (option == frmStart::Recent) {
            // The list shows full paths with the newest first, and the newest is selected by
            // default.
            QCOMPARE(titlesOf({w.recentList()->itemText(0), w.recentList()->itemText(1)}),
                     (QStringList{"stage.hvp", "old.hvp"}));
            QCOMPARE(w.recentList()->currentIndex(), 0);
            w.recentList()->setCurrentIndex(recentPick);
        }
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdFinish")), Qt::LeftButton);
        // Finish closed the wizard as accepted, so runWizard's reject() fallback is not used.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }));
    // Processes events for 30 ms before the checks, so work the window posts after the wizard
    // closes has run.
    QTest::qWait(30);
    QCOMPARE(f.project.Pages(0).Name, page);
    QCOMPARE(f.window->editor()->pageList()->currentText(), page);
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(titlesOf(f.settings->ReadRecentProjects()), recent);
    // A refused file is named with the reader's reason after the fixed sentence.
    QStringList shown = f.prompter.messages();
    // The first message is the save prompt. The project being replaced has no title, which leaves
    // the name between "to" and "?" empty.
    QCOMPARE(shown.value(0), QStringLiteral("Save the change to ?"));
    shown.removeFirst();
    // A refused-file message that carries a reason after a newline is cut back to the bare
    // sentence. One without a reason becomes "no reason", so a missing reason makes the comparison
    // fail.
    for (QString &m : shown)
        if (m.startsWith(refusedFileMessage()))
            m = m.contains(QLatin1Char('\n')) ? refusedFileMessage() : QStringLiteral("no reason");
    QCOMPARE(shown, messages);
    // A refused file leaves the project as it was, the label and its undo step included.
    const bool refused = !messages.isEmpty();
    // A successful load replaces the project, clearing its undo history and the modified flag.
    // After a refusal, both still reflect the label.
    QCOMPARE(f.window->editor()->history().canUndo(), refused);
    QCOMPARE(f.window->isWindowModified(), refused);
}

// A theme is a template: the next Save asks for a new name, and the theme file stays as it was.
void TestWizard::themeNeverOverwritten()
{
    MainFixture f;
    const QString theme = f.writeProject(QStringLiteral("theme.hvp"), QStringLiteral("Lobby"));
    // The theme's bytes are taken before any use, to prove later that Save left them untouched.
    const QByteArray bytes = fileBytes(theme);
    QVERIFY(runWizard(f, [&](frmStart &w) {
        // Filling the box before choosing the row means chooseOption asks no chooser.
        w.pathBox(frmStart::Theme)->setText(theme);
        w.chooseOption(frmStart::Theme);
        w.finish();
    }));
    // The theme is loaded without a path, so it stays untitled. Its title comes from the file
    // name.
    QVERIFY(f.project.ProjectPath.isEmpty());
    QCOMPARE(f.project.ProjectTitle, QStringLiteral("theme.hvp"));
    QCOMPARE(f.project.Pages(0).ButtonNum, qint16(1));
    // A new edit gives Save something to write.
    f.window->editor()->DoFunction(QStringLiteral("Label"));
    const QString copy = f.file(QStringLiteral("lobby-east.hvp"));
    // The queued answer for the name Save must ask for.
    f.prompter.files.push_back(Prompter::FileChoice{copy, QStringLiteral("lobby-east.hvp")});
    f.action(QStringLiteral("munSave"))->trigger();
    // The last ask is a "save" chooser, so Save did not write straight to the theme's path.
    QCOMPARE(f.prompter.asked.last().kind, QStringLiteral("save"));
    QCOMPARE(fileBytes(theme), bytes);
    QVERIFY(QFile::exists(copy));
}

void TestWizard::cancelKeepsStartUpProject()
{
    MainFixture f;
    // Recent with no recent projects asks nothing, then Cancel rejects the wizard.
    QVERIFY(runWizard(f, [&](frmStart &w) {
        w.chooseOption(frmStart::Recent);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }));
    // The start-up project is unchanged: one page, Page1, with a count of zero for every Kind.
    QCOMPARE(f.project.MaxPageIndex, qint16(0));
    QCOMPARE(f.project.Pages(0).Name, QStringLiteral("Page1"));
    for (Kind k : AllKinds)
        QCOMPARE(f.project.Pages(0).count(k), qint16(0));
    QVERIFY(f.settings->ReadRecentProjects().isEmpty());
    // Either no settings file was written, or it still lists no recent project.
    QVERIFY(!QFile::exists(f.settings->path()) || f.settings->ReadRecentProjects().isEmpty());
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestWizard::startFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("wizardShown");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("messages");
    // A readable project named at start-up is opened, and the wizard is skipped.
    QTest::newRow("project: opened instead of the wizard")
        << "stage.hvp" << false << "Stage" << QStringList{};
    // Both refused rows report the same fixed sentence, leave Page1 and then show the wizard.
    QTest::newRow("unreadable: message, then the wizard")
        << "notes.txt" << true << "Page1" << QStringList{refusedFileMessage()};
    QTest::newRow("missing file: message, then the wizard")
        << "gone.hvp" << true << "Page1" << QStringList{refusedFileMessage()};
}

void TestWizard::startFile()
{
    QFETCH(QString, file);
    QFETCH(bool, wizardShown);
    QFETCH(QString, page);
    QFETCH(QStringList, messages);
    MainFixture f;
    f.writeProject(QStringLiteral("stage.hvp"), QStringLiteral("Stage"));
    QVERIFY(putFile(f.file(QStringLiteral("notes.txt")), "shopping list\r\n"));
    bool shown = false;
    // The wizard is replaced by a callback that only records the call, so no modal window opens
    // and blocks startUp.
    f.window->setWizard([&] { shown = true; });
    // The path may not exist (gone.hvp). startUp is expected to report it rather than fail.
    f.window->setStartFile(f.file(file));
    f.window->startUp();
    // Lets events posted during startUp run before the checks.
    QTest::qWait(30);
    QCOMPARE(shown, wizardShown);
    QCOMPARE(f.project.Pages(0).Name, page);
    // A refused file is named with the reader's reason after the fixed sentence.
    QStringList told = f.prompter.messages();
    for (QString &m : told)
        if (m.startsWith(refusedFileMessage()))
            m = m.contains(QLatin1Char('\n')) ? refusedFileMessage() : QStringLiteral("no reason");
    QCOMPARE(told, messages);
    // Only a file that was opened is recorded, under its full path.
    QCOMPARE(f.settings->ReadRecentProjects(),
             wizardShown ? QStringList{} : QStringList{f.file(file)});
}

// Runs TestWizard's slots with the given command-line arguments and returns runTestClass's result.
int runWizardTests(int argc, char **argv)
{
    return runTestClass<TestWizard>(argc, argv);
}

} // namespace k26::test

#include "tst_wizard.moc"
