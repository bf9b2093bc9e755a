/*
 * The dialog is a start wizard offering four radio options: a theme file, an existing file, a
 * recent project or a blank project. The first three each have a row of controls under them, and
 * choosing an option enables only that row. Choosing Theme or Existing with an empty path opens
 * the file prompt at once, and choosing Recent refills the list from the settings. Finish asks the
 * save data whether the current project may be replaced, then opens the chosen file, or an empty
 * path for a blank project. On success it records the project as recent and clears history through
 * the hooks, then closes the dialog. Cancel only rejects.
 */
#include "app/frm_start.h"

#include "model/mdu_save_data.h"
#include "model/project.h"
#include "model/prompter.h"
#include "model/settings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace k26 {

namespace {

// The size is kept in twips at fifteen per pixel, so the dialog is 9300/15 = 620 by 7200/15 = 480
// pixels.
constexpr int TwipsPerPixel = 15;
constexpr int WidthTwips = 9300;
constexpr int HeightTwips = 7200;

// The browse buttons' picture: an open folder.
QIcon folderIcon()
{
    // A transparent 20 by 16 pixmap. The coordinates end in .5 so the one-pixel pen falls on pixel
    // centres.
    QPixmap pm(20, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x64, 0x10), 1));
    p.setBrush(QColor(0xe8, 0xb8, 0x3a));
    // The darker back of the folder, with its tab rising from x 1.5 to 9.5.
    p.drawPolygon(
        QPolygonF({{1.5, 3.5}, {7.5, 3.5}, {9.5, 5.5}, {16.5, 5.5}, {16.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(QColor(0xf7, 0xd8, 0x6a));
    // The lighter front flap, slanted to the right, is drawn over the back.
    p.drawPolygon(QPolygonF({{3.5, 8.5}, {19.5, 8.5}, {16.5, 14.5}, {1.5, 14.5}}));
    return QIcon(pm);
}

} // namespace

frmStart::frmStart(Project &project, MduSaveData &saveData, Settings &settings, Prompter &prompter,
                   Hooks hooks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_project(project), m_saveData(saveData), m_settings(settings), m_prompter(prompter),
      m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(QStringLiteral("Project Details Wizard"));
    buildControls();
    setFixedSize(WidthTwips / TwipsPerPixel, HeightTwips / TwipsPerPixel);
    // Starting on Blank disables all three rows and opens no prompt.
    chooseOption(Blank);
}

void frmStart::buildControls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 18);

    auto *heading = new QLabel(QStringLiteral("What do you want to do?"), this);
    QFont big = heading->font();
    big.setPointSize(12);
    big.setBold(true);
    heading->setFont(big);
    column->addWidget(heading);
    column->addWidget(new QLabel(QStringLiteral("Please select an action."), this));
    column->addSpacing(10);

    auto *group = new QButtonGroup(this);
    const char *captions[] = {"Create a New Project Based on a Theme", "Open an Existing Project",
                              "Open an Recent Project", "Create a New Blank Project"};
    const char *rowCaptions[] = {"Template", "File", "Project"};
    // The Blank option (index 3) has no row, so the loop stops there; only indices 0 to 2 of the
    // row arrays are filled.
    for (int k = 0; k < 4; ++k) {
        m_options[k] = new QRadioButton(QString::fromLatin1(captions[k]), this);
        m_options[k]->setObjectName(QStringLiteral("optAction_%1").arg(k));
        group->addButton(m_options[k], k);
        column->addWidget(m_options[k]);
        if (k == Blank)
            break;

        // The row under the option: caption, then a path box with its browse button or the
        // recent list.
        auto *row = new QHBoxLayout;
        row->setContentsMargins(28, 2, 0, 10);
        m_labels[k] = new QLabel(QString::fromLatin1(rowCaptions[k]), this);
        m_labels[k]->setObjectName(QStringLiteral("lblRow_%1").arg(k));
        m_labels[k]->setFixedWidth(64);
        row->addWidget(m_labels[k]);
        if (k == Recent) {
            m_recent = new QComboBox(this);
            m_recent->setObjectName(QStringLiteral("cmbRecent"));
            m_recent->setEditable(false);
            m_recent->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            m_labels[k]->setBuddy(m_recent);
            row->addWidget(m_recent, 1);
        } else {
            m_paths[k] = new QLineEdit(this);
            m_paths[k]->setObjectName(QStringLiteral("txtPath_%1").arg(k));
            m_labels[k]->setBuddy(m_paths[k]);
            m_browse[k] = new QToolButton(this);
            m_browse[k]->setObjectName(QStringLiteral("cmdBrowse_%1").arg(k));
            m_browse[k]->setIcon(folderIcon());
            m_browse[k]->setToolTip(QStringLiteral("Choose a project file"));
            row->addWidget(m_paths[k], 1);
            row->addWidget(m_browse[k]);
            // k is captured by value, so each button browses for its own row.
            connect(m_browse[k], &QToolButton::clicked, this, [this, k] { browse(Option(k)); });
        }
        column->addLayout(row);
    }
    column->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *finishButton = new QPushButton(QStringLiteral("Finish"), this);
    finishButton->setObjectName(QStringLiteral("cmdFinish"));
    finishButton->setDefault(true);
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {finishButton, cancelButton}) {
        b->setMinimumWidth(96);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);

    // idToggled fires for the button turned off as well as the one turned on; only the newly
    // checked option is handled.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            optionChosen(Option(id));
    });
    connect(finishButton, &QPushButton::clicked, this, &frmStart::finish);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

frmStart::Option frmStart::option() const
{
    for (int k = 0; k < 4; ++k)
        if (m_options[k]->isChecked())
            return Option(k);
    // Reached only if no button is checked.
    return Blank;
}

void frmStart::chooseOption(Option option)
{
    // Checking a button that is already checked emits no toggle, so optionChosen is called
    // directly to apply the row states anyway.
    if (m_options[option]->isChecked())
        optionChosen(option);
    else
        m_options[option]->setChecked(true);
}

void frmStart::optionChosen(Option option)
{
    for (int k = 0; k < 3; ++k) {
        const bool on = k == option;
        m_labels[k]->setEnabled(on);
        if (k == Recent) {
            m_recent->setEnabled(on);
        } else {
            m_paths[k]->setEnabled(on);
            m_browse[k]->setEnabled(on);
        }
    }
    // Choosing a file row with an empty path opens the prompt straight away; a path already typed
    // is kept.
    if ((option == Theme || option == Existing) && m_paths[option]->text().isEmpty())
        browse(option);
    if (option == Recent) {
        m_recent->clear();
        m_recent->addItems(m_settings.ReadRecentProjects());
        // The first recent project is selected, or none (-1) when the list is empty.
        m_recent->setCurrentIndex(m_recent->count() > 0 ? 0 : -1);
    }
}

void frmStart::browse(Option row)
{
    const auto choice = m_prompter.openFile(QStringLiteral("Open"), projectOpenFilter(), QString());
    // A cancelled prompt or an empty choice leaves the path box as it was.
    if (choice && !choice->path.isEmpty())
        m_paths[row]->setText(choice->path);
}

void frmStart::finish()
{
    // If replacement is refused, the dialog stays open with its choices intact.
    if (!m_saveData.mayReplaceProject())
        return;
    bool opened = false;
    switch (option()) {
    case Theme:
        // Loaded as a template: the project is untitled, so the next Save asks for a new name.
        opened = m_saveData.OpenProject(m_paths[Theme]->text());
        if (opened) {
            m_project.ProjectPath.clear();
            if (m_hooks.setCaption)
                m_hooks.setCaption(windowCaption(m_project));
        }
        break;
    case Existing:
        opened = m_saveData.OpenProject(m_paths[Existing]->text());
        break;
    case Recent:
        // With nothing selected in the recent list, an empty path is passed on.
        opened = m_saveData.OpenProject(m_recent->currentIndex() >= 0 ? m_recent->currentText()
                                                                      : QString());
        break;
    case Blank:
        opened = m_saveData.OpenProject(QString());
        break;
    }
    // A refused file has said why and left the project as it was, history and all.
    if (opened) {
        // The path recorded is the project's path after opening, not the text in the box.
        m_settings.AddRecentProject(m_project.ProjectPath);
        if (m_hooks.clearHistory)
            m_hooks.clearHistory();
    }
    // The dialog is accepted whether or not the project opened.
    accept();
}

} // namespace k26
