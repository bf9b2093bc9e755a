/*
 * Edits one scene in a dialog. On the left are the channel list and a name box, in the middle four
 * buttons move channels in and out, and on the right are a level box, a slider, step buttons, a
 * ramp combo and a table of the scene's used channels. The dialog works on m_scene and holds
 * m_kept as the scene it was given. Channel names are written straight into the caller's array.
 * rebuildTable redraws the table from m_scene.Used. showTableRow loads the controls from one row
 * under m_suppress, so levelEdited and rampChosen write to the selected rows only when the user
 * changes a value. While the dialog is shown, a 50 ms timer sends m_scene as a preview if the box
 * is checked, and reject sends m_kept once.
 */
#include "scenes/frm_edit_sc.h"

#include "dialogs/dialog_flags.h"
#include "scenes/report_view.h"
#include "scenes/scene_levels.h"
#include "scenes/scene_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace k26 {

namespace {

// Column widths as designed, in pixels (1000 twips = 67 px).
constexpr int Narrow = 67;
constexpr int Wide = 200;
constexpr int Medium = 133;
// Every row in both lists stores its channel index under this role in column 0, so a selected row
// maps back to its channel whatever its position.
constexpr int ChannelRole = Qt::UserRole;
// The table's columns.
enum { ColNo, ColAddress, ColLevel, ColRamp, ColDescription };

QString channelNumber(int channel)
{
    // 1-based and padded to three digits: channel 0 shows as "001" and channel 255 as "256".
    return QStringLiteral("%1").arg(channel + 1, 3, 10, QLatin1Char('0'));
}

QString percentText(int level)
{
    // Shows percentOfLevel's result with a percent sign, for example "50%".
    return QString::number(percentOfLevel(level)) + QLatin1Char('%');
}

} // namespace

frmEditSc::frmEditSc(const SceneRec &scene, std::array<QString, ChannelSlots> &channelNames,
                     SceneSession &session, QWidget *parent)
    : QDialog(parent), m_scene(scene), m_kept(scene), m_channelNames(channelNames),
      m_session(session)
{
    setObjectName(QStringLiteral("frmEditSc"));
    setWindowTitle(QStringLiteral("Property"));
    setWindowFlags(propertyDialogFlags());

    m_txtScName = new QLineEdit(scene.Name, this);
    m_txtScName->setObjectName(QStringLiteral("txtScName"));
    auto *nameLabel = new QLabel(QStringLiteral("Scene Name"), this);
    nameLabel->setBuddy(m_txtScName);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_txtScName, 1);

    auto *tab = new QWidget;
    auto *tabLayout = new QHBoxLayout(tab);
    tabLayout->addWidget(buildChannelSide());
    tabLayout->addWidget(buildMoveButtons());
    tabLayout->addWidget(buildSceneSide(), 1);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabScene"));
    tabs->addTab(tab, QStringLiteral("Scene Components"));

    auto *ok = plainButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    ok->setDefault(true);
    auto *cancel = plainButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &frmEditSc::accept);
    connect(cancel, &QPushButton::clicked, this, &frmEditSc::reject);

    // The timer runs only between showEvent and hideEvent.
    m_tmrPreview.setInterval(50);
    connect(&m_tmrPreview, &QTimer::timeout, this, &frmEditSc::previewTick);
    // With an empty selection the table lists the used channels and none is selected.
    rebuildTable({});
}

QWidget *frmEditSc::buildChannelSide()
{
    auto *side = new QWidget;
    m_txtCHname = new QLineEdit(side);
    m_txtCHname->setObjectName(QStringLiteral("txtCHname"));
    auto *label = new QLabel(QStringLiteral("Channel Name"), side);
    label->setBuddy(m_txtCHname);

    m_listView1 = reportView({QStringLiteral("Channel"), QStringLiteral("Description")},
                             {Narrow, Wide}, QAbstractItemView::ExtendedSelection, side);
    m_listView1->setObjectName(QStringLiteral("ListView1"));
    QList<QTreeWidgetItem *> rows;
    rows.reserve(DmxChannels);
    for (int ch = 0; ch < DmxChannels; ++ch) {
        auto *row = new QTreeWidgetItem({channelNumber(ch), m_channelNames[ch]});
        row->setData(0, ChannelRole, ch);
        rows << row;
    }
    m_listView1->addTopLevelItems(rows);

    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_txtCHname);
    layout->addWidget(m_listView1, 1);

    // Both a change of current row and a click reload the name box, so clicking the row that is
    // already current shows its name again.
    connect(m_listView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { showChannelName(item); });
    connect(m_listView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showChannelName(item); });
    // textEdited fires only on typing, so the setText in showChannelName never renames a channel.
    connect(m_txtCHname, &QLineEdit::textEdited, this, &frmEditSc::renameChannel);
    return side;
}

QWidget *frmEditSc::buildMoveButtons()
{
    auto *column = new QWidget;
    auto *add = plainButton(QStringLiteral(">"), QStringLiteral("cmdAdd"), column);
    auto *remove = plainButton(QStringLiteral("<"), QStringLiteral("cmdRemove"), column);
    auto *all = plainButton(QStringLiteral(">>"), QStringLiteral("cmdAllAR1"), column);
    auto *none = plainButton(QStringLiteral("<<"), QStringLiteral("cmdAllAR0"), column);
    add->setToolTip(QStringLiteral("Add the selected channels to the scene"));
    remove->setToolTip(QStringLiteral("Take the selected rows out of the scene"));
    all->setToolTip(QStringLiteral("Add every channel"));
    none->setToolTip(QStringLiteral("Take every channel out"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    for (QPushButton *b : {add, remove, all, none}) {
        b->setFixedWidth(40);
        layout->addWidget(b);
    }
    layout->addStretch();

    connect(add, &QPushButton::clicked, this, &frmEditSc::addSelectedChannels);
    connect(remove, &QPushButton::clicked, this, &frmEditSc::removeSelectedChannels);
    connect(all, &QPushButton::clicked, this, [this] { setAllChannels(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllChannels(false); });
    return column;
}

QWidget *frmEditSc::buildSceneSide()
{
    auto *side = new QWidget;
    m_txtLevel = new QLineEdit(QStringLiteral("0"), side);
    m_txtLevel->setObjectName(QStringLiteral("txtLevel"));
    m_txtLevel->setFixedWidth(50);
    m_txtLevel->setAlignment(Qt::AlignRight);
    auto *levelLabel = new QLabel(QStringLiteral("Level"), side);
    levelLabel->setBuddy(m_txtLevel);
    m_sldLevel = new QSlider(Qt::Horizontal, side);
    m_sldLevel->setObjectName(QStringLiteral("sldLevel"));
    // The slider works in whole percent from 0 to 100; the text box can hold any value
    // percentFromText accepts.
    m_sldLevel->setRange(0, 100);
    m_sldLevel->setPageStep(10);
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(m_txtLevel);
    levelRow->addWidget(new QLabel(QStringLiteral("%"), side));
    levelRow->addWidget(m_sldLevel, 1);

    // Captions in their order on screen; the object names keep the original indexes.
    const struct
    {
        const char *caption;
        int index;
        LevelButton which;
    } levelButtons[] = {{"OFF", 0, LevelButton::Off},    {"ON", 1, LevelButton::On},
                        {"<<", 4, LevelButton::DownTen}, {"<", 2, LevelButton::DownTwo},
                        {">", 3, LevelButton::UpTwo},    {">>", 5, LevelButton::UpTen}};
    auto *buttonRow = new QHBoxLayout;
    for (const auto &b : levelButtons) {
        auto *button = plainButton(QString::fromLatin1(b.caption),
                                   QStringLiteral("cmdLevel%1").arg(b.index), side);
        button->setMinimumWidth(44);
        buttonRow->addWidget(button);
        const LevelButton which = b.which;
        // which is copied out of the loop element, so each lambda holds its own button kind.
        connect(button, &QPushButton::clicked, this, [this, which] { levelButton(which); });
    }

    m_cmbRamp = new QComboBox(side);
    m_cmbRamp->setObjectName(QStringLiteral("cmbRamp"));
    // The combo's index is the value stored in Ramp.
    m_cmbRamp->addItems(rampEntries());
    m_cmbRamp->setCurrentIndex(0);
    auto *rampLabel = new QLabel(QStringLiteral("Ramp Rate"), side);
    rampLabel->setBuddy(m_cmbRamp);
    auto *selectAll =
        plainButton(QStringLiteral("Select All"), QStringLiteral("cmdSelectAll"), side);
    m_chkSeetOut = new QCheckBox(QStringLiteral("Output for preview"), side);
    m_chkSeetOut->setObjectName(QStringLiteral("chkSeetOut"));
    // Starts from the session's setting and writes each toggle back to it, so the choice outlasts
    // this dialog.
    m_chkSeetOut->setChecked(m_session.previewOutput);
    auto *rampRow = new QHBoxLayout;
    rampRow->addWidget(rampLabel);
    rampRow->addWidget(m_cmbRamp);
    rampRow->addStretch();
    rampRow->addWidget(selectAll);
    rampRow->addWidget(m_chkSeetOut);

    m_lsvSet = reportView(
        {QStringLiteral("No"), QStringLiteral("Dmx add."), QStringLiteral("Level"),
         QStringLiteral("Ramp Rate"), QStringLiteral("Description")},
        {Narrow, Narrow, Narrow, Narrow, Medium}, QAbstractItemView::ExtendedSelection, side);
    m_lsvSet->setObjectName(QStringLiteral("lsvSet"));
    m_lsvSet->setMinimumHeight(360);

    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(levelRow);
    layout->addLayout(buttonRow);
    layout->addLayout(rampRow);
    layout->addWidget(m_lsvSet, 1);

    // textChanged fires for changes made by code as well as by the user. The slider and the level
    // buttons apply a level just by setting this text, and showTableRow stops that through
    // m_suppress.
    connect(m_txtLevel, &QLineEdit::textChanged, this, &frmEditSc::levelEdited);
    connect(m_sldLevel, &QSlider::valueChanged, this,
            [this](int value) { m_txtLevel->setText(QString::number(value)); });
    // activated fires only when the user chooses, not on the setCurrentIndex in showTableRow.
    connect(m_cmbRamp, &QComboBox::activated, this, &frmEditSc::rampChosen);
    // After Select All, a level or ramp edit applies to every row in the table.
    connect(selectAll, &QPushButton::clicked, m_lsvSet, &QTreeWidget::selectAll);
    connect(m_chkSeetOut, &QCheckBox::toggled, this,
            [this](bool on) { m_session.previewOutput = on; });
    connect(m_lsvSet, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { showTableRow(item); });
    connect(m_lsvSet, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showTableRow(item); });
    return side;
}

QPushButton *frmEditSc::button(const QString &objectName) const
{
    // Finds a button by object name, for example "cmdLevel4" for "<<".
    return findChild<QPushButton *>(objectName);
}

void frmEditSc::accept()
{
    // Only the name is read from its box here; levels, ramps and Used are already in m_scene. m_ok
    // records that OK was pressed.
    m_scene.Name = m_txtScName->text();
    m_ok = true;
    QDialog::accept();
}

void frmEditSc::reject()
{
    // Stopped first, so no tick can send m_scene after m_kept has gone out.
    m_tmrPreview.stop();
    // The panel still shows the edits the preview sent; cancelled, they must not stay on stage,
    // so the scene as kept goes out once. A cleared box sends nothing, not even this.
    if (m_chkSeetOut->isChecked())
        sendPreview(m_kept);
    QDialog::reject();
}

// Return in a level or ramp control means "take this value": it applies to the selected rows
// (rows selected after the value was typed get it too) and leaves the editor open, so a user
// typing levels one row after another never closes it by accident. In the name boxes Return
// still means OK.
void frmEditSc::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focus = focusWidget();
    // With the slider focused, Return also applies the text box's value.
    if (enter && (focus == m_txtLevel || focus == m_sldLevel)) {
        // Called directly because the text has not changed, so textChanged would not fire. This
        // also applies the value to rows selected after it was typed.
        levelEdited(m_txtLevel->text());
        event->accept();
        return;
    }
    if (enter && focus == m_cmbRamp) {
        rampChosen(m_cmbRamp->currentIndex());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmEditSc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Previews start once the dialog is visible.
    m_tmrPreview.start();
}

void frmEditSc::hideEvent(QHideEvent *event)
{
    m_tmrPreview.stop();
    QDialog::hideEvent(event);
}

// Channels named in `select` that are in the scene come out selected, the first one current.
void frmEditSc::rebuildTable(const QList<int> &select)
{
    const QSet<int> wanted(select.begin(), select.end());
    // The old flag is restored afterwards, so a nested call leaves an outer caller's m_suppress as
    // it was.
    const bool wasSuppressed = m_suppress;
    m_suppress = true;
    m_lsvSet->clear();
    QList<QTreeWidgetItem *> rows;
    QTreeWidgetItem *first = nullptr;
    int number = 1;
    for (int ch = 0; ch < ChannelSlots; ++ch) {
        // Only channels whose Used is exactly 1 appear, numbered "( 1 )", "( 2 )" and so on in
        // channel order.
        if (m_scene.Used[ch] != 1)
            continue;
        auto *row = new QTreeWidgetItem({QStringLiteral("( %1 )").arg(number++), channelNumber(ch),
                                         percentText(m_scene.Level[ch]),
                                         rampShortName(m_scene.Ramp[ch]), m_channelNames[ch]});
        row->setData(0, ChannelRole, ch);
        rows << row;
        // first is the lowest-numbered wanted channel, since rows follow channel order, not the
        // order of `select`.
        if (!first && wanted.contains(ch))
            first = row;
    }
    m_lsvSet->addTopLevelItems(rows);
    if (first)
        m_lsvSet->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *row : rows)
        if (wanted.contains(row->data(0, ChannelRole).toInt()))
            row->setSelected(true);
    m_suppress = wasSuppressed;
    // Loads the level and ramp controls from the first wanted row.
    if (first)
        showTableRow(first);
}

QList<int> frmEditSc::selectedTableChannels() const
{
    QList<int> out;
    for (QTreeWidgetItem *row : m_lsvSet->selectedItems())
        out << row->data(0, ChannelRole).toInt();
    return out;
}

// The channels just added come out selected in the table, ready for a level.
void frmEditSc::addSelectedChannels()
{
    QList<int> added;
    for (QTreeWidgetItem *row : m_listView1->selectedItems()) {
        const int ch = row->data(0, ChannelRole).toInt();
        // Adding a channel that is already in the scene keeps its level and ramp.
        m_scene.Used[ch] = 1;
        added << ch;
    }
    rebuildTable(added);
}

void frmEditSc::removeSelectedChannels()
{
    for (const int ch : selectedTableChannels())
        m_scene.Used[ch] = 0;
    // Nothing is selected afterwards.
    rebuildTable({});
}

// Levels and ramps stay stored, so a channel taken out and added again comes back as it was.
void frmEditSc::setAllChannels(bool used)
{
    // ">>" keeps the table's current selection; "<<" leaves no rows, so there is nothing to keep.
    const QList<int> keep = used ? selectedTableChannels() : QList<int>();
    for (int ch = 0; ch < DmxChannels; ++ch)
        m_scene.Used[ch] = used ? 1 : 0;
    rebuildTable(keep);
}

void frmEditSc::showChannelName(QTreeWidgetItem *item)
{
    if (item)
        m_txtCHname->setText(m_channelNames[item->data(0, ChannelRole).toInt()]);
}

// The channel list's current row is the one whose name the box shows.
void frmEditSc::renameChannel(const QString &name)
{
    QTreeWidgetItem *item = m_listView1->currentItem();
    // Typing while the current channel is not selected changes nothing, for example after
    // ctrl-clicking that row off.
    if (!item || !item->isSelected())
        return;
    const int ch = item->data(0, ChannelRole).toInt();
    // Written into the caller's names, so the rename holds even if the dialog is cancelled.
    m_channelNames[ch] = name;
    item->setText(1, name);
    // The same channel's description in the scene table follows the new name.
    for (int i = 0; i < m_lsvSet->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_lsvSet->topLevelItem(i);
        if (row->data(0, ChannelRole).toInt() == ch)
            row->setText(ColDescription, name);
    }
}

void frmEditSc::showTableRow(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int ch = item->data(0, ChannelRole).toInt();
    const bool wasSuppressed = m_suppress;
    m_suppress = true;
    // Levels are stored in raw units and shown in percent.
    const int percent = percentOfLevel(m_scene.Level[ch]);
    m_txtLevel->setText(QString::number(percent));
    {
        // The blocker keeps the slider from writing text back; m_suppress keeps the text change
        // from writing to rows.
        const QSignalBlocker block(m_sldLevel);
        m_sldLevel->setValue(percent);
    }
    const int ramp = m_scene.Ramp[ch];
    // A ramp outside 0..RampCount-1 shows no entry, index -1.
    m_cmbRamp->setCurrentIndex(ramp >= 0 && ramp < RampCount ? ramp : -1);
    m_suppress = wasSuppressed;
}

void frmEditSc::levelButton(LevelButton which)
{
    // When levelButtonText gives nothing, the box stays as it is. Otherwise the new text reaches
    // levelEdited and is applied.
    if (const std::optional<QString> text = levelButtonText(which, m_txtLevel->text()))
        m_txtLevel->setText(*text);
}

void frmEditSc::levelEdited(const QString &text)
{
    if (m_suppress)
        return;
    const std::optional<double> percent = percentFromText(text);
    // Text that percentFromText rejects changes no row and leaves the slider where it was.
    if (!percent)
        return;
    {
        const QSignalBlocker block(m_sldLevel);
        // The slider gets the rounded value, for example 38 for 37.6, while the rows get
        // levelOfPercent of the unrounded 37.6.
        m_sldLevel->setValue(qRound(*percent));
    }
    const int level = levelOfPercent(*percent);
    // With no rows selected the value only sits in the box until a row is selected and Return
    // applies it.
    for (QTreeWidgetItem *row : m_lsvSet->selectedItems()) {
        m_scene.Level[row->data(0, ChannelRole).toInt()] = qint16(level);
        row->setText(ColLevel, percentText(level));
    }
}

void frmEditSc::rampChosen(int index)
{
    // Index -1, no entry, is never stored as a ramp.
    if (m_suppress || index < 0)
        return;
    for (QTreeWidgetItem *row : m_lsvSet->selectedItems()) {
        m_scene.Ramp[row->data(0, ChannelRole).toInt()] = qint16(index);
        row->setText(ColRamp, rampShortName(index));
    }
}

// Nothing goes out while no panel answers.
void frmEditSc::sendPreview(const SceneRec &scene)
{
    const ScenePreview &preview = m_session.preview;
    // Both callbacks must be set and linked() must return true; otherwise nothing is sent.
    if (preview.linked && preview.send && preview.linked())
        preview.send(scene);
}

void frmEditSc::previewTick()
{
    // Sends on every tick, whether or not the scene changed since the last one.
    if (m_chkSeetOut->isChecked())
        sendPreview(m_scene);
}

} // namespace k26
