// The project tables: splitting project paths, resetting a project, and what counts as content.

#include "sample_project.h"

#include "model/helpers.h"
#include "model/page_packing.h"
#include "model/page_table.h"
#include "model/project.h"
#include "model/records.h"
#include "model/undo_history.h"

#include <QTest>

#include <functional>
#include <optional>

Q_DECLARE_METATYPE(k26::Kind)

using namespace k26;
using namespace k26::test;

class TstModel : public QObject
{
    Q_OBJECT

private slots:
    void titleAndFolder_data();
    void titleAndFolder();
    void resetKeepsWhatLiesOutsideItsReach();
    void countsHideStaleRecords();
    void copiesAreDeep();
    void copiesShareUntilWritten();
    void tablesGrowOnWrite();
    void indexingPastTheBoundsThrows();
    void staleRecordsSurviveCopies();
    void sameContentIgnoresHeldSize();
    void pagesHeldOnDemand();
    void pageMovesKeepContent();
    void packedPagesKeepEverything();
    void packingLeavesOnePageWhole();
    void scopedPagesSurvivePackingAndCopies();
    void kinds_data();
    void kinds();
    void insertWords_data();
    void insertWords();
    void windowCaption();
    void hexByte_data();
    void hexByte();
    void roundHalfEven_data();
    void roundHalfEven();
};

void TstModel::titleAndFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::newRow("usual") << "/proj/Hall.hvp"
                           << "Hall.hvp"
                           << "/proj/";
    QTest::newRow("nested") << "/home/a b/x/Show.hvp"
                            << "Show.hvp"
                            << "/home/a b/x/";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("bare file name") << "Hall.hvp"
                                    << ""
                                    << "";
    QTest::newRow("short") << "/a"
                           << ""
                           << "";
    // The search starts four characters from the end whatever the extension is.
    QTest::newRow("no extension, no separator early") << "C:/A/b"
                                                      << ""
                                                      << "";
    QTest::newRow("no extension, separator in the last four") << "/p/ab/cd"
                                                              << "ab/cd"
                                                              << "/p/";
    QTest::newRow("separator at the first character") << "/Hall"
                                                      << "Hall"
                                                      << "/";
    QTest::newRow("longer extension") << "/p/name.hvpx"
                                      << "name.hvpx"
                                      << "/p/";
    QTest::newRow("backslash is a plain character") << "C:\\Proj\\Hall.hvp"
                                                    << ""
                                                    << "";
}

void TstModel::titleAndFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    QCOMPARE(TitleOf(path), title);
    QCOMPARE(FolderOf(path), folder);
}

void TstModel::resetKeepsWhatLiesOutsideItsReach()
{
    Project p;
    fillProject(p, SampleSize{4, 2, 1, 551, {}, QStringLiteral("/f/")});
    p.ProjectPath = QStringLiteral("/f/Hall.hvp");
    p.ProjectTitle = QStringLiteral("Hall.hvp");
    p.Scenes(600).Name = QStringLiteral("unstored");
    p.Scenes(5).Used[512] = 3;
    ResetProject(p);

    QVERIFY(p.ProjectPath.isEmpty());
    QVERIFY(p.ProjectTitle.isEmpty());
    QCOMPARE(p.MaxPageIndex, qint16(0));
    const Page &pg = p.Pages(0);
    QCOMPARE(pg.Name, QStringLiteral("Page1"));
    QVERIFY(pg.Picture.isEmpty());
    QCOMPARE(pg.LinkPage, qint16(0));
    for (Kind k : AllKinds)
        QCOMPARE(pg.count(k), qint16(0));
    for (int i = 0; i <= 20; ++i)
        QVERIFY(p.Album[i].isEmpty());
    for (int i = 0; i <= 520; ++i) {
        QVERIFY(p.Scenes(i).Name.isEmpty());
        for (int c = 0; c < 512; ++c)
            QVERIFY(p.Scenes(i).Used[c] == 0 && p.Scenes(i).Level[c] == 0 &&
                    p.Scenes(i).Ramp[c] == 0);
    }
    for (int c = 0; c < 512; ++c)
        QVERIFY(p.ChannelNames[c].isEmpty());

    // Left alone: reserved numbers, later pages, album 21..50, scenes 521.., entries 512.
    QCOMPARE(p.LogKey, 1234.5678);
    QCOMPARE(p.CountryIndex, qint16(17));
    QCOMPARE(p.CityIndex, qint16(-3));
    QCOMPARE(p.Pages(2).Name, QStringLiteral("Page 2.0"));
    QCOMPARE(p.Pages(0).Buttons[1].Caption, QStringLiteral("Btn 0.1"));
    QCOMPARE(p.Album[21], QStringLiteral("/f/album/21.jpg"));
    QCOMPARE(p.Scenes(521).Name, QStringLiteral("Scene 521.0"));
    QCOMPARE(p.Scenes(600).Name, QStringLiteral("unstored"));
    QCOMPARE(p.Scenes(5).Used[512], qint16(3));
    QCOMPARE(p.ChannelNames[512], QStringLiteral("Ch 512.1"));
}

void TstModel::countsHideStaleRecords()
{
    Project a;
    fillProject(a, SampleSize{1, 3, 2, 1, {}, {}});
    Project b(a);
    b.Pages(0).Buttons[3].Caption = QStringLiteral("changed");
    QVERIFY(!a.sameContent(b));
    a.Pages(0).ButtonNum = b.Pages(0).ButtonNum = 2;
    QVERIFY(a.sameContent(b)); // slot 3 is behind the count
    b.Pages(1).Name = QStringLiteral("beyond MaxPageIndex");
    QVERIFY(a.sameContent(b));
    b.Scenes(551).Name = QStringLiteral("not stored");
    QVERIFY(a.sameContent(b));
    b.Scenes(550).Ramp[512] = 4;
    QVERIFY(!a.sameContent(b));
}

void TstModel::copiesAreDeep()
{
    Project a;
    fillProject(a, SampleSize{1, 1, 0, 1, {}, {}});
    Project b(a);
    b.Pages(0).Name = QStringLiteral("copy");
    b.Scenes(0).Level[0] = 200;
    QCOMPARE(a.Pages(0).Name, QStringLiteral("Page 0.0"));
    QVERIFY(a.Scenes(0).Level[0] != 200);
    Project c;
    c = b;
    QVERIFY(c.sameContent(b));
}

// Copies share pages and scenes until one side writes: whichever side writes, by whatever way
// (a field, a page operation, the scene table), the other keeps what it had.
void TstModel::copiesShareUntilWritten()
{
    const std::vector<std::pair<const char *, std::function<void(Project &)>>> edits = {
        {"caption", [](Project &p) { p.Pages(2).Buttons[1].Caption = QStringLiteral("x"); }},
        {"count", [](Project &p) { p.Pages(0).LabelNum = 0; }},
        {"remove page", [](Project &p) { removePage(p, 1); }},
        {"default page", [](Project &p) { makeDefaultPage(p, 2); }},
        {"scene level", [](Project &p) { p.Scenes(5).Level[3] = 77; }},
        {"page behind the table", [](Project &p) { p.Pages(300).Name = QStringLiteral("far"); }},
    };
    for (const auto &[what, edit] : edits) {
        for (const int variant : {0, 1, 2, 3}) {
            const bool editCopy = variant & 1;
            const bool packed = variant & 2; // the pages packed before the copy
            Project original;
            fillProject(original, SampleSize{3, 2, 1, 10, {}, {}});
            original.Pages(0).Buttons[1].KeyFunction = 1; // a link to page 3
            original.Pages(0).Buttons[1].LinkPage = 3;
            if (packed)
                original.packPages();
            Project reference;
            fillProject(reference, SampleSize{3, 2, 1, 10, {}, {}});
            reference.Pages(0).Buttons[1].KeyFunction = 1;
            reference.Pages(0).Buttons[1].LinkPage = 3;
            Project copy(original);
            QVERIFY2(copy.sameContent(original), what);
            edit(editCopy ? copy : original);
            const Project &untouched = editCopy ? original : copy;
            const Project &edited = editCopy ? copy : original;
            QVERIFY2(untouched.sameContent(reference), what);
            QCOMPARE(untouched.Pages(300).Name, QString());
            QVERIFY2(!edited.sameContent(reference) || qstrcmp(what, "page behind the table") == 0,
                     what);
            // Packing afterwards changes nothing either side holds.
            Project repacked(edited);
            repacked.packPages();
            QVERIFY2(repacked.sameContent(edited), what);
            QCOMPARE(repacked.unpackedPages(), 0);
        }
    }
}

void TstModel::tablesGrowOnWrite()
{
    Page pg;
    QCOMPARE(pg.Buttons.size(), 0);
    QCOMPARE(pg.Buttons[7], ButtonRec{}); // reading past what is held
    QCOMPARE(std::as_const(pg).Clocks[50], ClockRec{});
    QCOMPARE(std::as_const(pg).Clocks.size(), 0);
    pg.Labels[3].Caption = QStringLiteral("three");
    QCOMPARE(pg.Labels.size(), 4);
    QCOMPARE(pg.Labels[1], LabelRec{});
    pg.Labels.at(100).Caption = QStringLiteral("last");
    QCOMPARE(pg.Labels.size(), 101);
    QCOMPARE(pg.Labels[3].Caption, QStringLiteral("three"));
    int held = 0;
    for (const LabelRec &r : pg.Labels)
        held += r.Caption.isEmpty() ? 0 : 1;
    QCOMPARE(held, 2);
}

void TstModel::indexingPastTheBoundsThrows()
{
    Page pg;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pg.Buttons.at(101));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pg.Clocks.at(51));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, std::as_const(pg).Bars.at(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, recordAt(pg, Kind::Clock, 51));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, setRecordAt(pg, 101, AnyRecord(defaultBar())));
    QCOMPARE(pg.Bars.size(), 0); // a refused write holds nothing
    pg.Clocks.at(50) = ClockRec{1, 2};
    QCOMPARE(pg.Clocks.size(), 51);
}

// Lowering a count hides records; raising it again, in a copy or an undo snapshot, shows them.
void TstModel::staleRecordsSurviveCopies()
{
    Project p;
    fillProject(p, SampleSize{2, 3, 2, 1, {}, {}});
    const ButtonRec third = p.Pages(1).Buttons[3];
    p.Pages(1).ButtonNum = 1;
    Project copy(p);
    copy.Pages(1).ButtonNum = 3;
    QCOMPARE(copy.Pages(1).Buttons[3], third);
    UndoHistory history;
    history.clear(1, p.Pages(1));
    history.record(1, p.Pages(1));
    Page restored = history.undo()->page;
    restored.ButtonNum = 3;
    QCOMPARE(restored.Buttons[3], third);
    // Deleting the last page of two keeps it behind MaxPageIndex, records and all.
    removePage(p, 1);
    QCOMPARE(p.MaxPageIndex, qint16(0));
    QCOMPARE(p.Pages(1).Buttons[3], third);
}

void TstModel::sameContentIgnoresHeldSize()
{
    Page a;
    a.ButtonNum = 2;
    a.Buttons[1] = defaultButton(1);
    a.Buttons[2] = defaultButton(2);
    Page b = a;
    b.Buttons[60] = defaultButton(60); // held, but behind the count
    b.Labels[5].Caption = QStringLiteral("stale");
    QVERIFY(a.sameContent(b));
    QVERIFY(b.sameContent(a));
    // A default record in use equals a slot that is not held.
    Page c;
    c.ValueNum = 1;
    Page d;
    d.ValueNum = 1;
    d.Values[1] = ValueRec{};
    QVERIFY(c.sameContent(d));
    d.Values[1].Top = 1;
    QVERIFY(!c.sameContent(d));
    QVERIFY(!d.sameContent(c));

    Project p, q;
    p.Pages(0) = a;
    q.Pages(0) = b;
    q.Pages(400).Name = QStringLiteral("behind MaxPageIndex");
    QVERIFY(p.sameContent(q));
    QVERIFY(q.sameContent(p));
    Project r(q);
    QCOMPARE(r.heldPages(), PageCount);
    QVERIFY(r.sameContent(p));
}

void TstModel::pagesHeldOnDemand()
{
    Project p;
    QCOMPARE(p.heldPages(), 0);
    // The scene table too: reading an untouched one gives empty scenes, and a copy written to
    // leaves the original untouched.
    QCOMPARE(std::as_const(p).Scenes(700), SceneRec{});
    QVERIFY(p.sameContent(Project()));
    Project scenes(p);
    scenes.Scenes(3).Used[0] = 1;
    QVERIFY(!scenes.sameContent(p));
    QVERIFY(!p.sameContent(scenes));
    QCOMPARE(std::as_const(p).Scenes(3), SceneRec{});
    scenes.Scenes(3).Used[0] = 0;
    QVERIFY(scenes.sameContent(p));
    const Project &cp = p;
    QVERIFY(cp.Pages(400).Name.isEmpty()); // reading holds nothing
    QCOMPARE(cp.Pages(7).count(Kind::Button), qint16(0));
    QCOMPARE(p.heldPages(), 0);
    ResetProject(p);
    QCOMPARE(p.heldPages(), 1);
    // Pages never move once held: references taken before the table grows stay good.
    Page &first = p.Pages(0);
    Page &last = p.Pages(400);
    QCOMPARE(p.heldPages(), PageCount);
    QCOMPARE(&first, &p.Pages(0));
    last.Name = QStringLiteral("last");
    QCOMPARE(cp.Pages(400).Name, QStringLiteral("last"));
    // Also in a project that was moved from and used again.
    Project moved(std::move(p));
    p = Project();
    Page &a = p.Pages(0);
    p.Pages(200);
    QCOMPARE(&a, &p.Pages(0));
}

// Page moves exchange whole pages, whatever each of them holds.
void TstModel::pageMovesKeepContent()
{
    Project p;
    ResetProject(p);
    for (int i = 0; i < 3; ++i)
        QVERIFY(appendPage(p));
    p.Pages(2).Name = QStringLiteral("two");
    p.Pages(2).LabelNum = 1;
    p.Pages(2).Labels[1] = defaultLabel(1);
    p.Pages(3).Name = QStringLiteral("three");
    p.Pages(3).ButtonNum = 1;
    p.Pages(3).Buttons[1] = returnButton();
    p.Pages(3).Buttons[1].LinkPage = 4; // links to itself
    makeDefaultPage(p, 2);
    QCOMPARE(p.Pages(0).Name, QStringLiteral("two"));
    QCOMPARE(p.Pages(0).Labels[1], defaultLabel(1));
    QCOMPARE(p.Pages(2).Name, QStringLiteral("Page1"));
    QCOMPARE(p.Pages(2).Labels.size(), 0);
    removePage(p, 1);
    QCOMPARE(p.MaxPageIndex, qint16(2));
    QCOMPARE(p.Pages(2).Name, QStringLiteral("three"));
    QCOMPARE(p.Pages(2).Buttons[1].LinkPage, qint16(3));
    QCOMPARE(p.Pages(1).Name, QStringLiteral("Page1"));
}

// Packing keeps every field, texts in any script, slots as numbers or texts, and the records
// held behind a count; bytes that are no packed page give an empty page, never a crash.
void TstModel::packedPagesKeepEverything()
{
    Project p;
    fillProject(p, SampleSize{1, 4, 3, 0, QString::fromUtf8(" é中文😀"), QStringLiteral("/pics/")});
    Page page = p.Pages(0);
    page.ButtonNum = 2; // buttons 3 and 4 stale
    page.Buttons[1].BackColor = ValueSlot(qint64(0x7fffffffffffLL));
    page.Buttons[1].FontColor = ValueSlot(QStringLiteral("12abc"));
    page.Buttons[2].Caption = QString();
    page.Labels[100].Caption = QStringLiteral("far behind");
    page.Clocks[50] = ClockRec{-5, 7};
    page.Picture = QString::fromUtf8("/bilder/ü.bmp");

    // Colour texts that read as numbers stay the very texts they were.
    const QStringList colours = {"0",
                                 "16777215",
                                 "-5",
                                 "007",
                                 "-0",
                                 "+5",
                                 "1 2",
                                 "999999999999999999",
                                 "",
                                 "-",
                                 "12345678901234567890"};
    page.LabelNum = 6;
    for (int i = 0; i < colours.size(); ++i)
        (i % 2 ? page.Labels[1 + i / 2].BackColor : page.Labels[1 + i / 2].ForeColor) =
            ValueSlot(colours[i]);
    page.Pictures[2].Reserved2 = ValueSlot(QStringLiteral("-9223372036854775807"));

    const Page back = unpackPage(packPage(page));
    for (int i = 0; i < colours.size(); ++i) {
        const ValueSlot &slot =
            i % 2 ? back.Labels[1 + i / 2].BackColor : back.Labels[1 + i / 2].ForeColor;
        QVERIFY(!slot.isNumber());
        QCOMPARE(*slot.text(), colours[i]);
    }
    QCOMPARE(*back.Pictures[2].Reserved2.text(), QStringLiteral("-9223372036854775807"));
    QVERIFY(back.sameContent(page));
    QCOMPARE(back.Buttons.size(), page.Buttons.size());
    QCOMPARE(back.Buttons[3], page.Buttons[3]);
    QCOMPARE(back.Labels.size(), 101);
    QCOMPARE(back.Labels[100].Caption, QStringLiteral("far behind"));
    QCOMPARE(back.Clocks[50], (ClockRec{-5, 7}));
    QVERIFY(back.Buttons[1].BackColor.isNumber());
    QCOMPARE(*back.Buttons[1].BackColor.number(), qint64(0x7fffffffffffLL));
    QVERIFY(!back.Buttons[1].FontColor.isNumber());
    QCOMPARE(back.Buttons[1].FontColor.toText(), QStringLiteral("12abc"));
    QCOMPARE(back.Buttons[4].ActiveCaption, page.Buttons[4].ActiveCaption);
    QCOMPARE(back.Picture, page.Picture);
    QVERIFY(unpackPage(packPage(Page{})).sameContent(Page{}));

    // Damaged bytes give an empty page, or some page, but never a crash.
    const QByteArray good = packPage(page);
    for (const QByteArray &bad :
         {QByteArray(), QByteArray("junk"), good.left(good.size() / 2), good.left(3), good + "x"}) {
        const Page none = unpackPage(bad);
        QVERIFY(none.sameContent(Page{}));
        QCOMPARE(none.Buttons.size(), 0);
    }
    for (qsizetype at = 0; at < good.size(); at += 7) {
        QByteArray bad = good;
        bad[at] = char(bad[at] ^ 0x5a);
        unpackPage(bad);
    }
}

// The designer keeps one page whole; the rest are packed, and reading one of them through a
// const project, asking for its name or walking it leaves the others packed.
void TstModel::packingLeavesOnePageWhole()
{
    Project p;
    fillProject(p, SampleSize{4, 3, 2, 1, {}, {}});
    const Project reference(p);
    Page &kept = p.Pages(2);
    p.packPages(2);
    QCOMPARE(p.unpackedPages(), 1);
    QCOMPARE(&kept, &p.Pages(2)); // the kept page does not move
    const Project &cp = p;
    QCOMPARE(cp.pageName(1), reference.Pages(1).Name);
    int walked = 0;
    cp.visitPage(3, [&](const Page &pg) { walked = pg.ButtonNum; });
    QCOMPARE(walked, 3);
    QVERIFY(p.sameContent(reference));
    QCOMPARE(p.unpackedPages(), 1);
    QCOMPARE(cp.Pages(0).Buttons[2], reference.Pages(0).Buttons[2]);
    QCOMPARE(p.unpackedPages(), 2);
    // Writing to a packed page, then packing again: the change is kept.
    p.Pages(1).Labels[2].Caption = QStringLiteral("edited");
    p.packPages();
    QCOMPARE(p.unpackedPages(), 0);
    QCOMPARE(cp.pageName(1), reference.Pages(1).Name);
    QCOMPARE(cp.Pages(1).Labels[2].Caption, QStringLiteral("edited"));
    QVERIFY(!p.sameContent(reference));
    // Moving packed pages moves their names too.
    p.packPages();
    makeDefaultPage(p, 3);
    QCOMPARE(cp.pageName(0), reference.Pages(3).Name);
    QCOMPARE(cp.pageName(3), reference.Pages(0).Name);
    QCOMPARE(p.unpackedPages(), 0);
}

// A page handed to a reader or an editor stays right for the whole call, whatever the call
// does to the project meanwhile: pack the pages, copy the project, write the page it reads.
void TstModel::scopedPagesSurvivePackingAndCopies()
{
    Project p;
    fillProject(p, SampleSize{3, 2, 1, 1, {}, {}});
    const Project reference(p);

    // An edit goes on after a pack of every page: it lands in the project.
    p.editPage(1, [&](Page &pg) {
        p.packPages();
        pg.Labels[1].Caption = QStringLiteral("after pack");
    });
    p.packPages();
    QCOMPARE(p.readPage(1, [](const Page &pg) { return pg.Labels[1].Caption; }),
             QStringLiteral("after pack"));

    // A copy taken in the middle of an edit has the page as it stood then, and keeps it.
    std::optional<Project> copy;
    p.editPage(1, [&](Page &pg) {
        pg.Labels[1].Caption = QStringLiteral("before copy");
        copy.emplace(p);
        pg.Labels[1].Caption = QStringLiteral("after copy");
    });
    QCOMPARE(copy->readPage(1, [](const Page &pg) { return pg.Labels[1].Caption; }),
             QStringLiteral("before copy"));
    QCOMPARE(p.readPage(1, [](const Page &pg) { return pg.Labels[1].Caption; }),
             QStringLiteral("after copy"));
    Project assigned;
    p.editPage(2, [&](Page &pg) {
        assigned = p;
        pg.Name = QStringLiteral("renamed");
    });
    QCOMPARE(assigned.pageName(2), reference.pageName(2));
    QCOMPARE(p.pageName(2), QStringLiteral("renamed"));

    // A reader keeps the page it was given across a pack and a write to that very page.
    const QString seen = p.readPage(0, [&](const Page &pg) {
        p.packPages();
        p.editPage(0, [](Page &w) { w.Name = QStringLiteral("written"); });
        return pg.Name;
    });
    QCOMPARE(seen, reference.pageName(0));
    QCOMPARE(p.pageName(0), QStringLiteral("written"));
}

void TstModel::kinds_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("max");
    QTest::newRow("Button") << Kind::Button << "Button" << 100;
    QTest::newRow("Label") << Kind::Label << "Label" << 100;
    QTest::newRow("Value") << Kind::Value << "Value" << 100;
    QTest::newRow("Clock") << Kind::Clock << "Clock" << 50;
    QTest::newRow("Picture") << Kind::Picture << "Picture" << 100;
    QTest::newRow("Bar") << Kind::Bar << "Bar" << 100;
}

// Every kind's row reaches its own count and table, and no other kind's.
void TstModel::kinds()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(int, max);
    QCOMPARE(kindName(kind), name);
    QCOMPARE(maxOf(kind), max);
    Page pg;
    pg.count(kind) = 7;
    for (Kind other : AllKinds)
        QCOMPARE(std::as_const(pg).count(other), qint16(other == kind ? 7 : 0));
    const AnyRecord rec = defaultRecord(kind, 4);
    QCOMPARE(kindOf(rec), kind);
    setRecordAt(pg, max, rec);
    QVERIFY(recordAt(pg, kind, max) == rec);
    for (Kind other : AllKinds) {
        const int held = withRecords(pg, other, [](const auto &table) { return table.size(); });
        QCOMPARE(held, other == kind ? max + 1 : 0);
    }
    QVERIFY(recordAt(pg, kind, 1) == withKind(kind, [](const auto &row) {
                return AnyRecord(typename std::decay_t<decltype(row)>::Record{});
            }));
}

void TstModel::insertWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("kind"); // -1: no insert command
    QTest::newRow("Button") << "Button" << int(Kind::Button);
    QTest::newRow("Label") << "Label" << int(Kind::Label);
    QTest::newRow("Value") << "Value" << int(Kind::Value);
    QTest::newRow("clock, lower case") << "clock" << int(Kind::Clock);
    QTest::newRow("Picture") << "Picture" << int(Kind::Picture);
    QTest::newRow("Bar") << "Bar" << int(Kind::Bar);
    QTest::newRow("Clock is not the word") << "Clock" << -1;
    QTest::newRow("button") << "button" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TstModel::insertWords()
{
    QFETCH(QString, word);
    QFETCH(int, kind);
    const std::optional<Kind> found = kindOfInsertWord(word);
    QCOMPARE(found ? int(*found) : -1, kind);
}

void TstModel::windowCaption()
{
    Project p;
    QCOMPARE(k26::windowCaption(p), QStringLiteral("HVN-K26"));
    p.ProjectPath = QStringLiteral("/x/Hall.hvp");
    p.ProjectTitle = QStringLiteral("Hall.hvp");
    QCOMPARE(k26::windowCaption(p), QStringLiteral("HVN-K26-Hall.hvp"));
}

void TstModel::hexByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00";
    QTest::newRow("ten") << 10 << "0A";
    QTest::newRow("fifteen") << 15 << "0F";
    QTest::newRow("sixteen") << 16 << "10";
    QTest::newRow("upper case") << 0xAB << "AB";
    QTest::newRow("largest") << 255 << "FF";
}

void TstModel::hexByte()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    QCOMPARE(HexByte(byte), text);
}

void TstModel::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half to even zero") << 0.5 << 0.0;
    QTest::newRow("half up to even") << 1.5 << 2.0;
    QTest::newRow("half down to even") << 2.5 << 2.0;
    QTest::newRow("negative half") << -1.5 << -2.0;
    QTest::newRow("negative half to zero") << -0.5 << 0.0;
    QTest::newRow("below half") << 2.49 << 2.0;
    QTest::newRow("above half") << 2.51 << 3.0;
    QTest::newRow("negative above half") << -2.51 << -3.0;
    QTest::newRow("whole") << 7.0 << 7.0;
    QTest::newRow("large half") << 1000001.5 << 1000002.0;
}

void TstModel::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(k26::roundHalfEven(value), rounded);
}

QTEST_GUILESS_MAIN(TstModel)
#include "tst_model.moc"
