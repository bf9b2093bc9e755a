// The settings file: the recent-project list, the language, and keeping the file's own form.

#include "file_helpers.h"

#include "model/settings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

class TstSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(file());
    }

    void noFileReadsEmpty();
    void recentList_data();
    void recentList();
    void language();
    void keepsTheFileForm();
    void longValuesAreCut();

private:
    QString file() const { return m_dir.filePath(QStringLiteral("HVNK26.ini")); }
    QTemporaryDir m_dir;
};

void TstSettings::noFileReadsEmpty()
{
    Settings s(file());
    QVERIFY(s.ReadRecentProjects().isEmpty());
    QVERIFY(s.ReadLanguage().isEmpty());
    QVERIFY(!QFile::exists(file()));
    s.AddRecentProject(QString()); // an untitled project records nothing
    QVERIFY(!QFile::exists(file()));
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
    QTest::newRow("listed keeps its place")
        << QStringList{"/p/a.hvp", "/p/b.hvp"} << "/p/a.hvp" << QStringList{"/p/a.hvp", "/p/b.hvp"};
    QTest::newRow("other case is new")
        << QStringList{"/p/a.hvp"} << "/P/A.hvp" << QStringList{"/p/a.hvp", "/P/A.hvp"};
    QStringList shifted = ten.mid(1);
    shifted << "/p/new.hvp";
    QTest::newRow("eleventh drops the oldest") << ten << "/p/new.hvp" << shifted;
    QTest::newRow("listed when full") << ten << "/p/10.hvp" << ten;
    // Slot 3 free, the path in slot 5: the gap is filled and the path is listed twice.
    const QStringList gap{"/p/1.hvp", "/p/2.hvp", "", "/p/4.hvp", "/p/5.hvp"};
    QTest::newRow("gap") << gap << "/p/5.hvp"
                         << QStringList{"/p/1.hvp", "/p/2.hvp", "/p/5.hvp", "/p/4.hvp", "/p/5.hvp"};
}

void TstSettings::recentList()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    Settings s(file());
    for (int i = 0; i < before.size(); ++i)
        s.ini().write(QStringLiteral("Recent File"), QStringLiteral("File%1").arg(i + 1),
                      before[i]);
    s.AddRecentProject(added);

    for (int i = 0; i < 10; ++i)
        QCOMPARE(s.ini().read(QStringLiteral("Recent File"), QStringLiteral("File%1").arg(i + 1)),
                 after.value(i));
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
    QCOMPARE(Settings(file()).ReadLanguage(), QStringLiteral("[Traditional]"));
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
    QCOMPARE(fileBytes(file()), QByteArray("; kept comment\r\n"
                                           "[Recent File]\r\n"
                                           "File1=C:\\Proj\\Hall, big.hvp\r\n"
                                           "File2=D:\\x\\y.hvp\r\n"
                                           "\r\n"
                                           "[Other Section]\r\n"
                                           "Key=a,b\\c\r\n"
                                           "[Recent Language]\r\n"
                                           "Language=[English]\r\n"));
    QCOMPARE(s.ini().read(QStringLiteral("other section"), QStringLiteral("KEY")),
             QStringLiteral("a,b\\c"));
}

void TstSettings::longValuesAreCut()
{
    Settings s(file());
    const QString longPath = QStringLiteral("/") + QString(300, u'x');
    s.AddRecentProject(longPath);
    QCOMPARE(s.ReadRecentProjects(), QStringList{longPath.left(254)});
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
