/*
 * Builds the key-function editor: a function list, five parameter frames stacked in one grid cell,
 * and an IR key chooser with a clickable remote picture. Choosing a function shows only the frame
 * its table entry names, while every frame keeps its controls and values. Several controls mirror
 * each other through guarded slots: the three channel lists share one index, and the percent list
 * and slider share one percent. setValues loads a KeyParams into all controls and records the
 * opened level; values reads them all back, whichever frame is visible.
 */
#include "dialogs/function_panel.h"

#include "dialogs/dialog_parts.h"
#include "widgets/remote_picture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace k26 {

namespace {

// Every code list is made here, so each gets its object name and a sixteen-row drop-down;
// firstCode goes on to fillCodeList with the entries.
QComboBox *codeList(const QString &name, const QStringList &entries, QWidget *parent,
                    int firstCode = 0)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setMaxVisibleItems(16);
    fillCodeList(list, entries, firstCode);
    return list;
}

QGroupBox *frameNamed(const QString &name, const QString &title, QWidget *parent)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(name);
    return f;
}

// The label takes the buddy's parent, so the buddy must already be parented when this is called,
// as each list here gets its frame at creation.
QLabel *label(const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, buddy->parentWidget());
    l->setBuddy(buddy);
    return l;
}

} // namespace

FunctionPanel::FunctionPanel(SpecialPageList specials, const QStringList &pageNames,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picFunction"));
    auto *keyFrame =
        frameNamed(QStringLiteral("fraKeyFunction"), QStringLiteral("Key Function"), this);
    m_function = codeList(QStringLiteral("cmbFunction"), keyFunctionEntries(), keyFrame);
    auto *keyLayout = new QVBoxLayout(keyFrame);
    keyLayout->addWidget(m_function);
    keyLayout->addStretch();

    // The order must match the Frame enum, since frame(), frameFor() and the row height below
    // index m_frames by it; each maker also fills its member pointers.
    m_frames = {makePageFrame(specials, pageNames), makeSceneFrame(), makeUpDownFrame(),
                makeDimmerFrame(), makeOnOffFrame()};

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("linSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *grid = new QGridLayout(this);
    grid->addWidget(keyFrame, 0, 0);
    // Every parameter frame takes the same place; only the chosen function's one is shown.
    for (QGroupBox *f : m_frames)
        grid->addWidget(f, 0, 1);
    grid->addWidget(line, 1, 0, 1, 2);
    grid->addWidget(makeIrFrame(), 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    // Row 0 is kept at least as tall as the Dimmer frame, so the tab does not change height when
    // another frame is shown.
    grid->setRowMinimumHeight(0, m_frames[DimmerFrame]->sizeHint().height());

    // Connected before setValues({}), so the frame follows any later change of function, whether
    // by the user or by setValues.
    connect(m_function, &QComboBox::currentIndexChanged, this, &FunctionPanel::showFunctionFrame);
    // Starts every control from a default-constructed KeyParams, which also sets the opened level
    // that storedLevel compares against.
    setValues({});
}

QGroupBox *FunctionPanel::makePageFrame(SpecialPageList specials, const QStringList &pageNames)
{
    auto *f = frameNamed(QStringLiteral("fraPageLink"), QStringLiteral("Page Link"), this);
    m_userOption = new QRadioButton(QStringLiteral("User Page"), f);
    m_userOption->setObjectName(QStringLiteral("optUserPage"));
    m_specialOption = new QRadioButton(QStringLiteral("Special Page"), f);
    m_specialOption->setObjectName(QStringLiteral("optSpecialPage"));
    // "none" is put before the project's pages; with no selection the user list starts empty.
    m_userPages =
        codeList(QStringLiteral("cmbUserPage"), QStringList{QStringLiteral("none")} + pageNames, f);
    m_userPages->setCurrentIndex(-1);
    m_specialPages = codeList(QStringLiteral("cmbSpecialPage"), specialPageEntries(specials), f,
                              SpecialPageFirst);
    m_userPages->setMinimumWidth(160);
    m_specialPages->setMinimumWidth(160);
    auto *grid = new QGridLayout(f);
    grid->addWidget(m_userOption, 0, 0, 1, 2);
    grid->addWidget(m_specialOption, 0, 2);
    grid->addWidget(label(QStringLiteral("Page"), m_userPages), 1, 0);
    // The two page lists share one place.
    grid->addWidget(m_userPages, 1, 1, 1, 2);
    grid->addWidget(m_specialPages, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    // Only the user option is connected: the two radio buttons share a parent and are
    // auto-exclusive, so any switch toggles this one too.
    connect(m_userOption, &QRadioButton::toggled, this, &FunctionPanel::showPageList);
    return f;
}

QGroupBox *FunctionPanel::makeSceneFrame()
{
    auto *f = frameNamed(QStringLiteral("fraScene"), QStringLiteral("Edit Scene"), this);
    m_zone = codeList(QStringLiteral("cmbZone"), zoneEntries(), f);
    m_scene = codeList(QStringLiteral("cmbScene"), sceneEntries(), f);
    auto *grid = new QGridLayout(f);
    grid->addWidget(label(QStringLiteral("Zone"), m_zone), 0, 0);
    grid->addWidget(m_zone, 0, 1);
    grid->addWidget(label(QStringLiteral("Scene"), m_scene), 1, 0);
    grid->addWidget(m_scene, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return f;
}

QComboBox *FunctionPanel::makeChannelList(ChannelList c, QWidget *parent)
{
    // Indexed by ChannelList, so c must be 0, 1 or 2; all three lists feed followChannel to stay
    // on one index.
    static const char *const names[] = {"cmbChannelUpDown", "cmbChannelDimmer", "cmbChannelOnOff"};
    m_channels[c] = codeList(QString::fromLatin1(names[c]), channelEntries(), parent);
    connect(m_channels[c], &QComboBox::currentIndexChanged, this, &FunctionPanel::followChannel);
    return m_channels[c];
}

QGroupBox *FunctionPanel::makeUpDownFrame()
{
    auto *f = frameNamed(QStringLiteral("fraUpDown"), QStringLiteral("Channle Level"), this);
    QComboBox *channel = makeChannelList(UpDownChannel, f);
    m_up = new QRadioButton(QStringLiteral("Up"), f);
    m_up->setObjectName(QStringLiteral("optUp"));
    m_down = new QRadioButton(QStringLiteral("Down"), f);
    m_down->setObjectName(QStringLiteral("optDown"));
    auto *group = new QButtonGroup(f);
    group->addButton(m_up);
    group->addButton(m_down);
    auto *grid = new QGridLayout(f);
    grid->addWidget(label(QStringLiteral("Channel"), channel), 0, 0);
    grid->addWidget(channel, 0, 1);
    grid->addWidget(m_up, 1, 1);
    grid->addWidget(m_down, 2, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    return f;
}

QGroupBox *FunctionPanel::makeDimmerFrame()
{
    auto *f = frameNamed(QStringLiteral("fraDimmer"), QStringLiteral("Channle Level"), this);
    QComboBox *channel = makeChannelList(DimmerChannel, f);
    m_percent = codeList(QStringLiteral("cmbValue"), percentEntries(), f);
    m_slider = new QSlider(Qt::Horizontal, f);
    m_slider->setObjectName(QStringLiteral("sldValue"));
    // Slider value and percent-list index are treated as the same number in both directions, so
    // slider position p pairs with list entry p.
    m_slider->setRange(0, 100);
    m_slider->setPageStep(10);
    m_fade = codeList(QStringLiteral("cmbFade"), fadeEntries(), f);
    auto *grid = new QGridLayout(f);
    grid->addWidget(label(QStringLiteral("Channel"), channel), 0, 0);
    grid->addWidget(channel, 0, 1);
    grid->addWidget(label(QStringLiteral("Value"), m_percent), 1, 0);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(m_percent);
    valueRow->addWidget(new QLabel(QStringLiteral("%"), f));
    valueRow->addWidget(m_slider, 1);
    grid->addLayout(valueRow, 1, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Fade"), m_fade), 2, 0);
    grid->addWidget(m_fade, 2, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    // The two follow slots update each other; each checks for an existing match first, so one
    // change stops after a single round trip.
    connect(m_slider, &QSlider::valueChanged, this, &FunctionPanel::followSlider);
    connect(m_percent, &QComboBox::currentIndexChanged, this, &FunctionPanel::followPercent);
    return f;
}

QGroupBox *FunctionPanel::makeOnOffFrame()
{
    auto *f = frameNamed(QStringLiteral("fraOnOff"), QStringLiteral("Channle Level"), this);
    QComboBox *channel = makeChannelList(OnOffChannel, f);
    auto *grid = new QGridLayout(f);
    grid->addWidget(label(QStringLiteral("Channel"), channel), 0, 0);
    grid->addWidget(channel, 0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    return f;
}

QGroupBox *FunctionPanel::makeIrFrame()
{
    auto *f = frameNamed(QStringLiteral("fraIR"), QStringLiteral("IR Select"), this);
    m_ir = codeList(QStringLiteral("cmbIR"), irEntries(), f);
    m_ir->setMaxVisibleItems(18);
    m_remote = new RemotePicture(f);
    m_remote->setObjectName(QStringLiteral("picRemote"));
    auto *row = new QHBoxLayout(f);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Remote key"), f));
    left->addWidget(m_ir);
    left->addWidget(new QLabel(QStringLiteral("or click a key on the remote."), f));
    left->addStretch();
    row->addLayout(left);
    row->addStretch();
    row->addWidget(m_remote);
    row->addSpacing(24);
    connect(m_remote, &RemotePicture::spotClicked, this, &FunctionPanel::chooseSpot);
    return f;
}

QGroupBox *FunctionPanel::frameFor(int functionCode) const
{
    const KeyFunctionInfo *f = keyFunctionInfo(functionCode);
    return f && f->frame != KeyFrame::None ? m_frames[int(f->frame)] : nullptr;
}

void FunctionPanel::showFunctionFrame()
{
    // With no selection the lookup uses -1; when that finds no frame, every frame is hidden.
    QGroupBox *shown = frameFor(selectedCode(m_function).value_or(-1));
    for (QGroupBox *f : m_frames)
        f->setVisible(f == shown);
}

void FunctionPanel::showPageList()
{
    const bool user = m_userOption->isChecked();
    m_userPages->setVisible(user);
    m_specialPages->setVisible(!user);
}

void FunctionPanel::followChannel(int index)
{
    // Setting each list's index emits currentIndexChanged back into this slot; the flag makes
    // those nested calls return, so one pick of index 5 in any list sets all three to 5 once.
    if (m_following)
        return;
    m_following = true;
    for (QComboBox *list : m_channels)
        list->setCurrentIndex(index);
    m_following = false;
}

void FunctionPanel::followSlider(int percent)
{
    // A slider at 37 selects percent-list index 37; the check stops the echo coming back from
    // followPercent.
    if (m_percent->currentIndex() != percent)
        m_percent->setCurrentIndex(percent);
}

void FunctionPanel::followPercent(int index)
{
    // An index of -1 (no selection) leaves the slider where it is.
    if (index >= 0 && m_slider->value() != index)
        m_slider->setValue(index);
}

void FunctionPanel::chooseSpot(int spot)
{
    // Remote spots count from 0 and IR codes from 1 here: spot 0 selects code 1.
    selectCode(m_ir, spot + 1);
}

void FunctionPanel::selectChannel(int code)
{
    // An unlisted channel gets its extra entry in all three lists, so they stay in step.
    if (m_channels[0]->findData(code) < 0)
        for (QComboBox *list : m_channels)
            list->addItem(QStringLiteral("(stored %1)").arg(code), code);
    // Each list gains its extra entry at the same position, so the index found in the first list
    // is valid for all three.
    followChannel(m_channels[0]->findData(code));
}

void FunctionPanel::setValues(const KeyParams &v)
{
    selectCode(m_function, v.KeyFunction);
    selectCode(m_ir, v.IRCode);
    selectCode(m_zone, v.SceneZone);
    selectCode(m_scene, v.SceneNumber);
    // The page list not in use shows no choice; the special list starts on its first entry.
    m_userPages->setCurrentIndex(-1);
    m_specialPages->setCurrentIndex(0);
    // Link pages above 99 belong to the special list: 120 goes to the special list with Special
    // Page checked, 12 to the user list.
    const bool special = v.LinkPage > 99;
    selectCode(special ? m_specialPages : m_userPages, v.LinkPage);
    (special ? m_specialOption : m_userOption)->setChecked(true);
    // Called directly because setChecked emits toggled only on a change, so an option already
    // checked would leave the lists' visibility unset.
    showPageList();
    selectChannel(v.DmxChannel);
    (v.UpDown != 0 ? m_down : m_up)->setChecked(true);
    m_slider->setValue(levelToPercent(v.Level));
    // setValue emits nothing when the slider already holds that percent, so the percent list is
    // synced explicitly.
    followSlider(m_slider->value());
    // Recorded after the slider is set, so storedLevel can tell an untouched slider from a moved
    // one.
    m_openedLevel = v.Level;
    m_openedPercent = m_slider->value();
    selectCode(m_fade, v.FadeTime);
    showFunctionFrame();
}

int FunctionPanel::storedLevel() const
{
    const int percent = m_slider->value();
    // A slider at its opened percent gives back the opened level unchanged, even a level the
    // hundred steps cannot show; any other position is converted, so moving from 50 to 60 stores
    // percentToLevel(60).
    return percent == m_openedPercent ? m_openedLevel : percentToLevel(percent);
}

KeyParams FunctionPanel::values() const
{
    KeyParams v;
    // A list with no selection gives 0; each code is narrowed to qint16.
    v.KeyFunction = qint16(selectedCode(m_function).value_or(0));
    v.IRCode = qint16(selectedCode(m_ir).value_or(0));
    v.SceneZone = qint16(selectedCode(m_zone).value_or(0));
    v.SceneNumber = qint16(selectedCode(m_scene).value_or(0));
    // "User Page" with no page chosen links nowhere.
    v.LinkPage =
        qint16(m_userOption->isChecked() ? selectedCode(m_userPages).value_or(0)
                                         : selectedCode(m_specialPages).value_or(SpecialPageFirst));
    // The channel is read from the Up/Down list alone; followChannel and selectChannel keep the
    // other two on the same index.
    v.DmxChannel = qint16(selectedCode(m_channels[UpDownChannel]).value_or(0));
    v.UpDown = m_down->isChecked() ? 1 : 0;
    v.Level = qint16(storedLevel());
    v.FadeTime = qint16(selectedCode(m_fade).value_or(0));
    return v;
}

} // namespace k26
