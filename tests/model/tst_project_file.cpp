// The project file: its exact layout, round trips in each code page, the field forms the reader
// accepts, and the files it must refuse.

#include "file_helpers.h"
#include "sample_project.h"

#include "model/mdu_save_data.h"
#include "model/project_reader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

// Tests the project file writer and reader against a fixed line layout, byte for byte. Projects
// are built in memory with ResetProject, fillProject or hand-filled records, then turned into
// bytes by projectBytes or written by writeProjectFile into the temporary folder. They are read
// back by readProjectFile, scanProjectFile or readProjectPage. Many slots edit single lines of a
// written file through crlfLines and joinCrlf to reach one field, then check that the reader
// either takes it with the right value or refuses it at the 1-based line it reports. Paths under
// the folder are stored with a marker in its place, and folder() with its trailing slash is passed
// so the marker can be put back.
class TstProjectFile : public QObject
{
    Q_OBJECT

private slots:
    // init runs before each slot, yet all slots share one temporary folder, so files of the same
    // name are overwritten from slot to slot.
    void init() { QVERIFY(m_dir.isValid()); }

    void newProjectLayout();
    void defaultButtonPage();
    void everyRecordInFileOrder();
    void roundTrip_data();
    void roundTrip();
    void int16Forms_data();
    void int16Forms();
    void boolForms_data();
    void boolForms();
    void sceneArrayLine_data();
    void sceneArrayLine();
    void logKey_data();
    void logKey();
    void refusedFiles_data();
    void refusedFiles();
    void pagesKeptAsAsked_data();
    void pagesKeptAsAsked();
    void onePageOfMany();
    void pagesLeftInTheFile();
    void multiLineTexts();
    void repeatedTexts_data();
    void repeatedTexts();
    void placeholderPaths_data();
    void placeholderPaths();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The trailing '/' gives the folder form the writer and reader are passed, and the one
    // placeholderPaths substitutes for its F.
    QString folder() const { return m_dir.path() + u'/'; }

    QTemporaryDir m_dir;
};

void TstProjectFile::newProjectLayout()
{
    Project p;
    ResetProject(p);
    const QByteArray bytes = projectBytes(p, folder(), QStringLiteral("windows-1252"));

    // Equal counts of CRLF, LF and CR, together with the final CRLF, mean that every line ends in
    // CRLF and that no text holds a bare CR or LF.
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), 3997);
    QCOMPARE(bytes.count('\n'), 3997);
    QCOMPARE(bytes.count('\r'), 3997);

    const QList<QByteArray> lines = crlfLines(bytes);
    QCOMPARE(lines.size(), 3997);
    const QList<QByteArray> head = {
        "[ HVN-K26 1.0.4 ]",
        "",
        "//========= Country / City ==========",
        "0",
        "0",
        "",
        "//========= Log Key ==========",
        "0",
        "",
        "Max Floor Num",
        "0",
        "0",
        "",
        "//====== Floor0 =======   name/picture/ButtonNum/LabelNum/UxrKey(100)/label(100)",
        "Page1",
        "",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "",
        "//====== Album0 =======",
        "",
        "",
        "//====== Album1 =======",
        ""};
    QCOMPARE(lines.mid(0, head.size()), head);

    const int scene0 = indexOfLine(lines, "//====== Scene0 =======");
    // Scene0 starts at 177: the head's 24 lines, then 51 albums (0 to 50) of three lines each, a
    // header and two empty lines.
    QCOMPARE(scene0, 24 + 51 * 3);
    QCOMPARE(lines[scene0 - 3], QByteArray("//====== Album50 ======="));
    // A scene array line holds 513 values: one "0" followed by 512 copies of ",0".
    const QByteArray zeros = QByteArray("0") + QByteArray(",0").repeated(512);
    QCOMPARE(lines.mid(scene0 + 1, 4), (QList<QByteArray>{"", zeros, zeros, zeros}));
    // Each scene takes six lines, so scene 550 begins 3300 lines after scene 0.
    QCOMPARE(lines[scene0 + 550 * 6], QByteArray("//====== Scene550 ======="));
    // The channel names are the last 513 lines after their header, all empty in a reset project.
    // The scenes end at 177 + 551 × 6 = 3483, which places the header at 3997 − 514; that is how
    // the total of 3997 lines comes out.
    QCOMPARE(lines[3997 - 513 - 1], QByteArray("//====== Channel Name  ======="));
    for (int i = 3997 - 513; i < 3997; ++i)
        QVERIFY(lines[i].isEmpty());
}

void TstProjectFile::defaultButtonPage()
{
    Project p;
    ResetProject(p);
    Page &pg = p.Pages(0);
    pg.ButtonNum = 1;
    // The 33 fields are given in file order; the two bools are written as False.
    pg.Buttons[1] = ButtonRec{16,
                              16,
                              72,
                              32,
                              "Cmd1",
                              "Cmd1",
                              0,
                              1,
                              14,
                              3,
                              5,
                              2,
                              1,
                              1,
                              false,
                              false,
                              "MS Sans Serif",
                              8,
                              16777215,
                              16777215,
                              0,
                              0,
                              0,
                              16777215,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0};
    const QList<QByteArray> lines = crlfLines(projectBytes(p, folder(), "windows-1252"));
    // The button adds 34 lines: its header line and one line per field.
    QCOMPARE(lines.size(), 3997 + 34);

    const QList<QByteArray> expected = {
        "//====== Floor0 =======   name/picture/ButtonNum/LabelNum/UxrKey(100)/label(100)",
        "Page1",
        "",
        "0",
        "1",
        "0",
        "0",
        "0",
        "0",
        "0",
        " /*Button1 */",
        "16",
        "16",
        "72",
        "32",
        "Cmd1",
        "Cmd1",
        "0",
        "1",
        "14",
        "3",
        "5",
        "2",
        "1",
        "1",
        "False",
        "False",
        "MS Sans Serif",
        "8",
        "16777215",
        "16777215",
        "0",
        "0",
        "0",
        "16777215",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "0",
        "",
        "//====== Album0 ======="};
    QCOMPARE(lines.mid(13, expected.size()), expected);
}

// One record of each kind with a different value in every field, so that a field written in
// the wrong place shows; two pages, so that the page count is not a zero among zeros.
void TstProjectFile::everyRecordInFileOrder()
{
    Project p;
    ResetProject(p);
    // Raising MaxPageIndex to 1 gives two pages, so both page count lines read 1.
    p.MaxPageIndex = 1;
    ClearPage(p, 1);
    p.Pages(1).Name = QStringLiteral("P2");
    Page &pg = p.Pages(0);
    // With one record of each kind and two clocks, the seven count lines read 0,1,1,1,2,1,1. The
    // clock count is the fifth line, and its 2 tells it apart from the others.
    pg.ButtonNum = pg.LabelNum = pg.ValueNum = pg.PictureNum = pg.BarNum = 1;
    pg.ClockNum = 2;
    // Most fields hold their own position number, so the expected list below can be built from
    // number ranges; the string and bool fields break the runs.
    pg.Buttons[1] = ButtonRec{1,  2,  3,  4,    "cap", "act",   7,  8,    9,  10, 11,
                              12, 13, 14, true, false, "BFont", 18, "19", 20, 21, 22,
                              23, 24, 25, 26,   27,    28,      29, 30,   31, 32, 33};
    pg.Labels[1] = LabelRec{1, 2, 3, 4, "lcap", 6, 7, 8, 9, false, true, "LFont", 13, 14, "15"};
    pg.Values[1] = ValueRec{1, 2, 3, 4};
    pg.Clocks[1] = ClockRec{5, 6};
    pg.Clocks[2] = ClockRec{7, 8};
    // The path under folder() is written with the ##% marker in place of the folder, while the
    // path outside it is written as it stands.
    pg.Pictures[1] = PictureRec{1,
                                2,
                                3,
                                4,
                                5,
                                folder() + "in.bmp",
                                "/other/act.bmp",
                                "pcap",
                                9,
                                true,
                                true,
                                "PFont",
                                13,
                                14,
                                "15",
                                16,
                                17,
                                18,
                                19,
                                20,
                                21,
                                22,
                                23,
                                24};
    pg.Bars[1] = BarRec{1, 2, 3, 4, 5, 6, 7};

    const QByteArray bytes = projectBytes(p, folder(), "windows-1252");
    const QList<QByteArray> lines = crlfLines(bytes);
    // numbers(a, b) gives the decimal lines a to b inclusive, matching a run of fields that each
    // hold their own position.
    auto numbers = [](int from, int to) {
        QList<QByteArray> out;
        for (int i = from; i <= to; ++i)
            out << QByteArray::number(i);
        return out;
    };
    const QList<QByteArray> expected =
        QList<QByteArray>{
            "",
            "Max Floor Num",
            "1",
            "1",
            "",
            "//====== Floor0 =======   name/picture/ButtonNum/LabelNum/UxrKey(100)/label(100)",
            "Page1",
            "",
            "0",
            "1",
            "1",
            "1",
            "2",
            "1",
            "1",
            " /*Button1 */"} +
        numbers(1, 4) + QList<QByteArray>{"cap", "act"} + numbers(7, 14) +
        QList<QByteArray>{"True", "False", "BFont"} + numbers(18, 33) +
        QList<QByteArray>{" /*Label1 */"} + numbers(1, 4) + QList<QByteArray>{"lcap"} +
        numbers(6, 9) + QList<QByteArray>{"False", "True", "LFont"} + numbers(13, 15) +
        QList<QByteArray>{" /*Value1 */"} +
        numbers(1, 4)
        // Clocks carry the values' header word.
        + QList<QByteArray>{" /*Value1 */", "5", "6", " /*Value2 */", "7", "8", " /*Picture1 */"} +
        numbers(1, 5) +
        QList<QByteArray>{"##%in.bmp", "/other/act.bmp", "pcap", "9", "True", "True", "PFont"} +
        numbers(13, 24) + QList<QByteArray>{" /*Bar1 */"} + numbers(1, 7) +
        QList<QByteArray>{
            "",
            "//====== Floor1 =======   name/picture/ButtonNum/LabelNum/UxrKey(100)/label(100)",
            "P2",
            "",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "",
            "//====== Album0 ======="};
    QCOMPARE(lines.mid(8, expected.size()), expected);

    // The reader takes the first of the two page counts and skips the second unread.
    for (const QByteArray &second : {QByteArray("0"), QByteArray("x")}) {
        QList<QByteArray> changed = lines;
        changed[11] = second;
        const QString file = path(QStringLiteral("count.hvp"));
        QVERIFY(putFile(file, joinCrlf(changed)));
        Project q;
        const ReadResult r = readProjectFile(q, file, "windows-1252");
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(q.MaxPageIndex, qint16(1));
        QVERIFY(q.sameContent(p));
    }
}

void TstProjectFile::roundTrip_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("extra");
    // Each row adds characters its own code page can encode, so unencodable must stay empty.
    QTest::newRow("windows-1252") << "windows-1252" << QString::fromUtf8(" é€ü");
    QTest::newRow("GBK") << "GBK" << QString::fromUtf8(" 中文名称");
    QTest::newRow("Big5") << "Big5" << QString::fromUtf8(" 中文名稱");
}

void TstProjectFile::roundTrip()
{
    QFETCH(QString, codePage);
    QFETCH(QString, extra);
    Project p;
    // The first field gives five pages, which the scan below counts.
    SampleSize size{5, 4, 3, 551, extra, folder()};
    fillProject(p, size);
    p.Pages(2).ButtonNum = 0; // a page with no buttons between full ones
    // Page 3 gets the full 50 clocks with negative second values, and page 2 gets no buttons, so
    // an empty record list sits between full ones.
    p.Pages(3).ClockNum = 50;
    for (int j = 1; j <= 50; ++j)
        p.Pages(3).Clocks[j] = ClockRec{qint16(j), qint16(-j)};

    const QString file = path(QStringLiteral("rt.hvp"));
    const WriteResult w = writeProjectFile(p, file, codePage);
    QVERIFY2(w.ok, qPrintable(w.message));
    QVERIFY2(w.unencodable.isEmpty(), qPrintable(w.unencodable.join(u'\n')));
    const QByteArray bytes = fileBytes(file);
    // Paths under the folder are stored with the ##% marker and forward slashes.
    QVERIFY(bytes.contains("\r\n##%img/p1_2.bmp\r\n"));
    QVERIFY(bytes.contains("\r\n##%album/0.jpg"));

    Project q;
    const ReadResult r = readProjectFile(q, file, codePage);
    QVERIFY2(r.ok, qPrintable(QStringLiteral("%1 at line %2").arg(r.message).arg(r.line)));
    // On success the reader reports as its line the file's full line count.
    QCOMPARE(r.line, crlfLines(bytes).size());
    QCOMPARE(q.unpackedPages(), 0); // read pages wait packed
    // sameContent compares the pages without unpacking them, as the count after it shows.
    QVERIFY(q.sameContent(p));
    QCOMPARE(q.unpackedPages(), 0);
    QCOMPARE(q.pageName(4), p.Pages(4).Name);
    QCOMPARE(q.Pages(1).Buttons[2].Caption, p.Pages(1).Buttons[2].Caption);
    QCOMPARE(q.Pages(1).Pictures[2].Picture, folder() + QStringLiteral("img/p1_2.bmp"));
    // Numbers in value slots come back as their decimal text.
    QVERIFY(!q.Pages(0).Buttons[1].BackColor.isNumber());
    QCOMPARE(q.Pages(0).Buttons[1].BackColor.toText(), QStringLiteral("16777215"));

    const int unpacked = q.unpackedPages();
    // Writing the read project gives back the same bytes, so nothing changes between read and
    // write.
    QCOMPARE(projectBytes(q, folder(), codePage), bytes);
    QCOMPARE(q.unpackedPages(), unpacked); // writing leaves the packed pages packed

    // The command line's read: the pages come from the file's lines when asked for, in the file's
    // code page and with the folder put back into the paths.
    Project c;
    const ReadResult inFile = readProjectFile(c, file, codePage, ReadPages::InFile);
    QVERIFY2(inFile.ok, qPrintable(inFile.message));
    QCOMPARE(c.unpackedPages(), 0);
    QCOMPARE(c.pageName(4), p.Pages(4).Name);
    QVERIFY(c.sameContent(p));
    QCOMPARE(c.unpackedPages(), 0); // a walk over the pages keeps none
    QCOMPARE(projectBytes(c, folder(), codePage), bytes);
    // readPage hands the page to the callback, with the folder already put back into its paths.
    c.readPage(1, [&](const Page &pg) {
        QCOMPARE(pg.Buttons[2].Caption, p.Pages(1).Buttons[2].Caption);
        QCOMPARE(pg.Pictures[2].Picture, folder() + QStringLiteral("img/p1_2.bmp"));
    });

    // A page and a scene at a time: every number and path, no looks, and neither kept.
    Project scanned;
    int pages = 0;
    int scenes = 0;
    // Scenes must arrive in index order and equal the ones from the full read.
    const auto sceneRead = [&](const SceneRec &scene, int i) {
        QCOMPARE(i, scenes++);
        QCOMPARE(scene, q.Scenes(i));
    };
    // The page callback gets each page in order with its counts, link pages, widths and paths
    // filled, but with captions and colours left empty. The scene callback is called once for each
    // stored scene.
    const ReadResult sr = scanProjectFile(
        scanned, file, codePage,
        [&](const Page &pg, int i) {
            QCOMPARE(i, pages++);
            const Page &want = p.Pages(i);
            QCOMPARE(pg.Name, want.Name);
            QCOMPARE(pg.Picture, want.Picture);
            for (Kind k : AllKinds)
                QCOMPARE(pg.count(k), want.count(k));
            for (int j = 1; j <= pg.ButtonNum; ++j) {
                QCOMPARE(pg.Buttons[j].LinkPage, want.Buttons[j].LinkPage);
                QCOMPARE(pg.Buttons[j].Width, want.Buttons[j].Width);
                QVERIFY(pg.Buttons[j].Caption.isEmpty());
                QVERIFY(pg.Buttons[j].BackColor.isEmpty());
            }
            for (int j = 1; j <= pg.PictureNum; ++j) {
                QCOMPARE(pg.Pictures[j].Picture, want.Pictures[j].Picture);
                QCOMPARE(pg.Pictures[j].ActivePicture, want.Pictures[j].ActivePicture);
            }
        },
        sceneRead);
    QVERIFY2(sr.ok, qPrintable(sr.message));
    // The scan stops on the same line as the full read.
    QCOMPARE(sr.line, r.line);
    QCOMPARE(pages, 5);
    QCOMPARE(scenes, StoredScenes);
    // Afterwards the scanning project holds no pages, yet it has the same album and channel names
    // as the full read, and its scene 550 is empty.
    QCOMPARE(scanned.heldPages(), 0);
    QCOMPARE(scanned.Album, q.Album);
    QCOMPARE(scanned.ChannelNames, q.ChannelNames);
    QCOMPARE(scanned.Scenes(550), SceneRec{});
}

void TstProjectFile::int16Forms_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QByteArray("16") << true << 16;
    QTest::newRow("negative") << QByteArray("-1") << true << -1;
    QTest::newRow("spaces") << QByteArray("  7 ") << true << 7;
    QTest::newRow("plus") << QByteArray("+5") << true << 5;
    // Fractions round half to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; other fractions
    // round to the nearest, so 7.6 gives 8.
    QTest::newRow("half down to even") << QByteArray("2.5") << true << 2;
    QTest::newRow("half up to even") << QByteArray("3.5") << true << 4;
    QTest::newRow("negative half") << QByteArray("-2.5") << true << -2;
    QTest::newRow("fraction") << QByteArray("7.6") << true << 8;
    QTest::newRow("exponent") << QByteArray("1e2") << true << 100;
    QTest::newRow("largest") << QByteArray("32767") << true << 32767;
    QTest::newRow("smallest") << QByteArray("-32768") << true << -32768;
    QTest::newRow("rounds to largest") << QByteArray("32767.4") << true << 32767;
    // Rounding comes before the range check: 32767.5 rounds to the even 32768, past the largest
    // value, so it is refused, while 32767.4 rounds down and passes.
    QTest::newRow("rounds past largest") << QByteArray("32767.5") << false << 0;
    QTest::newRow("too large") << QByteArray("32768") << false << 0;
    QTest::newRow("too small") << QByteArray("-32769") << false << 0;
    QTest::newRow("long digits") << QByteArray("0000016") << true << 16;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("blank") << QByteArray("   ") << false << 0;
    QTest::newRow("word") << QByteArray("abc") << false << 0;
    QTest::newRow("trailing text") << QByteArray("12ab") << false << 0;
    // Only decimal forms are taken: hex, inf and signs without digits are refused.
    QTest::newRow("hex") << QByteArray("0x10") << false << 0;
    QTest::newRow("infinity") << QByteArray("inf") << false << 0;
    QTest::newRow("minus alone") << QByteArray("-") << false << 0;
    QTest::newRow("plus and minus") << QByteArray("+-5") << false << 0;
    QTest::newRow("plus and minus, fraction") << QByteArray("+-2.5") << false << 0;
}

void TstProjectFile::int16Forms()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(int, value);
    // v starts at 99, which no accepted row expects, so a parse that reports success without
    // storing a value fails the compare.
    qint16 v = 99;
    QCOMPARE(parseInt16(line.constData(), line.size(), &v), ok);
    if (ok)
        QCOMPARE(int(v), value);
}

void TstProjectFile::boolForms_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("value");
    QTest::newRow("True") << QByteArray("True") << true << true;
    QTest::newRow("FALSE") << QByteArray("FALSE") << true << false;
    QTest::newRow("tRuE") << QByteArray("tRuE") << true << true;
    // Any number is taken, and it is true unless it is zero, so -1, 5 and 0.5 are all true.
    QTest::newRow("minus one") << QByteArray("-1") << true << true;
    QTest::newRow("zero") << QByteArray("0") << true << false;
    QTest::newRow("five") << QByteArray("5") << true << true;
    QTest::newRow("fraction") << QByteArray("0.5") << true << true;
    // Words other than true and false, in any letter case, are refused.
    QTest::newRow("yes") << QByteArray("Yes") << false << false;
    QTest::newRow("plus and minus") << QByteArray("+-1") << false << false;
    QTest::newRow("empty") << QByteArray("") << false << false;
}

void TstProjectFile::boolForms()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(bool, value);
    // v starts as the opposite of the expected value, so a success that leaves it untouched fails.
    bool v = !value;
    QCOMPARE(parseBool(line.constData(), line.size(), &v), ok);
    if (ok)
        QCOMPARE(v, value);
}

void TstProjectFile::sceneArrayLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("head"); // first values, the last one repeated to 513
    // A line with fewer than 513 values is filled out with its last value: 1,2,3 gives 1, 2, and
    // then 3 up to slot 513.
    QTest::newRow("short line repeats its last value")
        << QByteArray("1,2,3") << true << QList<int>{1, 2, 3};
    QTest::newRow("one value fills the line") << QByteArray("7") << true << QList<int>{7};
    // Values round as in int16Forms, so 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("fractions") << QByteArray("2.5,3.5") << true << QList<int>{2, 4};
    QTest::newRow("empty line") << QByteArray("") << false << QList<int>{};
    QTest::newRow("empty value") << QByteArray("1,,2") << false << QList<int>{};
    QTest::newRow("trailing comma") << QByteArray("1,2,") << false << QList<int>{};
    QTest::newRow("word") << QByteArray("1,x,2") << false << QList<int>{};
    QTest::newRow("out of range") << QByteArray("40000") << false << QList<int>{};
    QTest::newRow("bounds") << QByteArray("-32768,32767,0") << true << QList<int>{-32768, 32767, 0};
    QTest::newRow("just past the bounds") << QByteArray("1,32768") << false << QList<int>{};
    QTest::newRow("just below the bounds") << QByteArray("-32769") << false << QList<int>{};
    // -0 reads as 0, and leading zeros take no part in the range check.
    QTest::newRow("six digits, leading zeros")
        << QByteArray("000012,-0") << true << QList<int>{12, 0};
    QTest::newRow("spaces around values") << QByteArray(" 5 ,6") << true << QList<int>{5, 6};
    QTest::newRow("lone minus") << QByteArray("3,-,4") << false << QList<int>{};
}

void TstProjectFile::sceneArrayLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(QList<int>, head);
    Project p;
    ResetProject(p);
    QList<QByteArray> lines = crlfLines(projectBytes(p, folder(), "windows-1252"));
    // Three lines past the Scene4 header is that scene's Level array line.
    const int at = indexOfLine(lines, "//====== Scene4 =======") + 3; // Level of scene 4
    lines[at] = line;
    const QString file = path(QStringLiteral("scene.hvp"));
    QVERIFY(putFile(file, joinCrlf(lines)));

    Project q;
    const ReadResult r = readProjectFile(q, file, "windows-1252");
    QCOMPARE(r.ok, ok);
    if (!ok) {
        // The reported line is 1-based, one above the list index.
        QCOMPARE(r.line, at + 1);
        return;
    }
    const auto &level = q.Scenes(4).Level;
    // Slot i holds head[i] while the list lasts and its last value after that, as qMin picks.
    for (int i = 0; i < ChannelSlots; ++i)
        QCOMPARE(int(level[i]), head[qMin<int>(i, head.size() - 1)]);
    // A line with more than 513 values keeps the first 513.
    QByteArrayList many;
    for (int i = 0; i < 600; ++i)
        many << QByteArray::number(i);
    // These are the values 0 to 599; slot i must read i, so the 87 extra values are dropped.
    lines[at] = many.join(',');
    QVERIFY(putFile(file, joinCrlf(lines)));
    QVERIFY(readProjectFile(q, file, "windows-1252").ok);
    for (int i = 0; i < ChannelSlots; ++i)
        QCOMPARE(int(q.Scenes(4).Level[i]), i);
}

void TstProjectFile::logKey_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("changedTo"); // written back as its shortest text
    QTest::addColumn<QByteArray>("changedLine");
    // Each row sets the log key line (index 7), reads it and writes it back unchanged. The whole
    // file must come back equal, so texts such as 1E+20 or 0,5 are written back as they were read.
    QTest::newRow("zero") << QByteArray("0") << 0.0 << 0.1 << QByteArray("0.1");
    QTest::newRow("fraction") << QByteArray("1234.5678") << 1234.5678 << 0.0 << QByteArray("0");
    QTest::newRow("exponent form kept")
        << QByteArray("1E+20") << 1e20 << -2.5 << QByteArray("-2.5");
    QTest::newRow("comma separator")
        << QByteArray("0,5") << 0.5 << 123456789.0 << QByteArray("123456789");
    QTest::newRow("full precision") << QByteArray("0.30000000000000004") << 0.30000000000000004
                                    << 1.0 / 3 << QByteArray("0.3333333333333333");
}

void TstProjectFile::logKey()
{
    QFETCH(QByteArray, line);
    QFETCH(double, value);
    QFETCH(double, changedTo);
    QFETCH(QByteArray, changedLine);
    Project p;
    ResetProject(p);
    QList<QByteArray> lines = crlfLines(projectBytes(p, folder(), "windows-1252"));
    lines[7] = line;
    const QString file = path(QStringLiteral("key.hvp"));
    QVERIFY(putFile(file, joinCrlf(lines)));

    Project q;
    QVERIFY(readProjectFile(q, file, "windows-1252").ok);
    QCOMPARE(q.LogKey, value);
    QCOMPARE(projectBytes(q, folder(), "windows-1252"), joinCrlf(lines));

    // Once the value changes, the line is rebuilt as the shortest text, for example 1.0 / 3 as
    // 0.3333333333333333, and that text reads back to the same double.
    q.LogKey = changedTo;
    const QList<QByteArray> changed = crlfLines(projectBytes(q, folder(), "windows-1252"));
    QCOMPARE(changed[7], changedLine);
    QVERIFY(putFile(file, joinCrlf(changed)));
    Project back;
    QVERIFY(readProjectFile(back, file, "windows-1252").ok);
    QCOMPARE(back.LogKey, changedTo);
}

// Each row changes one place of a good file; the reader must stop at that line.
void TstProjectFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("anchor"); // line to find ("" = line 0)
    QTest::addColumn<int>("offset");        // the line changed, relative to the anchor
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("truncate"); // cut the file before that line instead

    QTest::newRow("version number")
        << QByteArray() << 0 << QByteArray("[ HVN-K26 1.0.5 ]") << false;
    QTest::newRow("version spacing")
        << QByteArray() << 0 << QByteArray("[ HVN-K26 1.0.4 ] ") << false;
    QTest::newRow("version case") << QByteArray() << 0 << QByteArray("[ hvn-K26 1.0.4 ]") << false;
    // The count is the line after its label; 401 and -1 both fall outside what the reader takes.
    QTest::newRow("MaxPageIndex 401")
        << QByteArray("Max Floor Num") << 1 << QByteArray("401") << false;
    QTest::newRow("MaxPageIndex negative")
        << QByteArray("Max Floor Num") << 1 << QByteArray("-1") << false;
    // From the page's name line, +3 is ButtonNum and +6 is ClockNum, after the picture line and
    // the first count. 101 buttons and 51 clocks are both more than the reader takes.
    QTest::newRow("ButtonNum 101") << QByteArray("Page 1.0") << 3 << QByteArray("101") << false;
    QTest::newRow("ClockNum 51") << QByteArray("Page 1.0") << 6 << QByteArray("51") << false;
    QTest::newRow("non-number") << QByteArray(" /*Button2 */") << 1 << QByteArray("abc") << false;
    QTest::newRow("empty number") << QByteArray(" /*Label1 */") << 3 << QByteArray() << false;
    QTest::newRow("number too large")
        << QByteArray(" /*Bar1 */") << 2 << QByteArray("32768") << false;
    // Field 15 after the button header is the first bool, True or False in everyRecordInFileOrder.
    QTest::newRow("bool not a bool")
        << QByteArray(" /*Button1 */") << 15 << QByteArray("Yes") << false;
    QTest::newRow("scene line with a word")
        << QByteArray("//====== Scene7 =======") << 2 << QByteArray("1,x") << false;
    QTest::newRow("log key not a number")
        << QByteArray("//========= Log Key ==========") << 1 << QByteArray("key") << false;
    // Truncating drops everything from that line on, so the reader runs out at the first missing
    // line.
    QTest::newRow("ends inside the scenes")
        << QByteArray("//====== Scene530 =======") << 2 << QByteArray() << true;
    QTest::newRow("ends before the last channel name")
        << QByteArray("//====== Channel Name  =======") << 513 << QByteArray() << true;
    QTest::newRow("empty file") << QByteArray() << 0 << QByteArray() << true;
}

void TstProjectFile::refusedFiles()
{
    QFETCH(QByteArray, anchor);
    QFETCH(int, offset);
    QFETCH(QByteArray, replacement);
    QFETCH(bool, truncate);

    Project good;
    fillProject(good, SampleSize{2, 2, 1, 551, {}, folder()});
    QList<QByteArray> lines = crlfLines(projectBytes(good, folder(), "windows-1252"));
    const int at = (anchor.isEmpty() ? 0 : indexOfLine(lines, anchor)) + offset;
    QVERIFY(at >= 0 && at < lines.size());
    if (truncate)
        lines = lines.mid(0, at);
    else
        lines[at] = replacement;
    const QString file = path(QStringLiteral("bad.hvp"));
    QVERIFY(putFile(file, joinCrlf(lines)));

    Project q;
    const ReadResult r = readProjectFile(q, file, "windows-1252");
    QVERIFY(!r.ok);
    QVERIFY(!r.message.isEmpty());
    // The changed or first missing line sits at index at, so it is reported as at + 1.
    QCOMPARE(r.line, at + 1);
    // Reading a page at a time refuses the same line for the same reason.
    Project s;
    // Both callbacks do nothing, since only the outcome is compared.
    const ReadResult scanned = scanProjectFile(
        s, file, "windows-1252", [](const Page &, int) {}, [](const SceneRec &, int) {});
    QCOMPARE(scanned.ok, false);
    QCOMPARE(scanned.line, r.line);
    QCOMPARE(scanned.message, r.message);
}

// A read packs its pages, keeps them whole or leaves them in the file, as asked; every way every
// page arrives, also when more pages are read than wait to be packed at once, and a read refused
// halfway keeps the pages read before the bad line.
void TstProjectFile::pagesKeptAsAsked_data()
{
    QTest::addColumn<ReadPages>("pages");
    QTest::addColumn<bool>("cut"); // the file ends inside page 15
    for (const bool cut : {false, true}) {
        const char *end = cut ? ", cut" : "";
        QTest::addRow("packed%s", end) << ReadPages::Packed << cut;
        QTest::addRow("whole%s", end) << ReadPages::Whole << cut;
        QTest::addRow("in the file%s", end) << ReadPages::InFile << cut;
    }
}

void TstProjectFile::pagesKeptAsAsked()
{
    QFETCH(ReadPages, pages);
    QFETCH(bool, cut);
    Project p;
    fillProject(p, SampleSize{20, 3, 2, 4, {}, folder()});
    QList<QByteArray> lines = crlfLines(projectBytes(p, folder(), "windows-1252"));
    if (cut) {
        // Page 15's name line is found by its Latin-1 text; keeping the 20 lines from it ends the
        // file inside that page.
        const int page15 = indexOfLine(lines, p.Pages(15).Name.toLatin1());
        QVERIFY(page15 > 0);
        lines = lines.mid(0, page15 + 20);
    }
    const QString file = path(QStringLiteral("pages.hvp"));
    QVERIFY(putFile(file, joinCrlf(lines)));

    Project q;
    const ReadResult r = readProjectFile(q, file, "windows-1252", pages);
    // A cut file is refused, yet pages 0 to 14, read before the bad line, stay held.
    QCOMPARE(r.ok, !cut);
    const int read = cut ? 15 : 20;
    QCOMPARE(q.heldPages(), read);
    // Only Whole leaves pages unpacked; Packed and InFile both leave none unpacked after the read.
    QCOMPARE(q.unpackedPages(), pages == ReadPages::Whole ? read : 0);
    for (int i = 0; i < read; ++i) {
        QCOMPARE(q.pageName(i), p.Pages(i).Name);
        // visitPage gives page i for checking, whichever way the page is kept.
        q.visitPage(i, [&](const Page &got) { QVERIFY(got.sameContent(p.Pages(i))); });
    }
}

// A command that draws one page reads the others only to check them: it gets that page whole and
// nothing of the others, and a bad line on another page still refuses the file as a full read
// does.
void TstProjectFile::onePageOfMany()
{
    Project p;
    fillProject(p, SampleSize{12, 3, 2, 4, {}, folder()});
    const QByteArray bytes = projectBytes(p, folder(), "windows-1252");
    const QString file = path(QStringLiteral("pages.hvp"));
    QVERIFY(putFile(file, bytes));
    // These are the first, a middle and the last page. The project holds every page up to the
    // wanted one, and only that page has content.
    for (const int wanted : {0, 7, 11}) {
        Project q;
        const ReadResult r = readProjectPage(q, file, "windows-1252", wanted);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(q.heldPages(), wanted + 1);
        for (int i = 0; i <= wanted; ++i)
            q.readPage(i, [&](const Page &got) {
                // Every held page other than the wanted one equals an empty Page.
                QCOMPARE(got.sameContent(p.Pages(i)), i == wanted);
                if (i != wanted)
                    QVERIFY(got.sameContent(Page{}));
            });
    }

    QList<QByteArray> lines = crlfLines(bytes);
    const int page3 = indexOfLine(lines, p.Pages(3).Name.toLatin1());
    const int button2 = indexOfLine(lines.mid(page3), " /*Button2 */");
    QVERIFY(page3 > 0 && button2 > 0);
    // The line after page 3's Button2 header is that button's first field, and abc makes it a
    // non-number.
    lines[page3 + button2 + 1] = "abc";
    QVERIFY(putFile(file, joinCrlf(lines)));
    Project whole;
    const ReadResult full = readProjectFile(whole, file, "windows-1252");
    Project one;
    // Asking for page 7 still reads through page 3, and it refuses at the same line with the same
    // message, one that names page 3.
    const ReadResult r = readProjectPage(one, file, "windows-1252", 7);
    QVERIFY(!full.ok);
    QCOMPARE(r.ok, false);
    QCOMPARE(r.line, full.line);
    QCOMPARE(r.message, full.message);
    QVERIFY2(r.message.contains(p.Pages(3).Name), qPrintable(r.message));
    // A read that leaves the pages in the file checks every line all the same.
    Project inFile;
    const ReadResult checked = readProjectFile(inFile, file, "windows-1252", ReadPages::InFile);
    QCOMPARE(checked.ok, false);
    QCOMPARE(checked.line, full.line);
    QCOMPARE(checked.message, full.message);
}

// Pages left in the file are those of the file that was read: a save under its name afterwards
// (which puts a new file there) changes none of them, copies share them, and an edit makes a page
// the project's own, also across a packPages().
void TstProjectFile::pagesLeftInTheFile()
{
    Project p;
    fillProject(p, SampleSize{4, 3, 2, 4, {}, folder()});
    const QString file = path(QStringLiteral("left.hvp"));
    QVERIFY(writeProjectFile(p, file, "windows-1252").ok);
    Project q;
    // InFile leaves the pages in the file, and the copy made next shares them.
    QVERIFY(readProjectFile(q, file, "windows-1252", ReadPages::InFile).ok);
    const Project copy = q;

    Project other;
    fillProject(other, SampleSize{4, 1, 1, 4, QStringLiteral(" other"), folder()});
    // Overwriting the file with another project does not reach the pages q left there: q still
    // reads as p.
    QVERIFY(writeProjectFile(other, file, "windows-1252").ok);
    QVERIFY(q.sameContent(p));

    // editPage makes page 2 q's own. After packPages the edit is still there, page 1 still matches
    // the copy, and the copy still matches p.
    q.editPage(2, [](Page &pg) { pg.Buttons[1].Caption = QStringLiteral("edited"); });
    q.packPages();
    q.readPage(2, [](const Page &pg) { QCOMPARE(pg.Buttons[1].Caption, u"edited"); });
    QVERIFY(!q.samePage(2, copy, 2));
    QVERIFY(q.samePage(1, copy, 1));
    QVERIFY(copy.sameContent(p));
}

void TstProjectFile::multiLineTexts()
{
    Project p;
    fillProject(p, SampleSize{1, 2, 0, 2, {}, folder()});
    // plain is the same project before any line break is added, so its line counts are the target.
    const QByteArray plain = projectBytes(p, folder(), "windows-1252");
    p.Pages(0).Buttons[1].Caption = QStringLiteral("Line 1\r\nLine 2");
    p.Pages(0).Labels[2].Caption = QStringLiteral("up\ndown\n");
    p.Scenes(1).Name = QStringLiteral("\rscene");
    // Line breaks of each form sit at the start, middle and end of texts, in captions, a scene
    // name and a channel name.
    p.ChannelNames[3] = QString::fromUtf8("dé\r\nx");
    p.Pages(0).Labels[1].Caption = QStringLiteral("C:\\new\\text");

    const QString file = path(QStringLiteral("lines.hvp"));
    QVERIFY(writeProjectFile(p, file, "windows-1252").ok);
    const QByteArray bytes = fileBytes(file);
    // The CRLF and LF counts match plain, so no break inside a text becomes a line break in the
    // file.
    QCOMPARE(bytes.count("\r\n"), plain.count("\r\n"));
    QCOMPARE(bytes.count('\n'), plain.count('\n'));
    // A CRLF inside a text is written as the two bytes 0x1E 0x1F.
    QVERIFY(bytes.contains("\r\nLine 1\x1e\x1fLine 2\r\n"));
    QVERIFY(bytes.contains("\r\nC:\\new\\text\r\n")); // no line break: written as it is

    Project q;
    QVERIFY(readProjectFile(q, file, "windows-1252").ok);
    QVERIFY(q.sameContent(p));
    // A bare LF comes back as LF; it is not turned into CRLF.
    QCOMPARE(q.Pages(0).Labels[2].Caption, QStringLiteral("up\ndown\n"));
}

void TstProjectFile::repeatedTexts_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "windows-1252"
                           << "Cmd1";
    QTest::newRow("western") << "windows-1252" << QString::fromUtf8("Café");
    QTest::newRow("chinese") << "GBK" << QString::fromUtf8("灯光");
    QTest::newRow("line break") << "windows-1252"
                                << "up\ndown";
}

// Equal lines are read into shared strings: each must still read as its own line, and changing
// one record must leave the others alone.
void TstProjectFile::repeatedTexts()
{
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    Project p;
    ResetProject(p);
    Page &pg = p.Pages(0);
    pg.ButtonNum = 3;
    for (int j = 1; j <= 3; ++j)
        pg.Buttons[j] = defaultButton(j);
    // The same text sits in fields of two buttons and in a value slot, next to a longer text with
    // the same start, so equal lines meet when the file is read.
    pg.Buttons[1].Caption = pg.Buttons[2].ActiveCaption = text;
    pg.Buttons[3].Caption = text + QStringLiteral("x");
    pg.Buttons[2].FontName = ValueSlot(text);
    const QString file = path(QStringLiteral("repeat.hvp"));
    QVERIFY(writeProjectFile(p, file, codePage).ok);

    Project q;
    QVERIFY(readProjectFile(q, file, codePage).ok);
    QVERIFY(q.sameContent(p));
    Page &read = q.Pages(0);
    QCOMPARE(read.Buttons[2].FontName.toText(), text);
    // Changing one character of button 1's caption must not reach the equal texts of button 2.
    // QString copies on write, so only the edited string changes.
    read.Buttons[1].Caption[0] = u'#';
    QCOMPARE(read.Buttons[2].ActiveCaption, text);
    QCOMPARE(read.Buttons[2].FontName.toText(), text);
    QCOMPARE(read.Buttons[3].Caption, text + QStringLiteral("x"));
}

void TstProjectFile::placeholderPaths_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected"); // "F" stands for the folder of the file
    // The marker is replaced by the folder wherever it occurs. Backslashes after a marker become
    // '/', while a backslash written before the first marker stays.
    QTest::newRow("Windows relative") << QByteArray("##%img\\sub\\a.bmp") << "Fimg/sub/a.bmp";
    QTest::newRow("backslash before it stays") << QByteArray("x\\##%a\\b") << "x\\Fa/b";
    QTest::newRow("twice") << QByteArray("##%a\\##%b") << "Fa/Fb";
    QTest::newRow("at the end") << QByteArray("pre##%") << "preF";
    // A line without the marker is kept exactly as written, backslashes included.
    QTest::newRow("none") << QByteArray("C:\\pic.bmp") << "C:\\pic.bmp";
}

void TstProjectFile::placeholderPaths()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    Project p;
    ResetProject(p);
    // The picture field is set to marker so that its line can be found in the bytes and swapped
    // for the row's line.
    p.Pages(0).Picture = QStringLiteral("marker");
    QByteArray bytes = projectBytes(p, folder(), "windows-1252");
    bytes.replace("\r\nmarker\r\n", "\r\n" + line + "\r\n");
    const QString file = path(QStringLiteral("paths.hvp"));
    QVERIFY(putFile(file, bytes));
    Project q;
    QVERIFY(readProjectFile(q, file, "windows-1252").ok);
    // The folder keeps its own separators; only the stored part is turned around.
    QCOMPARE(q.Pages(0).Picture, QString(expected).replace(u'F', folder()));
}

QTEST_GUILESS_MAIN(TstProjectFile)
#include "tst_project_file.moc"
