#pragma once

#include "model/project.h"

#include <QDialog>
#include <QTimer>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

namespace k26 {

struct SceneSession;
enum class LevelButton;

// The scene editor `frmEditSc` ("Property"): edits one scene on a working copy. Channels move
// between the list of all 512 channels and the scene's table; levels and ramp rates apply to
// the table's selected rows; Return in the level or ramp controls takes their value for the
// selected rows and leaves the editor open. Channel names are the project's and change at once,
// even when the editor is cancelled. While "Output for preview" is ticked and a panel answers,
// the scene goes to the panel every 50 ms, and Cancel sends the scene as it was.
class frmEditSc : public QDialog
{
    Q_OBJECT
public:
    frmEditSc(const SceneRec &scene, std::array<QString, ChannelSlots> &channelNames,
              SceneSession &session, QWidget *parent = nullptr);

    // The working copy `SceneEdit`; its name is taken from the name box by OK.
    const SceneRec &scene() const { return m_scene; }
    // `SceneEditOk`: true after OK, false after Cancel or closing.
    bool sceneEditOk() const { return m_ok; }

    QLineEdit *nameBox() const { return m_txtScName; }
    QLineEdit *channelNameBox() const { return m_txtCHname; }
    QTreeWidget *channelList() const { return m_listView1; }
    QTreeWidget *sceneTable() const { return m_lsvSet; }
    QLineEdit *levelBox() const { return m_txtLevel; }
    QSlider *levelSlider() const { return m_sldLevel; }
    QComboBox *rampList() const { return m_cmbRamp; }
    QCheckBox *previewBox() const { return m_chkSeetOut; }
    QTimer &previewTimer() { return m_tmrPreview; }
    // A button by object name: cmdAdd ">", cmdRemove "<", cmdAllAR1 ">>", cmdAllAR0 "<<",
    // cmdLevel0..5 ("OFF", "ON", "<", ">", "<<", ">>"), cmdSelectAll, cmdOK, cmdCancel.
    QPushButton *button(const QString &objectName) const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildChannelSide();
    QWidget *buildMoveButtons();
    QWidget *buildSceneSide();

    void rebuildTable(const QList<int> &select);
    QList<int> selectedTableChannels() const;
    void addSelectedChannels();
    void removeSelectedChannels();
    void setAllChannels(bool used);
    void showChannelName(QTreeWidgetItem *item);
    void renameChannel(const QString &name);
    void showTableRow(QTreeWidgetItem *item);
    void levelButton(LevelButton which);
    void levelEdited(const QString &text);
    void rampChosen(int index);
    void sendPreview(const SceneRec &scene);
    void previewTick();

    SceneRec m_scene;
    const SceneRec m_kept; // the scene as the project keeps it
    std::array<QString, ChannelSlots> &m_channelNames;
    SceneSession &m_session;
    bool m_ok = false;
    bool m_suppress = false;
    QTimer m_tmrPreview;

    QLineEdit *m_txtScName = nullptr;
    QLineEdit *m_txtCHname = nullptr;
    QTreeWidget *m_listView1 = nullptr;
    QTreeWidget *m_lsvSet = nullptr;
    QLineEdit *m_txtLevel = nullptr;
    QSlider *m_sldLevel = nullptr;
    QComboBox *m_cmbRamp = nullptr;
    QCheckBox *m_chkSeetOut = nullptr;
};

} // namespace k26
