// The project tables: splitting project paths, resetting a project, and what counts as content.

#include "sample_project.h"

#include "model/helpers.h"
#include "model/project.h"

#include <QTest>

using namespace k26;
using namespace k26::test;

class TstModel : public QObject
{
    Q_OBJECT

private slots:
    void titleAndFolder_data();
    void titleAndFolder();
    void resetKeepsWhatLiesOutsideItsReach();
    void countsHideStaleRecords();
    void copiesAreDeep();
    void windowCaption();
    void hexByte_data();
    void hexByte();
    void roundHalfEven_data();
    void roundHalfEven();
};

void TstModel::titleAndFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::newRow("usual") << "/proj/Hall.hvp" << "Hall.hvp" << "/proj/";
    QTest::newRow("nested") << "/home/a b/x/Show.hvp" << "Show.hvp" << "/home/a b/x/";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("bare file name") << "Hall.hvp" << "" << "";
    QTest::newRow("short") << "/a" << "" << "";
    // The search starts four characters from the end whatever the extension is.
    QTest::newRow("no extension, no separator early") << "C:/A/b" << "" << "";
    QTest::newRow("no extension, separator in the last four") << "/p/ab/cd" << "ab/cd" << "/p/";
    QTest::newRow("separator at the first character") << "/Hall" << "Hall" << "/";
    QTest::newRow("longer extension") << "/p/name.hvpx" << "name.hvpx" << "/p/";
    QTest::newRow("backslash is a plain character") << "C:\\Proj\\Hall.hvp" << "" << "";
}

void TstModel::titleAndFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    QCOMPARE(TitleOf(path), title);
    QCOMPARE(FolderOf(path), folder);
}

void TstModel::resetKeepsWhatLiesOutsideItsReach()
{
    Project p;
    fillProject(p, SampleSize{4, 2, 1, 551, {}, QStringLiteral("/f/")});
    p.ProjectPath = QStringLiteral("/f/Hall.hvp");
    p.ProjectTitle = QStringLiteral("Hall.hvp");
    p.Scenes(600).Name = QStringLiteral("unstored");
    p.Scenes(5).Used[512] = 3;
    ResetProject(p);

    QVERIFY(p.ProjectPath.isEmpty());
    QVERIFY(p.ProjectTitle.isEmpty());
    QCOMPARE(p.MaxPageIndex, qint16(0));
    const Page &pg = p.Pages(0);
    QCOMPARE(pg.Name, QStringLiteral("Page1"));
    QVERIFY(pg.Picture.isEmpty());
    QCOMPARE(pg.LinkPage, qint16(0));
    for (Kind k : AllKinds)
        QCOMPARE(pg.count(k), qint16(0));
    for (int i = 0; i <= 20; ++i)
        QVERIFY(p.Album[i].isEmpty());
    for (int i = 0; i <= 520; ++i) {
        QVERIFY(p.Scenes(i).Name.isEmpty());
        for (int c = 0; c < 512; ++c)
            QVERIFY(p.Scenes(i).Used[c] == 0 && p.Scenes(i).Level[c] == 0 && p.Scenes(i).Ramp[c] == 0);
    }
    for (int c = 0; c < 512; ++c)
        QVERIFY(p.ChannelNames[c].isEmpty());

    // Left alone: reserved numbers, later pages, album 21..50, scenes 521.., entries 512.
    QCOMPARE(p.LogKey, 1234.5678);
    QCOMPARE(p.CountryIndex, qint16(17));
    QCOMPARE(p.CityIndex, qint16(-3));
    QCOMPARE(p.Pages(2).Name, QStringLiteral("Page 2.0"));
    QCOMPARE(p.Pages(0).Buttons[1].Caption, QStringLiteral("Btn 0.1"));
    QCOMPARE(p.Album[21], QStringLiteral("/f/album/21.jpg"));
    QCOMPARE(p.Scenes(521).Name, QStringLiteral("Scene 521.0"));
    QCOMPARE(p.Scenes(600).Name, QStringLiteral("unstored"));
    QCOMPARE(p.Scenes(5).Used[512], qint16(3));
    QCOMPARE(p.ChannelNames[512], QStringLiteral("Ch 512.1"));
}

void TstModel::countsHideStaleRecords()
{
    Project a;
    fillProject(a, SampleSize{1, 3, 2, 1, {}, {}});
    Project b(a);
    b.Pages(0).Buttons[3].Caption = QStringLiteral("changed");
    QVERIFY(!a.sameContent(b));
    a.Pages(0).ButtonNum = b.Pages(0).ButtonNum = 2;
    QVERIFY(a.sameContent(b)); // slot 3 is behind the count
    b.Pages(1).Name = QStringLiteral("beyond MaxPageIndex");
    QVERIFY(a.sameContent(b));
    b.Scenes(551).Name = QStringLiteral("not stored");
    QVERIFY(a.sameContent(b));
    b.Scenes(550).Ramp[512] = 4;
    QVERIFY(!a.sameContent(b));
}

void TstModel::copiesAreDeep()
{
    Project a;
    fillProject(a, SampleSize{1, 1, 0, 1, {}, {}});
    Project b(a);
    b.Pages(0).Name = QStringLiteral("copy");
    b.Scenes(0).Level[0] = 200;
    QCOMPARE(a.Pages(0).Name, QStringLiteral("Page 0.0"));
    QVERIFY(a.Scenes(0).Level[0] != 200);
    Project c;
    c = b;
    QVERIFY(c.sameContent(b));
}

void TstModel::windowCaption()
{
    Project p;
    QCOMPARE(k26::windowCaption(p), QStringLiteral("HVN-K26"));
    p.ProjectPath = QStringLiteral("/x/Hall.hvp");
    p.ProjectTitle = QStringLiteral("Hall.hvp");
    QCOMPARE(k26::windowCaption(p), QStringLiteral("HVN-K26-Hall.hvp"));
}

void TstModel::hexByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00";
    QTest::newRow("ten") << 10 << "0A";
    QTest::newRow("fifteen") << 15 << "0F";
    QTest::newRow("sixteen") << 16 << "10";
    QTest::newRow("upper case") << 0xAB << "AB";
    QTest::newRow("largest") << 255 << "FF";
}

void TstModel::hexByte()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    QCOMPARE(HexByte(byte), text);
}

void TstModel::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half to even zero") << 0.5 << 0.0;
    QTest::newRow("half up to even") << 1.5 << 2.0;
    QTest::newRow("half down to even") << 2.5 << 2.0;
    QTest::newRow("negative half") << -1.5 << -2.0;
    QTest::newRow("negative half to zero") << -0.5 << 0.0;
    QTest::newRow("below half") << 2.49 << 2.0;
    QTest::newRow("above half") << 2.51 << 3.0;
    QTest::newRow("negative above half") << -2.51 << -3.0;
    QTest::newRow("whole") << 7.0 << 7.0;
    QTest::newRow("large half") << 1000001.5 << 1000002.0;
}

void TstModel::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(k26::roundHalfEven(value), rounded);
}

QTEST_GUILESS_MAIN(TstModel)
#include "tst_model.moc"
