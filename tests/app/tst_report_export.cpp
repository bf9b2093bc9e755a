// The designer's "Export report…" and "Page map…": the name the report is written under, what a
// failure tells, and a double-click on the map that edits the page.

#include "main_fixture.h"
#include "run_tests.h"

#include "../model/file_helpers.h"
#include "app/frm_page_map.h"
#include "model/key_functions.h"
#include "model/kinds.h"

#include <QComboBox>
#include <QProcess>
#include <QStandardPaths>

namespace k26::test {

// Each slot builds its own MainFixture, so no prompter queue, project or folder carries over from
// one case to the next.
class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void namesThePdf_data();
    void namesThePdf();
    void cancelledWritesNothing();
    void failureIsTold();
    void findingsOfTheProjectAsItStands();
    void mapEditsTheDoubleClickedPage();
};

// The rows show the rule for the written name: ".pdf" is added only when the typed name has no
// extension of its own, so "handover" becomes "handover.pdf" while "handover.v2" stays as typed.
void TestReportExport::namesThePdf_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "handover"
                                  << "handover.pdf";
    QTest::newRow(".pdf") << "handover.pdf"
                          << "handover.pdf";
    QTest::newRow("an extension of its own") << "handover.v2"
                                             << "handover.v2";
}

void TestReportExport::namesThePdf()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    MainFixture f;
    f.project.ProjectTitle = QStringLiteral("lobby.hvp");
    // One queued file choice answers the save question; the second field is the name as typed.
    f.prompter.files.push_back(Prompter::FileChoice{f.file(typed), typed});
    f.action(QStringLiteral("munExportReport"))->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked[0].kind, QStringLiteral("save"));
    QCOMPARE(f.prompter.asked[0].text, QStringLiteral("Export report"));
    // The save question carries its filter in the title field, in the form "description|pattern".
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("PDF files (*.pdf)|*.pdf"));
    // A written PDF begins with the "%PDF-" header, so this checks that the file holds a report
    // and is not just present.
    QVERIFY(fileBytes(f.file(written)).startsWith("%PDF-"));
    // Listing every "handover*" file proves that exactly one file was written, so "handover.v2"
    // did not also get a "handover.v2.pdf".
    QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("handover*")}, QDir::Files),
             QStringList{written});
}

void TestReportExport::cancelledWritesNothing()
{
    MainFixture f;
    // No file choice is queued, so the save question is the only one asked and no PDF may appear.
    f.action(QStringLiteral("munExportReport"))->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

void TestReportExport::failureIsTold()
{
    MainFixture f;
    // The path runs through folders that don't exist, so writing must fail.
    f.prompter.files.push_back(
        Prompter::FileChoice{f.file(QStringLiteral("no/such/folder/report")), {}});
    f.action(QStringLiteral("munExportReport"))->trigger();
    QCOMPARE(f.prompter.asked.size(), 2);
    QCOMPARE(f.prompter.asked[1].kind, QStringLiteral("message"));
    QVERIFY2(f.prompter.asked[1].text.startsWith(u"The report could not be written: "),
             qPrintable(f.prompter.asked[1].text));
    // The message names the file with ".pdf" added, "report" becoming "report.pdf".
    QVERIFY(f.prompter.asked[1].text.contains(QStringLiteral("report.pdf")));
    QCOMPARE(f.prompter.asked[1].icon, Prompter::Icon::Error);
}

// The report's findings are the check's, of the project as the designer holds it (an edit not yet
// saved included).
void TestReportExport::findingsOfTheProjectAsItStands()
{
    // A missing tool fails the test instead of skipping it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext is needed (scripts/setup installs poppler-utils)");
    MainFixture f;
    ButtonRec link = defaultButton(1);
    link.KeyFunction = KeyPageLink;
    link.LinkPage = 100;
    // The count is raised first and then used as the index, so the new button goes in the next
    // slot and is counted; page 100 is one the fresh project lacks.
    f.project.Pages(0).Buttons[++f.project.Pages(0).ButtonNum] = link;
    const QString pdf = f.file(QStringLiteral("handover.pdf"));
    f.prompter.files.push_back(Prompter::FileChoice{pdf, {}});
    f.action(QStringLiteral("munExportReport"))->trigger();
    QProcess text;
    // The "-" argument makes pdftotext write the text to standard output.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    // simplified() turns line breaks and runs of spaces into single spaces, so a finding wrapped
    // across lines still matches as one phrase.
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(words.contains(QStringLiteral("button 1: links to page 100, which does not exist")),
             qPrintable(words));
    QVERIFY(!words.contains(QStringLiteral("only from the command line")));
}

void TestReportExport::mapEditsTheDoubleClickedPage()
{
    MainFixture f;
    // MaxPageIndex 2 means page indexes 0 to 2, three pages.
    f.project.MaxPageIndex = 2;
    for (int i = 0; i < 3; ++i)
        f.project.Pages(i).Name = QStringLiteral("P%1").arg(i + 1);
    ButtonRec link = defaultButton(1);
    link.KeyFunction = KeyPageLink;
    // LinkPage counts pages from 1, so 3 targets index 2, the node checked as reachable below.
    link.LinkPage = 3;
    f.project.Pages(0).Buttons[++f.project.Pages(0).ButtonNum] = link;
    // Page 0 is loaded into the editor so that the later move to page 2 can be seen.
    f.window->editor()->Reflesh_Data(0);
    QCOMPARE(f.window->editor()->currentPage(), 0);

    f.action(QStringLiteral("munPageMap"))->trigger();
    frmPageMap *map = f.window->pageMap();
    QVERIFY(map && map->isVisible());
    QCOMPARE(map->windowTitle(), QStringLiteral("Page map"));
    // Page 2 no link reaches; page 3 is one link from the first.
    QCOMPARE(map->map().nodes.size(), size_t(3));
    QVERIFY(!map->map().nodes[1].reachable);
    QVERIFY(map->map().nodes[2].reachable);
    QCOMPARE(map->map().edges.size(), size_t(1));
    // The canvas has the drawn image's size, so a point in nodeRects is also a point on the
    // canvas.
    QCOMPARE(map->canvas()->size(), map->drawing().image.size());

    // Between the nodes nothing happens; on the third page's thumbnail it opens in the editor.
    QTest::mouseDClick(map->canvas(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(map->isVisible());
    QTest::mouseDClick(map->canvas(), Qt::LeftButton, {}, map->drawing().nodeRects[2].center());
    // Polls, because the switch to the page may come only after queued events run.
    QTRY_COMPARE(f.window->editor()->currentPage(), 2);
    QVERIFY(!map->isVisible());

    // Opened again, it shows the project as it stands now.
    f.project.Pages(0).ButtonNum = 0;
    f.action(QStringLiteral("munPageMap"))->trigger();
    QVERIFY(map->map().edges.empty());
}

int runReportExportTests(int argc, char **argv)
{
    return runTestClass<TestReportExport>(argc, argv);
}

} // namespace k26::test

#include "tst_report_export.moc"
