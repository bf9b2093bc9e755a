// The Language menu: captions from the shipped language.ini, the stored choice, and the
// failure rules (missing file, short section).

#include "app/mdu_language.h"
#include "main_fixture.h"
#include "run_tests.h"
#include "text_files.h"

#include <QMenu>
#include <QMenuBar>
#include <QStringEncoder>

namespace k26::test {

namespace {

// Every caption a line of the section sets, by target, read straight from the file.
QMap<QString, QString> expectedCaptions(const QString &path, const QString &section)
{
    QMap<QString, QString> out;
    const QStringList lines = readUtf8Lines(path);
    const qsizetype at = lines.indexOf(section);
    const auto &targets = mduLanguage::lineTargets();
    for (int i = 0; i < 83 && at >= 0 && at + 1 + i < lines.size(); ++i)
        if (targets[i])
            out.insert(QString::fromLatin1(targets[i]), lines[at + 1 + i].section(u'=', 1));
    return out;
}

QMap<QString, QString> shownCaptions(const frmMain &window)
{
    QMap<QString, QString> out;
    for (const char *t : mduLanguage::lineTargets())
        if (t)
            out.insert(QString::fromLatin1(t), mduLanguage::captionOf(&window, t));
    return out;
}

QStringList barCaptions(frmMain &window)
{
    QStringList out;
    for (QAction *a : window.menuBar()->actions())
        out << a->text();
    return out;
}

QStringList popupCaptions(frmMain &window)
{
    QStringList out;
    for (QMenu *m : {window.formatMenu(), window.pageMenu()}) {
        out << m->title();
        for (QAction *a : m->actions())
            out << a->text();
    }
    return out;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void shippedFileHasFullSections_data();
    void shippedFileHasFullSections();
    void switchesEveryCaption_data();
    void switchesEveryCaption();
    void missingFileStoresChoice();
    void shortSectionKeepsTheRest();
    void missingEnglishSectionKeepsCaptions();
    void unknownStoredLanguageBecomesEnglish();
    void legacyEncodedFile();
};

void TestLanguage::shippedFileHasFullSections_data()
{
    QTest::addColumn<QString>("section");
    QTest::newRow("English") << "[English]";
    QTest::newRow("Simplified") << "[Chinese]";
    QTest::newRow("Traditional") << "[Traditional]";
}

void TestLanguage::shippedFileHasFullSections()
{
    QFETCH(QString, section);
    const QByteArray bytes = fileBytes(shippedLanguageFile());
    QVERIFY(!bytes.isEmpty());
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    QVERIFY(!utf8.hasError());
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n")))); // CR LF throughout

    const QStringList lines = readUtf8Lines(shippedLanguageFile());
    const qsizetype at = lines.indexOf(section);
    QVERIFY(at >= 0);
    // The section runs to the blank line before the next one (or the end): exactly 83 lines.
    qsizetype end = at + 1;
    while (end < lines.size() && !lines[end].isEmpty() && !lines[end].startsWith(u'['))
        ++end;
    QCOMPARE(end - at - 1, 83);
    const auto &targets = mduLanguage::lineTargets();
    for (int i = 0; i < 83; ++i) {
        const QString &line = lines[at + 1 + i];
        const QString where = QStringLiteral("%1 line %2: %3").arg(section).arg(i + 1).arg(line);
        if (!targets[i]) {
            QVERIFY2(line.startsWith(u';'), qPrintable(where));
            continue;
        }
        // Each key names the caption's target, so a line out of place shows.
        QVERIFY2(line.section(u'=', 0, 0) == QString::fromLatin1(targets[i]), qPrintable(where));
        const bool captionExpected = qstrcmp(targets[i], "cmdAlignBtn_19") != 0;
        QVERIFY2(line.section(u'=', 1).isEmpty() != captionExpected, qPrintable(where));
    }
    // A menu title keeps its mnemonic.
    for (const char *menu : {"munFile", "MunComponent", "munFormat", "munDownLoad", "munDeviceSet",
                             "munLang", "munHelp"}) {
        const QString caption =
            expectedCaptions(shippedLanguageFile(), section).value(QString::fromLatin1(menu));
        QVERIFY2(QRegularExpression(QStringLiteral("\\(&[A-Z]\\)$")).match(caption).hasMatch(),
                 qPrintable(caption));
    }
}

void TestLanguage::switchesEveryCaption_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("section");
    QTest::newRow("Simplified Chinese") << "munChinese"
                                        << "[Chinese]";
    QTest::newRow("Traditional Chinese") << "munTraditional"
                                         << "[Traditional]";
}

void TestLanguage::switchesEveryCaption()
{
    QFETCH(QString, item);
    QFETCH(QString, section);
    MainFixture f;
    f.window->setLanguageFile(shippedLanguageFile());
    const QMap<QString, QString> english = shownCaptions(*f.window);
    const QStringList englishBar = barCaptions(*f.window);
    const QStringList popups = popupCaptions(*f.window);

    f.action(item)->trigger();
    QCOMPARE(f.settings->ReadLanguage(), section);
    const QMap<QString, QString> shown = shownCaptions(*f.window);
    QCOMPARE(shown, expectedCaptions(shippedLanguageFile(), section));
    // Every caption changed but the language's own name, and the hidden empty button.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (it.key() == QLatin1String("munEnglish") || it.key() == QLatin1String("cmdAlignBtn_19"))
            continue;
        QVERIFY2(it.value() != english.value(it.key()), qPrintable(it.key()));
    }
    const QStringList bar = barCaptions(*f.window);
    for (int i = 0; i < bar.size(); ++i)
        QVERIFY2(bar[i] != englishBar[i], qPrintable(bar[i]));
    QCOMPARE(popupCaptions(*f.window), popups);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("HVN-K26[*]"));

    // And back: the English section repeats the built-in captions.
    f.action(QStringLiteral("munEnglish"))->trigger();
    QCOMPARE(shownCaptions(*f.window), english);
    QCOMPARE(f.settings->ReadLanguage(), QStringLiteral("[English]"));
}

void TestLanguage::missingFileStoresChoice()
{
    MainFixture f; // its language file does not exist
    const QMap<QString, QString> before = shownCaptions(*f.window);
    f.action(QStringLiteral("munChinese"))->trigger();
    QCOMPARE(f.settings->ReadLanguage(), QStringLiteral("[Chinese]"));
    QCOMPARE(shownCaptions(*f.window), before);
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestLanguage::shortSectionKeepsTheRest()
{
    MainFixture f;
    QVERIFY(putFile(f.file(QStringLiteral("language.ini")),
                    "[Chinese]\r\nmunFile=F1\r\na=b=c\r\nwhole line\r\n"));
    f.action(QStringLiteral("munChinese"))->trigger();
    QCOMPARE(mduLanguage::captionOf(f.window.get(), "munFile"), QStringLiteral("F1"));
    QCOMPARE(f.action(QStringLiteral("mnuNewP"))->text(), QStringLiteral("b=c"));
    QCOMPARE(f.action(QStringLiteral("munOpen"))->text(), QStringLiteral("whole line"));
    QCOMPARE(f.action(QStringLiteral("munSave"))->text(), QStringLiteral("Save"));
    QCOMPARE(mduLanguage::captionOf(f.window.get(), "cmdFnc_0"), QStringLiteral("Open"));
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestLanguage::missingEnglishSectionKeepsCaptions()
{
    MainFixture f;
    // "[English] " with a trailing space is not the English section.
    QVERIFY(putFile(f.file(QStringLiteral("language.ini")),
                    "[English] \r\nmunFile=Wrong\r\n[Chinese]\r\nmunFile=ZH(&F)\r\n"));
    f.action(QStringLiteral("munChinese"))->trigger();
    QCOMPARE(mduLanguage::captionOf(f.window.get(), "munFile"), QStringLiteral("ZH(&F)"));
    f.action(QStringLiteral("munEnglish"))->trigger();
    QCOMPARE(mduLanguage::captionOf(f.window.get(), "munFile"), QStringLiteral("ZH(&F)"));
    QCOMPARE(f.settings->ReadLanguage(), QStringLiteral("[English]"));
}

void TestLanguage::unknownStoredLanguageBecomesEnglish()
{
    MainFixture f;
    f.window->setLanguageFile(shippedLanguageFile());
    f.settings->WriteLanguage(QStringLiteral("[Japanese]"));
    f.window->setWizard([] {});
    f.window->startUp();
    QCOMPARE(f.window->language(), QStringLiteral("[English]"));
    QCOMPARE(f.settings->ReadLanguage(), QStringLiteral("[English]"));
    QCOMPARE(mduLanguage::captionOf(f.window.get(), "munFile"), QStringLiteral("File(&F)"));
}

// The shipped file re-encoded in GBK, as an older installation kept it, with the settings'
// code page GBK: the same captions as the UTF-8 file.
void TestLanguage::legacyEncodedFile()
{
    const QString text = QString::fromUtf8(fileBytes(shippedLanguageFile()));
    QStringEncoder gbk("GBK");
    const QByteArray legacy = gbk.encode(text);
    QVERIFY(!gbk.hasError());
    for (const char *section : {"[Chinese]", "[Traditional]"}) {
        MainFixture utf8;
        utf8.window->setLanguageFile(shippedLanguageFile());
        utf8.window->ApplyLanguage(QString::fromLatin1(section));

        MainFixture old;
        old.settings->setOption(QStringLiteral("CodePage"), QStringLiteral("GBK"));
        QVERIFY(putFile(old.file(QStringLiteral("language.ini")), legacy));
        old.window->ApplyLanguage(QString::fromLatin1(section));
        QCOMPARE(shownCaptions(*old.window), shownCaptions(*utf8.window));
    }
}

int runLanguageTests(int argc, char **argv)
{
    return runTestClass<TestLanguage>(argc, argv);
}

} // namespace k26::test

#include "tst_language.moc"
