// A user's journeys through the designer's real windows: the main window with its menus and
// tool buttons, the real message boxes, file choosers and dialogs, the panel on the network.
// Each journey asserts what the user would see: files on disk, what a panel stored, the title,
// the messages shown.
//
// With K26_SCREENSHOT_DIR set (run under Xvfb with QT_QPA_PLATFORM=xcb), the screen is saved at
// the moments worth looking at.

#include "../download/download_fixture.h"
#include "user.h"

#include "../cli/run_k26.h"
#include "app/designer.h"
#include "app/frm_page_map.h"
#include "app/frm_start.h"
#include "app/modified_watch.h"
#include "devicedialogs/frm_send_panels.h"
#include "editor/canvas_view.h"
#include "panel/panel_engine.h"
#include "panel/panel_player.h"
#include "panel/panel_server.h"
#include "panelapp/panel_screen.h"
#include "panelapp/panel_window.h"
#include "scenes/frm_album.h"
#include "widgets/download_progress.h"
#include "widgets/tool_button.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using namespace k26;
using namespace k26::test;

namespace {

const QString StartQuestion =
    QStringLiteral("Start Downloading: Please don't use any application while downloading\n\n"
                   "Start Downloading?");
const QString Success = QStringLiteral("HVN-K26: Data download successed!");
const QString Failed = QStringLiteral("HVN-K26: Data download failed!");

// Saves the whole screen (every top-level window, message boxes included) when asked to.
void snap(const QString &name)
{
    const QString folder = qEnvironmentVariable("K26_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(80);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A panel on the loopback network.
struct Panel
{
    PanelEngine engine;
    PanelServer server{engine};
    QString address;

    // port 0: a free one.
    explicit Panel(int host, quint16 port = 0) : address(QStringLiteral("127.0.0.%1").arg(host))
    {
        if (!server.bind(QHostAddress(address), port))
            qWarning() << "panel" << address << server.errorString();
    }
};

// The computer the designer runs on: a folder with its settings file, pointed at loopback.
struct Desk
{
    QTemporaryDir dir;

    Desk()
    {
        Settings s(settingsPath());
        s.setOption(QStringLiteral("BroadcastAddress"), QStringLiteral("127.255.255.255"));
    }
    QString settingsPath() const { return dir.filePath(QStringLiteral("HVNK26.ini")); }
    QString file(const QString &name) const { return dir.filePath(name); }

    // The designer sends to this panel's port.
    void pointAt(const Panel &panel) const
    {
        Settings(settingsPath())
            .setOption(QStringLiteral("RemotePort"), QString::number(panel.server.port()));
    }

    // A hotel: pages with every kind, pictures, an album and scenes, as a file on this desk.
    QString writeHotel() const
    {
        SampleDownload sample(dir.path());
        const QString path = file(QStringLiteral("hotel.hvp"));
        if (!writeProjectFile(sample.project, path, QStringLiteral("windows-1252")).ok)
            qWarning() << "could not write" << path;
        return path;
    }

    // The designer as main() makes it, on this desk's settings; its socket on a free loopback
    // port so that runs side by side never meet.
    std::unique_ptr<Designer> designer()
    {
        auto d = std::make_unique<Designer>(settingsPath());
        d->link().net().bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        return d;
    }
};

// Clicks one of the editor's main tool buttons as a user does (press, release inside).
void clickTool(EditorWindow &editor, int index)
{
    uxrNewBtn *b = editor.cmdFnc(index);
    const QPoint centre = b->rect().center();
    QTest::mousePress(b, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(b, Qt::LeftButton, {}, centre);
}

// `act` once, when the first rows of a download have gone out.
void onceSending(Designer &d, std::function<void()> act)
{
    auto pressed = std::make_shared<bool>(false);
    QObject::connect(d.editor().progressBar(), &QProgressBar::valueChanged, &d.window(),
                     [pressed, act](int v) {
                         if (!*pressed && v > 0) {
                             *pressed = true;
                             act();
                         }
                     });
}

// Exit, No to the save question; nothing else may have asked anything unforeseen.
void quitWithoutSaving(User &user, Designer &d)
{
    user.press(QMessageBox::No);
    d.window().close();
    QVERIFY(!d.window().isVisible());
    QVERIFY2(user.unexpected.isEmpty(), qPrintable(user.unexpected.join(u',')));
}

// The link as the "IP set" dialog leaves it once the panel answered.
void linkOverLan(Designer &d, const Panel &panel)
{
    d.link().net().DeviceIp = panel.address;
    d.link().UseLan = true;
    d.link().DeviceLinked = true;
}

// The hotel open in the designer, linked over the LAN to a panel at 127.0.0.2.
struct LinkedHotel
{
    Desk desk;
    Panel panel{2};
    std::unique_ptr<Designer> d;

    LinkedHotel()
    {
        const QString file = desk.writeHotel();
        desk.pointAt(panel);
        d = desk.designer();
        d->start(file);
        linkOverLan(*d, panel);
    }
};

QAction *menuItem(Designer &d, const QString &name)
{
    QAction *a = d.window().findChild<QAction *>(name);
    if (!a)
        qWarning() << "no menu item" << name;
    return a;
}

// Opens a menu of the menu bar with the mouse and clicks one of its items.
void chooseFromMenuBar(Designer &d, const QString &menuName, const QString &itemName)
{
    QMenuBar *bar = d.window().menuBar();
    auto *menu = d.window().findChild<QMenu *>(menuName);
    QVERIFY(menu);
    clickNextPopupItem(&d.window(), itemName);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// The wizard's option k, then Finish.
User::Act finishWizard(frmStart::Option option)
{
    return [option](QWidget *w) {
        auto *wizard = qobject_cast<frmStart *>(w);
        QVERIFY2(wizard, w->metaObject()->className());
        const QList<QRadioButton *> options = wizard->findChildren<QRadioButton *>();
        QVERIFY(options.size() == 4);
        const QStringList captions{"Create a New Project Based on a Theme",
                                   "Open an Existing Project", "Open an Recent Project",
                                   "Create a New Blank Project"};
        for (QRadioButton *o : options)
            if (o->text() == captions[option])
                QTest::mouseClick(o, Qt::LeftButton);
        for (QPushButton *b : wizard->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Finish"))
                QTest::mouseClick(b, Qt::LeftButton);
    };
}

// Every row the panel holds, by address.
QMap<quint32, QByteArray> storedRows(const PanelEngine &engine)
{
    QMap<quint32, QByteArray> rows;
    for (quint32 a = 0; a < PanelEngine::RowAddressLimit; ++a) {
        const QByteArray r = engine.row(a);
        if (!r.isEmpty())
            rows.insert(a, r);
    }
    return rows;
}

// Chooses page `index` from the page list's drop-down, as a user does.
void choosePage(Designer &d, int index)
{
    QComboBox *pages = d.editor().pageList();
    pages->showPopup();
    QAbstractItemView *items = pages->view();
    QTRY_VERIFY(items->isVisible());
    const QRect row = items->visualRect(items->model()->index(index, 0));
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(d.editor().currentPage(), index);
}

// The cable to a real panel, counting every call made on it.
struct CountingUsbDriver : UsbDriver
{
    int calls = 0;
    qint16 called()
    {
        ++calls;
        return 0;
    }
    qint16 WriteData(qint16 *) override { return called(); }
    qint16 ReadData(qint16 *, qint16 *) override { return called(); }
    qint16 OnlyWrite2(qint16 *) override { return called(); }
    qint16 OnlyRead8(qint16 *) override { return called(); }
};

// F5 on the window the user works in (the designer when none is active yet).
void pressF5(Designer &d)
{
    if (!QApplication::activeWindow()) {
        d.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.window()));
    }
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_F5);
}

// `page` of the project file as `k26 render --panel-colours` draws it.
QImage renderedForPanel(const QString &file, int page, const QString &png)
{
    const Run r =
        runK26({QStringLiteral("render"), file, QStringLiteral("--page"), QString::number(page),
                QStringLiteral("--out"), png, QStringLiteral("--panel-colours")});
    if (r.code != 0)
        qWarning() << r.err;
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestJourneys : public QObject
{
    Q_OBJECT

private slots:
    void designSaveQuitReopen();
    void downloadsToAPanelOnTheNetwork_data();
    void downloadsToAPanelOnTheNetwork();
    void downloadCancelledSendsNothing();
    void secondDownloadIsRefused();
    void cancelInTheProgressWindow();
    void panelThatStopsAnswering();
    void pasteWholePage();
    void openWithUnsavedChanges();
    void refusedFileKeepsTheWork();
    void exitWhoseSaveIsCancelledStays();
    void chineseCaptionsSurvive();
    void sendToPanelsFromTheMenu();
    void chineseThroughTheLanguageMenu();
    void zoomInAndEdit();
    void previewShowsTheEditedPage();
    void previewRefusedWhileDownloading();
    void reportAndPageMapFromTheMenus();
};

// Start, wizard, a page with every kind, save under a name without extension, quit; start
// again and reopen it from the wizard's recent list and from File's recent entries.
void TestJourneys::designSaveQuitReopen()
{
    Desk desk;
    const QString saved = desk.file(QStringLiteral("lobby.hvp"));
    QByteArray bytes;
    {
        auto d = desk.designer();
        User user;
        user.then(finishWizard(frmStart::Blank));
        d->start();
        QVERIFY(user.done());
        QCOMPARE(d->window().windowTitle(), QStringLiteral("HVN-K26[*]"));

        // Every kind from the Component menu; the button gets its caption in its dialog.
        for (const char *item :
             {"munButton", "munLabel", "munValue", "munClock", "munPic", "munBar"})
            menuItem(*d, QString::fromLatin1(item))->trigger();
        QTest::qWait(30);
        const Page &page = d->project().Pages(0);
        for (Kind k : AllKinds)
            QVERIFY2(page.count(k) == 1, qPrintable(QString::number(int(k))));
        d->editor().DoFunction(QStringLiteral("Button")); // a second button, off the others
        QTest::qWait(30);
        user.then([](QWidget *w) {
            auto *caption = w->findChild<QLineEdit *>(QStringLiteral("txtCaption"));
            QVERIFY2(caption, w->metaObject()->className());
            caption->selectAll();
            QTest::keyClicks(caption, QStringLiteral("Lights on"));
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        const ButtonRec &second = d->project().Pages(0).Buttons[2];
        QTest::mouseDClick(d->editor().canvas(), Qt::LeftButton, {},
                           QPoint(second.Left + 4, second.Top + 4));
        QTRY_VERIFY(user.done());
        QCOMPARE(d->project().Pages(0).Buttons[2].Caption, QStringLiteral("Lights on"));
        QTRY_VERIFY(d->window().isWindowModified());

        // Save: untitled, so the chooser asks; a name typed without extension.
        user.typeFileName(desk.file(QStringLiteral("lobby")));
        chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munSave"));
        QVERIFY(user.done());
        QVERIFY(QFile::exists(saved));
        QCOMPARE(d->window().windowTitle(), QStringLiteral("HVN-K26-lobby.hvp[*]"));
        QTRY_VERIFY(!d->window().isWindowModified());
        bytes = fileBytes(saved);

        // Quit: the question, No.
        user.press(QMessageBox::No);
        chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munExit"));
        QCOMPARE(user.boxes.last(), QStringLiteral("HVN-K26: Save the change data ?"));
        QVERIFY(!d->window().isVisible());
        QVERIFY(user.unexpected.isEmpty());
    }
    {
        // Start again: the wizard's recent list offers it first.
        auto d = desk.designer();
        User user;
        QString offered;
        user.then([&](QWidget *w) {
            auto *wizard = qobject_cast<frmStart *>(w);
            QVERIFY(wizard);
            wizard->chooseOption(frmStart::Recent);
            offered = wizard->recentList()->currentText();
            finishWizard(frmStart::Recent)(w);
        });
        d->start();
        QVERIFY(user.done());
        QCOMPARE(offered, saved);
        QCOMPARE(d->window().windowTitle(), QStringLiteral("HVN-K26-lobby.hvp[*]"));
        QCOMPARE(d->project().Pages(0).Buttons[2].Caption, QStringLiteral("Lights on"));
        QTRY_COMPARE(d->editor().canvas()->loaded(Kind::Bar), 1);

        // A new project, then the File menu's recent entry brings it back.
        user.press(QMessageBox::No);
        chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("mnuNewP"));
        QCOMPARE(d->project().Pages(0).ButtonNum, qint16(0));
        chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munRecent_0"));
        QTest::qWait(30);
        QCOMPARE(d->window().windowTitle(), QStringLiteral("HVN-K26-lobby.hvp[*]"));
        QCOMPARE(d->project().Pages(0).ButtonNum, qint16(2));
        QCOMPARE(d->settings().ReadRecentProjects(), QStringList{saved});

        // Unchanged: saved again, the file is byte for byte the same.
        chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munSave"));
        QCOMPARE(fileBytes(saved), bytes);
        user.press(QMessageBox::No);
        d->window().close();
        QVERIFY(user.done());
        QVERIFY(user.unexpected.isEmpty());
    }
}

void TestJourneys::downloadsToAPanelOnTheNetwork_data()
{
    QTest::addColumn<QString>("how");     // a menu item, or "tool N" for a tool button
    QTest::addColumn<QStringList>("k26"); // the same download from the command line
    QTest::newRow("All Page") << "munAllPage" << QStringList{"--what", "pages"};
    QTest::newRow("Now Page") << "munNowPage" << QStringList{"--page", "2"};
    QTest::newRow("Now Time") << "munNowTm" << QStringList{"--what", "time"};
    QTest::newRow("Album") << "tool 9" << QStringList{"--what", "album"};
    QTest::newRow("Scene") << "tool 10" << QStringList{"--what", "scenes"};
    QTest::newRow("All") << "tool 11" << QStringList{"--what", "all"};
}

// Connect in the "IP set" dialog, then a download word with OK: the panel holds what
// `k26 download` puts on a panel for the same project, and the user is told it worked.
void TestJourneys::downloadsToAPanelOnTheNetwork()
{
    QFETCH(QString, how);
    QFETCH(QStringList, k26);
    Desk desk;
    const QString projectFile = desk.writeHotel();
    Panel panel(2);
    desk.pointAt(panel);

    auto d = desk.designer();
    User user;
    d->start(projectFile);
    QCOMPARE(d->window().windowTitle(), QStringLiteral("HVN-K26-hotel.hvp[*]"));

    // Search, type the panel's address, OK: the panel answers the password request.
    user.then([](QWidget *w) {
        const QStringList octets{"127", "0", "0", "2"};
        for (int i = 0; i < 4; ++i) {
            auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtIP%1").arg(i));
            QVERIFY(box);
            box->selectAll();
            QTest::keyClicks(box, octets[i]);
        }
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    user.press(QMessageBox::Ok); // "Already link to device!"
    clickTool(d->editor(), 4);
    QVERIFY(user.done());
    QCOMPARE(user.boxes, QStringList{QStringLiteral("System Alarm: Already link to device!")});
    QVERIFY(d->link().DeviceLinked);
    QCOMPARE(d->editor().portList()->currentIndex(), 1);

    d->editor().Reflesh_Data(2);
    QTest::qWait(30);
    int progressSeen = 0;
    const bool shots = how == QLatin1String("tool 11");
    QProgressBar *progress = d->editor().progressBar();
    connect(progress, &QProgressBar::valueChanged, this, [&](int v) {
        if (shots && progressSeen < progress->maximum() / 2 && v >= progress->maximum() / 2)
            snap(QStringLiteral("download-in-progress"));
        progressSeen = std::max(progressSeen, v);
    });
    user.boxes.clear();
    user.press(QMessageBox::Ok).then([shots](QWidget *w) {
        if (shots)
            snap(QStringLiteral("download-success"));
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    if (how.startsWith(QLatin1String("tool")))
        clickTool(d->editor(), how.section(u' ', 1).toInt());
    else
        chooseFromMenuBar(*d, QStringLiteral("munDownLoad"), how);
    QTRY_VERIFY(user.done());
    QCOMPARE(user.boxes, (QStringList{StartQuestion, Success}));
    if (how != QLatin1String("munNowTm")) {
        QVERIFY(progressSeen > 0);
        QCOMPARE(d->editor().progressBar()->value(), d->editor().progressBar()->maximum());
    }

    // The same project through `k26 download` onto a second panel.
    Panel reference(3);
    const Run r =
        runK26(QStringList{QStringLiteral("download"), projectFile, QStringLiteral("--lan"),
                           reference.address, QStringLiteral("--port"),
                           QString::number(reference.server.port()), QStringLiteral("--local-port"),
                           QStringLiteral("0")} +
               k26);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(panel.engine.storedRows(), reference.engine.storedRows());
    QVERIFY(storedRows(panel.engine) == storedRows(reference.engine));
    // The time goes unanswered: its datagram may still be on its way.
    QTRY_COMPARE(panel.engine.clock.set, reference.engine.clock.set);
    quitWithoutSaving(user, *d);
}

void TestJourneys::downloadCancelledSendsNothing()
{
    LinkedHotel hotel;
    Designer &d = *hotel.d;
    User user;

    // By the button and by Escape.
    user.press(QMessageBox::Cancel).escape();
    clickTool(d.editor(), 11);
    clickTool(d.editor(), 6);
    QTRY_VERIFY(user.done());
    QCOMPARE(user.boxes, (QStringList{StartQuestion, StartQuestion}));
    QTest::qWait(50);
    QCOMPARE(hotel.panel.engine.quartersReceived, 0);
    QVERIFY(!hotel.panel.engine.clock.set);
    quitWithoutSaving(user, d);
}

// While a download runs the windows stay alive: "All" pressed again is refused, and the first
// download still ends in success.
void TestJourneys::secondDownloadIsRefused()
{
    LinkedHotel hotel;
    Designer &d = *hotel.d;
    User user;
    onceSending(d, [&] { clickTool(d.editor(), 11); });
    user.press(QMessageBox::Ok).press(QMessageBox::Ok).press(QMessageBox::Ok);
    chooseFromMenuBar(d, QStringLiteral("munDownLoad"), QStringLiteral("munAllPage"));
    QTRY_VERIFY(user.done());
    QCOMPARE(user.boxes,
             (QStringList{StartQuestion,
                          QStringLiteral("HVN-K26: A download is running. Wait for it to end."),
                          Success}));
    QCOMPARE(hotel.panel.engine.rowsCompleted, 4 * 192); // all pages once, nothing of "All"
    QVERIFY(!hotel.panel.engine.clock.set);
    quitWithoutSaving(user, d);
}

// "All Page" from the menu on a slow panel: the progress window comes up and counts the rows;
// its Cancel, clicked, ends the download at once, and the user is told it was cancelled.
void TestJourneys::cancelInTheProgressWindow()
{
    LinkedHotel hotel;
    Designer &d = *hotel.d;
    hotel.panel.engine.setDelayMs(10);
    User user;
    QMessageBox::Icon reportIcon = QMessageBox::NoIcon;
    user.press(QMessageBox::Ok).then([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        reportIcon = box->icon();
        snap(QStringLiteral("download-cancelled"));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

    // The user watches the window: its texts move; half-way through the first page, Cancel.
    QPointer<DownloadProgress> window;
    QStringList rowsSeen, stepsSeen;
    int rowsAtCancel = -1;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!window) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<DownloadProgress *>(w); p && p->isVisible())
                    window = p;
        }
        if (!window || !window->isVisible() || rowsAtCancel >= 0)
            return;
        if (rowsSeen.isEmpty() || rowsSeen.last() != window->bar(0)->text())
            rowsSeen << window->bar(0)->text();
        if (stepsSeen.isEmpty() || stepsSeen.last() != window->stepLabel(0)->text())
            stepsSeen << window->stepLabel(0)->text();
        if (rowsSeen.size() >= 4 && window->bar(0)->value() >= 96) { // half-way through page 1
            snap(QStringLiteral("progress-window"));
            rowsAtCancel = hotel.panel.engine.rowsCompleted;
            QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
        }
    });
    watch.start(25);
    chooseFromMenuBar(d, QStringLiteral("munDownLoad"), QStringLiteral("munAllPage"));
    QTRY_VERIFY(user.done());
    watch.stop();

    QCOMPARE(user.boxes,
             (QStringList{StartQuestion, QStringLiteral("HVN-K26: Download cancelled")}));
    QCOMPARE(reportIcon, QMessageBox::Information);
    QVERIFY(window);
    QCOMPARE(window->panelLabel(0)->text(), hotel.panel.address);
    QVERIFY2(rowsSeen.size() >= 4, qPrintable(rowsSeen.join(u',')));
    QVERIFY2(rowsSeen.last().endsWith(QStringLiteral(" of 768 rows")), qPrintable(rowsSeen.last()));
    QCOMPARE(stepsSeen.value(0), QStringLiteral("Page 1 of 4"));
    QVERIFY(!window->isVisible());
    QTest::qWait(200);
    QVERIFY(hotel.panel.engine.rowsCompleted <= rowsAtCancel + 1);
    QVERIFY(hotel.panel.engine.rowsCompleted < 4 * 192);
    quitWithoutSaving(user, d);
}

void TestJourneys::panelThatStopsAnswering()
{
    LinkedHotel hotel;
    Designer &d = *hotel.d;
    hotel.panel.engine.setSilentAfter(100);
    d.link().net().setAckTimeoutMs(300);
    User user;

    user.press(QMessageBox::Ok).press(QMessageBox::Ok);
    chooseFromMenuBar(d, QStringLiteral("munDownLoad"), QStringLiteral("munAllPage"));
    QTRY_VERIFY_WITH_TIMEOUT(user.done(), 20000);
    QCOMPARE(user.boxes, (QStringList{StartQuestion, Failed}));
    QCOMPARE(d.editor().progressBar()->value(), 0);
    QVERIFY(hotel.panel.engine.storedRows() < 4 * 192);
    user.press(QMessageBox::No);
    d.window().close();
}

// The page pop-up: Copy Whole Page on one page, Paste Whole Page on another, asked first.
void TestJourneys::pasteWholePage()
{
    Desk desk;
    Project p;
    p.MaxPageIndex = 1;
    p.Pages(0).Name = QStringLiteral("Lobby");
    p.Pages(0).ButtonNum = 1;
    p.Pages(0).Buttons[1] = defaultButton(1);
    p.Pages(0).Buttons[1].Caption = QStringLiteral("Copied");
    p.Pages(1).Name = QStringLiteral("Hall");
    const QString file = desk.file(QStringLiteral("two.hvp"));
    QVERIFY(writeProjectFile(p, file, QStringLiteral("windows-1252")).ok);
    auto d = desk.designer();
    User user;
    d->start(file);
    QWidget *canvas = d->editor().canvas();
    const QPoint empty(300, 220);

    clickNextPopupItem(&d->window(), QStringLiteral("CopyWholePage"));
    QTest::mouseClick(canvas, Qt::RightButton, {}, empty);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // The second page from the page list's drop-down.
    QCOMPARE(d->editor().pageList()->count(), 2);
    choosePage(*d, 1);

    for (const auto button : {QMessageBox::Cancel, QMessageBox::Ok}) {
        user.press(button);
        clickNextPopupItem(&d->window(), QStringLiteral("PasteWholePage"));
        QTest::mouseClick(canvas, Qt::RightButton, {}, empty);
        QTRY_VERIFY(user.done());
        QTest::qWait(30);
        QCOMPARE(user.boxes.last(),
                 QStringLiteral("Paste Whole Page: Paste whole copied page to overwrite current "
                                "page?"));
        const bool pasted = button == QMessageBox::Ok;
        QCOMPARE(d->project().Pages(1).ButtonNum, qint16(pasted ? 1 : 0));
        QCOMPARE(d->editor().canvas()->loaded(Kind::Button), pasted ? 1 : 0);
    }
    QCOMPARE(d->project().Pages(1).Buttons[1].Caption, QStringLiteral("Copied"));
    quitWithoutSaving(user, *d);
}

// Open with unsaved changes asks New's question first: Cancel keeps everything, No opens,
// Yes saves and then opens.
void TestJourneys::openWithUnsavedChanges()
{
    Desk desk;
    Project a, b;
    a.Pages(0).Name = QStringLiteral("A");
    b.Pages(0).Name = QStringLiteral("B");
    const QString fileA = desk.file(QStringLiteral("a.hvp"));
    const QString fileB = desk.file(QStringLiteral("b.hvp"));
    QVERIFY(writeProjectFile(a, fileA, QStringLiteral("windows-1252")).ok);
    QVERIFY(writeProjectFile(b, fileB, QStringLiteral("windows-1252")).ok);
    auto d = desk.designer();
    User user;
    d->start(fileA);
    chooseFromMenuBar(*d, QStringLiteral("MunComponent"), QStringLiteral("munButton"));
    QTRY_VERIFY(d->window().isWindowModified());

    const QString question = QStringLiteral("HVN-K26: Save the change to a.hvp?");
    // Cancel: nothing else happens.
    user.press(QMessageBox::Cancel);
    clickTool(d->editor(), 0);
    QVERIFY(user.done());
    QCOMPARE(user.boxes, QStringList{question});
    snap(QStringLiteral("open-question"));
    QCOMPARE(d->project().Pages(0).ButtonNum, qint16(1));
    QVERIFY(d->window().isWindowModified());

    // Yes: saved, then the chooser; B opens.
    user.boxes.clear();
    user.then([](QWidget *w) {
        snap(QStringLiteral("open-question-yes"));
        qobject_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
    });
    user.typeFileName(fileB);
    chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munOpen"));
    QVERIFY(user.done());
    QCOMPARE(user.boxes, QStringList{question});
    Project reread;
    QVERIFY(readProjectFile(reread, fileA, QStringLiteral("windows-1252")).ok);
    QCOMPARE(reread.Pages(0).ButtonNum, qint16(1));
    QCOMPARE(d->project().Pages(0).Name, QStringLiteral("B"));
    QCOMPARE(d->window().windowTitle(), QStringLiteral("HVN-K26-b.hvp[*]"));

    // No, from the recent entry: A opens without B's change.
    chooseFromMenuBar(*d, QStringLiteral("MunComponent"), QStringLiteral("munLabel"));
    QTRY_VERIFY(d->window().isWindowModified());
    user.boxes.clear();
    user.press(QMessageBox::No);
    const int entry = int(d->settings().ReadRecentProjects().indexOf(fileA));
    QVERIFY(entry >= 0);
    chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munRecent_%1").arg(entry));
    QVERIFY(user.done());
    QCOMPARE(user.boxes, QStringList{QStringLiteral("HVN-K26: Save the change to b.hvp?")});
    QCOMPARE(d->project().Pages(0).Name, QStringLiteral("A"));
    QVERIFY(readProjectFile(reread, fileB, QStringLiteral("windows-1252")).ok);
    QCOMPARE(reread.Pages(0).LabelNum, qint16(0));
    quitWithoutSaving(user, *d);
}

// A file that cannot be opened says why and leaves the open project, changes and all.
void TestJourneys::refusedFileKeepsTheWork()
{
    Desk desk;
    Project a;
    a.Pages(0).Name = QStringLiteral("A");
    const QString fileA = desk.file(QStringLiteral("a.hvp"));
    QVERIFY(writeProjectFile(a, fileA, QStringLiteral("windows-1252")).ok);
    const QString notes = desk.file(QStringLiteral("notes.hvp"));
    {
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("shopping list\r\n");
    }
    auto d = desk.designer();
    User user;
    d->start(fileA);
    chooseFromMenuBar(*d, QStringLiteral("MunComponent"), QStringLiteral("munButton"));
    QTRY_VERIFY(d->window().isWindowModified());

    user.press(QMessageBox::No).typeFileName(notes).press(QMessageBox::Ok);
    clickTool(d->editor(), 0);
    QVERIFY(user.done());
    QCOMPARE(user.boxes.size(), 2);
    QVERIFY2(user.boxes[1].startsWith(
                 QStringLiteral("HVN-K26: This project file can't use in this edition! \n\n") +
                 notes + QStringLiteral("\nLine 1")),
             qPrintable(user.boxes[1]));
    QVERIFY2(user.boxes[1].contains(QStringLiteral("shopping list")), qPrintable(user.boxes[1]));
    QCOMPARE(d->window().windowTitle(), QStringLiteral("HVN-K26-a.hvp[*]"));
    QCOMPARE(d->project().Pages(0).Name, QStringLiteral("A"));
    QCOMPARE(d->project().Pages(0).ButtonNum, qint16(1));
    QVERIFY(d->window().isWindowModified());
    QVERIFY(d->editor().history().canUndo());
    quitWithoutSaving(user, *d);
}

// Exit, Yes, and the save chooser cancelled: nothing was saved, so the designer stays.
void TestJourneys::exitWhoseSaveIsCancelledStays()
{
    Desk desk;
    auto d = desk.designer();
    User user;
    user.then(finishWizard(frmStart::Blank));
    d->start();
    chooseFromMenuBar(*d, QStringLiteral("MunComponent"), QStringLiteral("munButton"));

    user.press(QMessageBox::Yes).escape();
    chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munExit"));
    QVERIFY(user.done());
    QVERIFY(d->window().isVisible());
    QCOMPARE(d->project().Pages(0).ButtonNum, qint16(1));

    user.press(QMessageBox::Yes).typeFileName(desk.file(QStringLiteral("kept")));
    chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munExit"));
    QVERIFY(user.done());
    QVERIFY(!d->window().isVisible());
    Project reread;
    QVERIFY(readProjectFile(reread, desk.file(QStringLiteral("kept.hvp")),
                            QStringLiteral("windows-1252"))
                .ok);
    QCOMPARE(reread.Pages(0).ButtonNum, qint16(1));
    QCOMPARE(user.boxes, (QStringList{QStringLiteral("HVN-K26: Save the change data ?"),
                                      QStringLiteral("HVN-K26: Save the change data ?")}));
    QVERIFY(user.unexpected.isEmpty());
}

// Captions typed in Simplified and in Traditional Chinese: the save offers a code page that
// holds them, and they come back from the file, from `k26 render` and from a download.
void TestJourneys::chineseCaptionsSurvive()
{
    Desk desk;
    const QString simplified = QString::fromUtf8("大厅灯光");
    const QString traditional = QString::fromUtf8("大廳燈光");
    const QString file = desk.file(QStringLiteral("hall.hvp"));
    Panel panel(2);
    desk.pointAt(panel);
    {
        auto d = desk.designer();
        User user;
        user.then(finishWizard(frmStart::Blank));
        d->start();
        for (const QString &caption : {simplified, traditional}) {
            d->editor().DoFunction(QStringLiteral("Button"));
            QTest::qWait(30);
            const Page &page = d->project().Pages(0);
            const ButtonRec &b = page.Buttons[page.ButtonNum];
            user.then([caption](QWidget *w) {
                auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtCaption"));
                QVERIFY2(box, w->metaObject()->className());
                box->selectAll();
                // Chinese arrives as an input method commits it.
                QInputMethodEvent typed;
                typed.setCommitString(caption);
                QApplication::sendEvent(box, &typed);
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")),
                                  Qt::LeftButton);
            });
            QTest::mouseDClick(d->editor().canvas(), Qt::LeftButton, {},
                               QPoint(b.Left + 4, b.Top + 4));
            QTRY_VERIFY(user.done());
        }
        QCOMPARE(d->project().Pages(0).Buttons[1].Caption, simplified);
        QCOMPARE(d->project().Pages(0).Buttons[2].Caption, traditional);

        // Save: the chooser, then the code page question, answered with the one offered first.
        QStringList offered;
        user.typeFileName(file).then([&](QWidget *w) {
            auto *combo = w->findChild<QComboBox *>();
            QVERIFY2(combo, w->metaObject()->className());
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i);
            snap(QStringLiteral("code-page-choice"));
            combo->setCurrentIndex(0);
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text().remove(u'&') == QLatin1String("OK"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munSave"));
        QTRY_VERIFY(user.done());
        QCOMPARE(offered.value(0), QStringLiteral("Save in GBK"));
        QVERIFY2(!fileBytes(file).contains("??"), "no caption was stored as question marks");
        QVERIFY(!user.boxes.join(u'\n').contains(QStringLiteral("store")));
        user.press(QMessageBox::No);
        d->window().close();
        QVERIFY(user.unexpected.isEmpty());
    }
    {
        // Start again and reopen it from the recent list: the captions come back as typed.
        auto d = desk.designer();
        User user;
        user.then([](QWidget *w) {
            qobject_cast<frmStart *>(w)->chooseOption(frmStart::Recent);
            finishWizard(frmStart::Recent)(w);
        });
        d->start();
        QTRY_VERIFY(user.done());
        QVERIFY2(user.unexpected.isEmpty(), qPrintable(user.unexpected.join(u',')));
        QCOMPARE(d->project().Pages(0).Buttons[1].Caption, simplified);
        QCOMPARE(d->project().Pages(0).Buttons[2].Caption, traditional);

        // `k26 render` reads it without being told the code page: the same picture as when
        // told GBK, another than read as windows-1252.
        const auto render = [&](const QStringList &extra) {
            const QString out = desk.file(QStringLiteral("page-%1.png").arg(extra.join(u'-')));
            const Run r =
                runK26(QStringList{QStringLiteral("render"), file, QStringLiteral("--page"),
                                   QStringLiteral("0"), QStringLiteral("--out"), out} +
                       extra);
            if (r.code != 0)
                qWarning() << r.err;
            return QImage(out);
        };
        const QImage told = render({QStringLiteral("--codepage"), QStringLiteral("GBK")});
        QVERIFY(!told.isNull());
        QCOMPARE(render({}), told);
        QVERIFY(render({QStringLiteral("--codepage"), QStringLiteral("windows-1252")}) != told);

        // Downloaded from the designer, the panel holds what `k26 download` sends of the file.
        linkOverLan(*d, panel);
        user.press(QMessageBox::Ok).press(QMessageBox::Ok);
        chooseFromMenuBar(*d, QStringLiteral("munDownLoad"), QStringLiteral("munNowPage"));
        QTRY_VERIFY(user.done());
        QCOMPARE(user.boxes.last(), Success);
        Panel reference(3);
        const Run r =
            runK26({QStringLiteral("download"), file, QStringLiteral("--lan"), reference.address,
                    QStringLiteral("--port"), QString::number(reference.server.port()),
                    QStringLiteral("--local-port"), QStringLiteral("0"), QStringLiteral("--page"),
                    QStringLiteral("0")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(reference.engine.storedRows() > 0);
        QVERIFY(storedRows(panel.engine) == storedRows(reference.engine));
        user.press(QMessageBox::No);
        d->window().close();
    }
}

QTEST_MAIN(TestJourneys)
// Download, "Send to panels...": the user adds the panels' addresses one by one (a mistyped one
// is refused), starts, and watches every panel's row end in "done"; each panel holds the pages.
// With screenshots on, ten slow panels are caught part way through.
void TestJourneys::sendToPanelsFromTheMenu()
{
    const bool shots = !qEnvironmentVariable("K26_SCREENSHOT_DIR").isEmpty();
    const int count = shots ? 10 : 3;
    Desk desk;
    const QString projectFile = desk.writeHotel();
    std::vector<std::unique_ptr<Panel>> panels;
    for (int i = 0; i < count; ++i) {
        const quint16 port = panels.empty() ? 0 : panels.front()->server.port();
        panels.push_back(std::make_unique<Panel>(2 + i, port));
        if (shots) // slow, and not all alike
            panels.back()->engine.setDelayMs(1 + i % 4);
    }
    desk.pointAt(*panels.front());
    auto d = desk.designer();
    User user;
    d->start(projectFile);

    QStringList states;
    user.then([&](QWidget *w) {
        auto *window = qobject_cast<frmSendPanels *>(w);
        QVERIFY2(window, w->metaObject()->className());
        auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdAddAddress"));
        for (int i = 0; i < count + 1; ++i) // one of them mistyped
            QTest::mouseClick(add, Qt::LeftButton);
        auto *table = window->findChild<QTableWidget *>(QStringLiteral("tblPanels"));
        QCOMPARE(table->rowCount(), count);
        window->findChild<QComboBox *>(QStringLiteral("cmbWhat"))->setCurrentText("All Page");
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdStart")),
                          Qt::LeftButton);
        const auto progress = [table](int row) {
            return qobject_cast<QProgressBar *>(table->cellWidget(row, frmSendPanels::ColProgress));
        };
        if (shots) {
            QTRY_VERIFY_WITH_TIMEOUT(progress(0)->value() > progress(0)->maximum() / 3, 60000);
            snap(QStringLiteral("send-to-panels"));
        }
        const auto allEnded = [&] {
            states.clear();
            for (int row = 0; row < count; ++row)
                states << table->item(row, frmSendPanels::ColState)->text().section(u' ', 0, 0);
            return states.count(QStringLiteral("done")) == count;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allEnded(), 120000);
        // Every row's outcome shows in the window as it stands.
        for (int row = 0; row < count; ++row) {
            const QRect cell = table->visualItemRect(table->item(row, frmSendPanels::ColState));
            QVERIFY(table->viewport()->rect().contains(cell.topLeft()));
            QCOMPARE(progress(row)->value(), progress(row)->maximum());
        }
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdClose")),
                          Qt::LeftButton);
    });
    const auto typeAddress = [](const QString &address) {
        return [address](QWidget *w) {
            auto *input = qobject_cast<QInputDialog *>(w);
            QVERIFY2(input, w->metaObject()->className());
            auto *edit = input->findChild<QLineEdit *>();
            QTest::keyClicks(edit, address);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    };
    for (int i = 0; i < count; ++i) {
        user.then(typeAddress(panels[size_t(i)]->address));
        if (i == 0)
            user.then(typeAddress(QStringLiteral("127.0.0.300"))).press(QMessageBox::Ok);
    }
    chooseFromMenuBar(*d, QStringLiteral("munDownLoad"), QStringLiteral("munSendPanels"));
    QTRY_VERIFY(user.done());
    QCOMPARE(user.boxes,
             QStringList{QStringLiteral("Send to panels: '127.0.0.300' is invaild IP")});
    QCOMPARE(states.count(QStringLiteral("done")), count);
    for (const auto &p : panels)
        QCOMPARE(p->engine.rowsCompleted, 4 * 192);
    quitWithoutSaving(user, *d);
}

// Simplified Chinese chosen in the Language menu with the mouse: the menus, the headings, the
// link status, the album's buttons and the "Send to panels" window all speak it, the menu ticks
// it, and the next start comes up in it.
void TestJourneys::chineseThroughTheLanguageMenu()
{
    Desk desk;
    const QString hotel = desk.writeHotel();
    const auto zh = [](const char *text) { return QString::fromUtf8(text); };
    const auto tickedLanguage = [](Designer &d) {
        QStringList ticked;
        for (const char *item : {"munEnglish", "munChinese", "munTraditional"})
            if (menuItem(d, QString::fromLatin1(item))->isChecked())
                ticked << QString::fromLatin1(item);
        return ticked.join(u',');
    };
    const auto heading = [](Designer &d, const char *name) {
        return d.editor().findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    {
        auto d = desk.designer();
        d->window().setLanguageFile(QStringLiteral(K26_LANGUAGE_FILE));
        User user;
        d->start(hotel);
        QCOMPARE(tickedLanguage(*d), QStringLiteral("munEnglish"));
        QCOMPARE(heading(*d, "lblToolGroup_0"), QStringLiteral("Project"));

        chooseFromMenuBar(*d, QStringLiteral("munLang"), QStringLiteral("munChinese"));
        QCOMPARE(tickedLanguage(*d), QStringLiteral("munChinese"));
        QCOMPARE(d->window().findChild<QMenu *>(QStringLiteral("munLang"))->title(),
                 zh("语言(&L)"));
        QCOMPARE(heading(*d, "lblToolGroup_0"), zh("工程"));
        QCOMPARE(heading(*d, "lblEditGroup_3"), zh("插入"));
        QCOMPARE(heading(*d, "lblPage"), zh("页面"));
        QCOMPARE(d->editor().findChild<QLabel *>(QStringLiteral("imgLink"))->accessibleName(),
                 zh("未连接面板"));
        snap(QStringLiteral("chinese"));
        if (!qEnvironmentVariable("K26_SCREENSHOT_DIR").isEmpty()) {
            // The Language menu held open, its tick on show.
            QMenuBar *bar = d->window().menuBar();
            auto *lang = d->window().findChild<QMenu *>(QStringLiteral("munLang"));
            QTimer::singleShot(200, lang, [lang] {
                snap(QStringLiteral("chinese-language-menu"));
                lang->close();
            });
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(lang->menuAction()).center());
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }

        // The album, from its editing button, and back with its own Return.
        frmAlignBtn *album = d->editor().cmdAlignBtn(18);
        QTest::mousePress(album, Qt::LeftButton, {}, album->rect().center());
        QTest::mouseRelease(album, Qt::LeftButton, {}, album->rect().center());
        QTRY_VERIFY(d->window().album());
        auto *back = d->window().album()->findChild<ToolButton *>(QStringLiteral("cmdTool_3"));
        QCOMPARE(back->Caption(), zh("返回"));
        snap(QStringLiteral("chinese-album"));
        QTest::mousePress(back, Qt::LeftButton, {}, back->rect().center());
        QTest::mouseRelease(back, Qt::LeftButton, {}, back->rect().center());
        QTRY_VERIFY(!d->window().album());

        QString title;
        QStringList buttons;
        user.then([&](QWidget *w) {
            title = w->windowTitle();
            for (const char *name : {"cmdStart", "cmdCancel", "cmdClose"})
                buttons << w->findChild<QPushButton *>(QString::fromLatin1(name))->text();
            snap(QStringLiteral("chinese-send-to-panels"));
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdClose")),
                              Qt::LeftButton);
        });
        chooseFromMenuBar(*d, QStringLiteral("munDownLoad"), QStringLiteral("munSendPanels"));
        QTRY_VERIFY(user.done());
        QCOMPARE(title, zh("发送到多台面板"));
        QCOMPARE(buttons, QStringList({zh("开始"), zh("取消"), zh("关闭")}));
        quitWithoutSaving(user, *d);
    }
    {
        auto d = desk.designer();
        d->window().setLanguageFile(QStringLiteral(K26_LANGUAGE_FILE));
        User user;
        d->start(hotel);
        QCOMPARE(tickedLanguage(*d), QStringLiteral("munChinese"));
        QCOMPARE(heading(*d, "lblEditGroup_5"), zh("撤销与重做"));
        quitWithoutSaving(user, *d);
    }
}

#include "tst_journeys.moc"

// In a large window: 4x from the zoom box, a drag there moves the button one 8-pixel step,
// the saved file has it; the next start comes back at 4x.
void TestJourneys::zoomInAndEdit()
{
    Desk desk;
    const QString file = desk.writeHotel();
    {
        auto d = desk.designer();
        User user;
        d->start(file);
        EditorWindow &editor = d->editor();
        QTRY_COMPARE(editor.canvas()->loaded(Kind::Button), 2);
        PageCanvas *canvas = editor.canvas();
        // A window larger than the editor as designed (the test screen may be smaller).
        if (d->window().width() < 1400 || d->window().height() < 900) {
            d->window().showNormal();
            d->window().resize(1400, 900);
        }
        // The editor fills the window, beyond its designed size.
        QTRY_COMPARE(editor.size(), d->window().mdiArea()->viewport()->size());
        QVERIFY(editor.width() > 901 && editor.height() > 642);
        const auto mouse = [canvas](QEvent::Type type, QPoint px, Qt::MouseButtons held) {
            const QPointF at(canvas->widgetPos(px));
            QMouseEvent e(type, at, canvas->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
            QApplication::sendEvent(canvas, &e);
        };
        // The status line names what is under the pointer.
        const QPoint grab(40, 25);
        mouse(QEvent::MouseMove, grab, Qt::NoButton);
        QVERIFY(editor.statusLine()->text().contains(QStringLiteral("Button 1: Left 10, Top 10")));
        snap(QStringLiteral("zoom-1x"));

        QComboBox *zoom = editor.zoomBox();
        zoom->showPopup();
        QAbstractItemView *items = zoom->view();
        QTRY_VERIFY(items->isVisible());
        const QRect fourTimes =
            items->visualRect(items->model()->index(zoom->findText(QStringLiteral("4×")), 0));
        // The item's rectangle may reach past the narrow list: click near its left end.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          QPoint(fourTimes.left() + 8, fourTimes.center().y()));
        QTRY_COMPARE(zoom->currentText(), QStringLiteral("4×"));
        QTRY_COMPARE(editor.canvas()->zoom(), 4);

        // The button, scrolled into view, dragged 10 panel pixels left: one step, as far as
        // the edge lets it.
        editor.canvasView()->ensureVisible(canvas->widgetPos(grab).x(), canvas->widgetPos(grab).y(),
                                           100, 100);
        QVERIFY(editor.canvasView()->viewport()->rect().contains(
            canvas->mapTo(editor.canvasView()->viewport(), canvas->widgetPos(grab))));
        mouse(QEvent::MouseMove, grab, Qt::NoButton);
        snap(QStringLiteral("zoom-4x"));
        mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        mouse(QEvent::MouseMove, grab - QPoint(10, 0), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, grab - QPoint(10, 0), Qt::NoButton);
        QCOMPARE(d->project().Pages(0).Buttons[1].Left, qint16(2));

        // The two view switches under the canvas, clicked as a user would.
        auto *grid = editor.findChild<QCheckBox *>(QStringLiteral("chkGrid"));
        auto *panelColours = editor.findChild<QCheckBox *>(QStringLiteral("chkPanelColours"));
        QVERIFY(grid && panelColours);
        QVERIFY(canvas->gridDrawn());
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(6, grid->height() / 2));
        QVERIFY(!grid->isChecked());
        QVERIFY(!canvas->gridDrawn());
        QVERIFY(!canvas->panelColours());
        QTest::mouseClick(panelColours, Qt::LeftButton, {}, QPoint(6, panelColours->height() / 2));
        QVERIFY(canvas->panelColours());

        chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munSave"));
        Project saved;
        QVERIFY(readProjectFile(saved, file, QStringLiteral("windows-1252")).ok);
        QCOMPARE(saved.Pages(0).Buttons[1].Left, qint16(2));
        QCOMPARE(saved.Pages(0).Buttons[1].Top, qint16(10));
        quitWithoutSaving(user, *d);
    }
    auto d = desk.designer();
    User user;
    d->start(file);
    QTRY_COMPARE(d->editor().canvas()->zoom(), 4);
    QCOMPARE(d->editor().zoomBox()->currentText(), QStringLiteral("4×"));
    // The grid stays off as it was left.
    QVERIFY(!d->editor().canvas()->gridShown());
    QVERIFY(!d->editor().findChild<QCheckBox *>(QStringLiteral("chkGrid"))->isChecked());
    quitWithoutSaving(user, *d);
}

// F5 on the second page of the hotel: the virtual panel beside the designer shows that page, the
// whole project received, exactly as `k26 render --panel-colours` draws it. After a Button is
// inserted, F5 again shows it in the same window. None of it reaches the real panel's cable.
void TestJourneys::previewShowsTheEditedPage()
{
    Desk desk;
    const QString file = desk.writeHotel();
    auto d = desk.designer();
    CountingUsbDriver realCable;
    d->link().setUsbDriver(&realCable);
    d->start(file);
    // The designer's once-a-second link check uses the cable by itself; it stays off here, so
    // that whatever reaches the cable came from the Preview.
    d->link().autoLinkTimer().stop();
    EditorServices services = d->editor().services();
    services.resumeAutoLink = {};
    d->editor().setServices(services);
    User user;
    choosePage(*d, 1);

    QSignalSpy shown(&d->preview(), &DesignerPreview::shown);
    pressF5(*d);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 20000);
    QCOMPARE(shown.at(0).at(0).toInt(), 1);
    QVERIFY(shown.at(0).at(1).toBool());
    PanelWindow *panel = d->preview().panelWindow();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->screen()->shownPage(), 1);
    // Everything went: the other pages, the clock and the scenes are there too.
    QCOMPARE(receivedPages(d->preview().engine()), (QList<int>{0, 1, 2, 3}));
    QVERIFY(d->preview().engine().clock.set);
    QVERIFY(!receivedScenes(d->preview().engine()).isEmpty());
    // What the panel received is the page as rendered; the screen draws the live Values, Bars
    // and Clocks over it.
    const auto received = [&] {
        return panel->screen()->player().page()->look().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = panel->screen()->screen().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(received(), renderedForPanel(file, 1, desk.file(QStringLiteral("before.png"))));
    snap(QStringLiteral("preview-page"));
    if (!qEnvironmentVariableIsEmpty("K26_SCREENSHOT_DIR")) {
        // The third key switches channel 512 on; the second, held, lowers channel 5: the DMX
        // monitor follows.
        const int zoom = panel->screen()->zoom();
        QTest::mouseClick(panel->screen(), Qt::LeftButton, {}, QPoint(10 + 30, 110 + 15) * zoom);
        const QPoint down = QPoint(10 + 30, 60 + 15) * zoom;
        QTest::mousePress(panel->screen(), Qt::LeftButton, {}, down);
        QTest::qWait(800);
        snap(QStringLiteral("preview-key-held"));
        QTest::mouseRelease(panel->screen(), Qt::LeftButton, {}, down);
    }

    // A new Button on the page, from the Insert column.
    const int buttons = d->project().Pages(1).ButtonNum;
    QTest::mousePress(d->editor().cmdAlignBtn(11), Qt::LeftButton);
    QTest::mouseRelease(d->editor().cmdAlignBtn(11), Qt::LeftButton);
    QTRY_COMPARE(int(d->project().Pages(1).ButtonNum), buttons + 1);
    pressF5(*d);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 20000);
    QCOMPARE(d->preview().panelWindow(), panel);
    const QImage after = panel->screen()->screen().convertToFormat(QImage::Format_RGB32);
    QVERIFY(after != before);
    const QString edited = desk.file(QStringLiteral("edited.hvp"));
    QVERIFY(writeProjectFile(d->project(), edited, QStringLiteral("windows-1252")).ok);
    QCOMPARE(received(), renderedForPanel(edited, 1, desk.file(QStringLiteral("after.png"))));

    // A touch on the screen is a key press: the first page's "Page Link" leads to page 1.
    QVERIFY(panel->screen()->showPage(0));
    const QPoint key = QPoint(10 + 36, 10 + 16) * panel->screen()->zoom();
    QTest::mouseClick(panel->screen(), Qt::LeftButton, {}, key);
    QCOMPARE(panel->screen()->shownPage(), 1);

    QCOMPARE(realCable.calls, 0);
    QVERIFY2(user.unexpected.isEmpty(), qPrintable(user.unexpected.join(u',')));
    d->window().close();
}

// While "All Page" runs, Preview is refused with the download's message, from the Download
// menu's item (what F5 triggers) and from the tool button; F5 itself reaches only the progress
// window, which holds the keyboard. No preview is made.
void TestJourneys::previewRefusedWhileDownloading()
{
    LinkedHotel hotel;
    Designer &d = *hotel.d;
    User user;
    onceSending(d, [&] {
        pressF5(d);
        menuItem(d, QStringLiteral("munPreview"))->trigger();
        clickTool(d.editor(), 12);
    });
    user.press(QMessageBox::Ok)
        .press(QMessageBox::Ok)
        .press(QMessageBox::Ok)
        .press(QMessageBox::Ok);
    chooseFromMenuBar(d, QStringLiteral("munDownLoad"), QStringLiteral("munAllPage"));
    QTRY_VERIFY2(user.done(), qPrintable(user.boxes.join(u'|')));
    const QString refused = QStringLiteral("HVN-K26: A download is running. Wait for it to end.");
    QCOMPARE(user.boxes, (QStringList{StartQuestion, refused, refused, Success}));
    QVERIFY(!d.preview().isRunning());
    QVERIFY(!d.preview().panelWindow());
    QCOMPARE(d.preview().engine().rowsCompleted, 0);
    quitWithoutSaving(user, d);
}

// File, "Export report…": the real chooser, a name typed without extension, and the PDF is
// there under the name with ".pdf"; where the name is a pipe's, a message box says the report
// could not be written, and why. View, "Page map…": a double-click on a page edits it.
void TestJourneys::reportAndPageMapFromTheMenus()
{
    Desk desk;
    const QString file = desk.writeHotel();
    auto d = desk.designer();
    User user;
    d->start(file);
    QTRY_COMPARE(d->editor().canvas()->loaded(Kind::Button), 2);

    user.typeFileName(desk.file(QStringLiteral("handover")));
    chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munExportReport"));
    QVERIFY(user.done());
    QTRY_VERIFY(QFile::exists(desk.file(QStringLiteral("handover.pdf"))));
    QVERIFY(fileBytes(desk.file(QStringLiteral("handover.pdf"))).startsWith("%PDF-"));
    // The report holds the check's findings of the project as the designer has it.
    QProcess pdfText;
    pdfText.start(QStringLiteral("pdftotext"),
                  {desk.file(QStringLiteral("handover.pdf")), QStringLiteral("-")});
    QVERIFY(pdfText.waitForFinished(30000));
    const QString reportText = QString::fromUtf8(pdfText.readAllStandardOutput());
    QVERIFY2(reportText.contains(QStringLiteral("Findings of the check")), qPrintable(reportText));
    QVERIFY2(!reportText.contains(QStringLiteral("only from the command line")),
             qPrintable(reportText));
    QVERIFY(!QFile::exists(desk.file(QStringLiteral("handover"))));
    QVERIFY(user.boxes.isEmpty());

    // A pipe under the chosen name: the chooser asks whether to replace it, and the export then
    // refuses to destroy it.
    const QString pipe = desk.file(QStringLiteral("archive.pdf"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    user.typeFileName(pipe).press(QMessageBox::Yes).press(QMessageBox::Ok);
    chooseFromMenuBar(*d, QStringLiteral("munFile"), QStringLiteral("munExportReport"));
    QTRY_VERIFY(user.done());
    QCOMPARE(user.boxes.size(), 2);
    QCOMPARE(user.boxes.last(),
             QStringLiteral("HVN-K26: The report could not be written: Cannot save to ") + pipe +
                 QStringLiteral(": it is a pipe (FIFO), which a save would destroy."));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    QVERIFY(user.unexpected.isEmpty());
    user.boxes.clear();

    chooseFromMenuBar(*d, QStringLiteral("munView"), QStringLiteral("munPageMap"));
    frmPageMap *map = d->window().findChild<frmPageMap *>();
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    snap(QStringLiteral("page-map-window"));
    QCOMPARE(int(map->map().nodes.size()), d->project().MaxPageIndex + 1);
    QCOMPARE(d->editor().currentPage(), 0);
    QTest::mouseDClick(map->canvas(), Qt::LeftButton, {}, map->drawing().nodeRects[1].center());
    QTRY_COMPARE(d->editor().currentPage(), 1);
    QTRY_COMPARE(d->editor().pageList()->currentIndex(), 1);
    QVERIFY(!map->isVisible());
    quitWithoutSaving(user, *d);
}
