// "k26 render": a page as a PNG through the page renderer, and the ways it refuses.

#include "../model/file_helpers.h"
#include "../render/render_fixture.h"

#include "components/page_renderer.h"
#include "components/panel_colours.h"
#include "model/mdu_save_data.h"
#include "run_k26.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {
QImage readPng(const QString &path)
{
    return QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
}
} // namespace

class TstRenderCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsTheRenderersPixels_data();
    void drawsTheRenderersPixels();
    void pictureFollowsTheProjectFolder();
    void chineseCaptions_data();
    void chineseCaptions();
    void refusals_data();
    void refusals();
    void builtBinary();

private:
    // Every file the tests write goes under this temporary folder. The folder is removed with the
    // test object, so runs do not see each other's files.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Holds mixed.hvp, bg.bmp, junk.hvp, the adir folder and the PNGs the runs produce; later
    // tests see what earlier ones left.
    QTemporaryDir m_dir;
    // Kept in memory after writing so each test can call renderPage on it directly and compare
    // that image with the command's PNG.
    Project m_project; // page 1 holds every kind
    QString m_file;
};

// Builds and writes the project once for every test. MaxPageIndex = 1 gives pages 0 and 1, which
// is why the refusals accept page 0 and refuse page 2. fillMixedPage is given the test folder, and
// pictureFollowsTheProjectFolder later copies bg.bmp from that folder.
void TstRenderCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ResetProject(m_project);
    m_project.MaxPageIndex = 1;
    m_project.Pages(1).Name = QStringLiteral("Mixed");
    fillMixedPage(m_project.Pages(1), m_dir.path());
    m_file = path(QStringLiteral("mixed.hvp"));
    // Written in windows-1252 without captions that need another code page; chineseCaptions writes
    // its own copies in GBK and Big5.
    QVERIFY(writeProjectFile(m_project, m_file, QStringLiteral("windows-1252")).ok);
    // The background is stored relative to the project's folder.
    QVERIFY(fileBytes(m_file).contains("##%bg.bmp"));
}

// Each row gives the flags the command gets and the Look and active state renderPage must be given
// to match them. The last row puts the flags in another order, so their order must not change the
// result.
void TstRenderCommand::drawsTheRenderersPixels_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("panelColours");
    QTest::newRow("panel") << QStringList{} << int(Look::Panel) << false << false;
    QTest::newRow("panel active") << QStringList{"--active"} << int(Look::Panel) << true << false;
    QTest::newRow("editor") << QStringList{"--editor"} << int(Look::Editor) << false << false;
    QTest::newRow("editor active")
        << QStringList{"--editor", "--active"} << int(Look::Editor) << true << false;
    QTest::newRow("panel, panel colours")
        << QStringList{"--panel-colours"} << int(Look::Panel) << false << true;
    QTest::newRow("editor active, panel colours")
        << QStringList{"--active", "--panel-colours", "--editor"} << int(Look::Editor) << true
        << true;
}

void TstRenderCommand::drawsTheRenderersPixels()
{
    QFETCH(QStringList, flags);
    QFETCH(int, look);
    QFETCH(bool, active);
    QFETCH(bool, panelColours);
    const QString out = path(QStringLiteral("page.png"));
    // Removes the previous row's picture, so a run that writes nothing cannot pass by comparing
    // against an older page.png.
    QFile::remove(out);
    const Run r = runK26(QStringList{"render", m_file, "--page", "1", "--out", out} + flags);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    const QImage png = readPng(out);
    // No --zoom is given, so every look and state must come out at exactly PanelWidth by
    // PanelHeight.
    QCOMPARE(png.size(), QSize(PanelWidth, PanelHeight));
    const QImage drawn = renderPage(m_project.Pages(1), RenderOptions{Look(look), active});
    if (panelColours) {
        // If panelColours left this page unchanged, the row would pass even with --panel-colours
        // ignored; this makes the comparison mean something.
        QVERIFY(k26::panelColours(drawn) != drawn); // the page has colours the panel changes
        QCOMPARE(png, k26::panelColours(drawn));
    } else {
        QCOMPARE(png, drawn);
    }
}

// The original bg.bmp is renamed away during the run, so the command can only succeed by finding
// the copy next to moved.hvp through the stored relative path.
void TstRenderCommand::pictureFollowsTheProjectFolder()
{
    // The project and its picture moved together to another folder: the picture is found there.
    QTemporaryDir moved;
    const QString file = moved.filePath(QStringLiteral("moved.hvp"));
    QVERIFY(QFile::copy(m_file, file));
    QVERIFY(QFile::copy(path(QStringLiteral("bg.bmp")), moved.filePath(QStringLiteral("bg.bmp"))));
    QVERIFY(QFile::rename(path(QStringLiteral("bg.bmp")), path(QStringLiteral("bg.moved"))));
    const QString out = moved.filePath(QStringLiteral("page.png"));
    const Run r = runK26({"render", file, "--page", "1", "--out", out});
    // Restored before any QCOMPARE, because a failed comparison returns from the test and would
    // leave bg.bmp missing for the tests after it.
    QVERIFY(QFile::rename(path(QStringLiteral("bg.moved")), path(QStringLiteral("bg.bmp"))));
    QCOMPARE(r.code, 0);
    // The check expects pixel (5,5) to show the background picture, which is only drawn if bg.bmp
    // was found.
    QCOMPARE(readPng(out).pixelColor(5, 5), QColor(200, 30, 30));
}

// A project kept in GBK or Big5 draws its captions without --codepage: the bytes tell.
void TstRenderCommand::chineseCaptions_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("caption");
    QTest::newRow("GBK") << "GBK" << QString::fromUtf8("大厅灯光");
    QTest::newRow("Big5") << "Big5" << QString::fromUtf8("會議室");
}

// Works on a copy so m_project keeps its Latin captions for the other tests. Every button's
// caption and active caption and every label's caption is set, using the 1-based indexes up to
// ButtonNum and LabelNum.
void TstRenderCommand::chineseCaptions()
{
    QFETCH(QString, codePage);
    QFETCH(QString, caption);
    Project p(m_project);
    Page &pg = p.Pages(1);
    for (int j = 1; j <= pg.ButtonNum; ++j)
        pg.Buttons[j].Caption = pg.Buttons[j].ActiveCaption = caption;
    for (int j = 1; j <= pg.LabelNum; ++j)
        pg.Labels[j].Caption = caption;
    const QString file = path(QStringLiteral("chinese.hvp"));
    const WriteResult w = writeProjectFile(p, file, codePage);
    // With no character left unencodable, the captions read back from the file equal the in-memory
    // QStrings that renderPage draws below.
    QVERIFY(w.ok && w.unencodable.isEmpty());
    const QString out = path(QStringLiteral("chinese.png"));
    const Run r = runK26({"render", file, "--page", "1", "--out", out, "--editor"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    const QImage expected = renderPage(p.Pages(1), RenderOptions{Look::Editor, false});
    // The new captions must change the drawing; otherwise reading them as the wrong code page
    // could still match the old image.
    QVERIFY(expected != renderPage(m_project.Pages(1), RenderOptions{Look::Editor, false}));
    QCOMPARE(readPng(out), expected);
}

// Exit code 1 marks a file, page or output problem and 2 a misused option. Rows whose file is bad
// ask for page 0, which exists, so only the file can cause the refusal.
void TstRenderCommand::refusals_data()
{
    QTest::addColumn<QStringList>("args"); // "@" stands for the good project file
    QTest::addColumn<QString>("out");      // relative to the test folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing project")
        << QStringList{"none.hvp", "--page", "0"} << "a.png" << 1 << "no such project file";
    QTest::newRow("not a project")
        << QStringList{"junk.hvp", "--page", "0"} << "a.png" << 1 << "can't use in this edition";
    QTest::newRow("page past the end")
        << QStringList{"@", "--page", "2"} << "a.png" << 1 << "there is no page 2";
    QTest::newRow("negative page")
        << QStringList{"@", "--page", "-1"} << "a.png" << 1 << "there is no page -1";
    QTest::newRow("page not a number")
        << QStringList{"@", "--page", "two"} << "a.png" << 2 << "--page takes a page number";
    QTest::newRow("no page") << QStringList{"@"} << "a.png" << 2 << "--page and --out";
    QTest::newRow("folder missing")
        << QStringList{"@", "--page", "0"} << "nowhere/a.png" << 1 << "nowhere/a.png";
    QTest::newRow("output is a folder") << QStringList{"@", "--page", "0"} << "adir" << 1 << "adir";
    QTest::newRow("unknown code page") << QStringList{"@", "--page", "0", "--codepage", "x"}
                                       << "a.png" << 2 << "unknown code page";
}

// junk.hvp and adir are recreated on every row; both calls succeed when they already exist.
void TstRenderCommand::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(int, code);
    QFETCH(QString, message);
    QVERIFY(putFile(path(QStringLiteral("junk.hvp")), "not a project\r\n"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("adir")));
    // "@" becomes the written project, and other .hvp names are placed in the test folder, so
    // none.hvp names a file that is not there.
    for (QString &a : args)
        if (a == u'@')
            a = m_file;
        else if (a.endsWith(QLatin1String(".hvp")))
            a = path(a);
    // The snapshot is taken after junk.hvp and adir exist and before the run. Any file the command
    // creates, including a half-written or temporary one, makes the two lists differ.
    const QStringList before =
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // --out is always added last, so every row, including "no page", has an output path.
    const Run r = runK26(QStringList{"render"} + args + QStringList{"--out", path(out)});
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // Nothing is left behind: no picture, no temporary file.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // For the "output is a folder" row, the refused run must not have written anything inside adir
    // either.
    QVERIFY(QDir(path(QStringLiteral("adir"))).isEmpty());
}

// Starts the executable at K26_BINARY itself with QProcess instead of runK26, with a 30-second
// limit. --editor without --active matches RenderOptions{Look::Editor, false}.
void TstRenderCommand::builtBinary()
{
    const QString out = path(QStringLiteral("bin.png"));
    QProcess proc;
    proc.start(QStringLiteral(K26_BINARY),
               {QStringLiteral("render"), m_file, QStringLiteral("--page"), QStringLiteral("1"),
                QStringLiteral("--out"), out, QStringLiteral("--editor")});
    QVERIFY(proc.waitForFinished(30000));
    QCOMPARE(proc.exitCode(), 0);
    QCOMPARE(readPng(out), renderPage(m_project.Pages(1), RenderOptions{Look::Editor, false}));
}

QTEST_MAIN(TstRenderCommand)
#include "tst_render_command.moc"
