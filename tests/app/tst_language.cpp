// The Language menu: captions from the shipped language.ini, the stored choice, and the
// failure rules (missing file, short section); the texts of our own and the tick.

#include "app/designer.h"
#include "app/mdu_language.h"
#include "device/mdu_net.h"
#include "devicedialogs/frm_send_panels.h"
#include "main_fixture.h"
#include "model/language_file.h"
#include "model/own_texts.h"
#include "run_tests.h"
#include "scenes/frm_album.h"
#include "text_files.h"
#include "widgets/tool_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStringEncoder>
#include <QTimer>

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

// The own texts a language's own section of the file gives, by key, read straight from the file.
QMap<QString, QString> expectedOwnTexts(const QString &path, const QString &section)
{
    QMap<QString, QString> out;
    const QStringList lines = readUtf8Lines(path);
    QString own = section;
    own.insert(own.size() - 1, QStringLiteral(" Extra"));
    for (qsizetype i = lines.indexOf(own) + 1; i > 0 && i < lines.size(); ++i) {
        if (lines[i].startsWith(u'['))
            break;
        if (lines[i].contains(u'='))
            out.insert(lines[i].section(u'=', 0, 0), lines[i].section(u'=', 1));
    }
    return out;
}

// The shipped file as it stood before it held texts of our own.
QByteArray olderLanguageFile()
{
    const QByteArray bytes = fileBytes(shippedLanguageFile());
    return bytes.left(bytes.indexOf("\r\n[English Extra]\r\n") + 2);
}

// The whole designer, wired as main() wires it, on a settings file of its own that keeps every
// datagram on loopback; not started (no wizard).
struct LanguageDesigner
{
    QTemporaryDir dir;
    std::unique_ptr<Designer> d;

    explicit LanguageDesigner(const QString &languageFile = shippedLanguageFile())
    {
        Settings(settingsPath())
            .setOption(QStringLiteral("BroadcastAddress"), QStringLiteral("127.255.255.255"));
        restart(languageFile);
    }
    QString settingsPath() const { return dir.filePath(QStringLiteral("HVNK26.ini")); }

    // Closes this designer and starts another on the same settings file, up to its language.
    void restart(const QString &languageFile = shippedLanguageFile())
    {
        d.reset();
        d = std::make_unique<Designer>(settingsPath());
        d->link().net().bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        frmMain &w = d->window();
        w.setLanguageFile(languageFile);
        w.setWizard([] {});
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.startUp();
    }
    frmMain &window() { return d->window(); }
    QAction *item(const QString &name) { return window().findChild<QAction *>(name); }
    QString checkedLanguage()
    {
        QStringList checked;
        for (const auto &c : mduLanguage::choices())
            if (item(QString::fromLatin1(c.item))->isChecked())
                checked << QString::fromLatin1(c.item);
        return checked.join(u',');
    }
    // Runs `look` on the "Send to panels" window opened from its menu item, then closes it.
    void inSendToPanels(const std::function<void(frmSendPanels *)> &look)
    {
        bool seen = false;
        QTimer::singleShot(0, &window(), [&] {
            auto *w = qobject_cast<frmSendPanels *>(QApplication::activeModalWidget());
            QVERIFY(w);
            seen = true;
            look(w);
            static_cast<QDialog *>(w)->reject();
        });
        item(QStringLiteral("munSendPanels"))->trigger();
        QVERIFY(seen);
    }
};

// What one object shows, by its kind.
QString textOf(QObject *o)
{
    if (auto *tool = qobject_cast<ToolButton *>(o))
        return tool->Caption();
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(o))
        return label->text();
    if (auto *action = qobject_cast<QAction *>(o))
        return action->text();
    return qobject_cast<QWidget *>(o)->windowTitle();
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
    void ownTextsByName_data();
    void ownTextsByName();
    void everyOwnTextFollows_data();
    void everyOwnTextFollows();
    void olderFileFallsBackToEnglish();
    void tickFollowsChoice_data();
    void tickFollowsChoice();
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

// Rows: an object (by its name, "window/name" inside another window) and its text in English,
// Simplified and Traditional Chinese.
void TestLanguage::ownTextsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("traditional");
    const auto row = [](const char *name, const char *en, const char *zh, const char *tw) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(en)
                            << QString::fromUtf8(zh) << QString::fromUtf8(tw);
    };
    row("lblToolGroup_0", "Project", "工程", "專案");
    row("lblToolGroup_3", "Download to panel", "下载到面板", "下載到面板");
    row("lblEditGroup_0", "Align", "对齐", "對齊");
    row("lblEditGroup_4", "Scenes and album", "场景和相册", "場景和相簿");
    row("lblEditGroup_5", "History", "撤销与重做", "復原與重做");
    row("lblPage", "Page", "页面", "頁面");
    row("lblLink", "Link", "连接", "連線");
    row("lblProgress", "Download progress", "下载进度", "下載進度");
    row("frmAlbum/cmdTool_2", "Tidy up", "整理", "整理");
    row("frmAlbum/cmdTool_3", "Return", "返回", "返回");
    row("munSendPanels", "Send to panels...", "发送到多台面板...", "傳送到多台面板...");
    row("downloadProgress", "Downloading", "正在下载", "正在下載");
    row("downloadProgress/lblColumnStep", "Sending", "正在发送", "正在傳送");
    row("downloadProgress/cmdCancel", "Cancel", "取消", "取消");
}

// Each language, chosen in the menu, puts its text on the object; English puts it back. The
// album is opened after the choice, so its texts reach a window made later too.
void TestLanguage::ownTextsByName()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, simplified);
    QFETCH(QString, traditional);
    LanguageDesigner f;
    frmMain &w = f.window();
    const auto shown = [&] {
        const QStringList path = name.split(u'/');
        QObject *parent = path.size() > 1 ? w.findChild<QObject *>(path[0]) : &w;
        QObject *o = parent ? parent->findChild<QObject *>(path.last()) : nullptr;
        return o ? textOf(o) : QStringLiteral("(none)");
    };
    const std::array<std::pair<const char *, QString>, 4> steps = {{
        {"munChinese", simplified},
        {"munTraditional", traditional},
        {"munEnglish", english},
        {"munChinese", simplified},
    }};
    for (const auto &[item, text] : steps) {
        w.closeAlbum();
        f.item(QString::fromLatin1(item))->trigger();
        w.showAlbum();
        QCOMPARE(shown(), text);
    }
}

// Rows: the menu item and its section.
void TestLanguage::everyOwnTextFollows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("section");
    QTest::newRow("English") << "munEnglish"
                             << "[English]";
    QTest::newRow("Simplified Chinese") << "munChinese"
                                        << "[Chinese]";
    QTest::newRow("Traditional Chinese") << "munTraditional"
                                         << "[Traditional]";
}

// Every own text of the table shows what the file's own section says, on every object it names
// (the "Send to panels" window opened after the choice), or comes out of ownText() so; in
// Chinese none of them is left in English.
void TestLanguage::everyOwnTextFollows()
{
    QFETCH(QString, item);
    QFETCH(QString, section);
    const QMap<QString, QString> expected = expectedOwnTexts(shippedLanguageFile(), section);
    LanguageDesigner f;
    f.window().showAlbum();
    if (section != language::english())
        f.item(QStringLiteral("munEnglish"))->trigger();
    f.item(item)->trigger();

    QMap<QString, QStringList> shown;
    f.inSendToPanels([&](frmSendPanels *w) {
        for (const OwnTextEntry &e : ownTextTable()) {
            const QString key = QString::fromLatin1(e.key);
            if (key.startsWith(QLatin1String("frmSendPanels")))
                shown.insert(key, mduLanguage::ownTextShown(w, key));
        }
    });
    for (const OwnTextEntry &e : ownTextTable()) {
        const QString key = QString::fromLatin1(e.key);
        if (key.startsWith(QLatin1String("txt")))
            shown.insert(key, {ownText(key)});
        else if (!shown.contains(key))
            shown.insert(key, mduLanguage::ownTextShown(&f.window(), key));
    }

    for (const OwnTextEntry &e : ownTextTable()) {
        const QString key = QString::fromLatin1(e.key);
        const QStringList texts = shown.value(key);
        QVERIFY2(expected.contains(key), qPrintable(key + QStringLiteral(" is not in the file")));
        QVERIFY2(!texts.isEmpty(), qPrintable(key + QStringLiteral(" names nothing")));
        for (const QString &text : texts) {
            QCOMPARE(text, expected.value(key));
            const bool same = QString::fromUtf8(e.english) == text;
            const bool untranslatable = !QString::fromUtf8(e.english).contains(
                QRegularExpression(QStringLiteral("[a-z]{2}")));
            QVERIFY2(same == (section == language::english()) || untranslatable, qPrintable(key));
        }
    }
    // The link indicator follows at once, without waiting for the link to change.
    auto *link = f.window().editor()->findChild<QLabel *>(QStringLiteral("imgLink"));
    QCOMPARE(link->accessibleName(), expected.value(QStringLiteral("txtNoPanelLinked")));
}

// A file from before the own texts: its 83 lines a section still give every caption, and every
// own text is English, also after another language showed its own.
void TestLanguage::olderFileFallsBackToEnglish()
{
    LanguageDesigner f;
    f.item(QStringLiteral("munTraditional"))->trigger();
    QVERIFY(f.window().findChild<QLabel *>(QStringLiteral("lblPage"))->text() != "Page");

    const QString older = f.dir.filePath(QStringLiteral("language.ini"));
    QVERIFY(putFile(older, olderLanguageFile()));
    f.window().setLanguageFile(older);
    f.item(QStringLiteral("munChinese"))->trigger();
    QCOMPARE(shownCaptions(f.window()),
             expectedCaptions(shippedLanguageFile(), language::simplified()));
    for (const OwnTextEntry &e : ownTextTable()) {
        const QString key = QString::fromLatin1(e.key);
        const QStringList texts = key.startsWith(QLatin1String("txt"))
                                      ? QStringList{ownText(key)}
                                      : mduLanguage::ownTextShown(&f.window(), key);
        for (const QString &text : texts)
            QCOMPARE(text, QString::fromUtf8(e.english));
    }
}

// Rows: the language chosen, the language file (shipped or none), the item ticked.
void TestLanguage::tickFollowsChoice_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("Simplified Chinese") << "munChinese" << true;
    QTest::newRow("Traditional Chinese") << "munTraditional" << true;
    QTest::newRow("English") << "munEnglish" << true;
    // The choice is stored and ticked even when the file cannot give its captions.
    QTest::newRow("no language file") << "munTraditional" << false;
}

void TestLanguage::tickFollowsChoice()
{
    QFETCH(QString, item);
    QFETCH(bool, fileThere);
    const QString file =
        fileThere ? shippedLanguageFile() : QStringLiteral("/nonexistent/language.ini");
    LanguageDesigner f(file);
    QCOMPARE(f.checkedLanguage(), QStringLiteral("munEnglish"));
    for (const QString &other : {QStringLiteral("munTraditional"), QStringLiteral("munChinese")})
        if (other != item)
            f.item(other)->trigger();
    f.item(item)->trigger();
    QCOMPARE(f.checkedLanguage(), item);
    // Chosen again, it stays ticked: the group never unticks the one in use.
    f.item(item)->trigger();
    QCOMPARE(f.checkedLanguage(), item);

    f.restart(file);
    QCOMPARE(f.checkedLanguage(), item);
}

int runLanguageTests(int argc, char **argv)
{
    return runTestClass<TestLanguage>(argc, argv);
}

} // namespace k26::test

#include "tst_language.moc"
