// "k26 diff" and "k26 show": two versions of a project compared by name, a project as text.

#include "model/key_functions.h"
#include "model/kinds.h"
#include "model/mdu_save_data.h"
#include "model/page_table.h"
#include "run_k26.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <numeric>

using namespace k26;
using namespace k26::test;

namespace {

// Five pages; the lobby's first key opens the bar, its second the lights.
Project lobbyProject(const QString &folder)
{
    // ResetProject supplies the defaults; each of the five pages then gets its name and a single
    // label whose caption is the name plus " title", so "Exit" carries "Exit title".
    Project p;
    ResetProject(p);
    const QStringList names{"Lobby", "Lights", "Stage", "Bar", "Exit"};
    // MaxPageIndex is the highest index rather than a count: five names give 4, and pages 0 to 4
    // are in use.
    p.MaxPageIndex = qint16(names.size() - 1);
    for (int i = 0; i < names.size(); ++i) {
        Page &pg = p.Pages(i);
        pg.Name = names[i];
        pg.LabelNum = 1;
        pg.Labels[1] = defaultLabel(1);
        pg.Labels[1].Caption = names[i] + QStringLiteral(" title");
    }
    Page &lobby = p.Pages(0);
    lobby.ButtonNum = 3;
    // Buttons are indexed from 1 to ButtonNum. Left is 16 times the slot, giving 16, 32 and 48;
    // the "moved key" row expects "Left 32" for button 2 and show expects "Left: 48" for button 3.
    for (int b = 1; b <= 3; ++b) {
        lobby.Buttons[b] = defaultButton(b);
        lobby.Buttons[b].Left = qint16(16 * b);
    }
    // LinkPage counts pages from 1: 4 is index 3, "Bar", and 2 is index 1, "Lights".
    lobby.Buttons[1].KeyFunction = KeyPageLink;
    lobby.Buttons[1].LinkPage = 4; // "Bar"
    lobby.Buttons[2].KeyFunction = KeyPageLink;
    lobby.Buttons[2].LinkPage = 2; // "Lights"
    lobby.Picture = folder + QStringLiteral("pics/lobby.bmp");
    p.Album[0] = folder + QStringLiteral("pics/a.bmp");
    // Channel index 11 is printed as "Channel 12". Level 128 of 255 is printed as "50 %", and 200
    // in the scene row as "78 %".
    SceneRec &warm = p.Scenes(14);
    warm.Name = QStringLiteral("Warm");
    warm.Used[11] = 1;
    warm.Level[11] = 128;
    // ChannelNames is indexed from 0 but printed from 1, as "Channel 1 name".
    p.ChannelNames[0] = QStringLiteral("Front");
    return p;
}

// Moves a page as a person would, every link still opening the page it opened.
void movePage(Project &p, int from, int to)
{
    // order[k] is the old index of the page that ends up at position k. For movePage(p, 4, 1) on
    // five pages, 0,1,2,3,4 becomes 0,1,2,3 after the erase and 0,4,1,2,3 after the insert.
    std::vector<int> order(size_t(p.MaxPageIndex + 1));
    std::iota(order.begin(), order.end(), 0);
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, from);
    // placeOf inverts order, mapping an old index to its new one. For the example above it is
    // [0,2,3,4,1].
    std::vector<int> placeOf(order.size());
    for (int k = 0; k < int(order.size()); ++k)
        placeOf[size_t(order[size_t(k)])] = k;
    // All pages are copied out before any is written back, because Pages(k) is overwritten in
    // place and reading from p during the loop would pick up pages already moved.
    std::vector<Page> pages;
    for (int k : order)
        pages.push_back(p.Pages(k));
    for (int k = 0; k < int(pages.size()); ++k) {
        Page pg = pages[size_t(k)];
        // Only page-link keys with a positive LinkPage are renumbered. LinkPage is 1-based, so 1
        // is subtracted to index placeOf and added back. With the example order, the lobby's link
        // 4 (old index 3) becomes placeOf[3] + 1 = 5.
        for (int b = 1; b <= pg.ButtonNum; ++b)
            if (pg.Buttons[b].KeyFunction == KeyPageLink && pg.Buttons[b].LinkPage > 0)
                pg.Buttons[b].LinkPage = qint16(placeOf[size_t(pg.Buttons[b].LinkPage - 1)] + 1);
        p.Pages(k) = pg;
    }
}

using Edit = std::function<void(Project &)>;

} // namespace

// Runs the k26 program's diff and show commands on projects written into one temporary folder.
// Each check looks only at exit code, stdout and stderr.
class TstDiff : public QObject
{
    Q_OBJECT

private slots:
    // The folder is shared by every test, so files of the same name such as "a.hvp" are
    // overwritten from one row to the next.
    void init() { QVERIFY(m_dir.isValid()); }
    void namesEachEdit_data();
    void namesEachEdit();
    void equalToItself();
    void asJson();
    void errors_data();
    void errors();
    void showIsStableAcrossCopies();
    void showNamesKeyFunctions();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The trailing slash lets callers append "pics/..." directly to form paths inside the folder.
    QString folder() const { return m_dir.path() + u'/'; }
    // Returns the written path, or an empty string when the write failed or some text could not be
    // encoded in the code page. Callers test for empty.
    QString write(Project p, const QString &name,
                  const QString &codePage = QStringLiteral("windows-1252"))
    {
        const QString file = path(name);
        const WriteResult w = writeProjectFile(p, file, codePage);
        return w.ok && w.unencodable.isEmpty() ? file : QString();
    }

    QTemporaryDir m_dir;
};

// Each row holds an edit applied to a copy of the lobby project, the code page b is written in,
// and the exact lines diff must print.
void TstDiff::namesEachEdit_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QStringList>("expected");
    const QString cp1252 = QStringLiteral("windows-1252");
    // "Cmd1" on the left of the arrow is button 1's default caption.
    QTest::newRow("caption") << Edit([](Project &p) {
        p.Pages(0).Buttons[1].Caption = QStringLiteral("All on");
    }) << cp1252
                             << QStringList{"Page 1 \"Lobby\", Button 1 \"Cmd1\": Caption \"Cmd1\" "
                                            "\u2192 \"All on\""};
    // The expected line shows a default Top of 16, and lists Top before Left within one line.
    QTest::newRow("moved key") << Edit([](Project &p) {
        p.Pages(0).Buttons[2].Left = 24;
        p.Pages(0).Buttons[2].Top = 7;
    }) << cp1252
                               << QStringList{
                                      "Page 1 \"Lobby\", Button 2 \"Cmd2\": Top 16 \u2192 7; "
                                      "Left 32 \u2192 24"};
    // Slot 2 now holds button 3's record and the count drops to 2. The expected output names only
    // the removal, so the button that moved down a slot is not reported as changed.
    QTest::newRow("key removed") << Edit([](Project &p) {
        Page &pg = p.Pages(0);
        pg.Buttons[2] = pg.Buttons[3];
        pg.ButtonNum = 2;
    }) << cp1252 << QStringList{"Page 1 \"Lobby\", Button 2 \"Cmd2\" removed"};
    // The lobby's link to the bar is renumbered with it, so it opens the same page.
    QTest::newRow("page removed in the middle")
        << Edit([](Project &p) { removePage(p, 2); }) << cp1252
        << QStringList{"Page 3 \"Stage\" removed"};
    // A page added after another was removed may take a name still in use.
    QTest::newRow("page of a name in use added before it") << Edit([](Project &p) {
        // The new page takes the name "Lights" and is moved ahead of the existing "Lights".
        // movePage keeps the lobby's links on their pages, and the pages behind it shift one place
        // without being reported as moved.
        appendPage(p);
        p.Pages(p.MaxPageIndex).Name = QStringLiteral("Lights");
        movePage(p, p.MaxPageIndex, 1);
    }) << cp1252 << QStringList{"Page 2 \"Lights\" added"};
    // The caption is set to the value it already has, so among the page's fields only Name
    // differs. The renamed page is still matched to the old "Exit" and reported under its old
    // number and name.
    QTest::newRow("page renamed and moved")
        << Edit([](Project &p) {
               p.Pages(4).Name = QStringLiteral("Way out");
               p.Pages(4).Labels[1].Caption = QStringLiteral("Exit title");
               movePage(p, 4, 1);
           })
        << cp1252
        << QStringList{"Page 5 \"Exit\" moved to Page 2",
                       "Page 5 \"Exit\": Name \"Exit\" \u2192 \"Way out\""};
    // Both sides of a link are printed as a 1-based page number followed by the page's name.
    QTest::newRow("link to another page")
        << Edit([](Project &p) { p.Pages(0).Buttons[2].LinkPage = 3; }) << cp1252
        << QStringList{"Page 1 \"Lobby\", Button 2 \"Cmd2\": Link "
                       "Page 2 \"Lights\" \u2192 Page 3 \"Stage\""};
    QTest::newRow("scene level") << Edit([](Project &p) { p.Scenes(14).Level[11] = 200; }) << cp1252
                                 << QStringList{"Scene 14 (zone 2, 01) \"Warm\": Channel 12 level "
                                                "128 (50 %) \u2192 200 (78 %)"};
    // The lambda captures this because folder() is a member. The new picture lies inside the
    // folder and is printed relative to it, while the empty slot before it prints as "".
    QTest::newRow("album slot") << Edit([this](Project &p) {
        p.Album[3] = folder() + QStringLiteral("pics/b.bmp");
    }) << cp1252 << QStringList{"Album slot 3 \"\" \u2192 \"pics/b.bmp\""};
    QTest::newRow("channel name") << Edit([](Project &p) {
        p.ChannelNames[0] = QStringLiteral("Back");
    }) << cp1252 << QStringList{"Channel 1 name \"Front\" \u2192 \"Back\""};
    // The same texts in another code page: only the code page changed.
    QTest::newRow("code page") << Edit([](Project &p) {
        // namesEachEdit applies this edit to a as well, so both files hold the same Chinese name
        // and differ only in the code page they are written in.
        p.Pages(1).Name = QStringLiteral("會議室");
    }) << QStringLiteral("Big5")
                               << QStringList{"Code page GBK \u2192 Big5"};
}

void TstDiff::namesEachEdit()
{
    QFETCH(Edit, edit);
    QFETCH(QString, codePage);
    QFETCH(QStringList, expected);
    Project a = lobbyProject(folder());
    // b starts as a copy, so any difference diff reports comes only from the edit.
    Project b = a;
    edit(b);
    // A project in Chinese before and after the code page changes; the others in windows-1252.
    const bool chinese = codePage != u"windows-1252";
    if (chinese)
        edit(a);
    // For the code-page row, a is written in GBK and b in the row's code page. Every other row
    // writes both in windows-1252.
    const QString fa =
        write(a, QStringLiteral("a.hvp"), chinese ? QStringLiteral("GBK") : codePage);
    const QString fb = write(b, QStringLiteral("b.hvp"), codePage);
    QVERIFY(!fa.isEmpty() && !fb.isEmpty());
    const Run r = runK26({QStringLiteral("diff"), fa, fb});
    QCOMPARE(r.err, QString());
    // SkipEmptyParts drops the empty piece after the final newline, so the comparison is line by
    // line.
    QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts), expected);
    // Exit code 1 is what diff returns for files that differ.
    QCOMPARE(r.code, 1);
}

// Comparing a file with itself must print nothing and exit 0.
void TstDiff::equalToItself()
{
    const QString file = write(lobbyProject(folder()), QStringLiteral("a.hvp"));
    const Run r = runK26({QStringLiteral("diff"), file, file});
    QCOMPARE(r.out, QString());
    QCOMPARE(r.code, 0);
}

// The JSON form lists the page removal before the caption change, and still exits 1.
void TstDiff::asJson()
{
    Project a = lobbyProject(folder());
    Project b = a;
    removePage(b, 2);
    b.Pages(0).Buttons[1].Caption = QStringLiteral("All on");
    const Run r = runK26({QStringLiteral("diff"), write(a, QStringLiteral("a.hvp")),
                          write(b, QStringLiteral("b.hvp")), QStringLiteral("--format"),
                          QStringLiteral("json")});
    QCOMPARE(r.code, 1);
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The default of true makes a missing "equal" key fail this comparison.
    QCOMPARE(doc.value(u"equal").toBool(true), false);
    const QJsonArray changes = doc.value(u"changes").toArray();
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[0].toObject(),
             QJsonObject({{"kind", "page-removed"}, {"where", "Page 3 \"Stage\""}}));
    QCOMPARE(changes[1].toObject(), QJsonObject({{"kind", "changed"},
                                                 {"where", "Page 1 \"Lobby\", Button 1 \"Cmd1\""},
                                                 {"field", "Caption"},
                                                 {"from", "\"Cmd1\""},
                                                 {"to", "\"All on\""}}));
}

// Arguments ending in ".hvp" are turned into paths in the test folder. err is a fragment of
// stderr; the empty one in "one file" matches any text, so that row checks only the exit code.
void TstDiff::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    QTest::newRow("one file") << QStringList{"a.hvp"} << "";
    QTest::newRow("missing file") << QStringList{"a.hvp", "none.hvp"} << "no such project file";
    QTest::newRow("not a project") << QStringList{"a.hvp", "junk.hvp"} << "line 1";
    QTest::newRow("unknown format")
        << QStringList{"a.hvp", "a.hvp", "--format", "xml"} << "unknown format";
}

// Trouble exits 2, as diff(1) does, never 1 (which says "different").
void TstDiff::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    write(lobbyProject(folder()), QStringLiteral("a.hvp"));
    QFile junk(path(QStringLiteral("junk.hvp")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a project\r\n");
    junk.close();
    for (QString &a : args)
        if (a.endsWith(u".hvp"))
            a = path(a);
    const Run r = runK26(QStringList{QStringLiteral("diff")} + args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

// A project and its copy in another folder (picture paths inside the project's folder are
// written relative to it) print the same.
void TstDiff::showIsStableAcrossCopies()
{
    // The original lies in the test folder and the copy in its "copy" subfolder, written by
    // convert.
    const QString file = write(lobbyProject(folder()), QStringLiteral("a.hvp"));
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("copy")));
    const QString copy = path(QStringLiteral("copy/a.hvp"));
    QCOMPARE(runK26({QStringLiteral("convert"), file, copy}).code, 0);
    const Run original = runK26({QStringLiteral("show"), file});
    const Run copied = runK26({QStringLiteral("show"), copy});
    QCOMPARE(original.code, 0);
    QCOMPARE(copied.err, QString());
    QCOMPARE(copied.out, original.out);
    // The picture is printed relative to the project's folder, with two spaces of indent, and that
    // is why the two outputs match.
    QVERIFY(original.out.contains(QStringLiteral("\n  Picture: \"pics/lobby.bmp\"\n")));
    // diff finds the original and its copy equal as well.
    QCOMPARE(runK26({QStringLiteral("diff"), file, copy}).code, 0);
}

void TstDiff::showNamesKeyFunctions()
{
    Project p = lobbyProject(folder());
    // Button 3 becomes a dimmer. Channel 39 is printed as "Channel: 40" and level 191 of 255 as
    // "75 %"; the fade and remote-key texts are taken as the expected output gives them.
    ButtonRec &b = p.Pages(0).Buttons[3];
    b.KeyFunction = KeyDimmer;
    b.DmxChannel = 39;
    b.Level = 191;
    b.FadeTime = 1;
    b.IRCode = 2;
    // Button 2 is still a page link, and a LinkPage of 105 is printed as a name, "Time set", not
    // as a page.
    p.Pages(0).Buttons[2].LinkPage = 105;
    const Run r = runK26({QStringLiteral("show"), write(p, QStringLiteral("a.hvp"))});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(u'\n');
    const auto block = [&](const QString &title) {
        const qsizetype at = lines.indexOf(title);
        QStringList fields;
        for (qsizetype k = at + 1; at >= 0 && k < lines.size() && lines[k].startsWith(u"    "); ++k)
            fields << lines[k].trimmed();
        return fields;
    };
    const QStringList link = block(QStringLiteral("  Button 1 \"Cmd1\""));
    QVERIFY(link.contains(QStringLiteral("Function: \"Page Link\"")));
    QVERIFY(link.contains(QStringLiteral("Link: Page 4")));
    QVERIFY(block(QStringLiteral("  Button 2 \"Cmd2\""))
                .contains(QStringLiteral("Link: \"Time set\"")));
    const QStringList dimmer = block(QStringLiteral("  Button 3 \"Cmd3\""));
    for (const char *field : {"Function: \"Dimmer\"", "Channel: 40", "Level: 191 (75 %)",
                              "Fade: \"over 4 seconds\"", "Remote key: \"Sc1\"", "Left: 48"})
        QVERIFY2(dimmer.contains(QString::fromUtf8(field)), field);
    QVERIFY(lines.contains(QStringLiteral("Scene 14 (zone 2, 01) \"Warm\"")));
    QVERIFY(lines.contains(QStringLiteral("  Channel 12 level: 128 (50 %)")));
    QVERIFY(lines.contains(QStringLiteral("Channel 1 name: \"Front\"")));
    QVERIFY(lines.contains(QStringLiteral("Album slot 0: \"pics/a.bmp\"")));
}

QTEST_GUILESS_MAIN(TstDiff)
#include "tst_diff.moc"
