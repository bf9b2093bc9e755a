// The designer's download words reach the panel: menu items and tool buttons, the progress
// bar, the page the editor shows afterwards.

#include "../download/download_fixture.h"

#include "app/download_wiring.h"
#include "app/frm_main.h"
#include "device/downloader.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "panel/page_decoder.h"
#include "widgets/tool_button.h"

#include "run_tests.h"

#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {

// The designer as main() wires it, with a virtual panel on the USB side or the LAN.
struct Designer
{
    explicit Designer(bool lan = false);

    QTemporaryDir dir;
    SampleDownload sample{dir.path()};
    Settings settings{dir.filePath(QStringLiteral("HVNK26.ini"))};
    TestPanel panel;
    MduSaveData saveData{sample.project, panel.prompter};
    frmMain window{sample.project, panel.prompter, settings, saveData};
    Downloader downloader{panel.link};
    EditorWindow &editor = *window.editor();

    QProgressBar &progress() { return *editor.progressBar(); }
};

Designer::Designer(bool lan) : panel(lan)
{
    EditorServices services = editor.services();
    services.deviceLinked = [this] { return panel.link.DeviceLinked; };
    editor.setServices(services);
    wireDownloads(window, downloader, sample.project, panel.prompter);
    window.resize(1280, 800);
    window.show();
    editor.Reflesh_Data(2);
    QTest::qWait(30);
}

const QString Success = QStringLiteral("Data download successed!");

} // namespace

class TestDesignerDownload : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void failureEmptiesTheProgressBar();
    void editsDuringADownloadWaitForTheNext();
    void screenshot();
};

void TestDesignerDownload::words_data()
{
    QTest::addColumn<QString>("action"); // a menu item, or "cmdFnc N" for a tool button
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("shown"); // the page the editor shows afterwards
    QTest::newRow("All Page menu item") << "munAllPage" << 4 * 192 << 3;
    QTest::newRow("Now Page menu item") << "munNowPage" << 192 << 2;
    QTest::newRow("Now Time menu item") << "munNowTm" << 0 << 2;
    QTest::newRow("Album tool button") << "cmdFnc 9" << 3 * 128 << 0;
    QTest::newRow("Scene tool button") << "cmdFnc 10" << 576 << 2;
    QTest::newRow("All tool button") << "cmdFnc 11" << 4 * 192 + 3 * 128 + 576 << 0;
}

void TestDesignerDownload::words()
{
    QFETCH(QString, action);
    QFETCH(int, rows);
    QFETCH(int, shown);
    Designer d;
    int maximumSeen = 0;
    connect(&d.progress(), &QProgressBar::valueChanged, this,
            [&](int v) { maximumSeen = std::max(maximumSeen, v); });
    if (action.startsWith(QLatin1String("cmdFnc"))) {
        uxrNewBtn *b = d.editor.cmdFnc(action.section(' ', 1).toInt());
        const QPoint centre = b->rect().center();
        QTest::mousePress(b, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(b, Qt::LeftButton, {}, centre - QPoint(2, 2));
    } else {
        QAction *a = d.window.findChild<QAction *>(action);
        QVERIFY(a);
        a->trigger();
    }
    QCOMPARE(d.panel.prompter.messages().last(), Success);
    QCOMPARE(d.panel.engine.rowsCompleted, rows);
    QCOMPARE(d.progress().value(), d.progress().maximum());
    QVERIFY(maximumSeen > 0);
    QTRY_COMPARE(d.editor.currentPage(), shown);
    if (action == QLatin1String("munNowPage"))
        QVERIFY(decodePage(d.panel.engine, 2));
}

void TestDesignerDownload::failureEmptiesTheProgressBar()
{
    Designer d;
    d.panel.engine.setSilent(true);
    d.editor.DoMainFuc(QStringLiteral("DnLdNow"));
    QCOMPARE(d.panel.prompter.messages().last(), QStringLiteral("Data download failed!"));
    QCOMPARE(d.panel.prompter.asked.last().icon, Prompter::Icon::Error);
    QCOMPARE(d.progress().value(), 0);
}

// The waits of a download keep the windows alive: what the user edits meanwhile, and a second
// download asked for meanwhile, must not reach the panel.
void TestDesignerDownload::editsDuringADownloadWaitForTheNext()
{
    Designer d;
    const Project original(d.sample.project);
    bool edited = false;
    connect(&d.progress(), &QProgressBar::valueChanged, this, [&](int v) {
        if (edited || v < d.progress().maximum() / 4)
            return;
        edited = true;
        // Page 3 not sent yet: a caption changed, a page deleted, another download asked for.
        d.sample.project.Pages(3).Buttons[1].Caption = QStringLiteral("Half edited");
        d.sample.project.Pages(2).Name = QStringLiteral("Renamed");
        d.sample.project.MaxPageIndex = 1;
        d.editor.DoMainFuc(QStringLiteral("All"));
    });
    d.editor.DoMainFuc(QStringLiteral("DownLoad"));
    QVERIFY(edited);
    QCOMPARE(d.panel.prompter.messages(),
             (QStringList{d.panel.prompter.messages().value(0),
                          QStringLiteral("A download is running. Wait for it to end."), Success}));
    QCOMPARE(d.panel.engine.rowsCompleted, 4 * 192);

    // The panel holds what a download of the project as it was puts on a panel.
    TestPanel reference(false);
    Downloader other(reference.link);
    QCOMPARE(other.run(original, DownloadWhat::Pages), Downloader::Outcome::Done);
    for (quint32 a = 0; a < 4 * ImageBankCount * BankRows; ++a)
        QVERIFY2(d.panel.engine.row(a) == reference.engine.row(a), qPrintable(QString::number(a)));
}

// With K26_SCREENSHOT_DIR set (run under Xvfb), the designer half-way through a download.
void TestDesignerDownload::screenshot()
{
    const QString folder = qEnvironmentVariable("K26_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("K26_SCREENSHOT_DIR is not set");
    Designer d(true);
    d.panel.link.net().setAckTimeoutMs(1000);
    d.editor.portList()->setCurrentIndex(1);
    d.editor.setLinkIndicator(true, QString());
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    bool taken = false;
    connect(&d.progress(), &QProgressBar::valueChanged, this, [&](int v) {
        if (!taken && d.editor.currentPage() == 1 && v == d.progress().maximum() / 2) {
            taken = true;
            QTest::qWait(50);
            QVERIFY(d.window.grab().save(folder + QStringLiteral("/designer-download.png")));
        }
    });
    d.editor.DoMainFuc(QStringLiteral("DownLoad"));
    QVERIFY(taken);
}

namespace k26::test {
int runDownloadTests(int argc, char **argv)
{
    return runTestClass<TestDesignerDownload>(argc, argv);
}
} // namespace k26::test

#include "tst_designer_download.moc"
