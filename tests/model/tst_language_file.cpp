// Reading language.ini: the section search, lines by position, captions, and the encodings.

#include "file_helpers.h"

#include "model/language_file.h"
#include "model/own_texts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace k26;
using namespace k26::test;

namespace {

// "name=caption N" lines, n of them.
QList<QByteArray> captionLines(int n, const QByteArray &prefix = "c")
{
    QList<QByteArray> out;
    for (int i = 1; i <= n; ++i)
        out << "k" + QByteArray::number(i) + "=" + prefix + QByteArray::number(i);
    return out;
}

QList<QByteArray> filler(int n)
{
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i)
        out << "; filler";
    return out;
}

} // namespace

// Every slot writes its input to language.ini in a temporary folder through putFile and reads it
// back with the language reader, so each row replaces what the row before it left.
class TstLanguageFile : public QObject
{
    Q_OBJECT

private slots:
    void readSection_data();
    void readSection();
    void missingFileReadsNothing();
    void notALanguageFile_data();
    void notALanguageFile();
    void captionOf_data();
    void captionOf();
    void sectionNames();
    void legacyCodePages_data();
    void legacyCodePages();
    void ownSection_data();
    void ownSection();
    void ownTextsFallBackToEnglish();

private:
    // The one path most rows share; putFile overwrites it before every read, so no row depends on
    // an earlier one.
    QString file() const { return m_dir.filePath(QStringLiteral("language.ini")); }
    // Lives as long as the test object, so every file written below sits in the same folder.
    QTemporaryDir m_dir;
};

// Rows: the file's lines, the section asked for, the lines read back (first, last and count).
void TstLanguageFile::readSection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Ninety caption lines, but the read returns 83 of them, ending at k83=e83. The leading ";
    // head" line shows the header need not be the first line.
    const QList<QByteArray> english = QList<QByteArray>{"[English]"} + captionLines(90, "e");
    QTest::newRow("takes 83 lines")
        << joinCrlf(QList<QByteArray>{"; head"} + english) << "[English]" << 83 << "k1=e1"
        << "k83=e83";
    // Two full sections back to back: asking for [Chinese] passes over all 83 English lines and
    // returns only the z captions.
    QTest::newRow("second section")
        << joinCrlf(QList<QByteArray>{"[English]"} + captionLines(83, "e") +
                    QList<QByteArray>{"[Chinese]"} + captionLines(83, "z"))
        << "[Chinese]" << 83 << "k1=z1"
        << "k83=z83";
    // Bare LF ends and a last line with no end both split into the same lines as CRLF does.
    QTest::newRow("LF line ends") << QByteArray("[English]\nk1=a\nk2=b\n") << "[English]" << 2
                                  << "k1=a"
                                  << "k2=b";
    QTest::newRow("last line without an end")
        << QByteArray("[English]\r\nk1=a\r\nk2=b") << "[English]" << 2 << "k1=a"
        << "k2=b";
    // With fewer than 83 lines after the header, only the lines present come back, here 40.
    QTest::newRow("short section: what is there")
        << joinCrlf(QList<QByteArray>{"[English]"} + captionLines(40)) << "[English]" << 40
        << "k1=c1"
        << "k40=c40";
    // The header line is compared whole and case-sensitively, so these near misses find no section
    // and read nothing.
    QTest::newRow("name with a trailing space is no section")
        << joinCrlf(QList<QByteArray>{"[English] "} + captionLines(83)) << "[English]" << 0 << ""
        << "";
    QTest::newRow("name in another case is no section")
        << joinCrlf(QList<QByteArray>{"[english]"} + captionLines(83)) << "[English]" << 0 << ""
        << "";
    QTest::newRow("name on line 501 is found")
        << joinCrlf(filler(500) + QList<QByteArray>{"[Chinese]"} + captionLines(83)) << "[Chinese]"
        << 83 << "k1=c1"
        << "k83=c83";
    // After 501 lines the search gives up and the lines that follow are read as the section.
    QTest::newRow("name on line 502: lines after 501 read")
        << joinCrlf(filler(501) + QList<QByteArray>{"[Chinese]"} + captionLines(83)) << "[Chinese]"
        << 83 << "[Chinese]"
        << "k82=c82";
    // No header and the file ends inside the search limit: the result is empty, not the lines
    // scanned.
    QTest::newRow("file ends during the search")
        << joinCrlf(filler(20) + captionLines(30)) << "[Chinese]" << 0 << ""
        << "";
    // The UTF-8 byte-order mark before the header does not stop the header from matching.
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF[English]\r\nk1=a\r\n") << "[English]" << 1 << "k1=a"
        << "k1=a";
}

void TstLanguageFile::readSection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // Every row is read with windows-1252 as the code page; the rows here hold only ASCII apart
    // from the byte-order mark.
    QVERIFY(putFile(file(), bytes));
    const QStringList lines =
        language::readSection(file(), section, QStringLiteral("windows-1252"));
    QCOMPARE(lines.size(), count);
    // Rows that expect no lines leave first and last empty, so they are checked only when there is
    // a line to compare.
    if (count > 0) {
        QCOMPARE(lines.first(), first);
        QCOMPARE(lines.last(), last);
    }
}

void TstLanguageFile::missingFileReadsNothing()
{
    // A path with no file behind it gives an empty list rather than an error.
    QVERIFY(language::readSection(m_dir.filePath(QStringLiteral("none.ini")), language::english(),
                                  QStringLiteral("GBK"))
                .isEmpty());
}

// Rows: what stands where the file should be. Each is passed over quickly and changes nothing.
void TstLanguageFile::notALanguageFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("larger than a language file") << "large";
    QTest::newRow("a line longer than any caption") << "long line";
}

void TstLanguageFile::notALanguageFile()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(kind);
    // A full, valid English section comes first, so an empty result can only come from what is
    // added after it.
    QByteArray good = "[English]\r\n" + joinCrlf(captionLines(language::SectionLines));
    // Opening a FIFO with no writer blocks a plain open, so this row also tests the timing bound
    // below. "large" adds MaxBytes bytes to a valid section, and the last case adds MaxLineBytes +
    // 1 bytes with no line end between them.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("large"))
        QVERIFY(putFile(path, good + QByteArray(language::MaxBytes, ';')));
    else
        QVERIFY(putFile(path, good + QByteArray(language::MaxLineBytes + 1, ';')));
    // The one-second bound shows that each case is turned away rather than read slowly to its end
    // or waited on.
    QElapsedTimer t;
    t.start();
    QVERIFY(language::readSection(path, language::english(), QStringLiteral("GBK")).isEmpty());
    QVERIFY(t.elapsed() < 1000);
}

void TstLanguageFile::captionOf_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("caption");
    // The caption is everything after the first '=', untrimmed; a line with no '=' is its own
    // caption.
    QTest::newRow("key and caption") << "key=File(&F)"
                                     << "File(&F)";
    QTest::newRow("second = belongs to the caption") << "a=b=c"
                                                     << "b=c";
    QTest::newRow("no =: whole line") << "Open"
                                      << "Open";
    QTest::newRow("empty caption") << "cmdAlignBtn19="
                                   << "";
    QTest::newRow("blanks kept") << "k= Save "
                                 << " Save ";
}

void TstLanguageFile::captionOf()
{
    QFETCH(QString, line);
    QFETCH(QString, caption);
    QCOMPARE(language::captionOf(line), caption);
}

void TstLanguageFile::sectionNames()
{
    // The three section names the program uses must be accepted, and each near miss below
    // rejected; the failure message is the rejected string.
    for (const QString &s : {language::english(), language::simplified(), language::traditional()})
        QVERIFY(language::isSection(s));
    for (const char *s : {"[English] ", "English", "[english]", "[Japanese]", ""})
        QVERIFY2(!language::isSection(QString::fromLatin1(s)), s);
}

// A file brought over from an older system in its own code page reads as the UTF-8 one does
// when the settings name that code page; a valid UTF-8 file ignores the setting.
void TstLanguageFile::legacyCodePages_data()
{
    // Each row gives a code page name and a text with a [Chinese] header and two captions, which
    // the read through simplified() below expects to find.
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::newRow("GBK, simplified")
        << "GBK" << QString::fromUtf8("[Chinese]\r\nmunFile=文件(&F)\r\nmunOpen=打开\r\n");
    QTest::newRow("Big5, traditional")
        << "Big5" << QString::fromUtf8("[Chinese]\r\nmunFile=檔案(&F)\r\nmunOpen=開啟\r\n");
    QTest::newRow("windows-1252") << "windows-1252"
                                  << QString::fromUtf8(
                                         "[Chinese]\r\nmunFile=Fichier\r\nmunOpen=Ouvrir…\r\n");
}

void TstLanguageFile::legacyCodePages()
{
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    // isValid shows the code page is known, and hasError after encoding shows every character,
    // such as the ellipsis in windows-1252, has a byte form in it.
    QStringEncoder encoder(codePage.toLatin1().constData());
    QVERIFY(encoder.isValid());
    const QByteArray legacy = encoder.encode(text);
    QVERIFY(!encoder.hasError());

    // The same text is written first as UTF-8 and then in the legacy bytes, and both are read with
    // the same setting, so the two results must match.
    QVERIFY(putFile(file(), text.toUtf8()));
    const QStringList fromUtf8 = language::readSection(file(), language::simplified(), codePage);
    QVERIFY(putFile(file(), legacy));
    const QStringList fromLegacy = language::readSection(file(), language::simplified(), codePage);
    // Two lines, munFile and munOpen.
    QCOMPARE(fromLegacy.size(), 2);
    QCOMPARE(fromLegacy, fromUtf8);
    // The expected caption is the text between the first '=' and the next CR; for the windows-1252
    // row that is "Fichier".
    QCOMPARE(language::captionOf(fromLegacy[0]), text.section(u'=', 1, 1).section(u'\r', 0, 0));
    // Read in the wrong code page the captions differ: the setting is what makes it work.
    if (codePage != QLatin1String("windows-1252"))
        QVERIFY(language::readSection(file(), language::simplified(),
                                      QStringLiteral("windows-1252")) != fromUtf8);
}

// Rows: the file, the section asked for, the own texts read ("key=text" each, sorted) and the
// fixed lines read alongside.
void TstLanguageFile::ownSection_data()
{
    // own holds "key=text" strings, and fixed is the number of fixed lines expected beside them.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<int>("fixed");

    // A [Chinese] header followed by 83 numbered captions, the fixed part several rows reuse.
    const QByteArray fixed = joinCrlf(QList<QByteArray>{"[Chinese]"} + captionLines(83));
    QTest::newRow("after the fixed sections")
        << fixed + "\r\n\r\n[Chinese Extra]\r\nlblPage=P\r\ntxtPanelLinked=L\r\n"
        << "[Chinese]" << QStringList{"lblPage=P", "txtPanelLinked=L"} << 83;
    // Comment lines, blank lines, an empty key and a line with no '=' add nothing; a later '='
    // stays in the text.
    QTest::newRow("comments, blanks and lines without a key hold none")
        << QByteArray("[Chinese Extra]\r\n; lblPage=no\r\n\r\n=nokey\r\nno equals\r\n"
                      "lblLink=a=b\r\n")
        << "[Chinese]" << QStringList{"lblLink=a=b"} << 0;
    // The own section ends at the next bracketed header, so the Traditional text is not taken.
    QTest::newRow("ends at the next section")
        << QByteArray("[Chinese Extra]\r\nlblPage=P\r\n[Traditional Extra]\r\nlblLink=T\r\n")
        << "[Chinese]" << QStringList{"lblPage=P"} << 0;
    QTest::newRow("another language's section is not read")
        << QByteArray("[Traditional Extra]\r\nlblPage=T\r\n") << "[Chinese]" << QStringList{} << 0;
    // As with fixed sections, a trailing space after the header means it does not match.
    QTest::newRow("the name matched whole")
        << QByteArray("[Chinese Extra] \r\nlblPage=P\r\n") << "[Chinese]" << QStringList{} << 0;
    QTest::newRow("an older file without one") << fixed << "[Chinese]" << QStringList{} << 83;
    // Before the fixed section, an own section leaves the fixed lines as they were.
    QTest::newRow("before the fixed section") << "[Chinese Extra]\r\nlblPage=P\r\n" + fixed
                                              << "[Chinese]" << QStringList{"lblPage=P"} << 83;
}

void TstLanguageFile::ownSection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QStringList, own);
    QFETCH(int, fixed);
    QVERIFY(putFile(file(), bytes));
    // readTexts returns the own texts in own and the fixed section in lines.
    const language::Texts texts =
        language::readTexts(file(), section, QStringLiteral("windows-1252"));
    QStringList read;
    // The map is flattened into "key=text" strings and sorted, so the comparison does not depend
    // on the map's order.
    for (auto it = texts.own.cbegin(); it != texts.own.cend(); ++it)
        read << it.key() + u'=' + it.value();
    read.sort();
    QCOMPARE(read, own);
    QCOMPARE(texts.lines.size(), fixed);
    // The fixed lines must be exactly what readSection returns alone, so an own section placed
    // before or after cannot shift them.
    QCOMPARE(texts.lines, language::readSection(file(), section, QStringLiteral("windows-1252")));
}

void TstLanguageFile::ownTextsFallBackToEnglish()
{
    // lblLink is given an empty text, which the lookups below treat as missing.
    const OwnTexts chinese({{QStringLiteral("lblPage"), QString::fromUtf8("页面")},
                            {QStringLiteral("lblLink"), QString()}});
    QCOMPARE(chinese.text(u"lblPage"), QString::fromUtf8("页面"));
    // Left empty or missing: English.
    QCOMPARE(chinese.text(u"lblLink"), QStringLiteral("Link"));
    QCOMPARE(chinese.text(u"txtPanelLinked"), QStringLiteral("Panel linked"));
    // A key the table does not know has no English either, so the lookup gives an empty string.
    QCOMPARE(chinese.text(u"noSuchKey"), QString());
    // No language applied in this program: the lookup gives English.
    QCOMPARE(ownText(u"txtNoPanelLinked"), QStringLiteral("No panel linked"));

    // Every key once, each with an English text, so a key cannot shadow another.
    QSet<QString> keys;
    // A repeated key, or one with an empty English text, fails with the key as its message.
    for (const OwnTextEntry &e : ownTextTable()) {
        QVERIFY2(!keys.contains(QLatin1String(e.key)), e.key);
        keys.insert(QLatin1String(e.key));
        QVERIFY2(qstrlen(e.english) > 0, e.key);
    }

    // Installed, the translator answers for its own keys and leaves others' alone.
    OwnTextTranslator translator;
    // The texts are set before the translator is installed, so the first lookup already sees them.
    translator.setTexts(chinese);
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(ownText(u"lblPage"), QString::fromUtf8("页面"));
    // The Chinese texts have no txtPanelLinked, so the installed translator still answers with
    // English.
    QCOMPARE(ownText(u"txtPanelLinked"), QStringLiteral("Panel linked"));
    // A context outside the own texts passes through the translator and comes back as the source
    // text.
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Cancel"));
    // Once removed, lookups return to English, as the next check shows.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(ownText(u"lblPage"), QStringLiteral("Page"));
}

// A GUI-less application is still created, which installTranslator in the last test needs.
QTEST_GUILESS_MAIN(TstLanguageFile)
#include "tst_language_file.moc"
