/*
 * Builds the scene list dialog: a zone box above a two-column list of one zone's scenes, with
 * Edit, Copy, Paste and Close beside them. showZone fills the list from the project, and
 * selectedScene turns the zone box's index and the selected row back into a project scene index,
 * zone times ScenesPerZone plus row. Edit runs frmEditSc modally on the selected scene and writes
 * the editor's copy back only when it reports OK. Copy and Paste pass a whole SceneRec through the
 * session's clipboard, which the dialog only references and so keeps between openings.
 */
#include "scenes/frm_sc_strat.h"

#include "dialogs/dialog_flags.h"
#include "model/messages.h"
#include "model/project.h"
#include "model/prompter.h"
#include "scenes/frm_edit_sc.h"
#include "scenes/report_view.h"
#include "scenes/scene_levels.h"
#include "scenes/scene_session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace k26 {

frmScStrat::frmScStrat(Project &project, Prompter &prompter, SceneSession &session, QWidget *parent)
    : QDialog(parent), m_project(project), m_prompter(prompter), m_session(session)
{
    setObjectName(QStringLiteral("frmScStrat"));
    setWindowTitle(QStringLiteral("Scene Edit"));
    setWindowFlags(propertyDialogFlags());

    m_cmbZone = new QComboBox(this);
    m_cmbZone->setObjectName(QStringLiteral("cmbZone"));
    // Zones are shown one-based, so the box's index is the zero-based zone that showZone and
    // selectedScene use.
    for (int z = 1; z <= SceneZones; ++z)
        m_cmbZone->addItem(QStringLiteral("Zone %1").arg(z));
    m_cmbZone->setMaxVisibleItems(20);

    // Column widths as designed: 1000 and 3000 twips.
    m_lsvSc = reportView({QStringLiteral("Number"), QStringLiteral("Description")}, {67, 200},
                         QAbstractItemView::SingleSelection, this);
    m_lsvSc->setObjectName(QStringLiteral("lsvSc"));
    m_lsvSc->setMinimumHeight(300);

    auto *editButton = plainButton(QStringLiteral("Edit"), QStringLiteral("cmdEdit"), this);
    auto *copyButton = plainButton(QStringLiteral("Copy"), QStringLiteral("cmdCopy"), this);
    auto *pasteButton = plainButton(QStringLiteral("Paste"), QStringLiteral("cmdPaste"), this);
    auto *closeButton = plainButton(QStringLiteral("Close"), QStringLiteral("cmdClose"), this);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(editButton);
    buttons->addWidget(copyButton);
    buttons->addWidget(pasteButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *zoneLabel = new QLabel(QStringLiteral("Zone"), this);
    zoneLabel->setBuddy(m_cmbZone);
    auto *zoneRow = new QHBoxLayout;
    zoneRow->addWidget(zoneLabel);
    zoneRow->addWidget(m_cmbZone, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(zoneRow);
    left->addWidget(m_lsvSc, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only when the user picks a zone, not on setCurrentIndex, so showZone's own
    // index change does not call back in; a newly picked zone opens on its first row, "Sc - Off".
    connect(m_cmbZone, &QComboBox::activated, this, [this](int zone) { showZone(zone, 1); });
    connect(editButton, &QPushButton::clicked, this, &frmScStrat::edit);
    connect(copyButton, &QPushButton::clicked, this, &frmScStrat::copy);
    connect(pasteButton, &QPushButton::clicked, this, &frmScStrat::paste);
    connect(closeButton, &QPushButton::clicked, this, &frmScStrat::reject);
    connect(m_lsvSc, &QTreeWidget::itemDoubleClicked, this, &frmScStrat::edit);
    showZone(0, 1);
}

void frmScStrat::showZone(int zone, int row)
{
    // Keeps the box in step when showZone is called from code rather than from the box.
    if (m_cmbZone->currentIndex() != zone)
        m_cmbZone->setCurrentIndex(zone);
    // clear deletes the old items, so no row pointer from an earlier call stays valid.
    m_lsvSc->clear();
    QList<QTreeWidgetItem *> rows;
    for (int n = 0; n < ScenesPerZone; ++n)
        rows << new QTreeWidgetItem(
            {sceneRowCaption(n), m_project.Scenes(zone * ScenesPerZone + n).Name});
    m_lsvSc->addTopLevelItems(rows);
    // row is one-based; outside 1..ScenesPerZone nothing is selected after the clear, and
    // selectedScene then returns -1.
    if (row >= 1 && row <= ScenesPerZone)
        m_lsvSc->setCurrentItem(rows[row - 1]);
}

int frmScStrat::selectedScene() const
{
    const QList<QTreeWidgetItem *> selected = m_lsvSc->selectedItems();
    // -1 when no row is selected or the zone box has no current entry.
    if (selected.isEmpty() || m_cmbZone->currentIndex() < 0)
        return -1;
    return m_cmbZone->currentIndex() * ScenesPerZone + m_lsvSc->indexOfTopLevelItem(selected[0]);
}

void frmScStrat::edit()
{
    const int scene = selectedScene();
    if (scene < 0)
        return;
    // The one-based row is kept so the refreshed list selects the edited scene again.
    const int row = scene % ScenesPerZone + 1;
    frmEditSc editor(m_project.Scenes(scene), m_project.ChannelNames, m_session, this);
    editor.exec();
    // Cancel or closing the editor leaves the project's scene as it was.
    if (!editor.sceneEditOk())
        return;
    m_project.Scenes(scene) = editor.scene();
    // The list is rebuilt so a new scene name shows in the Description column.
    showZone(m_cmbZone->currentIndex(), row);
}

void frmScStrat::copy()
{
    const int scene = selectedScene();
    // The copy includes the scene's name; paste replaces that name before storing.
    if (scene >= 0)
        m_session.clipboard = m_project.Scenes(scene);
}

// The question comes first, so it is asked even without a selected row.
void frmScStrat::paste()
{
    const int scene = selectedScene();
    const Prompter::Answer answer = m_prompter.message(
        QStringLiteral("Do you really want to change the scene ?"), messages::title(),
        Prompter::Icon::Information, Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes || scene < 0)
        return;
    // The clipboard's own name is overwritten with the target's, so the target keeps its name
    // while taking everything else from the copy.
    m_session.clipboard.Name = m_project.Scenes(scene).Name;
    m_project.Scenes(scene) = m_session.clipboard;
}

} // namespace k26
