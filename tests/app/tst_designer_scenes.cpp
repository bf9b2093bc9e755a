// The "Scene" word opens the scene windows as main() wires them: edits reach the project and
// the saved file without touching the page undo history, and the preview reaches a virtual
// panel on either transport.

#include "../download/download_fixture.h"
#include "../scenes/scene_fixture.h"

#include "app/frm_main.h"
#include "app/modified_watch.h"
#include "app/scene_wiring.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "scenes/frm_sc_strat.h"
#include "widgets/tool_button.h"

#include "run_tests.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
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

namespace k26::test {
int runSceneTests(int argc, char **argv)
{
    return runTestClass<TestDesignerScenes>(argc, argv);
}
} // namespace k26::test

#include "tst_designer_scenes.moc"
