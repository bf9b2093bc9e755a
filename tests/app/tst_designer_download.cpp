// The designer's download words reach the panel: menu items and tool buttons, the progress
// bar and window, the page the editor shows afterwards; Cancel, and the commands refused while
// a download runs.

#include "../download/download_fixture.h"

#include "app/download_wiring.h"
#include "app/frm_main.h"
#include "device/downloader.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "panel/page_decoder.h"
#include "widgets/download_progress.h"
#include "widgets/tool_button.h"

#include "run_tests.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
    DownloadProgress *progressWindow() { return window.findChild<DownloadProgress *>(); }
    // Runs `act` once, from the event loop as a user's input would come, as soon as the editor
    // shows page `page` of the download at least `rows` rows into it.
    void during(int page, int rows, std::function<void()> act);
    // Every outcome the downloader reports, in order.
    QList<Downloader::Outcome> outcomes;
};

Designer::Designer(bool lan) : panel(lan)
{
    EditorServices services = editor.services();
    services.deviceLinked = [this] { return panel.link.DeviceLinked; };
    editor.setServices(services);
    wireDownloads(window, downloader, sample.project, panel.prompter);
    Downloader::Hooks hooks = downloader.hooks();
    hooks.finished = [this, wired = hooks.finished](Downloader::Outcome o) {
        outcomes << o;
        wired(o);
    };
    downloader.setHooks(hooks);
    window.resize(1280, 800);
    window.show();
    editor.Reflesh_Data(2);
    QTest::qWait(30);
}

void Designer::during(int page, int rows, std::function<void()> act)
{
    auto done = std::make_shared<bool>(false);
    auto shown = std::make_shared<int>(-1); // the page on the canvas
    QObject::connect(&editor, &EditorWindow::canvasRebuilt, &window,
                     [this, shown] { *shown = editor.currentPage(); });
    QObject::connect(&progress(), &QProgressBar::valueChanged, &window,
                     [this, page, rows, act, done, shown](int v) {
                         if (*done || *shown != page || v < rows)
                             return;
                         *done = true;
                         QTimer::singleShot(0, &window, act);
                     });
}

const QString Success = QStringLiteral("Data download successed!");
const QString Running = QStringLiteral("A download is running. Wait for it to end.");
const QString Cancelled = QStringLiteral("Download cancelled");

// Whether `engine` holds what a download of `project` as it stands puts on a fresh panel.
bool holdsAsSent(const PanelEngine &engine, const Project &project, DownloadWhat what)
{
    TestPanel reference(false);
    Downloader other(reference.link);
    if (other.run(project, what) != Downloader::Outcome::Done)
        return false;
    for (quint32 a = 0; a < PanelEngine::RowAddressLimit; ++a)
        if (engine.row(a) != reference.engine.row(a)) {
            qWarning() << "row" << a << "differs";
            return false;
        }
    return true;
}

QByteArray bytesOf(const Project &project)
{
    Project copy(project);
    return projectBytes(copy, QStringLiteral("/tmp"), QStringLiteral("windows-1252"));
}

} // namespace

class TestDesignerDownload : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void failureEmptiesTheProgressBar();
    void editsDuringADownloadWaitForTheNext();
    void cancelMidPage_data();
    void cancelMidPage();
    void commandsRefusedDuringADownload_data();
    void commandsRefusedDuringADownload();
    void closeDuringADownload_data();
    void closeDuringADownload();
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
    QVERIFY(holdsAsSent(d.panel.engine, original, DownloadWhat::Pages));
}

void TestDesignerDownload::cancelMidPage_data()
{
    QTest::addColumn<bool>("lan");
    QTest::newRow("USB") << false;
    QTest::newRow("LAN") << true;
}

// Cancel in the progress window half-way through the first page, with a row on its way: the
// download ends at once, nothing is sent after that row, and the user is told it was cancelled.
void TestDesignerDownload::cancelMidPage()
{
    QFETCH(bool, lan);
    Designer d(lan);
    d.panel.engine.setDelayMs(5); // an acknowledgement is always on its way
    int rowsAtCancel = -1;
    QElapsedTimer sinceCancel;
    qint64 endedAfterMs = -1;
    QStringList shown; // what the window said when Cancel was pressed
    d.during(0, 100, [&] {
        DownloadProgress *w = d.progressWindow();
        QVERIFY(w && w->isVisible() && w->isModal());
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        QCOMPARE(w->panelCount(), 1);
        shown << w->panelLabel(0)->text() << w->bar(0)->text() << w->stepLabel(0)->text();
        // The window tells the user to wait; the designer shows no wait cursor over it.
        QVERIFY(!QGuiApplication::overrideCursor());
        rowsAtCancel = d.panel.engine.rowsCompleted;
        sinceCancel.start();
        QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    });
    Downloader::Hooks hooks = d.downloader.hooks();
    hooks.finished = [&, wired = hooks.finished](Downloader::Outcome o) {
        endedAfterMs = sinceCancel.elapsed();
        wired(o);
    };
    d.downloader.setHooks(hooks);

    d.editor.DoMainFuc(QStringLiteral("DownLoad"));
    QCOMPARE(d.outcomes, QList<Downloader::Outcome>{Downloader::Outcome::Cancelled});
    QCOMPARE(shown.value(0), lan ? QStringLiteral("127.0.0.1") : QStringLiteral("USB"));
    QVERIFY2(shown.value(1).endsWith(QStringLiteral(" of 768 rows")), qPrintable(shown.value(1)));
    QVERIFY2(shown.value(1).section(u' ', 0, 0).toInt() >= 100, qPrintable(shown.value(1)));
    QCOMPARE(shown.value(2), QStringLiteral("Page 1 of 4"));
    // Within one acknowledgement wait (the LAN waits 150 ms, USB about 320 ms).
    QVERIFY2(endedAfterMs >= 0 && endedAfterMs < 150, qPrintable(QString::number(endedAfterMs)));
    QCOMPARE(d.panel.prompter.messages().size(), 2);
    QCOMPARE(d.panel.prompter.messages().last(), Cancelled);
    QCOMPARE(d.panel.prompter.asked.last().icon, Prompter::Icon::Information);
    QVERIFY(!d.progressWindow()->isVisible());

    // The row on its way may still land; nothing after it.
    QTest::qWait(300);
    const int rows = d.panel.engine.rowsCompleted;
    const int quarters = d.panel.engine.quartersReceived;
    QVERIFY2(rows <= rowsAtCancel + 1,
             qPrintable(QStringLiteral("%1 after %2").arg(rows).arg(rowsAtCancel)));
    QVERIFY(rows < 192);
    QTest::qWait(300);
    QCOMPARE(d.panel.engine.rowsCompleted, rows);
    QCOMPARE(d.panel.engine.quartersReceived, quarters);
}

void TestDesignerDownload::commandsRefusedDuringADownload_data()
{
    // Each is driven while page 1 goes out and the editor shows it (Buttons 1..3).
    QTest::addColumn<QString>("command");
    for (const char *c : {"insert", "align", "undo", "scene list", "delete key", "arrow key",
                          "paste key", "drag", "double click", "page menu", "Del Pg", "New Pg",
                          "New Project", "Open", "Open recent", "Search", "All"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// Behind the modal progress window nothing should reach these commands, but timers and scripts
// can: each is refused with a word to the user, the project stays as it was, and the panel
// receives the project as it was when the download began.
void TestDesignerDownload::commandsRefusedDuringADownload()
{
    QFETCH(QString, command);
    Designer d;
    const QString other = d.dir.filePath(QStringLiteral("other.hvp"));
    {
        Project p;
        p.Pages(0).Name = QStringLiteral("Other");
        QVERIFY(writeProjectFile(p, other, QStringLiteral("windows-1252")).ok);
    }
    const Project original(d.sample.project);
    const QByteArray before = bytesOf(original);
    // Were a command let through, it would find what it asks for.
    d.panel.prompter.files.push_back(Prompter::FileChoice{other, QStringLiteral("other.hvp")});
    d.panel.prompter.answers = {Prompter::Answer::Ok}; // Start Downloading?
    for (int i = 0; i < 8; ++i)
        d.panel.prompter.answers.push_back(Prompter::Answer::Yes);

    PageCanvas *canvas = d.editor.canvas();
    const auto mouse = [canvas](QEvent::Type type, QPoint at, Qt::MouseButton b) {
        QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : b,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b), {});
        QApplication::sendEvent(canvas, &e);
    };
    // A window let through would wait for an answer: it is closed and counted instead.
    QStringList opened;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            opened << QString::fromLatin1(menu->metaObject()->className());
            menu->close();
        }
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (w && w != d.progressWindow()) {
            opened << QString::fromLatin1(w->metaObject()->className());
            w->reject();
        }
    });
    closer.start(20);
    bool driven = false;
    d.during(1, 20, [&] {
        driven = true;
        QCOMPARE(canvas->loaded(Kind::Button), 3);
        const QPoint key = canvas->component(Kind::Button, 1)->geometry().center();
        QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier); // selecting changes nothing
        QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
        const QMap<QString, std::function<void()>> commands{
            {"insert", [&] { d.editor.DoFunction(QStringLiteral("Button")); }},
            {"align", [&] { d.editor.DoFunction(QStringLiteral("Left")); }},
            {"undo", [&] { d.editor.DoFunction(QStringLiteral("Undo")); }},
            {"scene list", [&] { d.editor.DoFunction(QStringLiteral("Scene")); }},
            {"delete key", [&] { QTest::keyClick(canvas, Qt::Key_Delete); }},
            {"arrow key", [&] { QTest::keyClick(canvas, Qt::Key_Right); }},
            {"paste key", [&] { QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier); }},
            {"drag",
             [&] {
                 mouse(QEvent::MouseButtonPress, key, Qt::LeftButton);
                 mouse(QEvent::MouseMove, key + QPoint(30, 40), Qt::LeftButton);
                 mouse(QEvent::MouseButtonRelease, key + QPoint(30, 40), Qt::LeftButton);
             }},
            {"double click", [&] { QTest::mouseDClick(canvas, Qt::LeftButton, {}, key); }},
            {"page menu",
             [&] {
                 mouse(QEvent::MouseButtonPress, {300, 230}, Qt::RightButton);
             }},
            {"Del Pg", [&] { d.editor.DoMainFuc(QStringLiteral("DelPg")); }},
            {"New Pg", [&] { d.editor.DoMainFuc(QStringLiteral("NewPg")); }},
            {"New Project", [&] { d.window.findChild<QAction *>("mnuNewP")->trigger(); }},
            {"Open", [&] { d.editor.DoMainFuc(QStringLiteral("Load")); }},
            {"Open recent", [&] { d.window.openRecent(other); }},
            {"Search", [&] { d.editor.DoMainFuc(QStringLiteral("Search")); }},
            {"All", [&] { d.editor.DoMainFuc(QStringLiteral("All")); }},
        };
        QVERIFY(commands.contains(command));
        commands.value(command)();
    });
    d.editor.DoMainFuc(QStringLiteral("DownLoad"));
    QVERIFY(driven);
    QCOMPARE(opened, QStringList());
    QStringList told = d.panel.prompter.messages();
    QVERIFY(told.size() >= 3);
    QCOMPARE(told.takeLast(), Success);
    told.removeFirst(); // Start Downloading?
    QCOMPARE(QSet<QString>(told.begin(), told.end()), QSet<QString>{Running});
    QCOMPARE(d.panel.prompter.files.size(), size_t(1)); // no chooser opened
    QCOMPARE(d.panel.engine.rowsCompleted, 4 * 192);
    QCOMPARE(bytesOf(d.sample.project), before);
    QVERIFY(holdsAsSent(d.panel.engine, original, DownloadWhat::Pages));
}

void TestDesignerDownload::closeDuringADownload_data()
{
    QTest::addColumn<QString>("how"); // the close box, or File > Exit
    QTest::addColumn<bool>("yes");
    QTest::newRow("close box, No") << "close" << false;
    QTest::newRow("Exit, No") << "munExit" << false;
    QTest::newRow("close box, Yes") << "close" << true;
    QTest::newRow("Exit, Yes") << "munExit" << true;
}

// Closing the main window while a download runs asks first. No keeps both; Yes cancels the
// download, and the window closes once it has ended.
void TestDesignerDownload::closeDuringADownload()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    Designer d(true); // rows go out from the event loop, one answer at a time
    const QString question = QStringLiteral("A download is running. Cancel it and close?");
    // Start Downloading?, the question, the report, the save question.
    d.panel.prompter.answers = {Prompter::Answer::Ok,
                                yes ? Prompter::Answer::Yes : Prompter::Answer::No,
                                Prompter::Answer::Ok, Prompter::Answer::No};
    bool visibleAfterQuestion = false;
    d.during(1, 50, [&] {
        if (how == QLatin1String("close"))
            d.window.close();
        else
            d.window.findChild<QAction *>(how)->trigger();
        visibleAfterQuestion = d.window.isVisible();
    });
    d.editor.DoMainFuc(QStringLiteral("DownLoad"));
    QVERIFY(visibleAfterQuestion); // never in the middle of the download
    QCOMPARE(d.panel.prompter.asked.value(1).text, question);
    QCOMPARE(d.panel.prompter.asked.value(1).buttons, Prompter::Buttons::YesNoDefaultNo);
    if (!yes) {
        QCOMPARE(d.panel.prompter.messages(),
                 (QStringList{d.panel.prompter.messages().value(0), question, Success}));
        QCOMPARE(d.panel.engine.rowsCompleted, 4 * 192);
        QTest::qWait(50);
        QVERIFY(d.window.isVisible());
        return;
    }
    QCOMPARE(d.outcomes, QList<Downloader::Outcome>{Downloader::Outcome::Cancelled});
    QVERIFY(d.panel.engine.rowsCompleted < 2 * 192);
    QTRY_VERIFY(!d.window.isVisible());
    QCOMPARE(d.panel.prompter.messages(),
             (QStringList{d.panel.prompter.messages().value(0), question, Cancelled,
                          QStringLiteral("Save the change data ?")}));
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
