// k26 on the command line: the dispatcher, "check" and "convert".

#include "../model/file_helpers.h"
#include "../model/sample_project.h"

#include "cli/command_options.h"
#include "model/key_functions.h"
#include "model/mdu_save_data.h"
#include "model/text_spool.h"
#include "run_k26.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

// QTest runs every slot on this one object, so m_dir and the files written in it last for all
// slots and rows. Rows that reuse a file name overwrite it.
class TstCli : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each slot, so no slot writes into a temporary folder that could not be made.
    void init() { QVERIFY(m_dir.isValid()); }

    void helpListsCommands_data();
    void helpListsCommands();
    void checkSummary();
    void checkRefusedFile_data();
    void checkRefusedFile();
    void convertUnchangedIsByteIdentical_data();
    void convertUnchangedIsByteIdentical();
    void convertRelativeNames();
    void convertBetweenCodePages();
    void convertReportsLostCharacters();
    void codePageFromTheBytes_data();
    void codePageFromTheBytes();
    void codePageInDoubt_data();
    void codePageInDoubt();
    void badUsage_data();
    void badUsage();
    void builtBinary();
    void onlyItsOwnOutput();
    void warningsInBulk();
    void missingPicturesSummarised_data();
    void missingPicturesSummarised();
    void missingPicturesAsJson();
    void unreachablePages_data();
    void unreachablePages();
    void commandsKeepPagesWhole_data();
    void commandsKeepPagesWhole();
    void largeProjectInFewLines();
    void undrawableCaptions();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Used as the picture folder passed to fillProject. The trailing slash lets names be appended
    // to it directly.
    QString folder() const { return m_dir.path() + u'/'; }
    QString writeSample(const QString &name, const QString &codePage, const QString &extra = {});
    QString writeMovedProject();

    QTemporaryDir m_dir;
};

// Builds the sample project with `extra` appended to the page names; checks find it after "Page
// 0.0". It then writes the project in codePage.
QString TstCli::writeSample(const QString &name, const QString &codePage, const QString &extra)
{
    Project p;
    fillProject(p, SampleSize{3, 2, 1, 551, extra, folder()});
    const QString file = path(name);
    const WriteResult w = writeProjectFile(p, file, codePage);
    // Gives an empty path when the write failed or any text could not be stored in codePage. Each
    // caller's QVERIFY(!isEmpty()) then catches a code page unable to hold `extra`.
    return w.ok && w.unencodable.isEmpty() ? file : QString();
}

void TstCli::helpListsCommands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("-h") << QStringList{"-h"} << 0;
    QTest::newRow("help") << QStringList{"help"} << 0;
    // With no arguments the usage text is still printed, but the exit code is 2.
    QTest::newRow("nothing") << QStringList{} << 2;
}

void TstCli::helpListsCommands()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const Run r = runK26(args);
    QCOMPARE(r.code, code);
    // The usage text may go to stdout or stderr, depending on the exit code, so both are joined
    // before the checks.
    const QString help = r.out + r.err;
    QVERIFY(help.startsWith(QStringLiteral("Usage: k26 <command> [options]")));
    // " +" accepts any padding between the command name and its description.
    QVERIFY(help.contains(QRegularExpression(QStringLiteral("\n  check +Read a project file"))));
    QVERIFY(help.contains(QRegularExpression(QStringLiteral("\n  convert +Read a project file"))));
}

void TstCli::checkSummary()
{
    Project p;
    ResetProject(p);
    p.MaxPageIndex = 1;
    p.Pages(0).Name = QStringLiteral("Lobby");
    p.Pages(0).ButtonNum = 1;
    p.Pages(0).ClockNum = 2;
    p.Pages(1).Name = QStringLiteral("Hall");
    p.Pages(1).BarNum = 3;
    // Slots 0, 1, 2 and 7 are used. The summary collapses consecutive runs, giving "4 (0-2, 7)".
    p.Album[0] = p.Album[1] = p.Album[2] = p.Album[7] = QStringLiteral("x.jpg");
    // Scenes 0, 14 and 15 each use a channel, giving "3 (0, 14-15)".
    p.Scenes(0).Used[3] = 1;
    p.Scenes(14).Used[511] = 1;
    p.Scenes(15).Used[0] = 1;
    p.Scenes(16).Level[0] = 9; // levels without channels do not count
    // Two channel names are set, so the summary reports "Channel names set: 2".
    p.ChannelNames[0] = p.ChannelNames[9] = QStringLiteral("Spot");
    p.CountryIndex = 4;
    p.CityIndex = 12;
    p.LogKey = 0.25;
    QVERIFY(writeProjectFile(p, path(QStringLiteral("s.hvp")), "windows-1252").ok);

    const Run r = runK26({QStringLiteral("check"), path(QStringLiteral("s.hvp"))});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    // Warnings follow the summary. First comes page 2, which no Page Link reaches, then each album
    // slot whose x.jpg does not exist, in slot order.
    const QString expected =
        QStringLiteral("Project file: %1 (windows-1252)\n").arg(path(QStringLiteral("s.hvp"))) +
        QStringLiteral(
            "Pages: 2\n"
            "  Page 1 \"Lobby\": 1 button, 0 labels, 0 values, 2 clocks, 0 pictures, 0 bars\n"
            "  Page 2 \"Hall\": 0 buttons, 0 labels, 0 values, 0 clocks, 0 pictures, 3 bars\n"
            "Album slots used: 4 (0-2, 7)\n"
            "Scenes with channels: 3 (0, 14-15)\n"
            "Channel names set: 2\n"
            "Reserved numbers: country 4, city 12, log key 0.25\n"
            "Warning: Page 2 \"Hall\" is reached from no page (no Page Link leads to it from "
            "page 1, where the panel starts)\n"
            "Warning: Album slot 0: picture missing: x.jpg\n"
            "Warning: Album slot 1: picture missing: x.jpg\n"
            "Warning: Album slot 2: picture missing: x.jpg\n"
            "Warning: Album slot 7: picture missing: x.jpg\n");
    QCOMPARE(r.out, expected);
}

void TstCli::checkRefusedFile_data()
{
    // Each row names a line to find (`anchor`), a step to add to it (`offset`) and the text that
    // replaces the line found.
    QTest::addColumn<QByteArray>("anchor");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QString>("reason");
    // With an empty anchor and offset 0, the replaced line is the file's first line.
    QTest::newRow("version") << QByteArray() << 0 << QByteArray("[ HVN-K26 1.0.3 ]")
                             << "The first line is not";
    QTest::newRow("ButtonNum 101") << QByteArray("Page 1.0") << 3 << QByteArray("101")
                                   << "ButtonNum \"101\" is not a count in 0..100";
    QTest::newRow("non-number") << QByteArray(" /*Bar2 */") << 4 << QByteArray("tall")
                                << "Bar 2, Height: \"tall\" is not a whole number";
}

void TstCli::checkRefusedFile()
{
    QFETCH(QByteArray, anchor);
    QFETCH(int, offset);
    QFETCH(QByteArray, replacement);
    QFETCH(QString, reason);
    // A sample that reads cleanly is written and then damaged one line at a time.
    const QString good = writeSample(QStringLiteral("good.hvp"), "windows-1252");
    QVERIFY(!good.isEmpty());
    QList<QByteArray> lines = crlfLines(fileBytes(good));
    const int at = (anchor.isEmpty() ? 0 : indexOfLine(lines, anchor)) + offset;
    lines[at] = replacement;
    QVERIFY(putFile(path(QStringLiteral("bad.hvp")), joinCrlf(lines)));

    const Run r = runK26({QStringLiteral("check"), path(QStringLiteral("bad.hvp"))});
    // A refused file gives exit code 1 and nothing on stdout. stderr starts with "path: line N: ",
    // then the reason, then the fixed sentence.
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(
                 QStringLiteral("%1: line %2: ").arg(path(QStringLiteral("bad.hvp"))).arg(at + 1)),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("This project file can't use in this edition!")),
             qPrintable(r.err));
}

void TstCli::convertUnchangedIsByteIdentical_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("extra");
    QTest::newRow("windows-1252") << "windows-1252" << QString::fromUtf8(" Größe");
    QTest::newRow("GBK") << "GBK" << QString::fromUtf8(" 灯光");
    QTest::newRow("Big5") << "Big5" << QString::fromUtf8(" 燈光");
}

// Converting to the same code page must reproduce the input exactly, even though the output is
// written in another folder.
void TstCli::convertUnchangedIsByteIdentical()
{
    QFETCH(QString, codePage);
    QFETCH(QString, extra);
    const QString in = writeSample(QStringLiteral("in.hvp"), codePage, extra);
    QVERIFY(!in.isEmpty());
    QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere"));
    const QString out = path(QStringLiteral("elsewhere/out.hvp"));
    const Run r =
        runK26({QStringLiteral("convert"), in, out, QStringLiteral("--codepage"), codePage});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(fileBytes(out), fileBytes(in));
}

// File names typed without a folder still keep the pictures relative to the project.
void TstCli::convertRelativeNames()
{
    const QString in = writeSample(QStringLiteral("rel.hvp"), "windows-1252");
    QVERIFY(!in.isEmpty());
    // The sample stores its pictures under "img/" relative to its folder, and convert must keep
    // that.
    QVERIFY(fileBytes(in).contains("\r\n##%img/"));
    const QString before = QDir::currentPath();
    // Switches to the temporary folder so that the bare names resolve there. The old folder is
    // restored before any QCOMPARE, because a failing QCOMPARE returns early and would leave the
    // working folder changed for later slots.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const Run r = runK26(
        {QStringLiteral("convert"), QStringLiteral("rel.hvp"), QStringLiteral("rel-out.hvp")});
    QDir::setCurrent(before);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(fileBytes(path(QStringLiteral("rel-out.hvp"))), fileBytes(in));
}

void TstCli::convertBetweenCodePages()
{
    const QString in = writeSample(QStringLiteral("big5.hvp"), "Big5", QString::fromUtf8(" 中文"));
    QVERIFY(!in.isEmpty());
    const QString out = path(QStringLiteral("gbk.hvp"));
    const Run r =
        runK26({QStringLiteral("convert"), QStringLiteral("--codepage"), QStringLiteral("Big5"),
                QStringLiteral("--to-codepage"), QStringLiteral("GBK"), in, out});
    QCOMPARE(r.code, 0);
    QVERIFY(fileBytes(out) != fileBytes(in));
    // Different bytes alone are not enough: this also checks that the Big5 text was re-encoded as
    // GBK.
    QVERIFY(fileBytes(out).contains("\xd6\xd0\xce\xc4")); // 中文 in GBK
    Project a, b;
    QVERIFY(readProjectFile(a, in, "Big5").ok);
    QVERIFY(readProjectFile(b, out, "GBK").ok);
    // Read back in their own code pages, the two files hold the same project.
    QVERIFY(a.sameContent(b));
}

void TstCli::convertReportsLostCharacters()
{
    const QString in = writeSample(QStringLiteral("gbk.hvp"), "GBK", QString::fromUtf8(" 中"));
    QVERIFY(!in.isEmpty());
    const QString out = path(QStringLiteral("latin.hvp"));
    const Run r = runK26({QStringLiteral("convert"), in, out, QStringLiteral("--codepage=GBK"),
                          QStringLiteral("--to-codepage=windows-1252")});
    // Characters lost in the target code page give exit code 1. stderr names the field that lost
    // them: page 1's Name.
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("cannot be stored in the code page windows-1252")));
    QVERIFY(r.err.contains(QString::fromUtf8("Page 1 (Page 0.0 中), Name: Page 0.0 中")));
    // Written all the same, with question marks.
    Project back;
    QVERIFY(readProjectFile(back, out, "windows-1252").ok);
    // The file is still written, with each lost character stored as "?".
    QCOMPARE(back.Pages(0).Name, QStringLiteral("Page 0.0 ?"));
}

// GBK and Big5 files are read without --codepage: check names the code page and shows the
// names as written, convert copies the file byte for byte, and neither says a word on stderr.
void TstCli::codePageFromTheBytes_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("extra");
    QTest::newRow("GBK") << "GBK" << QString::fromUtf8(" 大厅灯光");
    QTest::newRow("Big5") << "Big5" << QString::fromUtf8(" 會議室");
    QTest::newRow("windows-1252") << "windows-1252" << QString::fromUtf8(" Größe");
}

void TstCli::codePageFromTheBytes()
{
    QFETCH(QString, codePage);
    QFETCH(QString, extra);
    const QString in = writeSample(QStringLiteral("in.hvp"), codePage, extra);
    QVERIFY(!in.isEmpty());
    // The settings file says otherwise: clear bytes come first.
    const QString settings = path(QStringLiteral("HVNK26.ini"));
    // The settings file claims Shift_JIS, but the file's own bytes decide when they are clear.
    QVERIFY(putFile(settings, "[Options]\r\nCodePage=Shift_JIS\r\n"));

    const Run check = runK26({QStringLiteral("check"), in}, settings);
    QCOMPARE(check.err, QString());
    QCOMPARE(check.code, 0);
    QVERIFY2(check.out.startsWith(QStringLiteral("Project file: %1 (%2)\n").arg(in, codePage)),
             qPrintable(check.out));
    // The page name appears decoded as it was written, which shows the code page was found
    // correctly.
    QVERIFY2(check.out.contains(QStringLiteral("\"Page 0.0%1\"").arg(extra)),
             qPrintable(check.out));

    const QString out = path(QStringLiteral("out.hvp"));
    const Run convert = runK26({QStringLiteral("convert"), in, out}, settings);
    QCOMPARE(convert.err, QString());
    QCOMPARE(convert.code, 0);
    // Without --codepage, convert keeps the code page it found, so the copy is exact.
    QCOMPARE(fileBytes(out), fileBytes(in));
}

// Bytes that fit several code pages: the settings file's CodePage=, else windows-1252, and
// stderr says which and how to choose another; --codepage settles it without a word.
void TstCli::codePageInDoubt_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("readAs");
    QTest::addColumn<QString>("says");
    // GBK 大灯光 is first-level Big5 too.
    QTest::newRow("no settings") << QByteArray() << QStringList() << "windows-1252"
                                 << "read as windows-1252, the default.";
    QTest::newRow("settings") << QByteArray("[Options]\r\nCodePage=GBK\r\n") << QStringList()
                              << "GBK"
                              << "read as GBK, CodePage= in the settings file.";
    QTest::newRow("--codepage") << QByteArray("[Options]\r\nCodePage=GBK\r\n")
                                << QStringList{"--codepage", "Big5"} << "Big5" << QString();
}

void TstCli::codePageInDoubt()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, options);
    QFETCH(QString, readAs);
    QFETCH(QString, says);
    // These characters stored in GBK also read as Big5 and as windows-1252, which leaves the code
    // page in doubt.
    const QString in =
        writeSample(QStringLiteral("doubt.hvp"), "GBK", QString::fromUtf8(" 大灯光"));
    QVERIFY(!in.isEmpty());
    const QString ini = path(QStringLiteral("doubt.ini"));
    // m_dir outlives the rows, so the previous row's ini file is removed. In the "no settings" row
    // the path is then given but absent.
    QFile::remove(ini);
    if (!settings.isEmpty())
        QVERIFY(putFile(ini, settings));

    const Run r = runK26(QStringList{QStringLiteral("check"), in} + options, ini);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.startsWith(QStringLiteral("Project file: %1 (%2)\n").arg(in, readAs)),
             qPrintable(r.out));
    // An explicit --codepage ends the doubt, so nothing is written to stderr.
    if (says.isEmpty()) {
        QCOMPARE(r.err, QString());
        return;
    }
    QCOMPARE(r.err, QStringLiteral("%1: the file's bytes leave its code page in doubt (they read "
                                   "as GBK, Big5 or windows-1252); %2 Use --codepage NAME to "
                                   "read it as another.\n")
                        .arg(in, says));
    // convert reads it the same way and keeps that code page.
    const QString out = path(QStringLiteral("doubt-out.hvp"));
    // convert makes the same choice and writes the same note, and it copies the bytes unchanged.
    const Run c = runK26(QStringList{QStringLiteral("convert"), in, out} + options, ini);
    QCOMPARE(c.code, 0);
    QVERIFY2(c.err.contains(says), qPrintable(c.err));
    QCOMPARE(fileBytes(out), fileBytes(in));
}

void TstCli::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown command") << QStringList{"render-all"} << "unknown command";
    QTest::newRow("check without file") << QStringList{"check"} << "expected 1 file name";
    QTest::newRow("convert with one file")
        << QStringList{"convert", "a.hvp"} << "expected 2 file names";
    QTest::newRow("unknown option") << QStringList{"check", "--fast", "a.hvp"} << "Unknown option";
    QTest::newRow("unknown code page") << QStringList{"check", "--codepage", "klingon", "a.hvp"}
                                       << "unknown code page \"klingon\"";
    // Only code pages of one or two bytes a character are offered; UTF-8 is not one of them.
    QTest::newRow("not a Windows code page")
        << QStringList{"check", "--codepage", "UTF-8", "a.hvp"} << "unknown code page \"UTF-8\"";
}

void TstCli::badUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const Run r = runK26(args);
    // Every usage error, from an unknown command to an unknown code page, gives exit code 2.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
}

void TstCli::builtBinary()
{
    const QString file = writeSample(QStringLiteral("bin.hvp"), "windows-1252");
    QProcess proc;
    // K26_BINARY is the path of the built executable, so this runs k26 as its own process rather
    // than in-process.
    proc.start(QStringLiteral(K26_BINARY), {QStringLiteral("check"), file});
    QVERIFY(proc.waitForFinished(30000));
    QCOMPARE(proc.exitCode(), 0);
    const QString out = QString::fromUtf8(proc.readAllStandardOutput());
    QVERIFY(out.startsWith(QStringLiteral("Project file: ")));
    QVERIFY(out.contains(QStringLiteral("Pages: 3\n")));

    proc.start(QStringLiteral(K26_BINARY),
               {QStringLiteral("check"), path(QStringLiteral("none.hvp"))});
    QVERIFY(proc.waitForFinished(30000));
    // A missing file gives exit code 1, with the file named on stderr.
    QCOMPARE(proc.exitCode(), 1);
    QVERIFY(proc.readAllStandardError().contains("none.hvp"));
}

// Scripts read k26's streams: Qt's start-up notes (the offscreen platform's missing runtime
// folder) must not appear among its messages.
void TstCli::onlyItsOwnOutput()
{
    const QString file = writeSample(QStringLiteral("quiet.hvp"), "windows-1252");
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing both variables brings about Qt's start-up note about the runtime folder. The checks
    // below show it never reaches k26's stderr.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    proc.setProcessEnvironment(env);
    proc.start(QStringLiteral(K26_BINARY), {QStringLiteral("check"), file});
    QVERIFY(proc.waitForFinished(30000));
    QCOMPARE(proc.exitCode(), 0);
    QCOMPARE(proc.readAllStandardError(), QByteArray());
    proc.start(QStringLiteral(K26_BINARY),
               {QStringLiteral("check"), path(QStringLiteral("none.hvp"))});
    QVERIFY(proc.waitForFinished(30000));
    const QByteArray err = proc.readAllStandardError();
    QVERIFY(err.contains("none.hvp"));
    // The error for the missing file is still printed, but without Qt's QStandardPaths note.
    QVERIFY2(!err.contains("QStandardPaths"), err.constData());
}

// A project from another computer warns about every picture: megabytes of warnings, held until
// the summary is printed, come out whole and in order, in the program and in-process, ASCII or
// not, across the pieces they are kept in.
void TstCli::warningsInBulk()
{
    QString expected;
    {
        TextSpool spool;
        // Every 997th line holds umlauts, CJK characters and an emoji outside the BMP. This means
        // multi-byte and surrogate-pair text is spread across the spool's pieces.
        for (int i = 0; i < 60000; ++i) {
            const QString line =
                i % 997 == 0
                    ? QString::fromUtf8("Warnung %1: Bild fehlt: /tmp/Küche 灯光 😀\n").arg(i)
                    : QStringLiteral("Warning %1: picture missing: /a/b/c.bmp\n").arg(i);
            spool.append(line);
            expected += line;
        }
        // The text is more than 2 MiB as UTF-8, enough to span several pieces.
        QVERIFY(expected.toUtf8().size() > 2 * (1 << 20));
        QByteArray bytes;
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::WriteOnly));
        QTextStream toDevice(&device);
        // Text already written to the stream must stay in front of the spooled lines.
        toDevice << "first\n";
        spool.writeTo(toDevice);
        QCOMPARE(bytes, "first\n" + expected.toUtf8());
        QString text;
        QTextStream toText(&text);
        spool.writeTo(toText);
        toText.flush();
        // Writing the spool a second time gives the same text, so writeTo leaves its content in
        // place.
        QCOMPARE(text, expected);
    }

    Project p;
    // 60 pages of 100 pictures under a folder that does not exist, so 6,000 page picture warnings
    // are expected.
    fillProject(p, SampleSize{60, 100, 0, 0, {}, QStringLiteral("/no/such/folder/")});
    const QString file = path(QStringLiteral("moved.hvp"));
    QVERIFY(writeProjectFile(p, file, QStringLiteral("windows-1252")).ok);
    QProcess proc;
    proc.start(QStringLiteral(K26_BINARY),
               {QStringLiteral("check"), QStringLiteral("--all"), file});
    QVERIFY(proc.waitForFinished(30000));
    QCOMPARE(proc.exitCode(), 0);
    const QList<QByteArray> lines = proc.readAllStandardOutput().split('\n');
    QVERIFY(lines.startsWith("Project file: " + file.toUtf8() + " (windows-1252)"));
    int missing = 0;
    for (const QByteArray &line : lines)
        missing +=
            line.startsWith("Warning: Page ") && line.contains(": picture missing: /no/such");
    QCOMPARE(missing, 60 * 100);
    // The last page's last warning, then the album's (after the pages no link reaches).
    const qsizetype last = lines.indexOf(
        QByteArray("Warning: Page 60 \"Page 59.0\", picture 100: active picture missing: "
                   "/elsewhere/a59_100.bmp"));
    QVERIFY(last > 0);
    // The page warnings end with the last page's last picture, then come the unreached-page lines,
    // then the album warnings.
    qsizetype next = last + 1; // past the pages no link reaches
    while (lines.at(next).contains(" is reached from no page "))
        ++next;
    QVERIFY(lines.at(next).startsWith("Warning: Album slot "));
    // The output ends with a newline, so split leaves an empty last element. The final warning is
    // therefore at size() - 2.
    QCOMPARE(lines.at(lines.size() - 2),
             QByteArray("Warning: Album slot 20: picture missing: /no/such/folder/album/20.jpg"));
    // The in-process run must give the same text as the built binary.
    QCOMPARE(runK26({QStringLiteral("check"), QStringLiteral("--all"), file}).out.toUtf8(),
             QByteArray(lines.join('\n')));
}

// A project from another computer: 80 pages of 50 pictures, each picture and active picture
// in a folder this one lacks, 8,000 missing files in all. Each page's first picture opens the
// next page; the last pages share the panel's memory with the scenes, which is warned about too.
QString TstCli::writeMovedProject()
{
    Project p;
    ResetProject(p);
    // Indexes 0 to 79, so 80 pages.
    p.MaxPageIndex = 79;
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        Page &pg = p.Pages(i);
        pg.Name = QStringLiteral("P%1").arg(i + 1);
        pg.PictureNum = 50;
        for (int k = 1; k <= pg.PictureNum; ++k) {
            PictureRec &r = pg.Pictures[k];
            r.Picture = QStringLiteral("/old/pics/%1_%2.bmp").arg(i).arg(k);
            r.ActivePicture = QStringLiteral("/old/active/%1_%2.bmp").arg(i).arg(k);
        }
        pg.Pictures[1].KeyFunction = KeyPageLink;
        // Page index i links to page i + 2 counted from 1, which is the next page; index 0 links
        // to page 2. The last index would give 81, past the 80 pages, so it links to 0, which
        // leads nowhere.
        pg.Pictures[1].LinkPage = qint16(i + 2 <= 80 ? i + 2 : 0);
    }
    const QString file = path(QStringLiteral("moved.hvp"));
    // Returns an empty path when writing fails.
    return writeProjectFile(p, file, QStringLiteral("windows-1252")).ok ? file : QString();
}

void TstCli::missingPicturesSummarised_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("listed"); // missing pictures on lines of their own
    QTest::addColumn<QStringList>("counted");
    // Each folder has 80 × 50 = 4,000 missing files. The first ten listed alternate picture and
    // active picture for pictures 1 to 5, leaving 4,000 − 5 = 3,995 per folder.
    const QStringList byFolder{
        QStringLiteral("Warning: ... and 3,995 more missing in /old/pics"),
        QStringLiteral("Warning: ... and 3,995 more missing in /old/active")};
    QTest::newRow("first ten, then by folder") << QStringList{} << 0 << 10 << byFolder;
    QTest::newRow("--all") << QStringList{"--all"} << 0 << 8000 << QStringList{};
    // --strict turns a run with warnings into exit code 3. The listing itself does not change.
    QTest::newRow("--strict") << QStringList{"--strict"} << 3 << 10 << byFolder;
    QTest::newRow("--all --strict")
        << QStringList{"--strict", "--all"} << 3 << 8000 << QStringList{};
}

void TstCli::missingPicturesSummarised()
{
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(int, listed);
    QFETCH(QStringList, counted);
    const QString file = writeMovedProject();
    QVERIFY(!file.isEmpty());
    const Run r = runK26(QStringList{QStringLiteral("check"), file} + options);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, code);
    QStringList warnings;
    for (const QString &line : r.out.split(u'\n'))
        if (line.startsWith(QStringLiteral("Warning: ")))
            warnings << line;
    // Without --all, all warnings together fit in 30 lines.
    QVERIFY(warnings.size() <= 30 || listed == 8000);
    warnings = warnings.filter(QStringLiteral(" missing"));
    QCOMPARE(warnings.size(), listed + counted.size());
    QCOMPARE(warnings.first(), QStringLiteral("Warning: Page 1 \"P1\", picture 1: picture missing: "
                                              "/old/pics/0_1.bmp"));
    QCOMPARE(warnings.mid(listed), counted);
    // The tenth listed line is picture 5's active picture, which matches the alternation counted
    // above.
    QCOMPARE(warnings.at(listed - 1).contains(QStringLiteral(": active picture missing: ")), true);
}

// For scripts every missing picture is listed, with where it is missing from.
void TstCli::missingPicturesAsJson()
{
    const QString file = writeMovedProject();
    QVERIFY(!file.isEmpty());
    for (const bool strict : {false, true}) {
        QStringList args{QStringLiteral("check"), QStringLiteral("--format"),
                         QStringLiteral("json"), file};
        if (strict)
            args << QStringLiteral("--strict");
        const Run r = runK26(args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, strict ? 3 : 0);
        QJsonParseError error{};
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(o.value(u"file").toString(), file);
        QCOMPARE(o.value(u"codePage").toString(), QStringLiteral("windows-1252"));
        QJsonArray findings;
        // Only missing-picture findings are kept, because other kinds (such as shared memory) are
        // also reported.
        for (const QJsonValue &f : o.value(u"findings").toArray())
            if (f[u"kind"].toString() == u"missing-picture")
                findings << f;
        QCOMPARE(findings.size(), 8000);
        const QJsonObject last = findings.last().toObject();
        // Pages in the JSON are counted from 1, so index 79 appears as 80. Picture 50's active
        // picture comes last.
        QCOMPARE(last.value(u"page").toInt(), 80);
        QCOMPARE(last.value(u"component").toString(), QStringLiteral("picture 50"));
        QCOMPARE(last.value(u"path").toString(), QStringLiteral("/old/active/79_50.bmp"));
        QCOMPARE(last.value(u"message").toString(),
                 QStringLiteral("Page 80 \"P80\", picture 50: active picture missing: "
                                "/old/active/79_50.bmp"));
        const QJsonObject summary = o.value(u"summary").toObject();
        QCOMPARE(summary.value(u"pages").toInt(), 80);
        // The summary's count covers every finding, not only missing pictures.
        QCOMPARE(summary.value(u"findings").toInt(), o.value(u"findings").toArray().size());
        QCOMPARE(summary.value(u"kinds")[u"missing-picture"].toInt(), 8000);
    }
}

void TstCli::unreachablePages_data()
{
    // Keys as "page kind link": the key on that page (counted from 1) with that Page Link code
    // (the page counted from 1, 0 nowhere, 102 on the panel's own pages).
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("unreached");
    // Page 1 reaches each page through the chain, so no warning is given.
    QTest::newRow("a chain reaches every page")
        << QStringList{"1 button 2", "2 button 3", "3 picture 4", "4 button 5"} << QList<int>{};
    // No key opens page 4, and page 5 is opened only from page 4. Page 5's link back to page 1
    // does not make it reachable.
    QTest::newRow("a page no key opens, and the one only it opens")
        << QStringList{"1 button 2", "2 button 3", "4 button 5", "5 button 1"} << QList<int>{4, 5};
    QTest::newRow("a page opened only by a picture")
        << QStringList{"1 picture 5", "5 picture 2", "2 button 3", "3 button 4"} << QList<int>{};
    // Links that only lead back to page 1 reach nothing else, so pages 2 to 5 are all unreached.
    QTest::newRow("links back to the first page only")
        << QStringList{"2 button 1", "3 picture 1", "4 button 1", "5 button 1"}
        << QList<int>{2, 3, 4, 5};
    // 0 and 102 are not page numbers, and a scene key's 2 is not a Page Link. Only page 2 stays
    // unreached, because 3, 4 and 5 are chained from page 1.
    QTest::newRow("no page chosen, a panel page, a scene key")
        << QStringList{"1 button 0", "1 button 102", "1 scene 2",
                       "1 button 3", "3 button 4",   "4 button 5"}
        << QList<int>{2};
}

void TstCli::unreachablePages()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, unreached);
    Project p;
    ResetProject(p);
    p.MaxPageIndex = 4;
    const QStringList names{"Hall", "Stage", "Bar", "Cellar", "Roof"};
    for (int i = 0; i <= p.MaxPageIndex; ++i)
        p.Pages(i).Name = names[i];
    for (const QString &key : keys) {
        const QStringList f = key.split(u' ');
        // The key's page is counted from 1, so 1 is subtracted to get the index.
        Page &pg = p.Pages(f[0].toInt() - 1);
        const bool picture = f[1] == u"picture";
        // Pre-incrementing numbers each page's keys from 1 in the order they are given, and keeps
        // ButtonNum and PictureNum equal to the last number used.
        const int at = (picture ? ++pg.PictureNum : ++pg.ButtonNum);
        const int function = f[1] == u"scene" ? KeyScene : KeyPageLink;
        if (picture) {
            pg.Pictures[at].KeyFunction = qint16(function);
            pg.Pictures[at].LinkPage = qint16(f[2].toInt());
        } else {
            pg.Buttons[at].KeyFunction = qint16(function);
            pg.Buttons[at].LinkPage = qint16(f[2].toInt());
        }
    }
    const QString file = path(QStringLiteral("links.hvp"));
    QVERIFY(writeProjectFile(p, file, QStringLiteral("windows-1252")).ok);
    const Run r = runK26({QStringLiteral("check"), QStringLiteral("--strict"), file});
    QStringList expected;
    for (const int n : unreached)
        expected << QStringLiteral("Warning: Page %1 \"%2\" is reached from no page (no Page Link "
                                   "leads to it from page 1, where the panel starts)")
                        .arg(n)
                        .arg(names[n - 1]);
    QStringList warnings;
    for (const QString &line : r.out.split(u'\n'))
        if (line.startsWith(QStringLiteral("Warning: ")))
            warnings << line;
    QCOMPARE(warnings, expected);
    // With --strict, unreached pages make the exit code 3. Without them the run gives 0.
    QCOMPARE(r.code, unreached.isEmpty() ? 0 : 3);
}

// A command reads, does its work and ends: it makes no page's records before it asks for the page
// (they are read from the file then), and a command that draws one page keeps that page only.
void TstCli::commandsKeepPagesWhole_data()
{
    QTest::addColumn<int>("only");
    QTest::newRow("every page") << -1;
    QTest::newRow("page 1 only") << 1;
}

void TstCli::commandsKeepPagesWhole()
{
    QFETCH(int, only);
    Project sample;
    // The same sample that writeSample writes, kept in memory to compare with what is read back.
    fillProject(sample, SampleSize{3, 2, 1, 551, {}, folder()});
    const QString file = writeSample(QStringLiteral("whole.hvp"), QStringLiteral("windows-1252"));
    QVERIFY(!file.isEmpty());
    QString out, err;
    QTextStream o(&out), e(&err);
    cli::Io io{o, e};
    Project p;
    // `only` is compared below with zero-based page indexes, and -1 means every page.
    QVERIFY(cli::readFor(p, file, QStringLiteral("windows-1252"), io, only));
    QCOMPARE(p.MaxPageIndex, 2);
    // When every page is read, no page counts as unpacked. When one page is read, the unpacked
    // count equals the held count.
    QCOMPARE(p.unpackedPages(), only < 0 ? 0 : p.heldPages());
    for (int i = 0; i < 3; ++i) {
        const bool kept = only < 0 || i == only;
        // Pages outside `only` have no name, and a kept page has its written name.
        QCOMPARE(p.pageName(i), kept ? sample.Pages(i).Name : QString());
        if (kept)
            QVERIFY(std::as_const(p).Pages(i).sameContent(sample.Pages(i)));
    }
}

// The project brought from another computer fits on a screen: its pages and its missing
// pictures are both summarised; --all lists them all.
void TstCli::largeProjectInFewLines()
{
    const QString file = writeMovedProject();
    QVERIFY(!file.isEmpty());
    for (const bool all : {false, true}) {
        QProcess proc;
        proc.start(QStringLiteral(K26_BINARY),
                   QStringList{QStringLiteral("check"), file} +
                       (all ? QStringList{QStringLiteral("--all")} : QStringList{}));
        QVERIFY(proc.waitForFinished(60000));
        QCOMPARE(proc.exitCode(), 0);
        const QList<QByteArray> lines = proc.readAllStandardOutput().split('\n');
        // Each page's summary line starts with two spaces and "Page ".
        const auto pageLines = std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) {
            return l.startsWith("  Page ");
        });
        if (all) {
            QCOMPARE(pageLines, 80);
            // 80 page lines plus 8,000 missing-picture warnings.
            QVERIFY(lines.size() > 8080);
        } else {
            QCOMPARE(pageLines, 10);
            QVERIFY(lines.contains("  ... and 70 more pages"));
            // The trailing newline leaves one empty element, which is why one is subtracted.
            QVERIFY2(lines.size() - 1 <= 30, QByteArray::number(lines.size() - 1));
        }
    }
}

// Characters no installed font holds (GBK's user-defined area reads as private-use characters)
// are found with the fonts of this machine: the built k26, which asks them.
void TstCli::undrawableCaptions()
{
    Project p;
    ResetProject(p);
    Page &pg = p.Pages(0);
    pg.Name = QStringLiteral("Hall");
    pg.ButtonNum = 2;
    pg.Buttons[1] = defaultButton(1);
    // Ordinary GBK text that fonts can draw, so it must not be reported.
    pg.Buttons[1].Caption = QStringLiteral("大厅灯光");
    pg.Buttons[2] = defaultButton(2);
    // U+E000 appears twice but is reported once.
    pg.Buttons[2].ActiveCaption = QStringLiteral("On") + QChar(0xE000) + QChar(0xE000);
    pg.LabelNum = 1;
    pg.Labels[1] = defaultLabel(1);
    // A line break inside a caption is not a character to report.
    pg.Labels[1].Caption = QStringLiteral("two\r\nlines");
    pg.PictureNum = 1;
    pg.Pictures[1].Caption = QString(QChar(0xE001));
    const QString file = path(QStringLiteral("fonts.hvp"));
    const WriteResult w = writeProjectFile(p, file, QStringLiteral("GBK"));
    // GBK can also store the private-use characters, so the write loses nothing.
    QVERIFY2(w.ok && w.unencodable.isEmpty(), qPrintable(w.unencodable.join(u',')));
    const auto run = [&](const QStringList &options) {
        QProcess proc;
        proc.start(QStringLiteral(K26_BINARY),
                   QStringList{QStringLiteral("check"), file, QStringLiteral("--codepage"),
                               QStringLiteral("GBK")} +
                       options);
        proc.waitForFinished(30000);
        return std::pair{proc.exitCode(), QString::fromUtf8(proc.readAllStandardOutput())};
    };
    // Undrawable characters are warnings, so --strict gives exit code 3.
    const auto [code, out] = run({QStringLiteral("--strict")});
    QVERIFY2(code == 3, qPrintable(out));
    const QStringList found = out.split(u'\n').filter(QStringLiteral("no installed font"));
    // There are exactly two reports: button 2's active caption and picture 1's caption. Each names
    // its code point once.
    QCOMPARE(found, QStringList(
                        {QStringLiteral("Warning: Page 1 \"Hall\", button 2: active caption \"On") +
                             QChar(0xE000) + QChar(0xE000) +
                             QStringLiteral("\" has U+E000, which no installed font can draw (the "
                                            "panel shows a box or nothing)"),
                         QStringLiteral("Warning: Page 1 \"Hall\", picture 1: caption \"") +
                             QChar(0xE001) +
                             QStringLiteral("\" has U+E001, which no installed font can draw (the "
                                            "panel shows a box or nothing)")}));
    const auto [jsonCode, json] = run({QStringLiteral("--format"), QStringLiteral("json")});
    // Without --strict, the same findings still give exit code 0.
    QCOMPARE(jsonCode, 0);
    QJsonObject first;
    // Takes the first undrawable-character finding, which is button 2 on page 1.
    for (const QJsonValue f : QJsonDocument::fromJson(json.toUtf8())["findings"].toArray())
        if (f[u"kind"].toString() == u"undrawable-character" && first.isEmpty())
            first = f.toObject();
    QCOMPARE(first.value(u"component").toString(), QStringLiteral("button 2"));
    QCOMPARE(first.value(u"page").toInt(), 1);
    QCOMPARE(first.value(u"codePoints").toArray(), QJsonArray({QStringLiteral("U+E000")}));
}

// Runs without a GUI application object. Font questions are answered by the built binary, which
// undrawableCaptions runs as a separate process.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
