// Opening, saving and starting projects through MduSaveData, with a scripted prompter: what the
// user is told, what stays in the project after a failure and what happens to the file on disk.

#include "file_helpers.h"
#include "sample_project.h"
#include "scripted_prompter.h"

#include "model/mdu_save_data.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <csignal>
#include <sys/resource.h>

using namespace k26;
using namespace k26::test;

// Lets std::optional<int> go into QTest data columns; an empty optional stands for the user
// cancelling a list prompt, a value for the index picked.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// The exact opening of the refusal message, trailing space included; the message continues with a
// blank line, the file path and the reader's reason.
const QString Refused = QStringLiteral("This project file can't use in this edition! ");
// The title expected on every prompt; captions are this text alone for a new project, or this text
// joined by "-" to the project title, e.g. "HVN-K26-Hall.hvp".
const QString Title = QStringLiteral("HVN-K26");
} // namespace

// Each slot works on a fresh temporary folder, project, prompter and MduSaveData set up by init(),
// and checks results through the project, the prompter's record and the two callbacks.
class TstSaveData : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init() before every test function and before each of its data rows, so no queued
    // answer, caption or file carries over.
    void init();

    // Each *_data slot fills a table of rows; QTest runs the slot of the same name once per row,
    // with QFETCH reading that row.
    void refusedFileLeavesProjectAsItWas_data();
    void refusedFileLeavesProjectAsItWas();
    void openMovedProjectFindsPictures();
    void openedPagesWaitPacked();
    void openWindowsRelativePaths();
    void failedSave_data();
    void failedSave();
    void failedSaveAsKeepsNewName();
    void lackingTexts_data();
    void lackingTexts();
    void openInTheFilesCodePage_data();
    void openInTheFilesCodePage();
    void undecodableFileStillOpens();
    void codePageChoice();
    void openWithDialog();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void saveAsWritesUnderTheNamePicked();
    void saveAsPicksTheCodePage();
    void newProject_data();
    void newProject();
    void newProjectCancelKeepsWork();

private:
    // Absolute path of a file inside this test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The folder with a trailing slash, the form ProjectFolder is compared with and the base
    // handed to fillProject and projectBytes.
    QString folder() const { return m_dir->path() + u'/'; }

    // Replaced in init(), so each test starts with an empty folder, and QTemporaryDir removes the
    // previous one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // MduSaveData is built over this object and the tests read their results from it, so it is
    // reset by assignment rather than replaced.
    Project m_project;
    // Hands out its queued answers, files and list choices in order, and records each prompt in
    // asked with its kind, text, title, icon, buttons, items and current choice.
    ScriptedPrompter m_prompter;
    // Created last in init(), after the project and prompter it is given have been reset.
    std::unique_ptr<MduSaveData> m_data;
    // Every caption MduSaveData announced, in order; empty when nothing was opened, saved under a
    // new name or started.
    QStringList m_captions;
    // Count of after-open callbacks; stays 0 when an open or new project is refused or cancelled.
    int m_opened = 0;
};

void TstSaveData::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A default project put through ResetProject, the same start every other project in these
    // tests gets.
    m_project = Project();
    ResetProject(m_project);
    // A new prompter empties every queue and the asked record.
    m_prompter = ScriptedPrompter();
    m_captions.clear();
    m_opened = 0;
    m_data = std::make_unique<MduSaveData>(m_project, m_prompter);
    // Captions are collected so tests can check the last one, or that none was set.
    m_data->setCaptionChanged([this](const QString &c) { m_captions << c; });
    m_data->setAfterOpen([this] { ++m_opened; });
}

// Each row edits one line of a valid sample file: the line at anchor's index (or 0 when anchor is
// empty) plus offset is replaced by replacement, or the file is cut just before it when truncate
// is set.
void TstSaveData::refusedFileLeavesProjectAsItWas_data()
{
    QTest::addColumn<QByteArray>("anchor");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("truncate");
    // Anchor empty and offset 0 replace the very first line, the version tag.
    QTest::newRow("version off by one character")
        << QByteArray() << 0 << QByteArray("[ HVN-K26 1.0.4 ]]") << false;
    // Truncating at the scene header's index plus 3 keeps that header and the two lines after it,
    // then nothing.
    QTest::newRow("ends inside the scenes")
        << QByteArray("//====== Scene530 =======") << 3 << QByteArray() << true;
    QTest::newRow("non-number") << QByteArray(" /*Value1 */") << 2 << QByteArray("eight") << false;
    QTest::newRow("ButtonNum 101") << QByteArray("Page 1.0") << 3 << QByteArray("101") << false;
    QTest::newRow("MaxPageIndex 401")
        << QByteArray("Max Floor Num") << 1 << QByteArray("401") << false;
    // An offset of -1 writes no file at all, so OpenProject is given a path that does not exist.
    QTest::newRow("missing file") << QByteArray() << -1 << QByteArray() << false;
}

void TstSaveData::refusedFileLeavesProjectAsItWas()
{
    QFETCH(QByteArray, anchor);
    QFETCH(int, offset);
    QFETCH(QByteArray, replacement);
    QFETCH(bool, truncate);

    Project broken;
    fillProject(broken, SampleSize{3, 2, 1, 551, {}, folder()});
    // The sample is written out to bytes and split on CRLF so one line can be changed before it is
    // joined back.
    QList<QByteArray> lines = crlfLines(projectBytes(broken, folder(), "windows-1252"));
    const QString file = path(QStringLiteral("broken.hvp"));
    if (offset >= 0) {
        const int at = (anchor.isEmpty() ? 0 : indexOfLine(lines, anchor)) + offset;
        if (truncate)
            lines = lines.mid(0, at);
        else
            lines[at] = replacement;
        QVERIFY(putFile(file, joinCrlf(lines)));
    }

    // What the designer held before the load: it all stays, name and caption included.
    m_project.LogKey = 99.5;
    m_project.CountryIndex = 5;
    m_project.Album[30] = QStringLiteral("before30");
    m_project.Scenes(530).Name = QStringLiteral("before530");
    m_project.MaxPageIndex = 2;
    m_project.Pages(2).Name = QStringLiteral("before page 3");
    m_project.Pages(1).ButtonNum = 1;
    m_project.Pages(1).Buttons[1].Caption = QStringLiteral("unsaved work");
    m_project.ProjectPath = path(QStringLiteral("Work.hvp"));
    m_project.ProjectTitle = QStringLiteral("Work.hvp");
    // A copy taken before the open, to compare path, title and content afterwards.
    const Project before(m_project);

    QVERIFY(!m_data->OpenProject(file));

    QCOMPARE(m_prompter.asked.size(), 1);
    const QString shown = m_prompter.asked[0].text;
    // Message layout: Refused, a blank line, the file path and a newline, then the reader's
    // reason.
    QVERIFY2(shown.startsWith(Refused + QStringLiteral("\n\n") + file + QStringLiteral("\n")),
             qPrintable(shown));
    // The +3 covers the two newlines of the blank line and the one after the path; anything longer
    // means a reason follows.
    QVERIFY2(shown.size() > Refused.size() + file.size() + 3, "the reader's reason is given");
    QCOMPARE(m_prompter.asked[0].title, Title);
    QCOMPARE(m_prompter.asked[0].icon, Prompter::Icon::Information);
    // A refused open sets no caption and fires no after-open callback.
    QVERIFY(m_captions.isEmpty());
    QCOMPARE(m_opened, 0);

    QCOMPARE(m_project.ProjectPath, before.ProjectPath);
    QCOMPARE(m_project.ProjectTitle, before.ProjectTitle);
    QVERIFY(m_project.sameContent(before));
    QCOMPARE(m_project.LogKey, 99.5);
    QCOMPARE(m_project.Pages(1).Buttons[1].Caption, QStringLiteral("unsaved work"));
    QCOMPARE(m_project.Album[30], QStringLiteral("before30"));
    QCOMPARE(m_project.Scenes(530).Name, QStringLiteral("before530"));
}

// The designer keeps a project open for long: what it opens waits packed, every page of it.
void TstSaveData::openedPagesWaitPacked()
{
    // Thirty pages are expected once the file is opened; every one of them must be held but none
    // unpacked.
    Project p;
    fillProject(p, SampleSize{30, 3, 1, 4, {}, folder()});
    const QString file = path(QStringLiteral("thirty.hvp"));
    QVERIFY(writeProjectFile(p, file, QStringLiteral("windows-1252")).ok);
    QVERIFY(m_data->OpenProject(file));
    QCOMPARE(m_project.heldPages(), 30);
    QCOMPARE(m_project.unpackedPages(), 0);
    QVERIFY(m_project.sameContent(p));
}

// Paths under the project's folder are written as "##%" plus the rest, and on open are rebuilt
// from the folder the file was opened from; all other text is written and read as it stands.
void TstSaveData::openMovedProjectFindsPictures()
{
    QDir(m_dir->path()).mkpath(QStringLiteral("A"));
    QDir(m_dir->path()).mkpath(QStringLiteral("B"));
    const QString a = path(QStringLiteral("A/"));
    m_project.Pages(0).Picture = a + QStringLiteral("img/bg.bmp");
    m_project.Pages(0).PictureNum = 1;
    m_project.Pages(0).Pictures[1].Picture = a + QStringLiteral("img/key.bmp");
    // A path outside the folder is kept absolute in the file and after opening.
    m_project.Pages(0).Pictures[1].ActivePicture = QStringLiteral("/elsewhere/key.bmp");
    // Starts with the folder but is a caption, not a path field, so no placeholder is put in.
    m_project.Pages(0).Pictures[1].Caption = a + QStringLiteral("not a path");
    m_project.Album[0] = a + QStringLiteral("album/1.jpg");
    m_project.Album[1] = a.toUpper() + QStringLiteral("x.jpg"); // other case: not the folder
    m_project.ProjectPath = a + QStringLiteral("Hall.hvp");
    // WriteProject saves to ProjectPath and sets ProjectFolder to that file's folder with a
    // trailing slash.
    QVERIFY(m_data->WriteProject());
    QCOMPARE(m_project.ProjectFolder, a);

    const QByteArray bytes = fileBytes(a + QStringLiteral("Hall.hvp"));
    // A/img/bg.bmp is stored as "##%img/bg.bmp" on a line of its own.
    QVERIFY(bytes.contains("\r\n##%img/bg.bmp\r\n"));
    QVERIFY(bytes.contains("\r\n##%img/key.bmp\r\n/elsewhere/key.bmp\r\n"));
    QVERIFY(bytes.contains("\r\n" + a.toUtf8() + "not a path\r\n"));
    QVERIFY(bytes.contains("\r\n##%album/1.jpg\r\n"));

    const QString b = path(QStringLiteral("B/"));
    // The same bytes put into B, as though the whole folder had moved.
    QVERIFY(putFile(b + QStringLiteral("Hall.hvp"), bytes));
    m_data->OpenProject(b + QStringLiteral("Hall.hvp"));
    QVERIFY(m_prompter.asked.isEmpty());
    // The placeholder now expands to B/, so the picture is found beside the moved file.
    QCOMPARE(m_project.Pages(0).Picture, b + QStringLiteral("img/bg.bmp"));
    QCOMPARE(m_project.Pages(0).Pictures[1].Picture, b + QStringLiteral("img/key.bmp"));
    QCOMPARE(m_project.Pages(0).Pictures[1].ActivePicture, QStringLiteral("/elsewhere/key.bmp"));
    QCOMPARE(m_project.Pages(0).Pictures[1].Caption, a + QStringLiteral("not a path"));
    QCOMPARE(m_project.Album[0], b + QStringLiteral("album/1.jpg"));
    QCOMPARE(m_project.Album[1], a.toUpper() + QStringLiteral("x.jpg"));
    // The caption after opening is the title joined with "-" to the file name.
    QCOMPARE(m_captions.last(), QStringLiteral("HVN-K26-Hall.hvp"));
}

void TstSaveData::openWindowsRelativePaths()
{
    Project p;
    ResetProject(p);
    p.Pages(0).Picture = folder() + QStringLiteral("img/bg.bmp");
    p.Pages(0).Name = QStringLiteral("##%img\\name"); // names have no placeholder
    p.Album[2] = QStringLiteral("C:\\Other\\pic.bmp");
    QByteArray bytes = projectBytes(p, folder(), "windows-1252");
    // The placeholder path is rewritten with backslashes, as a Windows copy of the program would
    // store it.
    bytes.replace("##%img/bg.bmp", "##%img\\sub\\bg.bmp");
    QVERIFY(putFile(path(QStringLiteral("win.hvp")), bytes));

    m_data->OpenProject(path(QStringLiteral("win.hvp")));
    QVERIFY(m_prompter.asked.isEmpty());
    // "##%img\sub\bg.bmp" opens as folder() + "img/sub/bg.bmp": backslashes become slashes only in
    // a placeholder path.
    QCOMPARE(m_project.Pages(0).Picture, folder() + QStringLiteral("img/sub/bg.bmp"));
    QCOMPARE(m_project.Pages(0).Name, QStringLiteral("##%img\\name"));
    // An absolute Windows path has no placeholder, so it is kept with its backslashes.
    QCOMPARE(m_project.Album[2], QStringLiteral("C:\\Other\\pic.bmp"));
}

void TstSaveData::failedSave_data()
{
    // A file name without a slash marks the disk-full row, which gets an old file to overwrite.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("missing folder") << "missing/Hall.hvp" << false;
    QTest::newRow("disk full") << "Hall.hvp" << true;
}

void TstSaveData::failedSave()
{
    QFETCH(QString, file);
    QFETCH(bool, diskFull);
    const QByteArray old("the old file\r\n");
    // Only the disk-full row writes an old file; the missing-folder row has no folder to put it
    // in.
    if (!file.contains(u'/'))
        QVERIFY(putFile(path(file), old));
    // A sample with enough content that writing it reaches the size limit set below.
    fillProject(m_project, SampleSize{4, 10, 5, 551, {}, folder()});
    m_project.ProjectPath = path(file);

    bool saved = true;
    if (diskFull) {
        // The process may not write files past 8 KiB: the save fails half way.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = 8192;
        // A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it
        // makes the write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        saved = m_data->WriteProject();
        // Limit and handler are put back before the checks, so later writes in this process are
        // not cut short.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        saved = m_data->WriteProject();
    }

    QVERIFY(!saved);
    QCOMPARE(m_prompter.asked.size(), 1);
    QVERIFY(
        m_prompter.asked[0].text.startsWith(QStringLiteral("The project could not be saved: ")));
    // The prefix is 32 characters, so anything longer means a reason follows it.
    QVERIFY(m_prompter.asked[0].text.size() > 32);
    QCOMPARE(m_prompter.asked[0].title, Title);
    QCOMPARE(m_prompter.asked[0].icon, Prompter::Icon::Error);
    // A failed save leaves ProjectPath on the file it tried to write.
    QCOMPARE(m_project.ProjectPath, path(file));
    if (diskFull) {
        // The old file keeps its bytes and is the only file in the folder: no partial copy is left
        // beside it.
        QCOMPARE(fileBytes(path(file)), old);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{file});
    } else {
        // With no folder to write in, no file appears.
        QVERIFY(!QFile::exists(path(file)));
    }
}

void TstSaveData::failedSaveAsKeepsNewName()
{
    // The save chooser returns a path in a folder that doesn't exist, so the write itself fails
    // after the name is taken.
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("nowhere/New.hvp")), QStringLiteral("New.hvp")});
    QVERIFY(!m_data->SaveProjectAs()); // nothing was written
    // SaveProjectAs keeps the chosen path and title, and the caption, even though the write
    // failed.
    QCOMPARE(m_project.ProjectPath, path(QStringLiteral("nowhere/New.hvp")));
    QCOMPARE(m_project.ProjectTitle, QStringLiteral("New.hvp"));
    QCOMPARE(m_captions.last(), QStringLiteral("HVN-K26-New.hvp"));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(
        m_prompter.messages()[0].startsWith(QStringLiteral("The project could not be saved: ")));
}

// A save that meets texts the project's code page lacks asks first: the code pages that hold
// them all, or keeping it with "?" for what it lacks. Nothing is written before the answer.
void TstSaveData::lackingTexts_data()
{
    QTest::addColumn<QString>("channel");     // channel 5's name
    QTest::addColumn<QStringList>("offered"); // the choices, "Keep" standing for the last one
    QTest::addColumn<std::optional<int>>("answer");
    QTest::addColumn<QString>("savedIn"); // empty: nothing written
    // An empty optional stands for cancelling the code-page question.
    const std::optional<int> cancel;
    // Big5 has no "é" (the scene name), GBK has every text.
    QTest::newRow("GBK holds them")
        << "Spot" << QStringList{"Save in GBK", "Keep"} << std::optional<int>(0) << "GBK";
    QTest::newRow("kept with question marks")
        << "Spot" << QStringList{"Save in GBK", "Keep"} << std::optional<int>(1) << "windows-1252";
    // No code page holds the emoji, so only Keep is offered and index 0 picks it.
    QTest::newRow("no code page holds an emoji") << QString::fromUtf8("A😀B") << QStringList{"Keep"}
                                                 << std::optional<int>(0) << "windows-1252";
    QTest::newRow("cancelled") << "Spot" << QStringList{"Save in GBK", "Keep"} << cancel
                               << QString();
}

void TstSaveData::lackingTexts()
{
    QFETCH(QString, channel);
    QFETCH(QStringList, offered);
    QFETCH(std::optional<int>, answer);
    QFETCH(QString, savedIn);
    // The button caption and Channel 3's name need more than windows-1252; the scene name does
    // not.
    m_project.Pages(0).ButtonNum = 1;
    m_project.Pages(0).Buttons[1].Caption = QString::fromUtf8("Hall 中");
    // ChannelNames is zero-based: index 2 is reported as "Channel 3", index 4 as "Channel 5".
    m_project.ChannelNames[2] = QString::fromUtf8("Ω dimmer");
    m_project.ChannelNames[4] = channel;
    m_project.Scenes(0).Name = QString::fromUtf8("café"); // fits windows-1252
    m_project.ProjectPath = path(QStringLiteral("cp.hvp"));
    // The answer to the one list question; an empty optional cancels it.
    m_prompter.items.push_back(answer);
    // WriteProject returns true exactly when the row expects a file.
    QCOMPARE(m_data->WriteProject(), !savedIn.isEmpty());

    // One question, and no warning after it.
    QCOMPARE(m_prompter.asked.size(), 1);
    const auto &asked = m_prompter.asked[0];
    QCOMPARE(asked.kind, QStringLiteral("item"));
    QCOMPARE(asked.title, Title);
    // The data's "Keep" stands for this full last label, put in before the lists are compared.
    offered.last() =
        QStringLiteral("Keep windows-1252 and store \"?\" for the characters it lacks");
    QCOMPARE(asked.items, offered);
    QVERIFY(asked.text.startsWith(
        QStringLiteral("These texts cannot be stored in the code page windows-1252:")));
    QVERIFY(asked.text.contains(QString::fromUtf8("Page 1 (Page1), Button 1, Caption: Hall 中")));
    QVERIFY(asked.text.contains(QString::fromUtf8("Channel 3 name: Ω dimmer")));
    // Channel 5 is listed only in the emoji row; "Spot" fits windows-1252.
    QCOMPARE(asked.text.contains(QStringLiteral("Channel 5 name")), channel != u"Spot");
    // "café" fits windows-1252, so it must not be listed.
    QVERIFY2(!asked.text.contains(QStringLiteral("caf")), qPrintable(asked.text));

    const QString file = path(QStringLiteral("cp.hvp"));
    if (savedIn.isEmpty()) {
        QVERIFY(!QFile::exists(file));
        // A cancelled save leaves the code page as it was.
        QCOMPARE(m_data->codePage(), QStringLiteral("windows-1252"));
        return;
    }
    // After the save, the code page is the one written in, e.g. GBK after picking index 0.
    QCOMPARE(m_data->codePage(), savedIn);
    Project q;
    QVERIFY(readProjectFile(q, file, savedIn).ok);
    QCOMPARE(q.Scenes(0).Name, QString::fromUtf8("café"));
    if (savedIn == u"GBK") {
        // In GBK every text comes back unchanged.
        QVERIFY(q.sameContent(m_project));
        return;
    }
    // Kept: the missing characters are question marks.
    const QByteArray bytes = fileBytes(file);
    QVERIFY(bytes.contains("\r\nHall ?\r\n"));
    QVERIFY(bytes.contains("\r\n? dimmer\r\n"));
    // "café" keeps its windows-1252 byte while the others get "?".
    QVERIFY(bytes.contains("\r\ncaf\xe9\r\n"));
    if (channel != u"Spot")
        QVERIFY(bytes.contains("\r\nA?B\r\n"));
}

// Opening: a clear code page is taken without a word and kept for saving, so the file comes
// back byte for byte; bytes that leave doubt are shown each way and the user picks.
void TstSaveData::openInTheFilesCodePage_data()
{
    QTest::addColumn<QString>("writtenIn");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("offered"); // empty: no question
    QTest::addColumn<std::optional<int>>("answer");
    QTest::addColumn<QString>("readIn"); // empty: not opened
    const std::optional<int> none;
    QTest::newRow("GBK, clear") << "GBK" << QString::fromUtf8("大厅灯光") << QStringList() << none
                                << "GBK";
    QTest::newRow("Big5, clear") << "Big5" << QString::fromUtf8("會議室") << QStringList() << none
                                 << "Big5";
    // The same bytes read in each of the three code pages, in the order GBK, Big5, windows-1252.
    const QStringList eachWay{QString::fromUtf8("GBK: 大灯光"), QString::fromUtf8("Big5: 湮腑嫖"),
                              QString::fromUtf8("windows-1252: ´óµÆ¹â")};
    QTest::newRow("doubt, GBK picked")
        << "GBK" << QString::fromUtf8("大灯光") << eachWay << std::optional<int>(0) << "GBK";
    QTest::newRow("doubt, cancelled")
        << "GBK" << QString::fromUtf8("大灯光") << eachWay << none << QString();
}

void TstSaveData::openInTheFilesCodePage()
{
    QFETCH(QString, writtenIn);
    QFETCH(QString, name);
    QFETCH(QStringList, offered);
    QFETCH(std::optional<int>, answer);
    QFETCH(QString, readIn);
    Project p;
    ResetProject(p);
    p.Pages(0).Name = name;
    const QString file = path(QStringLiteral("cn.hvp"));
    QVERIFY(writeProjectFile(p, file, writtenIn).ok);
    // The bytes as written, to compare after saving in the code page the file was read in.
    const QByteArray before = fileBytes(file);
    // A marker that a cancelled open must leave in place.
    m_project.Pages(0).Name = QStringLiteral("Unsaved");
    // Queued even when no question is expected; it is then left unused.
    m_prompter.items.push_back(answer);
    m_data->OpenProject(file);

    if (offered.isEmpty()) {
        QVERIFY(m_prompter.asked.isEmpty());
    } else {
        QCOMPARE(m_prompter.asked.size(), 1);
        QCOMPARE(m_prompter.asked[0].kind, QStringLiteral("item"));
        QCOMPARE(m_prompter.asked[0].items, offered);
        QCOMPARE(m_prompter.asked[0].current, 2); // windows-1252, as no settings say otherwise
        QVERIFY(m_prompter.asked[0].text.contains(QStringLiteral("cn.hvp")));
    }
    if (readIn.isEmpty()) {
        QCOMPARE(m_opened, 0);
        QCOMPARE(m_project.Pages(0).Name, QStringLiteral("Unsaved"));
        // The project from init() had no path, and a cancelled open gives it none.
        QVERIFY(m_project.ProjectPath.isEmpty());
        QCOMPARE(m_data->codePage(), QStringLiteral("windows-1252"));
        return;
    }
    QCOMPARE(m_opened, 1);
    QCOMPARE(m_project.Pages(0).Name, name);
    QCOMPARE(m_data->codePage(), readIn);
    QVERIFY(m_data->WriteProject());
    // Writing back in the code page that was read gives the same bytes.
    QCOMPARE(fileBytes(file), before);
    // A new project starts again in the code page of new projects.
    m_data->OpenProject(QString());
    QCOMPARE(m_data->codePage(), QStringLiteral("windows-1252"));
}

void TstSaveData::undecodableFileStillOpens()
{
    Project p;
    ResetProject(p);
    p.Pages(0).Name = QStringLiteral("NAME");
    QByteArray bytes = projectBytes(p, folder(), "GBK");
    bytes.replace("\r\nNAME\r\n", "\r\nA\x81\x20Z\r\n"); // a lead byte without its trail byte
    QVERIFY(putFile(path(QStringLiteral("gbk.hvp")), bytes));
    // With GBK chosen beforehand, the open is expected to go ahead with no prompt despite the bad
    // bytes.
    m_data->setCodePage(QStringLiteral("GBK"));
    m_data->OpenProject(path(QStringLiteral("gbk.hvp")));
    QVERIFY(m_prompter.asked.isEmpty());
    QCOMPARE(m_project.ProjectTitle, QStringLiteral("gbk.hvp"));
    QVERIFY(m_project.Pages(0).Name.startsWith(u'A'));
    QVERIFY(m_project.Pages(0).Name.endsWith(u'Z'));
    // The undecodable bytes become a replacement character, and the text around them is kept.
    QVERIFY(m_project.Pages(0).Name.contains(QChar::ReplacementCharacter));
}

void TstSaveData::codePageChoice()
{
    QCOMPARE(m_data->codePage(), QStringLiteral("windows-1252"));
    m_data->setCodePage(QStringLiteral("Big5"));
    QCOMPARE(m_data->codePage(), QStringLiteral("Big5"));
    // An unknown name is ignored and the previous choice kept.
    m_data->setCodePage(QStringLiteral("no-such-code-page"));
    QCOMPARE(m_data->codePage(), QStringLiteral("Big5"));

    m_project.Pages(0).Name = QString::fromUtf8("大廳");
    m_project.ProjectPath = path(QStringLiteral("big5.hvp"));
    QVERIFY(m_data->WriteProject());
    // The name is stored as Big5 bytes on a line of its own.
    QVERIFY(fileBytes(m_project.ProjectPath).contains("\r\n\xa4\x6a\xc6\x55\r\n"));
    m_project.Pages(0).Name.clear();
    // ReadProject reads ProjectPath again in the current code page, which restores the cleared
    // name.
    QVERIFY(m_data->ReadProject());
    QCOMPARE(m_project.Pages(0).Name, QString::fromUtf8("大廳"));
}

void TstSaveData::openWithDialog()
{
    // No file queued, so the chooser is cancelled; the open chooser records "Open" as its text and
    // the filter string as its title.
    QVERIFY(!m_data->OpenWithDialog()); // cancelled
    QCOMPARE(m_prompter.asked[0].text, QStringLiteral("Open"));
    QCOMPARE(m_prompter.asked[0].title,
             QStringLiteral("Project Files (*.hvp)|*.hvp|All files (*)|*"));
    QCOMPARE(m_opened, 0);
    QVERIFY(m_captions.isEmpty());

    Project p;
    fillProject(p, SampleSize{2, 1, 1, 3, {}, folder()});
    QVERIFY(writeProjectFile(p, path(QStringLiteral("Show.hvp")), "windows-1252").ok);
    // Queued for the second call, which opens it.
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("Show.hvp")), QStringLiteral("Show.hvp")});
    QVERIFY(m_data->OpenWithDialog());
    QCOMPARE(m_opened, 1);
    QCOMPARE(m_project.ProjectPath, path(QStringLiteral("Show.hvp")));
    QCOMPARE(m_project.ProjectTitle, QStringLiteral("Show.hvp"));
    QVERIFY(m_project.sameContent(p));
}

void TstSaveData::openAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("answer"); // to "Save the change to …?"
    QTest::addColumn<bool>("saveChooserCancelled");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("workSaved");
    // -1 queues no answer, for the row where no question is expected.
    const int none = -1;
    QTest::newRow("no changes: straight to the chooser")
        << false << true << none << false << QStringList{"open"} << true << false;
    QTest::newRow("changes, No: chooser, opened")
        << true << true << int(Prompter::Answer::No) << false << QStringList{"message", "open"}
        << true << false;
    QTest::newRow("changes, Yes: saved, then opened")
        << true << true << int(Prompter::Answer::Yes) << false << QStringList{"message", "open"}
        << true << true;
    QTest::newRow("changes, Cancel: nothing else")
        << true << true << int(Prompter::Answer::Cancel) << false << QStringList{"message"} << false
        << false;
    QTest::newRow("untitled changes, Yes, save chooser cancelled: nothing else")
        << true << false << int(Prompter::Answer::Yes) << true << QStringList{"message", "save"}
        << false << false;
}

void TstSaveData::openAsksAboutUnsavedChanges()
{
    QFETCH(bool, unsaved);
    QFETCH(bool, titled);
    QFETCH(int, answer);
    QFETCH(bool, saveChooserCancelled);
    QFETCH(QStringList, asked);
    QFETCH(bool, opened);
    QFETCH(bool, workSaved);
    Project other;
    other.Pages(0).Name = QStringLiteral("Other");
    QVERIFY(writeProjectFile(other, path(QStringLiteral("Other.hvp")), "windows-1252").ok);

    // The callback decides whether the "Save the change" question is asked before the chooser.
    m_data->setUnsavedChanges([unsaved] { return unsaved; });
    m_project.Pages(0).Name = QStringLiteral("Work");
    if (titled) {
        m_project.ProjectPath = path(QStringLiteral("Work.hvp"));
        m_project.ProjectTitle = QStringLiteral("Work.hvp");
    }
    if (answer >= 0)
        m_prompter.answers.push_back(Prompter::Answer(answer));
    // The cancelled save chooser is taken first, so the Other.hvp choice queued after it is never
    // used.
    if (saveChooserCancelled)
        m_prompter.files.push_back(std::nullopt);
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("Other.hvp")), QStringLiteral("Other.hvp")});

    QCOMPARE(m_data->OpenWithDialog(), opened);
    QStringList kinds;
    for (const auto &a : m_prompter.asked)
        kinds << a.kind;
    QCOMPARE(kinds, asked);
    if (answer >= 0) {
        QCOMPARE(m_prompter.asked[0].text, titled ? QStringLiteral("Save the change to Work.hvp?")
                                                  : QStringLiteral("Save the change to ?"));
        QCOMPARE(m_prompter.asked[0].buttons, Prompter::Buttons::YesNoCancel);
    }
    QCOMPARE(m_project.Pages(0).Name, opened ? QStringLiteral("Other") : QStringLiteral("Work"));
    // Work.hvp exists only when Yes saved the titled project.
    QCOMPARE(QFile::exists(path(QStringLiteral("Work.hvp"))), workSaved);
}

void TstSaveData::saveAsWritesUnderTheNamePicked()
{
    QVERIFY(!m_data->SaveProjectAs());
    QCOMPARE(m_prompter.asked[0].text, QStringLiteral("Save"));
    QCOMPARE(m_prompter.asked[0].title, QStringLiteral("All Project, windows-1252 (*.hvp)|*.hvp|"
                                                       "All Project, GBK (*.hvp)|*.hvp|"
                                                       "All Project, Big5 (*.hvp)|*.hvp"));
    // Index 0 of the filter list is windows-1252, the project's code page here.
    QCOMPARE(m_prompter.asked[0].current, 0);
    QVERIFY(m_project.ProjectPath.isEmpty());

    // A name typed without an extension is saved as a project file, so Open lists it.
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("lobby")), QStringLiteral("lobby")});
    // With ".hvp" added, the file is written as lobby.hvp and no bare "lobby" is created.
    QVERIFY(m_data->SaveProjectAs());
    QVERIFY(QFile::exists(path(QStringLiteral("lobby.hvp"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("lobby"))));
    QCOMPARE(m_captions, QStringList{QStringLiteral("HVN-K26-lobby.hvp")});
    // ProjectFolder follows the new file's folder.
    QCOMPARE(m_project.ProjectFolder, folder());

    // Save with a name writes there without asking.
    m_project.Pages(0).Name = QStringLiteral("Changed");
    m_data->SaveProject();
    // SaveProject on a titled project asks nothing, so only the two save choosers are recorded.
    QCOMPARE(m_prompter.asked.size(), 2);
    Project q;
    QVERIFY(readProjectFile(q, path(QStringLiteral("lobby.hvp")), "windows-1252").ok);
    QCOMPARE(q.Pages(0).Name, QStringLiteral("Changed"));

    // Any extension typed is the user's choice and stays.
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("lobby.v2")), QStringLiteral("lobby.v2")});
    QVERIFY(m_data->SaveProjectAs());
    QVERIFY(QFile::exists(path(QStringLiteral("lobby.v2"))));
    QCOMPARE(m_project.ProjectTitle, QStringLiteral("lobby.v2"));
}

// Save as opens on the project's code page; the filter left chosen is the code page saved in.
void TstSaveData::saveAsPicksTheCodePage()
{
    m_data->setCodePage(QStringLiteral("GBK"));
    m_project.Pages(0).Name = QString::fromUtf8("大廳");
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("hall.hvp")), QStringLiteral("hall.hvp"), 2});
    QVERIFY(m_data->SaveProjectAs());
    QCOMPARE(m_prompter.asked.size(), 1);
    // The chooser opened on index 1, GBK, the code page set above.
    QCOMPARE(m_prompter.asked[0].current, 1);
    QCOMPARE(m_data->codePage(), QStringLiteral("Big5"));
    QVERIFY(fileBytes(path(QStringLiteral("hall.hvp"))).contains("\r\n\xa4\x6a\xc6\x55\r\n"));

    // A code page beyond the three offered gets a filter of its own.
    m_data->setCodePage(QStringLiteral("Shift_JIS"));
    QVERIFY(!m_data->SaveProjectAs());
    QVERIFY(m_prompter.asked[1].title.endsWith(
        QStringLiteral("|All Project, Shift_JIS (*.hvp)|*.hvp")));
    // Shift_JIS gets a fourth filter, index 3, and the chooser opens on it.
    QCOMPARE(m_prompter.asked[1].current, 3);
}

void TstSaveData::newProject_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("kindsAsked");
    const QStringList question{"message"};
    // An untitled project asks with an empty name and has no file to write.
    QTest::newRow("untitled, No") << false << int(Prompter::Answer::No) << "Save the change to ?"
                                  << false << question;
    QTest::newRow("titled, Yes") << true << int(Prompter::Answer::Yes)
                                 << "Save the change to Old.hvp?" << true << question;
    // Saving an untitled project asks for a name; cancelling that cancels New (below).
}

void TstSaveData::newProject()
{
    QFETCH(bool, titled);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, saved);
    QFETCH(QStringList, kindsAsked);
    m_project.Pages(0).Name = QStringLiteral("Work");
    m_project.LogKey = 7;
    if (titled) {
        m_project.ProjectPath = path(QStringLiteral("Old.hvp"));
        m_project.ProjectTitle = QStringLiteral("Old.hvp");
    }
    m_prompter.answers.push_back(Prompter::Answer(answer));
    // NewProject goes ahead after Yes or No.
    QVERIFY(m_data->NewProject());

    QCOMPARE(m_prompter.asked[0].text, question);
    QCOMPARE(m_prompter.asked[0].title, Title);
    QCOMPARE(m_prompter.asked[0].icon, Prompter::Icon::Information);
    QCOMPARE(m_prompter.asked[0].buttons, Prompter::Buttons::YesNoCancel);
    QStringList kinds;
    for (const auto &a : m_prompter.asked)
        kinds << a.kind;
    QCOMPARE(kinds, kindsAsked);
    QCOMPARE(QFile::exists(path(QStringLiteral("Old.hvp"))), saved);
    // The new project has no path and a reset first page, but LogKey keeps its value of 7.
    QVERIFY(m_project.ProjectPath.isEmpty());
    QCOMPARE(m_project.Pages(0).Name, QStringLiteral("Page1"));
    QCOMPARE(m_project.LogKey, 7.0);
    // With no project title, the caption is the bare title.
    QCOMPARE(m_captions.last(), QStringLiteral("HVN-K26"));
    // Starting a new project fires the after-open callback once.
    QCOMPARE(m_opened, 1);
}

void TstSaveData::newProjectCancelKeepsWork()
{
    m_project.Pages(0).Name = QStringLiteral("Work");
    m_project.ProjectPath = path(QStringLiteral("Old.hvp"));
    m_project.ProjectTitle = QStringLiteral("Old.hvp");
    m_prompter.answers.push_back(Prompter::Answer::Cancel);
    // Cancel keeps the work, the path and the caption, and fires nothing.
    QVERIFY(!m_data->NewProject());
    QCOMPARE(m_prompter.asked.size(), 1);
    QCOMPARE(m_project.Pages(0).Name, QStringLiteral("Work"));
    QCOMPARE(m_project.ProjectPath, path(QStringLiteral("Old.hvp")));
    QVERIFY(m_captions.isEmpty());
    QCOMPARE(m_opened, 0);

    // Yes on an untitled project, and the save chooser cancelled: nothing was saved, so
    // nothing is replaced either.
    m_project.ProjectPath.clear();
    m_project.ProjectTitle.clear();
    m_prompter.answers.push_back(Prompter::Answer::Yes);
    m_prompter.files.push_back(std::nullopt);
    QVERIFY(!m_data->NewProject());
    // Three prompts in all: the cancelled question, the question answered Yes, then the save
    // chooser that was cancelled.
    QCOMPARE(m_prompter.asked.size(), 3);
    QCOMPARE(m_prompter.asked[2].kind, QStringLiteral("save"));
    QCOMPARE(m_project.Pages(0).Name, QStringLiteral("Work"));
    QCOMPARE(m_opened, 0);
}

QTEST_GUILESS_MAIN(TstSaveData)
#include "tst_save_data.moc"
