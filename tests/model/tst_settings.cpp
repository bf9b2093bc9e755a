// The settings file: the recent-project list, the language, and keeping the file's own form.

#include "file_helpers.h"

#include "model/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace k26;
using namespace k26::test;

// Test object whose slots each build a Settings on the same file path inside one temporary
// directory; each slot seeds the file itself, either through putFile or through ini(), before
// exercising Settings.
class TstSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Creating the temporary directory can fail, and every slot depends on it, so it is
        // checked before each slot.
        QVERIFY(m_dir.isValid());
        // The directory lives for the whole run, so a file left by the previous slot is deleted
        // here so that each slot starts without a settings file; a folder or pipe is removed by
        // the slot that made it.
        QFile::remove(file());
    }

    void noFileReadsEmpty();
    void recentList_data();
    void recentList();
    void language();
    void keepsTheFileForm();
    void longValuesAreCut();
    void lineBreakPathIsNotRecorded_data();
    void lineBreakPathIsNotRecorded();
    void writeKeepsEveryOtherByte();
    void valuesInTheCodePage_data();
    void valuesInTheCodePage();
    void notASettingsFile_data();
    void notASettingsFile();

private:
    // Every slot and every Settings instance points at this one path, so rereading with a fresh
    // Settings sees what an earlier instance wrote.
    QString file() const { return m_dir.filePath(QStringLiteral("HVNK26.ini")); }
    // Removed with its contents when the test object is destroyed, as QTemporaryDir does by
    // default.
    QTemporaryDir m_dir;
};

void TstSettings::noFileReadsEmpty()
{
    Settings s(file());
    QVERIFY(s.ReadRecentProjects().isEmpty());
    QVERIFY(s.ReadLanguage().isEmpty());
    // Reading alone must not create the file.
    QVERIFY(!QFile::exists(file()));
    s.AddRecentProject(QString()); // an untitled project records nothing
    QVERIFY(!QFile::exists(file()));
    // With no file, and so no CodePage key, the code page falls back to windows-1252.
    QCOMPARE(s.codePage(), QStringLiteral("windows-1252"));
}

// Rows: the slots File1..File10 before, the path added, the slots after.
void TstSettings::recentList_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("/p/%1.hvp").arg(i);

    QTest::newRow("first") << QStringList{} << "/p/a.hvp" << QStringList{"/p/a.hvp"};
    QTest::newRow("appended") << QStringList{"/p/a.hvp"} << "/p/b.hvp"
                              << QStringList{"/p/a.hvp", "/p/b.hvp"};
    // An already listed path is not moved to the newest slot.
    QTest::newRow("listed keeps its place")
        << QStringList{"/p/a.hvp", "/p/b.hvp"} << "/p/a.hvp" << QStringList{"/p/a.hvp", "/p/b.hvp"};
    // Paths are compared case-sensitively, so this is a second entry.
    QTest::newRow("other case is new")
        << QStringList{"/p/a.hvp"} << "/P/A.hvp" << QStringList{"/p/a.hvp", "/P/A.hvp"};
    // Full list: File1 is dropped, the others shift down one slot, and the new path takes File10.
    QStringList shifted = ten.mid(1);
    shifted << "/p/new.hvp";
    QTest::newRow("eleventh drops the oldest") << ten << "/p/new.hvp" << shifted;
    // Already present in a full list: nothing shifts and nothing is dropped.
    QTest::newRow("listed when full") << ten << "/p/10.hvp" << ten;
    // Slot 3 free, the path in slot 5: the gap is filled and the path is listed twice.
    const QStringList gap{"/p/1.hvp", "/p/2.hvp", "", "/p/4.hvp", "/p/5.hvp"};
    QTest::newRow("gap") << gap << "/p/5.hvp"
                         << QStringList{"/p/1.hvp", "/p/2.hvp", "/p/5.hvp", "/p/4.hvp", "/p/5.hvp"};
    // Spaces at either end and quotes are part of a path: opened again, it is the same entry.
    QTest::newRow("trailing space, again")
        << QStringList{"/p/hall.hvp ", "/p/2.hvp"} << "/p/hall.hvp "
        << QStringList{"/p/hall.hvp ", "/p/2.hvp"};
    QTest::newRow("leading space, again")
        << QStringList{" hall.hvp"} << " hall.hvp" << QStringList{" hall.hvp"};
    QTest::newRow("quoted, again")
        << QStringList{"\"q.hvp\""} << "\"q.hvp\"" << QStringList{"\"q.hvp\""};
    QTest::newRow("trailing space is not the bare path")
        << QStringList{"/p/hall.hvp"} << "/p/hall.hvp "
        << QStringList{"/p/hall.hvp", "/p/hall.hvp "};
}

void TstSettings::recentList()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    Settings s(file());
    // Seeds slot FileN from before[N-1] through the raw ini layer, including empty strings that
    // leave a slot blank.
    for (int i = 0; i < before.size(); ++i)
        s.ini().write(QStringLiteral("Recent File"), QStringLiteral("File%1").arg(i + 1),
                      before[i]);
    s.AddRecentProject(added);

    // All ten slots are checked; after.value(i) yields an empty string past the end of the list,
    // so slots beyond it must read empty.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(s.ini().read(QStringLiteral("Recent File"), QStringLiteral("File%1").arg(i + 1)),
                 after.value(i));
    // ReadRecentProjects is expected to list slots from File10 down to File1 and skip blanks; for
    // the gap row {1,2,5,4,5} that gives {5,4,5,2,1}, duplicate included.
    QStringList newestFirst;
    for (int i = after.size() - 1; i >= 0; --i)
        if (!after[i].isEmpty())
            newestFirst << after[i];
    QCOMPARE(s.ReadRecentProjects(), newestFirst);
}

void TstSettings::language()
{
    Settings s(file());
    s.WriteLanguage(QStringLiteral("[Chinese]"));
    QCOMPARE(s.ReadLanguage(), QStringLiteral("[Chinese]"));
    s.WriteLanguage(QStringLiteral("[Traditional]"));
    // A fresh Settings rereads the file, proving the second write reached disk and replaced the
    // first value.
    QCOMPARE(Settings(file()).ReadLanguage(), QStringLiteral("[Traditional]"));
    // The section is created when absent, lines end in CR LF, and the second write overwrites the
    // value rather than adding a key.
    QCOMPARE(fileBytes(file()), QByteArray("[Recent Language]\r\nLanguage=[Traditional]\r\n"));
}

void TstSettings::keepsTheFileForm()
{
    const QByteArray original = "; kept comment\r\n"
                                "[Recent File]\r\n"
                                "File1=C:\\Proj\\Hall, big.hvp\r\n"
                                "\r\n"
                                "[Other Section]\r\n"
                                "Key=a,b\\c\r\n";
    QVERIFY(putFile(file(), original));
    Settings s(file());
    QCOMPARE(s.ReadRecentProjects(), QStringList{"C:\\Proj\\Hall, big.hvp"});
    s.AddRecentProject(QStringLiteral("D:\\x\\y.hvp"));
    s.WriteLanguage(QStringLiteral("[English]"));
    // The new key lands after the section's last key and before its blank line, the new section
    // goes at the end, and the comma and backslash are written unescaped.
    QCOMPARE(fileBytes(file()), QByteArray("; kept comment\r\n"
                                           "[Recent File]\r\n"
                                           "File1=C:\\Proj\\Hall, big.hvp\r\n"
                                           "File2=D:\\x\\y.hvp\r\n"
                                           "\r\n"
                                           "[Other Section]\r\n"
                                           "Key=a,b\\c\r\n"
                                           "[Recent Language]\r\n"
                                           "Language=[English]\r\n"));
    // Section and key names match regardless of case.
    QCOMPARE(s.ini().read(QStringLiteral("other section"), QStringLiteral("KEY")),
             QStringLiteral("a,b\\c"));
}

void TstSettings::longValuesAreCut()
{
    Settings s(file());
    const QString longPath = QStringLiteral("/") + QString(300, u'x');
    s.AddRecentProject(longPath);
    // 301 characters in ("/" plus 300 x) come out as the first 254.
    QCOMPARE(s.ReadRecentProjects(), QStringList{longPath.left(254)});
}

// A file name may hold line breaks; written as it is, it would end its line and start keys of
// its own (a chosen master password and broadcast address).
void TstSettings::lineBreakPathIsNotRecorded_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR") << "\r";
    QTest::newRow("CR LF") << "\r\n";
}

void TstSettings::lineBreakPathIsNotRecorded()
{
    QFETCH(QString, lineEnd);
    // Options comes before Recent File, so a value containing a line end could insert lines that
    // shadow these keys.
    const QByteArray original = "[Options]\r\nBroadcastAddress=127.255.255.255\r\n"
                                "[Recent File]\r\nFile1=/p/a.hvp\r\n";
    QVERIFY(putFile(file(), original));
    Settings s(file());
    // Every %1 takes the same line end, splitting the path into four would-be lines.
    const QString injected = QStringLiteral("/p/x%1[Options]%1MasterPassword=000000%1"
                                            "BroadcastAddress=127.0.0.9%1y.hvp")
                                 .arg(lineEnd);
    s.AddRecentProject(injected);
    // The whole add is refused and the file is unchanged byte for byte; nothing is stripped and
    // written in part.
    QCOMPARE(fileBytes(file()), original);
    QCOMPARE(s.ReadRecentProjects(), QStringList{QStringLiteral("/p/a.hvp")});
    QVERIFY(s.masterPassword().isEmpty());
    QCOMPARE(s.broadcastAddress(), QStringLiteral("127.255.255.255"));
    // Nor through any other key.
    QVERIFY(!s.ini().write(QStringLiteral("Options"), QStringLiteral("CodePage"), injected));
    QCOMPARE(fileBytes(file()), original);
}

// A file kept by an older installation: a recent path in GBK, a comment in windows-1252, odd
// spacing, a line with LF alone, no line end at the end. Changing the language changes the
// bytes of that one value and nothing else.
void TstSettings::writeKeepsEveryOtherByte()
{
    // Encodes the path as an installation set to GBK would have stored it.
    QStringEncoder gbk("GBK");
    const QByteArray gbkPath = gbk.encode(QStringLiteral("D:\\工程\\大厅.hvp"));
    // An encoder error would leave gbkPath wrong and make every later comparison meaningless.
    QVERIFY(!gbk.hasError());
    const QByteArray head = "; caf\xE9 \r\n"
                            "[Options]\r\n"
                            "CodePage=GBK\n"
                            "[Recent File]\r\n"
                            "file1 = " +
                            gbkPath +
                            "  \r\n"
                            "[Recent Language]\r\n"
                            "Language = ";
    const QByteArray tail = "\r\n"
                            "[Other]\r\n"
                            "Key=a,b";
    QVERIFY(putFile(file(), head + "[Chinese]" + tail));
    Settings s(file());
    // The lower-case key, spaces around "=" and trailing spaces are all accepted, and the value is
    // decoded with the file's CodePage.
    QCOMPARE(s.ReadRecentProjects(), QStringList{QStringLiteral("D:\\工程\\大厅.hvp")});
    s.WriteLanguage(QStringLiteral("[English]"));
    // Only the value changes: spacing, the LF-only line, the windows-1252 byte and the missing
    // final line end all stay as they were.
    QCOMPARE(fileBytes(file()), head + "[English]" + tail);
    QCOMPARE(s.ReadRecentProjects(), QStringList{QStringLiteral("D:\\工程\\大厅.hvp")});

    // A new key goes into its section; the last line gets the end it lacked.
    s.setOption(QStringLiteral("LocalPort"), QStringLiteral("57000"));
    // LocalPort joins Options after the LF-only line but with CR LF; adding More first gives
    // Key=a,b the line end it lacked.
    s.ini().write(QStringLiteral("Other"), QStringLiteral("More"), QStringLiteral("b"));
    QCOMPARE(fileBytes(file()), "; caf\xE9 \r\n"
                                "[Options]\r\n"
                                "CodePage=GBK\n"
                                "LocalPort=57000\r\n"
                                "[Recent File]\r\n"
                                "file1 = " +
                                    gbkPath +
                                    "  \r\n"
                                    "[Recent Language]\r\n"
                                    "Language = [English]\r\n"
                                    "[Other]\r\n"
                                    "Key=a,b\r\n"
                                    "More=b\r\n");
}

// Rows: the code page named in the file, the value's bytes, the text read.
void TstSettings::valuesInTheCodePage_data()
{
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("GBK") << QByteArray("GBK") << QByteArray("\xD6\xD0\xCE\xC4.hvp")
                         << QStringLiteral("中文.hvp");
    QTest::newRow("Big5") << QByteArray("Big5") << QByteArray("\xA4\xA4\xA4\xE5.hvp")
                          << QStringLiteral("中文.hvp");
    QTest::newRow("none: windows-1252")
        << QByteArray() << QByteArray("caf\xE9.hvp") << QStringLiteral("café.hvp");
    // Bytes that form valid UTF-8 are expected to read as UTF-8 even when CodePage names GBK.
    QTest::newRow("UTF-8 whatever the code page")
        << QByteArray("GBK") << QByteArray("\xE4\xB8\xAD.hvp") << QStringLiteral("中.hvp");
}

void TstSettings::valuesInTheCodePage()
{
    QFETCH(QByteArray, codePage);
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    // The CodePage line follows the value, so the code page must apply to the whole file, not only
    // to lines read after it.
    QByteArray bytes = "[Recent File]\r\nFile1=" + value + "\r\n";
    if (!codePage.isEmpty())
        bytes += "[Options]\r\nCodePage=" + codePage + "\r\n";
    QVERIFY(putFile(file(), bytes));
    QCOMPARE(Settings(file()).ReadRecentProjects(), QStringList{text});
}

// Rows: what stands where the settings file should be. It reads as empty, quickly, and is
// never rewritten.
void TstSettings::notASettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("larger than a settings file") << "large";
    QTest::newRow("a line longer than any setting") << "long line";
}

void TstSettings::notASettingsFile()
{
    QFETCH(QString, kind);
    const QByteArray good = "[Recent Language]\r\nLanguage=[Chinese]\r\n";
    // A named pipe made with mkfifo, which returns 0 on success; opening it to read with no writer
    // would block.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(file()));
    else if (kind == QLatin1String("large"))
        QVERIFY(putFile(file(), good + QByteArray(IniFile::MaxBytes, ';')));
    else
        QVERIFY(putFile(file(), good + QByteArray(IniFile::MaxLineBytes + 1, ';')));
    // Only a plain file has bytes to compare before and after.
    const bool regular = kind != QLatin1String("fifo") && kind != QLatin1String("folder");
    const QByteArray before = regular ? fileBytes(file()) : QByteArray();
    // The one-second bound covers constructing, reading and writing, so a read that waits on the
    // pipe or slurps the large file fails the test.
    QElapsedTimer t;
    t.start();
    Settings s(file());
    QVERIFY(s.ReadLanguage().isEmpty());
    // Writing to such a target must change nothing, not even on a folder or pipe.
    s.WriteLanguage(QStringLiteral("[English]"));
    QVERIFY(t.elapsed() < 1000);
    if (regular)
        QCOMPARE(fileBytes(file()), before);
    QCOMPARE(QFileInfo(file()).isDir(), kind == QLatin1String("folder"));
    // After the write the pipe is still not a regular file, so it was not replaced.
    QCOMPARE(QFileInfo(file()).isFile(), regular); // a pipe is not replaced by a file
    // Clears the folder here, and the pipe or file below, so the next row starts from nothing;
    // init only removes plain files.
    QDir(file()).removeRecursively();
    QFile::remove(file());
}

// Runs the slots under QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
