// The album window on its own: slots and thumbnails, the red frame, choosing a picture through
// the prompter, Delete, the two arrows and Tidy up.

#include "album_fixture.h"
#include "model/project.h"
#include "run_tests.h"
#include "scenes/frm_album.h"
#include "scripted_prompter.h"
#include "widgets/tool_button.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace k26::test {

namespace {

// The values are the button indexes passed to button(), left to right; layout() checks this order
// through the captions.
enum Button { Left, Right, Tidy, Return };

// A project whose album holds a picture named "sN.bmp" in each slot N given, and a window on it.
struct AlbumFixture
{
    AlbumPictures files;
    Project project;
    ScriptedPrompter prompter;
    std::unique_ptr<frmAlbum> album;

    // Each filled slot gets its own hue, slot * 17 mod 360, e.g. slot 6 gets hue 102, so
    // thumbnails of different slots tell apart.
    explicit AlbumFixture(const QList<int> &filled = {})
    {
        // The project starts from its reset state before any slot is filled.
        ResetProject(project);
        for (int slot : filled)
            project.Album[slot] = files.picture(QStringLiteral("s%1.bmp").arg(slot),
                                                QColor::fromHsv(slot * 17 % 360, 200, 220));
        album = std::make_unique<frmAlbum>(project, prompter);
        album->show();
        QVERIFY(QTest::qWaitForWindowExposed(album.get()));
    }

    // The file names in slots 0..20 ("" for an empty slot).
    QStringList names() const
    {
        QStringList out;
        // Reads TidySlots entries, which takes in slots past the visible thumbnails (19 and 20)
        // that Tidy up also gathers.
        for (int i = 0; i < frmAlbum::TidySlots; ++i)
            out << TitleOf(project.Album[i]);
        return out;
    }

    void click(Button b)
    {
        QTest::mouseClick(album->button(b), Qt::LeftButton, {}, QPoint(20, 12));
    }
};

// Slots 0..20 named: the entries given by slot, the rest empty.
QStringList namesAt(const QList<QPair<int, int>> &at)
{
    // Starts as TidySlots empty strings, so every slot not listed compares as "".
    QStringList out(frmAlbum::TidySlots);
    // Each pair is (slot now, slot at first): {4, 5} means slot 4 now holds s5.bmp.
    for (const auto &[slot, from] : at)
        out[slot] = QStringLiteral("s%1.bmp").arg(from);
    return out;
}

} // namespace

class TestAlbumWindow : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void showsPicturesAndNames();
    void clickMovesFrame();
    void doubleClickChoosesPicture_data();
    void doubleClickChoosesPicture();
    void deleteKey_data();
    void deleteKey();
    void arrows_data();
    void arrows();
    void tidyUp_data();
    void tidyUp();
    void missingFileKeepsSlotAndName();
};

void TestAlbumWindow::layout()
{
    AlbumFixture f;
    // At 15 twips per pixel: 13520 / 15 = 901.3 rounds to 901 and 9630 / 15 = 642.
    QCOMPARE(f.album->size(), QSize(901, 642)); // 13520 x 9630 twips
    for (int i = 0; i < frmAlbum::Slots; ++i) {
        const QRect t = f.album->thumb(i)->geometry();
        QCOMPARE(t.size(), QSize(133, 100));
        // Five columns, four rows.
        QCOMPARE(t.left(), f.album->thumb(i % 5)->x());
        QCOMPARE(t.top(), f.album->thumb(i / 5 * 5)->y());
        if (i % 5)
            QVERIFY(t.left() > f.album->thumb(i - 1)->geometry().right());
        // Each row begins below the name labels of the row above, not just below its thumbnails.
        if (i >= 5)
            QVERIFY(t.top() > f.album->nameLabel(i - 5)->geometry().bottom());
        // The name sits centred below its thumbnail.
        const QRect n = f.album->nameLabel(i)->geometry();
        QVERIFY(n.top() > t.bottom());
        QCOMPARE(n.center().x(), t.center().x());
    }
    // Slot 19 lies under the decoration: a click there does not reach its thumbnail.
    const QRect last = f.album->thumb(19)->geometry();
    QVERIFY(f.album->childAt(last.center()) != f.album->thumb(19));
    // Slot 18 is the last thumbnail a click still reaches.
    QVERIFY(f.album->childAt(f.album->thumb(18)->geometry().center()) == f.album->thumb(18));
    // The tool buttons along the bottom, left to right.
    QStringList captions;
    for (int b = 0; b < 4; ++b) {
        captions << f.album->button(b)->Caption();
        QVERIFY(f.album->button(b)->y() > f.album->nameLabel(15)->geometry().bottom());
        if (b)
            QVERIFY(f.album->button(b)->x() > f.album->button(b - 1)->geometry().right());
    }
    // The arrow captions keep their leading spaces.
    QCOMPARE(captions, (QStringList{"   <<", "   >>", "Tidy up", "Return"}));
    QCOMPARE(f.album->selected(), 0);
}

void TestAlbumWindow::showsPicturesAndNames()
{
    AlbumFixture f({0, 6, 20});
    for (int i = 0; i < frmAlbum::Slots; ++i) {
        // Slot 20 is filled in the project but has no thumbnail, so only 0 and 6 count here.
        const bool filled = i == 0 || i == 6;
        QCOMPARE(f.album->thumb(i)->picture().isNull(), !filled);
        QCOMPARE(f.album->nameLabel(i)->text(),
                 filled ? QStringLiteral("s%1.bmp").arg(i) : QString());
    }
    // The picture is stretched into the thumbnail.
    QCOMPARE(middleColour(f.album->thumb(6)->picture()),
             QImage(f.project.Album[6]).pixelColor(160, 120));
    // Slot 20 is beyond the window; it stays as it is.
    QCOMPARE(TitleOf(f.project.Album[20]), QStringLiteral("s20.bmp"));
}

void TestAlbumWindow::clickMovesFrame()
{
    AlbumFixture f;
    // Moves away from the start and back to slot 0, so the frame is checked moving in both
    // directions.
    for (int slot : {12, 4, 0}) {
        QTest::mouseClick(f.album->thumb(slot), Qt::LeftButton, {}, QPoint(60, 50));
        QCOMPARE(f.album->selected(), slot);
        const QRect frame = f.album->frame()->geometry();
        const QRect thumb = f.album->thumb(slot)->geometry();
        QVERIFY(frame.contains(thumb));
        QCOMPARE(frame.center(), thumb.center());
        // The red frame surrounds the thumbnail with at most 10 pixels to spare in width; a single
        // click never opens the chooser.
        QVERIFY(frame.width() - thumb.width() <= 10);
    }
    QVERIFY(f.album->frame()->isVisible());
    QCOMPARE(f.prompter.asked.size(), 0);
}

void TestAlbumWindow::doubleClickChoosesPicture_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("a file chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestAlbumWindow::doubleClickChoosesPicture()
{
    QFETCH(bool, chosen);
    AlbumFixture f({7});
    const QString path = f.files.picture(QStringLiteral("new.bmp"), Qt::yellow);
    // Queues the prompter's one answer; nullopt stands for the user cancelling the file chooser.
    f.prompter.files.push_back(chosen ? std::optional(Prompter::FileChoice{path, "new.bmp"})
                                      : std::nullopt);
    // The spy is made after the window is built, so it counts only what the double-click causes.
    QSignalSpy changed(f.album.get(), &frmAlbum::albumChanged);
    QTest::mouseDClick(f.album->thumb(7), Qt::LeftButton, {}, QPoint(60, 50));

    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].kind, QStringLiteral("open"));
    QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Open"));
    // The filter is a pipe-separated list of description and pattern pairs.
    QCOMPARE(f.prompter.asked[0].title,
             QStringLiteral(
                 "All Picture (*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|(*.bmp)|*.bmp|"
                 "(*.jpg)|*.jpg|(*.gif)|*.gif|(*.png)|*.png|All files (*)|*"));
    QCOMPARE(f.album->selected(), 7);
    // On cancel the slot keeps its old path and name.
    QCOMPARE(f.project.Album[7], chosen ? path : f.files.dir.filePath("s7.bmp"));
    QCOMPARE(f.album->nameLabel(7)->text(), QString(chosen ? "new.bmp" : "s7.bmp"));
    QCOMPARE(middleColour(f.album->thumb(7)->picture()) == QColor(Qt::yellow), chosen);
    QCOMPARE(changed.count(), chosen ? 1 : 0);
}

void TestAlbumWindow::deleteKey_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("after");
    // Deleting filled slot 3 leaves only slot 1; deleting empty slot 2 changes nothing.
    QTest::newRow("filled slot") << 3 << namesAt({{1, 1}});
    QTest::newRow("empty slot") << 2 << namesAt({{1, 1}, {3, 3}});
}

void TestAlbumWindow::deleteKey()
{
    QFETCH(int, slot);
    QFETCH(QStringList, after);
    AlbumFixture f({1, 3});
    // Selecting happens before the spy exists, so only the Delete key's emission is counted.
    QTest::mouseClick(f.album->thumb(slot), Qt::LeftButton, {}, QPoint(60, 50));
    QSignalSpy changed(f.album.get(), &frmAlbum::albumChanged);
    QTest::keyClick(f.album.get(), Qt::Key_Delete);
    QCOMPARE(f.names(), after);
    for (int i = 0; i < frmAlbum::Slots; ++i) {
        QCOMPARE(f.album->thumb(i)->picture().isNull(), after[i].isEmpty());
        QCOMPARE(f.album->nameLabel(i)->text(), after[i]);
    }
    // A signal is expected only when the names differ from the starting album.
    QCOMPARE(changed.count(), after == namesAt({{1, 1}, {3, 3}}) ? 0 : 1);
    // The selection stays on the slot just cleared.
    QCOMPARE(f.album->selected(), slot);
}

void TestAlbumWindow::arrows_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QStringList>("after");
    // Pictures in slots 0, 4, 5 and 18.
    const QStringList unchanged = namesAt({{0, 0}, {4, 4}, {5, 5}, {18, 18}});
    QTest::newRow(">> on 18 does nothing") << 18 << int(Right) << 18 << unchanged;
    QTest::newRow("<< on 0 does nothing") << 0 << int(Left) << 0 << unchanged;
    // From 17, >> swaps the picture in 18 with the empty 17, so s18 moves down one slot and the
    // frame follows to 18.
    QTest::newRow(">> on 17 reaches 18")
        << 17 << int(Right) << 18 << namesAt({{0, 0}, {4, 4}, {5, 5}, {17, 18}});
    QTest::newRow(">> swaps two pictures")
        << 4 << int(Right) << 5 << namesAt({{0, 0}, {4, 5}, {5, 4}, {18, 18}});
    QTest::newRow("<< into an empty slot")
        << 4 << int(Left) << 3 << namesAt({{0, 0}, {3, 4}, {5, 5}, {18, 18}});
    // Slot 1 is empty and slot 0 holds s0, so << moves s0 into slot 1 and the frame to slot 0.
    QTest::newRow("<< on an empty slot moves the gap")
        << 1 << int(Left) << 0 << namesAt({{1, 0}, {4, 4}, {5, 5}, {18, 18}});
}

void TestAlbumWindow::arrows()
{
    QFETCH(int, slot);
    QFETCH(int, button);
    QFETCH(int, selectedAfter);
    QFETCH(QStringList, after);
    AlbumFixture f({0, 4, 5, 18});
    // Selects directly, without a click, so the test covers only the arrow.
    f.album->select(slot);
    // Taken before the press so the last check can compare against it.
    const QPoint buttonAt = f.album->button(button)->pos();
    f.click(Button(button));
    QCOMPARE(f.names(), after);
    QCOMPARE(f.album->selected(), selectedAfter);
    // The red frame moves with the selection onto the new slot.
    QCOMPARE(f.album->frame()->geometry().center(),
             f.album->thumb(selectedAfter)->geometry().center());
    // The thumbnails follow their pictures.
    for (int i = 0; i < frmAlbum::Slots; ++i)
        if (!after[i].isEmpty())
            QCOMPARE(f.album->nameLabel(i)->text(), after[i]);
    // The button is back where it was after its press.
    QCOMPARE(f.album->button(button)->pos(), buttonAt);
}

void TestAlbumWindow::tidyUp_data()
{
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<QStringList>("after");
    // Tidy up packs pictures to the front in slot order: 2 and 5 become 0 and 1.
    QTest::newRow("slots 2 and 5") << QList<int>{2, 5} << namesAt({{0, 2}, {1, 5}});
    QTest::newRow("already tidy") << QList<int>{0, 1, 2} << namesAt({{0, 0}, {1, 1}, {2, 2}});
    QTest::newRow("slots 19 and 20 are gathered too")
        << QList<int>{3, 19, 20} << namesAt({{0, 3}, {1, 19}, {2, 20}});
    // An empty album stays empty and does not fail.
    QTest::newRow("empty album") << QList<int>{} << namesAt({});
}

void TestAlbumWindow::tidyUp()
{
    QFETCH(QList<int>, filled);
    QFETCH(QStringList, after);
    AlbumFixture f(filled);
    // A slot beyond those the panel receives is left alone.
    f.project.Album[21] = QStringLiteral("/kept/beyond.bmp");
    f.click(Tidy);
    QCOMPARE(f.names(), after);
    QCOMPARE(f.project.Album[21], QStringLiteral("/kept/beyond.bmp"));
    for (int i = 0; i < frmAlbum::Slots; ++i)
        QCOMPARE(f.album->nameLabel(i)->text(), after[i]);
}

// A picture whose file went away keeps its slot and its name; the thumbnail shows nothing, or
// the picture that slot showed before.
void TestAlbumWindow::missingFileKeepsSlotAndName()
{
    AlbumFixture f({2});
    const QString gone = f.files.missing(QStringLiteral("gone.bmp"));
    f.project.Album[5] = gone;
    // The path is set directly, so refresh is needed to redraw the slot.
    f.album->refresh();
    QCOMPARE(f.album->nameLabel(5)->text(), QStringLiteral("gone.bmp"));
    // A missing file still gives a name label but a null thumbnail.
    QVERIFY(f.album->thumb(5)->picture().isNull());

    f.click(Tidy);
    // Tidy up packs s2 into slot 0 and the missing picture into slot 1, leaving slot 5 empty.
    QCOMPARE(f.project.Album[1], gone);
    QCOMPARE(f.album->nameLabel(1)->text(), QStringLiteral("gone.bmp"));
    QCOMPARE(f.album->nameLabel(5)->text(), QString());

    // Slot 2's file is deleted while the window is open: its earlier picture stays on show.
    const QColor before = middleColour(f.album->thumb(0)->picture());
    // After Tidy up, slot 0 holds s2.bmp, whose file is removed here.
    QVERIFY(QFile::remove(f.project.Album[0]));
    f.album->refresh();
    QCOMPARE(TitleOf(f.project.Album[0]), QStringLiteral("s2.bmp"));
    QCOMPARE(f.album->nameLabel(0)->text(), QStringLiteral("s2.bmp"));
    QCOMPARE(middleColour(f.album->thumb(0)->picture()), before);
}

int runAlbumWindowTests(int argc, char **argv)
{
    // Its result is added to the exit code in main.
    return runTestClass<TestAlbumWindow>(argc, argv);
}

} // namespace k26::test

#include "tst_album_window.moc"
