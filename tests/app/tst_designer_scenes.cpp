// The "Scene" word opens the scene windows as main() wires them: edits reach the project and
// the saved file without touching the page undo history, and the preview reaches a virtual
// panel on either transport. The link indicator names the panel the preview goes to.

#include "../download/download_fixture.h"
#include "../scenes/scene_fixture.h"

#include "app/designer.h"
#include "app/device_wiring.h"
#include "app/download_wiring.h"
#include "app/frm_main.h"
#include "app/modified_watch.h"
#include "app/scene_wiring.h"
#include "device/downloader.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "scenes/frm_sc_strat.h"
#include "widgets/qt_prompter.h"
#include "widgets/tool_button.h"

#include "modal_watch.h"
#include "run_tests.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace k26;
using namespace k26::test;

namespace {

struct SceneDesigner
{
    explicit SceneDesigner(bool lan = false) : panel(lan)
    {
        ResetProject(project);
        wireScenes(window, project, panel.link, panel.prompter);
        window.resize(1280, 800);
        window.show();
        window.editor()->Mundo_Clear();
        window.modifiedWatch()->markClean(); // as after the wizard's new project
        QTest::qWait(30);
    }

    // Opens the scene list through the editor's word; `act` works in the editor opened on
    // zone `zone`, row `row` and closes it; the list is closed afterwards.
    void editScene(int zone, int row, const std::function<void(frmEditSc *)> &act)
    {
        bool reached = false;
        onNextDialog<frmScStrat>(&window, [&](frmScStrat *list) {
            chooseEntry(list->zoneList(), zone);
            clickRow(list->sceneList(), row - 1);
            onNextDialog<frmEditSc>(list, [&](frmEditSc *editor) {
                reached = true;
                act(editor);
                if (editor->isVisible()) // a failed check left it open
                    editor->reject();
            });
            clickButton(list, QStringLiteral("cmdEdit"));
            clickButton(list, QStringLiteral("cmdClose"));
        });
        window.editor()->DoFunction(QStringLiteral("Scene"));
        QVERIFY(reached);
    }

    QTemporaryDir dir;
    Project project;
    TestPanel panel;
    Settings settings{dir.filePath(QStringLiteral("HVNK26.ini"))};
    MduSaveData saveData{project, panel.prompter};
    frmMain window{project, panel.prompter, settings, saveData};
};

// The designer as main() makes it, with the real prompter and the link timer running: a USB
// panel in process and a LAN panel at 127.0.0.2 on loopback.
struct WiredDesigner
{
    // The designer as main() builds it, with a virtual panel on the cable and one on the
    // loopback network.
    WiredDesigner()
    {
        ResetProject(project);
        link.setUsbDriver(&usb);
        MduNet &net = link.net();
        ready = net.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0) &&
                server.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        net.setBroadcastAddress(QHostAddress(QStringLiteral("127.255.255.255")));
        net.setRemotePort(server.port());
        net.setAckTimeoutMs(250);
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            ready = false;
    }

    // Presses one of the editor's tool buttons as a user does.
    template <typename Button> void press(Button *b)
    {
        const QPoint centre = b->rect().center();
        QTest::mousePress(b, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(b, Qt::LeftButton, {}, centre - QPoint(2, 2));
    }

    QLabel *linkIndicator() const
    {
        return window.editor()->findChild<QLabel *>(QStringLiteral("imgLink"));
    }

    QTemporaryDir dir;
    PanelEngine usbPanel;
    VirtualUsbDriver usb{usbPanel};
    PanelEngine lanPanel;
    PanelServer server{lanPanel};
    Designer designer{dir.filePath(QStringLiteral("HVNK26.ini"))};
    Project &project = designer.project();
    QtPrompter &prompter = designer.prompter();
    PanelLink &link = designer.link();
    frmMain &window = designer.window();
    bool ready = false;
};

// The panel's first 8 DMX channels.
QList<int> firstChannels(const PanelEngine &engine)
{
    return QList<int>(engine.previewLevels.begin(), engine.previewLevels.begin() + 8);
}

// Frames the panel takes in `ms`.
int framesIn(const PanelEngine &engine, int ms)
{
    const int before = engine.previewsReceived;
    QTest::qWait(ms);
    return engine.previewsReceived - before;
}

// Makes the link lose the panel, or find it again, by its own checks.
void setPanelPresent(TestPanel &panel, bool present)
{
    if (panel.lan)
        panel.engine.setSilent(!present);
    else
        panel.usb.setPlugged(present);
    if (present) {
        // A LAN answer arrives as an event after the check.
        for (int i = 0; i < 20 && !panel.link.DeviceLinked; ++i) {
            panel.link.autoLinkTick();
            QTest::qWait(50);
        }
        QVERIFY(panel.link.DeviceLinked);
    } else {
        for (int i = 0; i < 3; ++i)
            panel.link.autoLinkTick();
        QVERIFY(!panel.link.DeviceLinked);
    }
}

} // namespace

class TestDesignerScenes : public QObject
{
    Q_OBJECT

private slots:
    void editReachesProjectAndFile();
    void previewReachesPanel_data();
    void previewReachesPanel();
    void linkIndicatorNamesPanel_data();
    void linkIndicatorNamesPanel();
    void previewByKeysThenCancelOnLan();
};

void TestDesignerScenes::editReachesProjectAndFile()
{
    SceneDesigner d;
    QVERIFY(!d.window.isWindowModified());
    const int snapshots = d.window.editor()->history().recordedCount();
    d.editScene(1, 3, [](frmEditSc *editor) {
        // A new project's scene: an empty table, the first channel added numbered 1.
        QCOMPARE(editor->sceneTable()->topLevelItemCount(), 0);
        clickRow(editor->channelList(), 7);
        QTest::keyClicks(editor->channelNameBox(), QStringLiteral("Par 8"));
        clickButton(editor, QStringLiteral("cmdAdd"));
        QCOMPARE(rowTexts(editor->sceneTable()),
                 QStringList{QStringLiteral("( 1 )|008|0%|0s|Par 8")});
        editor->levelBox()->setText(QStringLiteral("50"));
        chooseEntry(editor->rampList(), 2);
        editor->nameBox()->setText(QStringLiteral("Evening"));
        clickButton(editor, QStringLiteral("cmdOK"));
    });

    const SceneRec &scene = d.project.Scenes(15);
    QCOMPARE(scene.Name, QStringLiteral("Evening"));
    QCOMPARE(scene.Used[7], 1);
    QCOMPARE(scene.Level[7], 127);
    QCOMPARE(scene.Ramp[7], 2);
    QCOMPARE(d.project.ChannelNames[7], QStringLiteral("Par 8"));
    QCOMPARE(d.window.editor()->history().recordedCount(), snapshots);
    QVERIFY(!d.window.editor()->cmdAlignBtn(20)->isEnabled());
    QTRY_VERIFY(d.window.isWindowModified());

    const QString path = d.dir.filePath(QStringLiteral("evening.hvp"));
    d.panel.prompter.files.push_back(Prompter::FileChoice{path, QStringLiteral("evening.hvp")});
    d.window.findChild<QAction *>(QStringLiteral("munSvas"))->trigger();
    QTRY_VERIFY(!d.window.isWindowModified());
    Project saved;
    QVERIFY(readProjectFile(saved, path, QStringLiteral("windows-1252")).ok);
    QCOMPARE(saved.Scenes(15), scene);
    QCOMPARE(saved.ChannelNames[7], QStringLiteral("Par 8"));
}

void TestDesignerScenes::previewReachesPanel_data()
{
    QTest::addColumn<bool>("lan");
    QTest::newRow("USB, in process") << false;
    QTest::newRow("LAN, UDP on loopback") << true;
}

void TestDesignerScenes::previewReachesPanel()
{
    QFETCH(bool, lan);
    SceneDesigner d(lan);
    QVERIFY(d.panel.ok);
    PanelEngine &engine = d.panel.engine;
    d.editScene(0, 1, [&](frmEditSc *editor) {
        // Channel 1 at level 0 (sent as 1), channel 6 at 50 %.
        editor->channelList()->clearSelection();
        clickRow(editor->channelList(), 0);
        clickButton(editor, QStringLiteral("cmdAdd"));
        clickRow(editor->channelList(), 5);
        clickButton(editor, QStringLiteral("cmdAdd"));
        editor->levelBox()->setText(QStringLiteral("50"));
        QCOMPARE(framesIn(engine, 200), 0); // box clear

        editor->previewBox()->click();
        const int frames = framesIn(engine, 600);
        QVERIFY2(frames >= 5 && frames <= 14, qPrintable(QString::number(frames)));
        std::array<quint8, 512> expected{};
        expected[0] = 1;
        expected[5] = 127;
        QCOMPARE(engine.previewLevels, expected);

        // The panel follows an edit within a frame or two.
        clickButton(editor, QStringLiteral("cmdLevel1"));
        QTRY_COMPARE_WITH_TIMEOUT(int(engine.previewLevels[5]), 254, 300);

        setPanelPresent(d.panel, false);
        QCOMPARE(framesIn(engine, 300), 0);
        setPanelPresent(d.panel, true);
        QVERIFY(framesIn(engine, 300) > 0);

        editor->previewBox()->click();
        QTest::qWait(60);
        QCOMPARE(framesIn(engine, 300), 0);
        clickButton(editor, QStringLiteral("cmdCancel"));
    });
    QCOMPARE(framesIn(engine, 200), 0);
}

void TestDesignerScenes::linkIndicatorNamesPanel_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<QString>("linked");
    QTest::newRow("USB") << false << "Panel linked: USB";
    QTest::newRow("LAN") << true << "Panel linked: 127.0.0.1";
}

void TestDesignerScenes::linkIndicatorNamesPanel()
{
    QFETCH(bool, lan);
    QFETCH(QString, linked);
    SceneDesigner d(lan);
    QVERIFY(d.panel.ok);
    if (lan) // the link list's choice comes from the settings file
        d.settings.setOption(QStringLiteral("Link"), QStringLiteral("Lan"));
    wireDevice(d.window, d.panel.link, d.settings, d.panel.prompter);
    auto *indicator = d.window.editor()->findChild<QLabel *>(QStringLiteral("imgLink"));
    // The words drawn beside the dot, and the tooltip.
    const auto shown = [indicator] {
        return QStringList{indicator->accessibleName(), indicator->toolTip()};
    };
    QCOMPARE(shown(), (QStringList{linked, linked}));
    setPanelPresent(d.panel, false);
    QCOMPARE(shown(), (QStringList{"No panel linked", "No panel answers"}));
    setPanelPresent(d.panel, true);
    QCOMPARE(shown(), (QStringList{linked, linked}));
}

// A user with a USB panel connects to a LAN panel by the Search button, opens a scene by the
// Scene button, previews it, changes a level by keys, and cancels: the LAN panel's output
// follows each key and returns to the stored scene; the project keeps its scene.
void TestDesignerScenes::previewByKeysThenCancelOnLan()
{
    WiredDesigner d;
    QVERIFY(d.ready);
    SceneRec &stored = d.project.Scenes(2 * 13 + 4); // zone 3, "Sc - 4"
    stored.Name = QStringLiteral("Dinner");
    stored.Used[0] = 1;
    stored.Level[0] = 255;
    stored.Used[5] = 1;
    stored.Level[5] = 77;
    const SceneRec kept = stored;

    d.link.autoLinkTick(); // as the link timer does each second
    QCOMPARE(d.linkIndicator()->accessibleName(), QStringLiteral("Panel linked: USB"));

    bool connected = false;
    onNextModal(&d.window, [&](QWidget *w) {
        if (w->objectName() != QLatin1String("frmSetIp")) {
            w->close();
            QFAIL(qPrintable(w->objectName() + QStringLiteral(" opened, not the search")));
        }
        const QStringList octets{"127", "0", "0", "2"};
        for (int i = 0; i < 4; ++i) {
            auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtIP%1").arg(i));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, octets[i]);
        }
        QString said;
        onNextDialog<QMessageBox>(w, [&](QMessageBox *box) {
            said = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("txtIP3")), Qt::Key_Return);
        connected = !w->isVisible();
        if (w->isVisible())
            w->close();
        QCOMPARE(said, QStringLiteral("Already link to device!"));
    });
    d.press(d.window.editor()->cmdFnc(4)); // Search
    QVERIFY(connected);
    QVERIFY(d.link.UseLan);
    QCOMPARE(d.linkIndicator()->accessibleName(), QStringLiteral("Panel linked: 127.0.0.2"));
    QCOMPARE(d.linkIndicator()->toolTip(), QStringLiteral("Panel linked: 127.0.0.2"));

    PanelEngine &panel = d.lanPanel;
    bool edited = false;
    onNextDialog<frmScStrat>(&d.window, [&](frmScStrat *list) {
        chooseEntry(list->zoneList(), 2);
        clickRow(list->sceneList(), 4);
        onNextDialog<frmEditSc>(list, [&](frmEditSc *editor) {
            const auto finish = qScopeGuard([editor] {
                if (editor->isVisible()) // a failed check left it open
                    editor->reject();
            });
            QCOMPARE(editor->nameBox()->text(), QStringLiteral("Dinner"));
            QVERIFY(!editor->previewBox()->isChecked());
            QTest::mouseClick(editor->previewBox(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(firstChannels(panel), (QList<int>{255, 0, 0, 0, 0, 77, 0, 0}),
                                      1000);

            clickRow(editor->sceneTable(), 1); // channel 6
            QLineEdit *box = editor->levelBox();
            QCOMPARE(box->text(), QStringLiteral("30"));
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_9);
            QTRY_COMPARE_WITH_TIMEOUT(int(panel.previewLevels[5]), 22, 1000);
            QTest::keyClick(box, Qt::Key_0);
            QTRY_COMPARE_WITH_TIMEOUT(int(panel.previewLevels[5]), 229, 1000);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(editor->isVisible());
            QCOMPARE(int(panel.previewLevels[0]), 255);

            clickButton(editor, QStringLiteral("cmdCancel"));
            QVERIFY(!editor->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(firstChannels(panel), (QList<int>{255, 0, 0, 0, 0, 77, 0, 0}),
                                      1000);
            edited = true;
        });
        clickButton(list, QStringLiteral("cmdEdit"));
        clickButton(list, QStringLiteral("cmdClose"));
    });
    d.press(d.window.editor()->cmdAlignBtn(17)); // Scene
    QVERIFY(edited);
    QCOMPARE(d.project.Scenes(2 * 13 + 4), kept);
    const int frames = panel.previewsReceived;
    QTest::qWait(200);
    QCOMPARE(panel.previewsReceived, frames);
    QCOMPARE(firstChannels(panel), (QList<int>{255, 0, 0, 0, 0, 77, 0, 0}));
}

namespace k26::test {
int runSceneTests(int argc, char **argv)
{
    return runTestClass<TestDesignerScenes>(argc, argv);
}
} // namespace k26::test

#include "tst_designer_scenes.moc"
