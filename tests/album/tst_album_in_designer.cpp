// The album window in the designer: "Album" hides the editor and shows the album in its place,
// the main window keeps it centred, "Return" brings the editor back, and album edits mark the
// project changed.

#include "album_fixture.h"
#include "app/frm_main.h"
#include "app/modified_watch.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "run_tests.h"
#include "scenes/frm_album.h"
#include "scripted_prompter.h"
#include "widgets/tool_button.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QTest>

namespace k26::test {

namespace {

struct DesignerFixture
{
    AlbumPictures files;
    Project project;
    ScriptedPrompter prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<MduSaveData> saveData;
    std::unique_ptr<frmMain> window;

    DesignerFixture()
    {
        settings = std::make_unique<Settings>(files.dir.filePath(QStringLiteral("HVNK26.ini")));
        saveData = std::make_unique<MduSaveData>(project, prompter);
        window = std::make_unique<frmMain>(project, prompter, *settings, *saveData);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Gives the main window this outer size (the placement formulas take the frame's size).
    void resizeFrame(QSize size)
    {
        window->resize(size - (window->frameGeometry().size() - window->size()));
        QTest::qWait(20);
        QCOMPARE(window->frameGeometry().size(), size);
    }

    void clickAlbumButton(int b)
    {
        QTest::mouseClick(window->album()->button(b), Qt::LeftButton, {}, QPoint(20, 12));
    }
};

} // namespace

class TestAlbumInDesigner : public QObject
{
    Q_OBJECT
private slots:
    void albumTakesTheEditorsPlace();
    void editsMarkProjectChanged_data();
    void editsMarkProjectChanged();
    void screenshot();
};

void TestAlbumInDesigner::albumTakesTheEditorsPlace()
{
    DesignerFixture f;
    f.resizeFrame({1400, 900});
    f.project.Album[0] = f.files.picture(QStringLiteral("hall.bmp"), Qt::cyan);
    f.window->editor()->DoFunction(QStringLiteral("Album"));

    frmAlbum *album = f.window->album();
    QVERIFY(album);
    QPointer<QMdiSubWindow> frame = f.window->albumWindow();
    QVERIFY(frame->isVisible());
    QVERIFY(frame->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!f.window->editorWindow()->isVisible());
    QCOMPARE(f.window->AlbumShown, qint16(-1));
    QCOMPARE(album->nameLabel(0)->text(), QStringLiteral("hall.bmp"));
    QCOMPARE(album->selected(), 0);
    // Opened 50 twips left of centre: ((1400 * 15 - 13520) / 2 - 50) / 15; top as the editor's.
    QCOMPARE(frame->pos(), QPoint(246, 96));

    // A resize re-centres it by the editor's formula (100 twips left of centre); the editor
    // itself fills a frame that large.
    f.resizeFrame({1200, 800});
    QCOMPARE(frame->pos(), QPoint(143, 46));

    // "Album" while it is open opens no second one.
    f.window->editor()->DoFunction(QStringLiteral("Album"));
    QCOMPARE(f.window->album(), album);

    f.clickAlbumButton(3); // Return
    QTRY_VERIFY(frame.isNull());
    QVERIFY(!f.window->album());
    QVERIFY(f.window->editorWindow()->isVisible());
    QCOMPARE(f.window->AlbumShown, qint16(0));
    // Closed, the album no longer follows resizes; it opens again from slot 0.
    f.resizeFrame({1400, 900});
    f.window->editor()->DoFunction(QStringLiteral("Album"));
    QVERIFY(f.window->album());
    QCOMPARE(f.window->albumWindow()->pos(), QPoint(246, 96));
}

void TestAlbumInDesigner::editsMarkProjectChanged_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changed");
    QTest::newRow("choose a picture") << "choose" << true;
    QTest::newRow("Delete") << "delete" << true;
    QTest::newRow(">>") << "right" << true;
    QTest::newRow("Tidy up") << "tidy" << true;
    QTest::newRow("<< on slot 0") << "left" << false;
    QTest::newRow("chooser cancelled") << "cancel" << false;
}

void TestAlbumInDesigner::editsMarkProjectChanged()
{
    QFETCH(QString, edit);
    QFETCH(bool, changed);
    DesignerFixture f;
    f.project.Album[0] = f.files.picture(QStringLiteral("a.bmp"), Qt::red);
    f.project.Album[2] = f.files.picture(QStringLiteral("b.bmp"), Qt::blue);
    f.window->modifiedWatch()->markClean();
    QVERIFY(!f.window->isWindowModified());
    f.window->editor()->DoFunction(QStringLiteral("Album"));
    frmAlbum *album = f.window->album();

    if (edit == "choose" || edit == "cancel") {
        const QString path = f.files.picture(QStringLiteral("c.bmp"), Qt::green);
        f.prompter.files.push_back(
            edit == "choose" ? std::optional(Prompter::FileChoice{path, "c.bmp"}) : std::nullopt);
        QTest::mouseDClick(album->thumb(4), Qt::LeftButton, {}, QPoint(60, 50));
        QCOMPARE(f.prompter.asked.size(), 1);
    } else if (edit == "delete") {
        QTest::keyClick(album, Qt::Key_Delete);
    } else if (edit == "right") {
        f.clickAlbumButton(1);
    } else if (edit == "left") {
        f.clickAlbumButton(0);
    } else {
        f.clickAlbumButton(2);
    }
    QTest::qWait(20);
    QCOMPARE(f.window->isWindowModified(), changed);
    QCOMPARE(f.window->modifiedWatch()->isModified(), changed);
}

// With K26_SCREENSHOT_DIR set (run under Xvfb), the designer with the album open: pictures in
// several slots, one whose file is missing, the frame on slot 3.
void TestAlbumInDesigner::screenshot()
{
    const QString folder = qEnvironmentVariable("K26_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("K26_SCREENSHOT_DIR is not set");
    DesignerFixture f;
    f.resizeFrame({1280, 780});
    const char *names[] = {"lobby.jpg",   "stage.bmp", "garden.jpg", "bar.bmp",
                           "terrace.jpg", "hall.bmp",  "pool.bmp",   "night.bmp"};
    for (int i = 0; i < 8; ++i) {
        QImage img(320, 240, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 320, 240);
        g.setColorAt(0, QColor::fromHsv(i * 45, 180, 240));
        g.setColorAt(1, QColor::fromHsv((i * 45 + 120) % 360, 220, 90));
        p.fillRect(img.rect(), g);
        p.setBrush(QColor::fromHsv((i * 45 + 200) % 360, 120, 255));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(80 + i * 20, 120), 60, 60);
        p.end();
        const QString path = f.files.dir.filePath(QString::fromLatin1(names[i]));
        QVERIFY(img.save(path));
        f.project.Album[i < 6 ? i : i + 2] = path;
    }
    f.project.Album[6] = f.files.missing(QStringLiteral("moved away.bmp"));
    f.window->editor()->DoFunction(QStringLiteral("Album"));
    QTest::mouseClick(f.window->album()->thumb(3), Qt::LeftButton, {}, QPoint(60, 50));
    QTest::qWait(50);
    QVERIFY(f.window->grab().save(folder + QStringLiteral("/k26designer-album.png")));
}

int runAlbumInDesignerTests(int argc, char **argv)
{
    return runTestClass<TestAlbumInDesigner>(argc, argv);
}

} // namespace k26::test

#include "tst_album_in_designer.moc"
