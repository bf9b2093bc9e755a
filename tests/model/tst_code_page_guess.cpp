// Telling a project file's code page from its bytes: what the rule answers for Chinese and
// accented Latin captions and for bytes that fit several code pages, which code page a file is
// then read in, and the rule against the system's converters.

#include "file_helpers.h"
#include "sample_project.h"

#include "model/code_page_guess.h"
#include "model/mdu_save_data.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

using Verdict = CodePageReading::Verdict;
using Why = CodePageChoice::Why;
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(Why)

namespace {
QByteArray bytesIn(const char *codePage, const char *utf8)
{
    QStringEncoder enc(codePage, QStringConverter::Flag::Stateless);
    const QByteArray out = enc(QString::fromUtf8(utf8));
    return enc.hasError() ? QByteArray("encoding failed") : out;
}

const QString W1252 = QStringLiteral("windows-1252");
const QString Gbk = QStringLiteral("GBK");
const QString Big5 = QStringLiteral("Big5");
} // namespace

class TstCodePageGuess : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void choice_data();
    void choice();
    void readableAsTheConvertersRead_data();
    void readableAsTheConvertersRead();
    void acrossChunks_data();
    void acrossChunks();
    void projectFiles_data();
    void projectFiles();
};

// Each row: the lines of a file, what the rule says, and the clear code page or the candidates.
void TstCodePageGuess::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QStringList>("says"); // the clear code page, or the candidates

    const auto clear = [](const char *row, const QByteArray &bytes, const QString &cp) {
        QTest::newRow(row) << bytes << Verdict::Clear << QStringList{cp};
    };
    // Simplified Chinese in GBK: first-level hanzi; read as Big5 some are second-level ones.
    clear("GBK 大厅灯光", bytesIn("GBK", "大厅灯光"), Gbk);
    clear("GBK 会议室", bytesIn("GBK", "会议室"), Gbk);
    clear("GBK 2F 会议室 between ASCII", bytesIn("GBK", "2F 会议室 A"), Gbk);
    // Read as windows-1252 these are letters ("AÖÐÎÄ"), but four of them in a row are no word.
    clear("GBK A中文", bytesIn("GBK", "A中文"), Gbk);
    // Traditional Chinese in Big5: read as GBK it lands on private-use and extension pairs.
    clear("Big5 大廳燈光", bytesIn("Big5", "大廳燈光"), Big5);
    clear("Big5 會議室", bytesIn("Big5", "會議室"), Big5);
    // Accented letters between ASCII letters; as GBK or Big5 they are rare pairs at best.
    clear("1252 Entrée", bytesIn("windows-1252", "Entrée"), W1252);
    clear("1252 Größe", bytesIn("windows-1252", "Größe"), W1252);
    clear("1252 Ça", bytesIn("windows-1252", "Ça"), W1252);
    clear("1252 “Ça va” – 25 °C", bytesIn("windows-1252", "“Ça va” – 25 °C"), W1252);
    // A lead byte at the end of a line has no trail byte: only windows-1252 reads it.
    clear("1252 Café, nothing else reads it", bytesIn("windows-1252", "Café"), W1252);
    // Every line must fit: one Chinese line among Latin ones settles it.
    clear("ASCII lines and a GBK line",
          QByteArray("Hall\r\n2F\r\n") + bytesIn("GBK", "大厅灯光") + "\r\n", Gbk);

    QTest::newRow("ASCII") << QByteArray("[ HVN-K26 1.0.4 ]\r\nHall 1\r\n##%img/a.bmp\r\n")
                           << Verdict::Any << QStringList();
    QTest::newRow("empty") << QByteArray() << Verdict::Any << QStringList();

    const auto doubt = [](const char *row, const QByteArray &bytes, const QStringList &cps) {
        QTest::newRow(row) << bytes << Verdict::Doubt << cps;
    };
    // GBK hanzi whose bytes are also first-level Big5 hanzi.
    doubt("GBK 大灯光 is also Big5", bytesIn("GBK", "大灯光"), {Gbk, Big5, W1252});
    // One Big5 hanzi with an ASCII trail byte reads as "ÅU", a Latin word.
    doubt("Big5 廳 is also ÅU", bytesIn("Big5", "廳"), {W1252, Big5, Gbk});
    // GBK 中 next to ASCII letters reads as "LEDÖÐ".
    doubt("GBK LED中 is also LEDÖÐ", bytesIn("GBK", "LED中"), {W1252, Gbk, Big5});
    // A second-level hanzi alone: rare in both Chinese code pages, odd as Latin.
    doubt("GBK 鑫 is rare everywhere", bytesIn("GBK", "鑫"), {Gbk, Big5, W1252});
    // Latin and Chinese lines of different code pages: no code page fits all lines well.
    doubt("1252 Größe with GBK 大厅灯光",
          bytesIn("windows-1252", "Größe\r\n") + bytesIn("GBK", "大厅灯光"), {Gbk, Big5, W1252});
    doubt("no code page reads it", QByteArray("a\x81"), {});
}

void TstCodePageGuess::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Verdict, verdict);
    QFETCH(QStringList, says);
    QVERIFY(!bytes.contains("encoding failed"));
    const CodePageReading r = readCodePage(bytes);
    QCOMPARE(r.verdict, verdict);
    QCOMPARE(verdict == Verdict::Clear ? QStringList{r.codePage} : r.candidates, says);
    // The sample is the first line with a high byte.
    QByteArray firstHigh;
    for (const QByteArray &line : crlfLines(bytes))
        if (firstHigh.isEmpty() &&
            std::any_of(line.begin(), line.end(), [](char c) { return c < 0; }))
            firstHigh = line;
    QCOMPARE(r.sample, firstHigh);
}

// Which code page a file is read in without --codepage: the clear one, else the settings file's,
// else windows-1252, each only when the bytes read in it.
void TstCodePageGuess::choice_data()
{
    QTest::addColumn<CodePageReading>("reading");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Why>("why");

    const CodePageReading clearGbk{Verdict::Clear, Gbk, {}, {}};
    const CodePageReading any;
    const CodePageReading all{Verdict::Doubt, {}, {Gbk, Big5, W1252}, {}};
    const CodePageReading chinese{Verdict::Doubt, {}, {Gbk, Big5}, {}};
    const CodePageReading latinOrBig5{Verdict::Doubt, {}, {W1252, Big5}, {}};
    const CodePageReading none{Verdict::Doubt, {}, {}, {}};
    QTest::newRow("clear beats settings") << clearGbk << Big5 << Gbk << Why::Clear;
    QTest::newRow("ASCII, no settings") << any << QString() << W1252 << Why::Any;
    QTest::newRow("ASCII, settings") << any << Big5 << Big5 << Why::Any;
    QTest::newRow("doubt, settings") << all << Big5 << Big5 << Why::Preferred;
    QTest::newRow("doubt, settings in lower case") << all << "big5"
                                                   << "big5" << Why::Preferred;
    QTest::newRow("doubt, no settings") << all << QString() << W1252 << Why::Default;
    QTest::newRow("doubt, settings cannot read it") << latinOrBig5 << Gbk << W1252 << Why::Default;
    QTest::newRow("doubt, windows-1252 cannot read it")
        << chinese << QString() << Gbk << Why::BestFit;
    QTest::newRow("doubt, settings name a code page not judged") << chinese << "Shift_JIS"
                                                                 << "Shift_JIS" << Why::Preferred;
    QTest::newRow("nothing reads it") << none << Gbk << Gbk << Why::Preferred;
}

void TstCodePageGuess::choice()
{
    QFETCH(CodePageReading, reading);
    QFETCH(QString, preferred);
    QFETCH(QString, name);
    QFETCH(Why, why);
    const CodePageChoice c = codePageToRead(reading, preferred);
    QCOMPARE(c.name, name);
    QCOMPARE(c.why, why);
}

// Whatever the rule takes for readable, the system's converter reads without a substitute: a
// code page chosen from the bytes never turns a caption into U+FFFD.
void TstCodePageGuess::readableAsTheConvertersRead_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<int>("index");
    QTest::newRow("GBK") << Gbk << 1;
    QTest::newRow("Big5") << Big5 << 2;
}

void TstCodePageGuess::readableAsTheConvertersRead()
{
    QFETCH(QString, codePage);
    QFETCH(int, index);
    QCOMPARE(CodePageEvidence::judged().at(index), codePage);
    QStringList wrong;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x20; trail <= 0xFF; ++trail) {
            const char pair[] = {char(lead), char(trail)};
            const QByteArrayView bytes(pair, 2);
            if (CodePageEvidence::fitsOf(bytes)[size_t(index)] == CodePageEvidence::Unreadable)
                continue;
            QStringDecoder dec(codePage.toLatin1().constData(), QStringConverter::Flag::Stateless);
            const QString text = dec(bytes);
            if (dec.hasError() || text.contains(QChar::ReplacementCharacter) || text.isEmpty())
                wrong << QString::fromLatin1(bytes.toByteArray().toHex());
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
}

// A file is read a chunk (1 MiB) at a time: a Chinese line cut by a chunk's end is still one
// line, and a line longer than a chunk is no project file.
void TstCodePageGuess::acrossChunks_data()
{
    QTest::addColumn<qsizetype>("lineAt"); // where the GBK line starts
    QTest::addColumn<Verdict>("verdict");
    constexpr qsizetype Chunk = 1 << 20;
    QTest::newRow("ends at the chunk's end") << Chunk - 10 << Verdict::Clear;
    QTest::newRow("high bytes cut apart") << Chunk - 3 << Verdict::Clear;
    QTest::newRow("starts the next chunk") << Chunk << Verdict::Clear;
    QTest::newRow("after a line longer than a chunk") << 3 * Chunk << Verdict::Any;
}

void TstCodePageGuess::acrossChunks()
{
    QFETCH(qsizetype, lineAt);
    QFETCH(Verdict, verdict);
    // ASCII lines of 100 bytes, then one that ends right before the GBK line.
    QByteArray bytes;
    while (bytes.size() + 100 < lineAt && lineAt < 2 << 20)
        bytes += QByteArray(98, 'a') + "\r\n";
    bytes += QByteArray(lineAt - bytes.size() - 2, 'b') + "\r\n";
    const QByteArray line = bytesIn("GBK", "大厅灯光");
    bytes += line + "\r\nHall\r\n";
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const CodePageReading r = readCodePage(device);
    QCOMPARE(r.verdict, verdict);
    if (verdict == Verdict::Clear) {
        QCOMPARE(r.codePage, Gbk);
        QCOMPARE(r.sample, line);
    }
}

// Whole files as the writer makes them: captions, names and paths in each code page.
void TstCodePageGuess::projectFiles_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("GBK") << Gbk << QString::fromUtf8(" 大厅灯光") << Verdict::Clear;
    QTest::newRow("Big5") << Big5 << QString::fromUtf8(" 會議室") << Verdict::Clear;
    QTest::newRow("windows-1252") << W1252 << QString::fromUtf8(" Größe") << Verdict::Clear;
    QTest::newRow("ASCII") << W1252 << QString() << Verdict::Any;
}

void TstCodePageGuess::projectFiles()
{
    QFETCH(QString, codePage);
    QFETCH(QString, extra);
    QFETCH(Verdict, verdict);
    QTemporaryDir dir;
    Project p;
    fillProject(p, SampleSize{2, 2, 1, 3, extra, dir.path() + u'/'});
    const QString file = dir.filePath(QStringLiteral("p.hvp"));
    const WriteResult w = writeProjectFile(p, file, codePage);
    QVERIFY(w.ok && w.unencodable.isEmpty());
    const CodePageReading r = readFileCodePage(file);
    QCOMPARE(r.verdict, verdict);
    if (verdict == Verdict::Clear)
        QCOMPARE(r.codePage, codePage);
    QCOMPARE(readFileCodePage(dir.filePath(QStringLiteral("none.hvp"))).verdict, Verdict::Any);
}

QTEST_GUILESS_MAIN(TstCodePageGuess)
#include "tst_code_page_guess.moc"
