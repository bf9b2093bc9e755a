#pragma once

#include <QDialog>

class QComboBox;
class QTreeWidget;

namespace k26 {

class Prompter;
struct Project;
struct SceneSession;

// The scene list `frmScStrat` ("Scene Edit"): forty zones of thirteen scenes. Edit opens the
// scene editor on a copy of the selected scene and stores it back on OK; Copy and Paste move a
// scene's channels, levels and ramps, the pasted-on scene keeping its name.
class frmScStrat : public QDialog
{
    Q_OBJECT
public:
    frmScStrat(Project &project, Prompter &prompter, SceneSession &session,
               QWidget *parent = nullptr);

    QComboBox *zoneList() const { return m_cmbZone; }
    QTreeWidget *sceneList() const { return m_lsvSc; }

    // Shows zone z (0..39) with row r (1..13) selected.
    void showZone(int zone, int row);
    // The scene index of the selected row; -1 without one.
    int selectedScene() const;

public slots:
    void edit();
    void copy();
    void paste();

private:
    Project &m_project;
    Prompter &m_prompter;
    SceneSession &m_session;
    QComboBox *m_cmbZone = nullptr;
    QTreeWidget *m_lsvSc = nullptr;
};

} // namespace k26
