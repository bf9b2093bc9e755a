// "k26 report" and "k26 map": what a person reads in the report and sees in the map, the page
// images stored as the renderer drew them, the same report twice, and the ways they refuse.

#include "../model/file_helpers.h"
#include "../model/key_project.h"

#include "components/page_map_drawing.h"
#include "model/mdu_save_data.h"
#include "run_k26.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {

// The raw bytes and exit status of a run. A code of -1 means the run did not end or did not exit
// normally.
struct Ran
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// A program run to its end, with SOURCE_DATE_EPOCH fixed so that reports carry one date.
Ran runProgram(const QString &program, const QStringList &args)
{
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1767322800"));
    // Lets the program draw with no display attached.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proc.setProcessEnvironment(env);
    proc.start(program, args);
    // On timeout the empty Ran is returned, with code -1 and no output; destroying the QProcess
    // kills the process.
    if (!proc.waitForFinished(120000))
        return {};
    // A crash reports -1 even though exitCode() would return a number.
    return {proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1,
            proc.readAllStandardOutput(), proc.readAllStandardError()};
}

// Runs the built executable with the same fixed environment. The refusals use runK26 instead.
Ran runBinary(const QStringList &args)
{
    return runProgram(QStringLiteral(K26_BINARY), args);
}

// The PDF's words, with every run of white space one space: a sentence is found whatever the
// line breaks of the table put in it.
QString pdfText(const QString &pdf)
{
    // "-" makes pdftotext write to standard output. If the tool fails, the text is empty and the
    // checks on it fail.
    const Ran r = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return QString::fromUtf8(r.out).simplified();
}

// The images a PDF stores, in the order they appear, as PNG files.
QStringList pdfImages(const QString &pdf, const QString &prefix)
{
    // The file name pattern uses the prefix, so runs with different prefixes ("img", "a", "b") can
    // share the one folder without mixing. Sorting by name keeps pdfimages' numbering order.
    runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    QDir dir = QFileInfo(prefix).dir();
    QStringList files;
    for (const QString &name : dir.entryList(
             {QFileInfo(prefix).fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// Gives pictures from different sources one pixel format before comparing them.
QImage rgb(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TstReportCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyKeyInWords();
    void coverTablesAndFindings();
    void pageImagesAreTheRenderers();
    void sameReportTwice();
    void chineseReport();
    void mapPng();
    void refusals_data();
    void refusals();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Returns the written PDF's path, or an empty string if the command failed. In that case the
    // error text is logged, so a caller's QVERIFY(!isEmpty) failure shows why.
    QString report(const QString &name, const QStringList &more = {});

    QTemporaryDir m_dir;
    QString m_file;
    // Filled by keyProject with each key's page and the sentence the report must hold for it.
    std::vector<KeyCase> m_sentences;
    // Made once in initTestCase and read by everyKeyInWords, coverTablesAndFindings and
    // sameReportTwice.
    QString m_text; // of the English report
};

QString TstReportCommand::report(const QString &name, const QStringList &more)
{
    const QString out = path(name);
    const Ran r = runBinary(
        QStringList{QStringLiteral("report"), m_file, QStringLiteral("--out"), out} + more);
    if (r.code != 0)
        qWarning().noquote() << r.err;
    return r.code == 0 ? out : QString();
}

void TstReportCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // To look at the report and the map by eye.
    if (qEnvironmentVariableIsSet("K26_KEEP_REPORT")) {
        m_dir.setAutoRemove(false);
        qInfo().noquote() << "report files kept in" << m_dir.path();
    }
    // Fails the whole test case, rather than skipping it, when either poppler tool is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QFAIL("pdftotext and pdfimages are needed (scripts/setup installs poppler-utils)");
    // The project is built in the test folder, so its album paths, including the missing
    // gone/album3.bmp, lie under m_dir.
    Project p = keyProject(m_dir.path(), &m_sentences);
    m_file = path(QStringLiteral("keys.hvp"));
    QVERIFY(writeProjectFile(p, m_file, QStringLiteral("windows-1252")).ok);
    const QString pdf = report(QStringLiteral("keys.pdf"));
    QVERIFY(!pdf.isEmpty());
    // The file must at least begin with the PDF header before its text is extracted.
    QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
    m_text = pdfText(pdf);
    QVERIFY(!m_text.isEmpty());
}

void TstReportCommand::everyKeyInWords()
{
    // Each key's sentence follows its page's heading and comes before the next page's.
    int from = 0;
    for (int page = 0; page < 4; ++page) {
        static const char *names[] = {"Home", "Lights", "Attic", "Cellar"};
        const QString heading = QStringLiteral("Page %1 \"%2\"").arg(page + 1).arg(names[page]);
        const int at = int(m_text.indexOf(heading, from));
        QVERIFY2(at >= 0, qPrintable(heading));
        from = at;
        // The last page's section ends at the map's heading, so the map's text cannot count as a
        // key sentence.
        const QString next = page < 3 ? QStringLiteral("Page %1 \"").arg(page + 2)
                                      : QStringLiteral("Map of page links");
        const int end = int(m_text.indexOf(next, at + 1));
        QVERIFY2(end > at, qPrintable(next));
        const QString section = m_text.mid(at, end - at);
        int number = 0;
        for (const KeyCase &k : m_sentences) {
            if (k.page != page)
                continue;
            QVERIFY2(section.contains(QString::fromUtf8(k.sentence)), k.sentence);
            // Keys are numbered from 1 within each page, in the order keyProject listed them. For
            // example, the second key of a page needs "2 " in that section.
            QVERIFY(section.contains(QStringLiteral("%1 ").arg(++number)));
        }
    }
    QVERIFY(m_text.contains(QStringLiteral("Button 4 \"Cmd4\"")));
    QVERIFY(m_text.contains(QStringLiteral("Picture 1")));
}

void TstReportCommand::coverTablesAndFindings()
{
    // The hash is taken from the file's bytes as written, so the report must hash the file exactly
    // as it is stored.
    const QString sha = QString::fromLatin1(
        QCryptographicHash::hash(fileBytes(m_file), QCryptographicHash::Sha256).toHex());
    const QStringList expected = {
        QStringLiteral("Project report keys"),
        QStringLiteral("SHA-256: ") + sha,
        QStringLiteral("Date: 2026-01-02T03:00:00Z"),
        QStringLiteral("4 pages, 16 keys, 16 components, 2 scenes in use, 2 album pictures"),
        // The scene a key calls with its levels, and the Off scene a key calls without any.
        QStringLiteral("Zone 2, scene 5 \"Dinner\" (called by keys: 1)"),
        QStringLiteral("channel 1 \"Stage\" at 50 %, channel 40 at 100 %"),
        QStringLiteral("Zone 3, off scene (called by keys: 1) no channels"),
        QStringLiteral("Slot 0: album0.bmp"),
        QStringLiteral("missing: ") + m_dir.path() + QStringLiteral("/gone/album3.bmp"),
        // The check's own words.
        QStringLiteral("Page 3 \"Attic\" is reached from no page"),
        QStringLiteral("links to page 9, which does not exist"),
    };
    for (const QString &words : expected)
        QVERIFY2(m_text.contains(words), qPrintable(words));
}

void TstReportCommand::pageImagesAreTheRenderers()
{
    const QString pdf = path(QStringLiteral("keys.pdf"));
    // Stored as their pixels: no picture of the report is a JPEG.
    const Ran list = runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // pdfimages -list prints two header lines before one row per image; mid(2) drops them.
    const QStringList rows = QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 6); // four pages, the map, one album picture
    for (const QString &row : rows)
        QCOMPARE(row.simplified().split(u' ').value(8), QStringLiteral("image"));

    const QStringList images = pdfImages(pdf, path(QStringLiteral("img")));
    QCOMPARE(images.size(), 6);
    // The first four extracted images are the pages in order. Each must equal the command's own
    // render at --zoom 2, which is 640 by 480.
    for (int page = 0; page < 4; ++page) {
        const QString png = path(QStringLiteral("render%1.png").arg(page));
        const Ran r =
            runBinary({QStringLiteral("render"), m_file, QStringLiteral("--page"),
                       QString::number(page), QStringLiteral("--editor"), QStringLiteral("--zoom"),
                       QStringLiteral("2"), QStringLiteral("--out"), png});
        QCOMPARE(r.code, 0);
        const QImage rendered = rgb(png);
        QCOMPARE(rendered.size(), QSize(640, 480));
        QCOMPARE(rgb(images[page]), rendered);
    }
}

// Runs the report again with the same SOURCE_DATE_EPOCH, so the text, date and hash included, and
// every image must come out the same.
void TstReportCommand::sameReportTwice()
{
    const QString again = report(QStringLiteral("again.pdf"));
    QVERIFY(!again.isEmpty());
    QCOMPARE(pdfText(again), m_text);
    const QStringList first =
        pdfImages(path(QStringLiteral("keys.pdf")), path(QStringLiteral("a")));
    const QStringList second = pdfImages(again, path(QStringLiteral("b")));
    QCOMPARE(second.size(), first.size());
    for (int i = 0; i < first.size(); ++i)
        QCOMPARE(rgb(second[i]), rgb(first[i]));
}

void TstReportCommand::chineseReport()
{
    const QString pdf =
        report(QStringLiteral("zh.pdf"), {QStringLiteral("--lang"), QStringLiteral("zh-hans")});
    QVERIFY(!pdf.isEmpty());
    const QString text = pdfText(pdf);
    for (const char *words : {"工程报告", "调光通道 40 至 75 %，渐变 1.5 分钟", "区域 2 的场景 5",
                              "页面链接 → 2 \"Lights\""})
        QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    // Makes sure the Chinese report does not also carry the English wording.
    QVERIFY(!text.contains(QStringLiteral("Dimmer channel")));
}

void TstReportCommand::mapPng()
{
    const QString png = path(QStringLiteral("map.png"));
    const Ran r = runBinary({QStringLiteral("map"), m_file, QStringLiteral("--out"), png});
    QCOMPARE(r.code, 0);
    // What the designer's window and the report show, drawn by the same code.
    Project p;
    QVERIFY(readProjectFile(p, m_file, QStringLiteral("windows-1252")).ok);
    const PageMapDrawing drawn = drawPageMap(buildPageLinkMap(p), p);
    // Reads the project back from the file, so the map PNG must equal what drawPageMap makes from
    // the stored project.
    QCOMPARE(rgb(png), drawn.image);
    // The nodes stand in their columns: Home, then Lights, Time set and page 9, then Attic,
    // then Cellar.
    const std::vector<QRect> &at = drawn.nodeRects;
    // Six nodes: the four pages and, by the comment above, two more. Nodes 4 and 5 share the
    // Lights column.
    QCOMPARE(at.size(), size_t(6));
    QVERIFY(at[0].left() < at[1].left());
    QCOMPARE(at[4].left(), at[1].left());
    QCOMPARE(at[5].left(), at[1].left());
    QVERIFY(at[1].left() < at[2].left() && at[2].left() < at[3].left());
    // A point inside a node's box finds that node, and a point outside every box gives -1.
    QCOMPARE(pageMapNodeAt(drawn, at[3].center()), 3);
    QCOMPARE(pageMapNodeAt(drawn, QPoint(0, 0)), -1);
    // Unreachable pages are framed red, the start page green, the missing page's box is red.
    const auto frame = [&](int node) {
        // The pixel one step above and left of a node's box is its frame.
        return drawn.image.pixelColor(at[size_t(node)].topLeft() - QPoint(1, 1));
    };
    QVERIFY(frame(0).green() > 100 && frame(0).red() < 100);
    QVERIFY(frame(2).red() > 150 && frame(2).green() < 100);
    QVERIFY(frame(1).red() == frame(1).green() && frame(1).red() < 200); // grey
    const QColor inside = drawn.image.pixelColor(at[5].topLeft() + QPoint(6, 6));
    QVERIFY(inside.red() > inside.blue());
}

// "FILE" is a placeholder. refusals swaps it for the written project, so the rows need not know
// its path.
void TstReportCommand::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    const QString file = QStringLiteral("FILE");
    QTest::newRow("report without --out") << QStringList{"report", file} << 2 << "--out is needed";
    QTest::newRow("report, unknown language")
        << QStringList{"report", file, "--out", "x.pdf", "--lang", "fr"} << 2
        << "unknown language \"fr\"";
    QTest::newRow("report of no file")
        << QStringList{"report", "nothing.hvp", "--out", "x.pdf"} << 1 << "nothing.hvp";
    QTest::newRow("report into no folder")
        << QStringList{"report", file, "--out", "/nonexistent/x.pdf"} << 1 << "x.pdf";
    QTest::newRow("map without --out") << QStringList{"map", file} << 2 << "--out is needed";
    QTest::newRow("render --zoom 0")
        << QStringList{"render", file, "--page", "0", "--out", "x.png", "--zoom", "0"} << 2
        << "--zoom takes a whole number from 1 to 8";
    QTest::newRow("render --zoom 9")
        << QStringList{"render", file, "--page", "0", "--out", "x.png", "--zoom", "9"} << 2
        << "--zoom takes a whole number from 1 to 8";
}

void TstReportCommand::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, says);
    // replaceInStrings swaps the substring "FILE" in every argument, leaving the other arguments
    // unchanged.
    args.replaceInStrings(QStringLiteral("FILE"), m_file);
    const Run r = runK26(args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    // x.pdf and x.png are relative names, checked against the test process's working directory.
    QVERIFY(!QFile::exists(QStringLiteral("x.pdf")) && !QFile::exists(QStringLiteral("x.png")));
}

QTEST_MAIN(TstReportCommand)
#include "tst_report_command.moc"
