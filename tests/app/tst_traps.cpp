// What a newcomer runs into: the unsaved-changes mark, the recent projects in the File menu,
// and the link list after a LAN connection.

#include "app/device_wiring.h"
#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "dialogs/frm_set_page.h"
#include "dialogs/frm_set_pic.h"
#include "main_fixture.h"
#include "modal_watch.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"
#include "run_tests.h"
#include "scenes/frm_album.h"
#include "widgets/qt_prompter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace k26::test {

namespace {

// The designer's link on loopback with one virtual panel at 127.0.0.7.
struct LanBench
{
    PanelLink link;
    PanelEngine panel;
    // The server takes the panel by reference, so panel must stay declared before server to be
    // built first.
    PanelServer server{panel};
    // True only when both binds succeed; if the designer's bind fails, the && skips the server's
    // bind.
    bool ready = false;

    explicit LanBench(Prompter &prompter) : link(prompter)
    {
        // The auto-link timer is stopped so the link makes no attempts of its own during a test.
        link.autoLinkTimer().stop();
        MduNet &net = link.net();
        // Port 0 lets the system choose free ports; the server's chosen port is then given to the
        // link as its remote port.
        ready = net.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0) &&
                server.bind(QHostAddress(QStringLiteral("127.0.0.7")), 0);
        net.setBroadcastAddress(QHostAddress(QStringLiteral("127.255.255.255")));
        net.setRemotePort(server.port());
        // A short acknowledgement timeout keeps any unanswered exchange from holding up the test.
        net.setAckTimeoutMs(250);
    }
};

bool linkShownGreen(EditorWindow *editor)
{
    // Reads the label's dynamic "linked" property; if the property is not set, toBool() gives
    // false.
    return editor->findChild<QLabel *>(QStringLiteral("imgLink"))->property("linked").toBool();
}

} // namespace

class TestTraps : public QObject
{
    Q_OBJECT
private slots:
    void modifiedMark();
    void recentEntriesOpenTheirProject();
    void lanConnectSelectsLan();
    void linkListRemembered();
    void pictureChoosersListPng_data();
    void pictureChoosersListPng();
};

void TestTraps::modifiedMark()
{
    MainFixture f;
    QVERIFY(!f.window->isWindowModified());
    // The "[*]" in the title is Qt's placeholder, and the window shows or hides it according to
    // isWindowModified().
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("[*]")));

    // With the undo history emptied, one Undo returns exactly to the opened state.
    f.window->editor()->Mundo_Clear(); // as the start-up leaves it
    f.window->editor()->DoFunction(QStringLiteral("Button"));
    // The short wait lets queued signals reach the window before the mark is checked.
    QTest::qWait(20);
    QVERIFY(f.window->isWindowModified());
    // Undone back to what was opened: nothing left to save.
    f.window->editor()->DoFunction(QStringLiteral("Undo"));
    QTest::qWait(20);
    // The mark follows the difference from the opened state, not just whether any edit was made.
    QVERIFY(!f.window->isWindowModified());

    f.window->editor()->DoFunction(QStringLiteral("Label"));
    QTest::qWait(20);
    QVERIFY(f.window->isWindowModified());
    const QString path = f.file(QStringLiteral("lobby"));
    f.prompter.files.push_back(Prompter::FileChoice{path, QStringLiteral("lobby")});
    f.action(QStringLiteral("munSvas"))->trigger();
    QTest::qWait(20);
    QVERIFY(!f.window->isWindowModified());
    // Saving as "lobby" writes "lobby.hvp", so ".hvp" is added and the title shows the file name.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("HVN-K26-lobby.hvp[*]"));

    // A failed save leaves the mark.
    f.window->editor()->DoFunction(QStringLiteral("Value"));
    QTest::qWait(20);
    QVERIFY(f.window->isWindowModified());
    // A path in a missing folder makes the save fail.
    f.project.ProjectPath = f.file(QStringLiteral("missing/folder/x.hvp"));
    f.action(QStringLiteral("munSave"))->trigger();
    QTest::qWait(20);
    QVERIFY(f.window->isWindowModified());

    // Open asks about the change (No) and clears the mark.
    f.prompter.answers.push_back(Prompter::Answer::No);
    f.prompter.files.push_back(
        Prompter::FileChoice{path + QStringLiteral(".hvp"), QStringLiteral("lobby.hvp")});
    f.action(QStringLiteral("munOpen"))->trigger();
    QTest::qWait(20);
    QVERIFY(!f.window->isWindowModified());
    // After the reload there is one label, added before Save As, and no value, which was added
    // after, so the saved file was the one read back.
    QCOMPARE(f.project.Pages(0).LabelNum, qint16(1));
    QCOMPARE(f.project.Pages(0).ValueNum, qint16(0));
}

void TestTraps::recentEntriesOpenTheirProject()
{
    MainFixture f;
    auto *file = f.window->findChild<QMenu *>(QStringLiteral("munFile"));
    // The menu builds its recent entries when it is about to show, so the signal is emitted by
    // hand.
    emit file->aboutToShow();
    QVERIFY(!f.action(QStringLiteral("munRecentSep"))->isVisible());
    // With no recent projects the entry does not exist, and action() returns null.
    QVERIFY(!f.action(QStringLiteral("munRecent_0")));

    const QString old = f.writeProject(QStringLiteral("old.hvp"), QStringLiteral("Old"));
    const QString stage = f.writeProject(QStringLiteral("stage.hvp"), QStringLiteral("Stage"));
    f.settings->AddRecentProject(old);
    // Added last, "stage" is the newest and becomes munRecent_0 with the "&1 " accelerator.
    f.settings->AddRecentProject(stage);
    emit file->aboutToShow();
    QVERIFY(f.action(QStringLiteral("munRecentSep"))->isVisible());
    QAction *newest = f.action(QStringLiteral("munRecent_0"));
    QAction *older = f.action(QStringLiteral("munRecent_1"));
    QVERIFY(newest && older);
    QVERIFY(newest->text().startsWith(QStringLiteral("&1 ")));
    QCOMPARE(newest->data().toString(), stage);
    // The entries sit before Exit.
    const QList<QAction *> items = file->actions();
    QVERIFY(items.indexOf(older) < items.indexOf(f.action(QStringLiteral("munExit"))));

    older->trigger();
    QTest::qWait(30);
    QCOMPARE(f.project.ProjectPath, old);
    QCOMPARE(f.window->editor()->pageList()->currentText(), QStringLiteral("Old"));
    // The list stays {stage, old}: opening an entry neither duplicates it nor moves it ahead.
    QCOMPARE(f.settings->ReadRecentProjects(), (QStringList{stage, old}));
}

void TestTraps::lanConnectSelectsLan()
{
    MainFixture f;
    LanBench bench(f.prompter);
    QVERIFY(bench.ready);
    wireDevice(*f.window, bench.link, *f.settings, f.prompter);
    EditorWindow *editor = f.window->editor();
    QCOMPARE(editor->portList()->currentText(), QStringLiteral("Usb"));
    QVERIFY(!linkShownGreen(editor));

    bool connected = false;
    // The handler runs while the dialog opened by Search is modal; every path closes the dialog,
    // or the exec would never return.
    onNextModal(f.window.get(), [&](QWidget *w) {
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        // The dialog is closed before QFAIL, because QFAIL only returns from the lambda and would
        // leave the dialog blocking.
        if (!ok || !ok->isDefault()) {
            w->close();
            QFAIL("OK is not the default button");
        }
        // The address typed is the server's, 127.0.0.7.
        const QStringList octets{"127", "0", "0", "7"};
        for (int i = 0; i < 4; ++i)
            w->findChild<QLineEdit *>(QStringLiteral("txtIP%1").arg(i))->setText(octets[i]);
        // Enter in a box presses the default button.
        QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("txtIP3")), Qt::Key_Return);
        // If the dialog is hidden after Return, the default OK button has accepted it.
        connected = !w->isVisible();
        if (w->isVisible())
            w->close();
    });
    editor->DoMainFuc(QStringLiteral("Search"));
    QVERIFY(connected);
    // Exactly one message, the one telling that the device is linked.
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("Already link to device!")});
    QCOMPARE(editor->portList()->currentText(), QStringLiteral("Lan"));
    QVERIFY(bench.link.UseLan);
    QVERIFY(linkShownGreen(editor));
    // The choice is written to the settings under "Link".
    QCOMPARE(f.settings->option(QStringLiteral("Link")), QStringLiteral("Lan"));

    // D-set now opens the device settings instead of saying no panel is connected.
    bool settingsShown = false;
    onNextModal(f.window.get(), [&](QWidget *w) {
        settingsShown = w->objectName() == QLatin1String("frmDeviceSet");
        w->close();
    });
    editor->DoMainFuc(QStringLiteral("Dset"));
    QVERIFY(settingsShown);
    QVERIFY(!f.prompter.messages().contains(QStringLiteral("Device not connect!")));
}

void TestTraps::linkListRemembered()
{
    MainFixture f;
    {
        // The inner scope destroys this bench and its link before the second window is built; only
        // f.settings survives to stand for what is remembered.
        LanBench bench(f.prompter);
        wireDevice(*f.window, bench.link, *f.settings, f.prompter);
        QComboBox *ports = f.window->editor()->portList();
        ports->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the
        // signal is emitted by hand.
        emit ports->activated(1);
        QVERIFY(bench.link.UseLan);
        QCOMPARE(f.settings->option(QStringLiteral("Link")), QStringLiteral("Lan"));
    }
    // The next start begins on the LAN.
    ScriptedPrompter prompter;
    Project project;
    MduSaveData saveData(project, prompter);
    // A second main window on the same settings plays the part of the next start.
    frmMain next(project, prompter, *f.settings, saveData);
    LanBench bench(prompter);
    wireDevice(next, bench.link, *f.settings, prompter);
    QComboBox *ports = next.editor()->portList();
    QCOMPARE(ports->currentText(), QStringLiteral("Lan"));
    QVERIFY(bench.link.UseLan);
    ports->setCurrentIndex(0);
    emit ports->activated(0);
    QVERIFY(!bench.link.UseLan);
    // Going back to the first entry writes "Usb".
    QCOMPARE(f.settings->option(QStringLiteral("Link")), QStringLiteral("Usb"));
}

void TestTraps::pictureChoosersListPng_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::newRow("picture") << "picture";
    QTest::newRow("page") << "page";
    QTest::newRow("album") << "album";
}

// Each picture chooser through the real file dialog: PNG with the other picture types, the
// existing entries first, "All files" last; a PNG can be taken.
void TestTraps::pictureChoosersListPng()
{
    QFETCH(QString, chooser);
    // Without native dialogs a QFileDialog widget opens, which the modal watch can reach and
    // drive.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTemporaryDir dir;
    // One BMP, one PNG and one text file give the dialog picture and non-picture files to list.
    for (const char *name : {"hall.bmp", "stage.png", "notes.txt"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString png = dir.filePath(QStringLiteral("stage.png"));

    QStringList filters;
    QObject context;
    onNextModal(&context, [&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            // Any other modal dialog is rejected so that the test cannot hang.
            qobject_cast<QDialog *>(w)->reject();
            return;
        }
        filters = dialog->nameFilters();
        dialog->selectFile(png);
        static_cast<QDialog *>(dialog)->accept();
        // If the accept did not close the dialog, rejecting it keeps the exec from blocking.
        if (dialog->isVisible())
            dialog->reject();
    });

    QtPrompter prompter;
    QString taken;
    if (chooser == QLatin1String("picture")) {
        frmSetPic dlg(PictureRec{}, {}, prompter);
        dlg.findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->click();
        taken = dlg.findChild<QLineEdit *>(QStringLiteral("txtPicture"))->text();
    } else if (chooser == QLatin1String("page")) {
        Project project;
        PageTransfer transfer;
        frmSetPage dlg(project, prompter, transfer);
        dlg.findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->click();
        taken = dlg.pathBox()->text();
    } else {
        Project project;
        frmAlbum album(project, prompter);
        album.show();
        // Double-clicking album slot 3 opens the chooser, and the file taken is stored in
        // Album[3].
        QTest::mouseDClick(album.findChild<QWidget *>(QStringLiteral("imgPic_3")), Qt::LeftButton);
        taken = project.Album[3];
    }

    // The order checked is the combined picture filter, then one filter for each type, then "All
    // files".
    const QStringList expected = {QStringLiteral("All Picture (*.bmp *.jpg *.gif *.png)"),
                                  QStringLiteral("*.bmp (*.bmp)"),
                                  QStringLiteral("*.jpg (*.jpg)"),
                                  QStringLiteral("*.gif (*.gif)"),
                                  QStringLiteral("*.png (*.png)"),
                                  QStringLiteral("All files (*)")};
    QCOMPARE(filters, expected);
    QCOMPARE(taken, png);
}

int runTrapTests(int argc, char **argv)
{
    return runTestClass<TestTraps>(argc, argv);
}

} // namespace k26::test

#include "tst_traps.moc"
