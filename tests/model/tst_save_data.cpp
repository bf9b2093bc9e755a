// Opening, saving and starting projects through MduSaveData, with a scripted prompter: what the
// user is told, what stays in the project after a failure and what happens to the file on disk.

#include "file_helpers.h"
#include "sample_project.h"
#include "scripted_prompter.h"

#include "model/mdu_save_data.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace k26;
using namespace k26::test;

namespace {
const QString Refused = QStringLiteral("This project file can't use in this edition! ");
const QString Title = QStringLiteral("HVN-K26");
} // namespace

class TstSaveData : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void refusedFileLeavesProjectAsItWas_data();
    void refusedFileLeavesProjectAsItWas();
    void openMovedProjectFindsPictures();
    void openWindowsRelativePaths();
    void failedSave_data();
    void failedSave();
    void failedSaveAsKeepsNewName();
    void unencodableTextsAreListed();
    void undecodableFileStillOpens();
    void codePageChoice();
    void openWithDialog();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void saveAsWritesUnderTheNamePicked();
    void newProject_data();
    void newProject();
    void newProjectCancelKeepsWork();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString folder() const { return m_dir->path() + u'/'; }

    std::unique_ptr<QTemporaryDir> m_dir;
    Project m_project;
    ScriptedPrompter m_prompter;
    std::unique_ptr<MduSaveData> m_data;
    QStringList m_captions;
    int m_opened = 0;
};

void TstSaveData::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_project = Project();
    ResetProject(m_project);
    m_prompter = ScriptedPrompter();
    m_captions.clear();
    m_opened = 0;
    m_data = std::make_unique<MduSaveData>(m_project, m_prompter);
    m_data->setCaptionChanged([this](const QString &c) { m_captions << c; });
    m_data->setAfterOpen([this] { ++m_opened; });
}

void TstSaveData::refusedFileLeavesProjectAsItWas_data()
{
    QTest::addColumn<QByteArray>("anchor");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("truncate");
    QTest::newRow("version off by one character")
        << QByteArray() << 0 << QByteArray("[ HVN-K26 1.0.4 ]]") << false;
    QTest::newRow("ends inside the scenes")
        << QByteArray("//====== Scene530 =======") << 3 << QByteArray() << true;
    QTest::newRow("non-number") << QByteArray(" /*Value1 */") << 2 << QByteArray("eight") << false;
    QTest::newRow("ButtonNum 101") << QByteArray("Page 1.0") << 3 << QByteArray("101") << false;
    QTest::newRow("MaxPageIndex 401")
        << QByteArray("Max Floor Num") << 1 << QByteArray("401") << false;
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
    const Project before(m_project);

    QVERIFY(!m_data->OpenProject(file));

    QCOMPARE(m_prompter.asked.size(), 1);
    const QString shown = m_prompter.asked[0].text;
    QVERIFY2(shown.startsWith(Refused + QStringLiteral("\n\n") + file + QStringLiteral("\n")),
             qPrintable(shown));
    QVERIFY2(shown.size() > Refused.size() + file.size() + 3, "the reader's reason is given");
    QCOMPARE(m_prompter.asked[0].title, Title);
    QCOMPARE(m_prompter.asked[0].icon, Prompter::Icon::Information);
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

void TstSaveData::openMovedProjectFindsPictures()
{
    QDir(m_dir->path()).mkpath(QStringLiteral("A"));
    QDir(m_dir->path()).mkpath(QStringLiteral("B"));
    const QString a = path(QStringLiteral("A/"));
    m_project.Pages(0).Picture = a + QStringLiteral("img/bg.bmp");
    m_project.Pages(0).PictureNum = 1;
    m_project.Pages(0).Pictures[1].Picture = a + QStringLiteral("img/key.bmp");
    m_project.Pages(0).Pictures[1].ActivePicture = QStringLiteral("/elsewhere/key.bmp");
    m_project.Pages(0).Pictures[1].Caption = a + QStringLiteral("not a path");
    m_project.Album[0] = a + QStringLiteral("album/1.jpg");
    m_project.Album[1] = a.toUpper() + QStringLiteral("x.jpg"); // other case: not the folder
    m_project.ProjectPath = a + QStringLiteral("Hall.hvp");
    QVERIFY(m_data->WriteProject());
    QCOMPARE(m_project.ProjectFolder, a);

    const QByteArray bytes = fileBytes(a + QStringLiteral("Hall.hvp"));
    QVERIFY(bytes.contains("\r\n##%img/bg.bmp\r\n"));
    QVERIFY(bytes.contains("\r\n##%img/key.bmp\r\n/elsewhere/key.bmp\r\n"));
    QVERIFY(bytes.contains("\r\n" + a.toUtf8() + "not a path\r\n"));
    QVERIFY(bytes.contains("\r\n##%album/1.jpg\r\n"));

    const QString b = path(QStringLiteral("B/"));
    QVERIFY(putFile(b + QStringLiteral("Hall.hvp"), bytes));
    m_data->OpenProject(b + QStringLiteral("Hall.hvp"));
    QVERIFY(m_prompter.asked.isEmpty());
    QCOMPARE(m_project.Pages(0).Picture, b + QStringLiteral("img/bg.bmp"));
    QCOMPARE(m_project.Pages(0).Pictures[1].Picture, b + QStringLiteral("img/key.bmp"));
    QCOMPARE(m_project.Pages(0).Pictures[1].ActivePicture, QStringLiteral("/elsewhere/key.bmp"));
    QCOMPARE(m_project.Pages(0).Pictures[1].Caption, a + QStringLiteral("not a path"));
    QCOMPARE(m_project.Album[0], b + QStringLiteral("album/1.jpg"));
    QCOMPARE(m_project.Album[1], a.toUpper() + QStringLiteral("x.jpg"));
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
    bytes.replace("##%img/bg.bmp", "##%img\\sub\\bg.bmp");
    QVERIFY(putFile(path(QStringLiteral("win.hvp")), bytes));

    m_data->OpenProject(path(QStringLiteral("win.hvp")));
    QVERIFY(m_prompter.asked.isEmpty());
    QCOMPARE(m_project.Pages(0).Picture, folder() + QStringLiteral("img/sub/bg.bmp"));
    QCOMPARE(m_project.Pages(0).Name, QStringLiteral("##%img\\name"));
    QCOMPARE(m_project.Album[2], QStringLiteral("C:\\Other\\pic.bmp"));
}

void TstSaveData::failedSave_data()
{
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
    if (!file.contains(u'/'))
        QVERIFY(putFile(path(file), old));
    fillProject(m_project, SampleSize{4, 10, 5, 551, {}, folder()});
    m_project.ProjectPath = path(file);

    bool saved = true;
    if (diskFull) {
        // The process may not write files past 8 KiB: the save fails half way.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = 8192;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        saved = m_data->WriteProject();
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        saved = m_data->WriteProject();
    }

    QVERIFY(!saved);
    QCOMPARE(m_prompter.asked.size(), 1);
    QVERIFY(
        m_prompter.asked[0].text.startsWith(QStringLiteral("The project could not be saved: ")));
    QVERIFY(m_prompter.asked[0].text.size() > 32);
    QCOMPARE(m_prompter.asked[0].title, Title);
    QCOMPARE(m_prompter.asked[0].icon, Prompter::Icon::Error);
    QCOMPARE(m_project.ProjectPath, path(file));
    if (diskFull) {
        QCOMPARE(fileBytes(path(file)), old);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{file});
    } else {
        QVERIFY(!QFile::exists(path(file)));
    }
}

void TstSaveData::failedSaveAsKeepsNewName()
{
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("nowhere/New.hvp")), QStringLiteral("New.hvp")});
    QVERIFY(!m_data->SaveProjectAs()); // nothing was written
    QCOMPARE(m_project.ProjectPath, path(QStringLiteral("nowhere/New.hvp")));
    QCOMPARE(m_project.ProjectTitle, QStringLiteral("New.hvp"));
    QCOMPARE(m_captions.last(), QStringLiteral("HVN-K26-New.hvp"));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(
        m_prompter.messages()[0].startsWith(QStringLiteral("The project could not be saved: ")));
}

void TstSaveData::unencodableTextsAreListed()
{
    m_project.Pages(0).ButtonNum = 1;
    m_project.Pages(0).Buttons[1].Caption = QString::fromUtf8("Hall 中");
    m_project.ChannelNames[2] = QString::fromUtf8("Ω dimmer");
    m_project.ChannelNames[4] = QString::fromUtf8("A😀B"); // one character, two UTF-16 units
    m_project.Scenes(0).Name = QString::fromUtf8("café"); // fits the code page
    m_project.ProjectPath = path(QStringLiteral("cp.hvp"));
    QVERIFY(m_data->WriteProject());

    QCOMPARE(m_prompter.asked.size(), 1);
    const auto &asked = m_prompter.asked[0];
    QCOMPARE(asked.title, Title);
    QCOMPARE(asked.icon, Prompter::Icon::Warning);
    QVERIFY(asked.text.contains(QStringLiteral("windows-1252")));
    QVERIFY(asked.text.contains(QString::fromUtf8("Page 1 (Page1), Button 1, Caption: Hall 中")));
    QVERIFY(asked.text.contains(QString::fromUtf8("Channel 3 name: Ω dimmer")));
    QVERIFY(asked.text.contains(QString::fromUtf8("Channel 5 name: A😀B")));
    QVERIFY2(!asked.text.contains(QStringLiteral("caf")), qPrintable(asked.text));

    // The rest is saved; the missing characters are question marks.
    const QByteArray bytes = fileBytes(path(QStringLiteral("cp.hvp")));
    QVERIFY(bytes.contains("\r\nHall ?\r\n"));
    QVERIFY(bytes.contains("\r\n? dimmer\r\n"));
    QVERIFY(bytes.contains("\r\nA?B\r\n"));
    QVERIFY(bytes.contains("\r\ncaf\xe9\r\n"));
    Project q;
    QVERIFY(readProjectFile(q, path(QStringLiteral("cp.hvp")), "windows-1252").ok);
    QCOMPARE(q.Scenes(0).Name, QString::fromUtf8("café"));
}

void TstSaveData::undecodableFileStillOpens()
{
    Project p;
    ResetProject(p);
    p.Pages(0).Name = QStringLiteral("NAME");
    QByteArray bytes = projectBytes(p, folder(), "GBK");
    bytes.replace("\r\nNAME\r\n", "\r\nA\x81\x20Z\r\n"); // a lead byte without its trail byte
    QVERIFY(putFile(path(QStringLiteral("gbk.hvp")), bytes));
    m_data->setCodePage(QStringLiteral("GBK"));
    m_data->OpenProject(path(QStringLiteral("gbk.hvp")));
    QVERIFY(m_prompter.asked.isEmpty());
    QCOMPARE(m_project.ProjectTitle, QStringLiteral("gbk.hvp"));
    QVERIFY(m_project.Pages(0).Name.startsWith(u'A'));
    QVERIFY(m_project.Pages(0).Name.endsWith(u'Z'));
    QVERIFY(m_project.Pages(0).Name.contains(QChar::ReplacementCharacter));
}

void TstSaveData::codePageChoice()
{
    QCOMPARE(m_data->codePage(), QStringLiteral("windows-1252"));
    m_data->setCodePage(QStringLiteral("Big5"));
    QCOMPARE(m_data->codePage(), QStringLiteral("Big5"));
    m_data->setCodePage(QStringLiteral("no-such-code-page"));
    QCOMPARE(m_data->codePage(), QStringLiteral("Big5"));

    m_project.Pages(0).Name = QString::fromUtf8("大廳");
    m_project.ProjectPath = path(QStringLiteral("big5.hvp"));
    QVERIFY(m_data->WriteProject());
    QVERIFY(fileBytes(m_project.ProjectPath).contains("\r\n\xa4\x6a\xc6\x55\r\n"));
    m_project.Pages(0).Name.clear();
    QVERIFY(m_data->ReadProject());
    QCOMPARE(m_project.Pages(0).Name, QString::fromUtf8("大廳"));
}

void TstSaveData::openWithDialog()
{
    QVERIFY(!m_data->OpenWithDialog()); // cancelled
    QCOMPARE(m_prompter.asked[0].text, QStringLiteral("Open"));
    QCOMPARE(m_prompter.asked[0].title,
             QStringLiteral("Project Files (*.hvp)|*.hvp|All files (*)|*"));
    QCOMPARE(m_opened, 0);
    QVERIFY(m_captions.isEmpty());

    Project p;
    fillProject(p, SampleSize{2, 1, 1, 3, {}, folder()});
    QVERIFY(writeProjectFile(p, path(QStringLiteral("Show.hvp")), "windows-1252").ok);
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

    m_data->setUnsavedChanges([unsaved] { return unsaved; });
    m_project.Pages(0).Name = QStringLiteral("Work");
    if (titled) {
        m_project.ProjectPath = path(QStringLiteral("Work.hvp"));
        m_project.ProjectTitle = QStringLiteral("Work.hvp");
    }
    if (answer >= 0)
        m_prompter.answers.push_back(Prompter::Answer(answer));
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
    QCOMPARE(QFile::exists(path(QStringLiteral("Work.hvp"))), workSaved);
}

void TstSaveData::saveAsWritesUnderTheNamePicked()
{
    QVERIFY(!m_data->SaveProjectAs());
    QCOMPARE(m_prompter.asked[0].text, QStringLiteral("Save"));
    QCOMPARE(m_prompter.asked[0].title, QStringLiteral("All Project (*.hvp)|*.hvp"));
    QVERIFY(m_project.ProjectPath.isEmpty());

    // A name typed without an extension is saved as a project file, so Open lists it.
    m_prompter.files.push_back(
        Prompter::FileChoice{path(QStringLiteral("lobby")), QStringLiteral("lobby")});
    QVERIFY(m_data->SaveProjectAs());
    QVERIFY(QFile::exists(path(QStringLiteral("lobby.hvp"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("lobby"))));
    QCOMPARE(m_captions, QStringList{QStringLiteral("HVN-K26-lobby.hvp")});
    QCOMPARE(m_project.ProjectFolder, folder());

    // Save with a name writes there without asking.
    m_project.Pages(0).Name = QStringLiteral("Changed");
    m_data->SaveProject();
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

void TstSaveData::newProject_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("kindsAsked");
    const QStringList question{"message"};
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
    QVERIFY(m_project.ProjectPath.isEmpty());
    QCOMPARE(m_project.Pages(0).Name, QStringLiteral("Page1"));
    QCOMPARE(m_project.LogKey, 7.0);
    QCOMPARE(m_captions.last(), QStringLiteral("HVN-K26"));
    QCOMPARE(m_opened, 1);
}

void TstSaveData::newProjectCancelKeepsWork()
{
    m_project.Pages(0).Name = QStringLiteral("Work");
    m_project.ProjectPath = path(QStringLiteral("Old.hvp"));
    m_project.ProjectTitle = QStringLiteral("Old.hvp");
    m_prompter.answers.push_back(Prompter::Answer::Cancel);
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
    QCOMPARE(m_prompter.asked.size(), 3);
    QCOMPARE(m_prompter.asked[2].kind, QStringLiteral("save"));
    QCOMPARE(m_project.Pages(0).Name, QStringLiteral("Work"));
    QCOMPARE(m_opened, 0);
}

QTEST_GUILESS_MAIN(TstSaveData)
#include "tst_save_data.moc"
