/*
 * Shows DMX levels as a 32 by 16 grid. DmxLevelsModel holds one 512-level frame and maps channel n
 * (1-based) to row (n-1)/16, column (n-1)%16; setLevels reports only the rows that changed.
 * DmxMonitor lays out a title, a frame-count label, the fixed-size grid and a list of held scenes.
 * refresh() takes the levels from the followed player when there is one, else from the engine's
 * last preview frame. reloadScenes() rebuilds the list from the engine's received scenes.
 */
#include "panelapp/dmx_monitor.h"

#include "model/page.h"
#include "panel/page_decoder.h"
#include "panel/panel_engine.h"
#include "panel/panel_player.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace k26 {

namespace {

// Fixed cell size in pixels; the grid's fixed size is worked out from these.
constexpr int CellWidth = 30;
constexpr int CellHeight = 15;

const QColor Unlit(0x2A, 0x2D, 0x33);
const QColor UnlitText(0x70, 0x75, 0x7D);
const QColor Lit(0xFF, 0xB0, 0x00);

// Dark for 0, towards full amber at 255.
QColor shade(int level)
{
    // Level 0 keeps the unlit colour. Any other level starts a quarter of the way to amber, so
    // even level 1 stands apart from 0.
    if (level == 0)
        return Unlit;
    // t runs from about 0.25 at level 1 to 1.0 at 255. For example, at 255 the colour is the full
    // Lit amber, and at 1 the red part is about 42 + 213 × 0.25, or 95.
    const double t = 0.25 + 0.75 * level / 255.0;
    return QColor(int(Unlit.red() + (Lit.red() - Unlit.red()) * t),
                  int(Unlit.green() + (Lit.green() - Unlit.green()) * t),
                  int(Unlit.blue() + (Lit.blue() - Unlit.blue()) * t));
}

int percentOf(int level)
{
    // Rounds halves up. For example, level 128 gives 50.2 and then 50, and level 1 gives 0.4 and
    // then 0.
    return int(level / 255.0 * 100 + 0.5);
}

} // namespace

DmxLevelsModel::DmxLevelsModel(QObject *parent) : QAbstractTableModel(parent) {}

int DmxLevelsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so a valid parent has no rows. Otherwise there are 512 / 16 = 32
    // rows.
    return parent.isValid() ? 0 : Channels / Columns;
}

int DmxLevelsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QModelIndex DmxLevelsModel::indexOf(int channel) const
{
    // For example, channel 1 is row 0, column 0; channel 17 is row 1, column 0; and channel 512 is
    // row 31, column 15.
    return index((channel - 1) / Columns, (channel - 1) % Columns);
}

QVariant DmxLevelsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The inverse of indexOf. For example, row 2, column 3 is channel 2 × 16 + 3 + 1 = 36.
    const int channel = index.row() * Columns + index.column() + 1;
    const int level = m_levels[channel - 1];
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(level);
    case Qt::ToolTipRole:
        return QStringLiteral("Channel %1: %2 (%3 %)")
            .arg(channel)
            .arg(level)
            .arg(percentOf(level));
    case Qt::BackgroundRole:
        return shade(level);
    case Qt::ForegroundRole:
        // Dim text on the unlit cell, black on shades light enough above 140, and white on the
        // darker shades.
        return level == 0 ? UnlitText : level > 140 ? QColor(Qt::black) : QColor(Qt::white);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case ChannelRole:
        return channel;
    case LevelRole:
        return level;
    default:
        return {};
    }
}

QVariant DmxLevelsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row header shows its first channel (section 1 gives "17"), and a column header shows the
    // offset "+0" to "+15".
    if (role == Qt::DisplayRole)
        return orientation == Qt::Vertical ? QString::number(section * Columns + 1)
                                           : QStringLiteral("+%1").arg(section);
    if (role == Qt::ToolTipRole && orientation == Qt::Vertical)
        return QStringLiteral("Channels %1 to %2")
            .arg(section * Columns + 1)
            .arg(section * Columns + Columns);
    return {};
}

void DmxLevelsModel::setLevels(const std::array<quint8, Channels> &levels)
{
    int first = -1;
    int last = -1;
    // Finds the first and last index that differ. A frame equal to the current one sets nothing
    // and emits nothing.
    for (int i = 0; i < Channels; ++i) {
        if (levels[i] == m_levels[i])
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0)
        return;
    m_levels = levels;
    // The rows from the first to the last change: a live preview changes a few channels.
    emit dataChanged(index(first / Columns, 0), index(last / Columns, Columns - 1));
}

DmxMonitor::DmxMonitor(PanelEngine &engine, QWidget *parent) : QWidget(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("dmxMonitor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // This title speaks of the preview frame; follow() replaces it once a player drives the grid.
    m_title = new QLabel(QStringLiteral("<b>DMX monitor</b> - the last preview frame "
                                        "(channel = row + column)"),
                         this);
    column->addWidget(m_title);
    m_frames = new QLabel(this);
    m_frames->setObjectName(QStringLiteral("dmxFrames"));
    column->addWidget(m_frames);

    m_model = new DmxLevelsModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("dmxGrid"));
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setShowGrid(true);
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: #15171b; }"));
    QFont small = m_grid->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_grid->setFont(small);
    m_grid->horizontalHeader()->setFont(small);
    m_grid->verticalHeader()->setFont(small);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultSectionSize(CellWidth);
    m_grid->horizontalHeader()->setMinimumSectionSize(CellWidth);
    m_grid->verticalHeader()->setMinimumSectionSize(CellHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(CellHeight);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every channel in view at once: the grid takes the size of its cells.
    const int w = m_grid->verticalHeader()->sizeHint().width() +
                  CellWidth * DmxLevelsModel::Columns + 2 * m_grid->frameWidth();
    const int h = m_grid->horizontalHeader()->sizeHint().height() +
                  CellHeight * m_model->rowCount() + 2 * m_grid->frameWidth();
    m_grid->setFixedSize(w, h);
    column->addWidget(m_grid);

    m_scenesHeld = new QLabel(this);
    m_scenesHeld->setObjectName(QStringLiteral("dmxScenesHeld"));
    column->addWidget(m_scenesHeld);
    m_scenes = new QListWidget(this);
    m_scenes->setObjectName(QStringLiteral("dmxScenes"));
    // The list is given the grid's width so the two line up in the column.
    m_scenes->setFixedWidth(w);
    m_scenes->setMinimumHeight(60);
    m_scenes->setToolTip(
        QStringLiteral("The scenes the panel holds that set at least one channel"));
    column->addWidget(m_scenes, 1);

    // No player yet, so the first refresh shows the engine's preview levels.
    refresh();
    reloadScenes();
}

QString DmxMonitor::sceneName(int scene)
{
    // Numbers outside the zones' range fall back to "Scene n". Within it, the zone counts from 1,
    // and position 0 in a zone is that zone's Off scene.
    if (scene < 0 || scene >= SceneZones * ScenesPerZone)
        return QStringLiteral("Scene %1").arg(scene);
    const int zone = scene / ScenesPerZone + 1;
    const int n = scene % ScenesPerZone;
    return n == 0 ? QStringLiteral("Zone %1 Sc - Off").arg(zone)
                  : QStringLiteral("Zone %1 Sc - %2").arg(zone).arg(n);
}

void DmxMonitor::follow(const PanelPlayer &player)
{
    m_player = &player;
    m_title->setText(QStringLiteral("<b>DMX monitor</b> - the levels the panel sends "
                                    "(channel = row + column)"));
    // From here on, every level change the player reports, fades included, redraws the grid.
    connect(&player, &PanelPlayer::levelsChanged, this, &DmxMonitor::refresh);
    refresh();
}

void DmxMonitor::refresh()
{
    // The grid comes from the player when following, but the frame count and lit count below
    // always describe the engine's preview frames.
    m_model->setLevels(m_player ? m_player->levels() : m_engine.previewLevels);
    const int frames = m_engine.previewsReceived;
    // With no preview frame yet, the grid is still updated above; only the counts are skipped.
    if (frames == 0) {
        m_frames->setText(QStringLiteral("No preview frame yet"));
        return;
    }
    int lit = 0;
    // Counts the channels above 0 in the last preview frame.
    for (quint8 l : m_engine.previewLevels)
        lit += l != 0;
    m_frames->setText(QStringLiteral("%1 frame%2 received; %3 channel%4 above 0")
                          .arg(frames)
                          .arg(QLatin1String(frames == 1 ? "" : "s"))
                          .arg(lit)
                          .arg(QLatin1String(lit == 1 ? "" : "s")));
}

void DmxMonitor::reloadScenes()
{
    const QList<HeldScene> held = receivedScenes(m_engine);
    m_scenes->clear();
    for (const HeldScene &s : held) {
        // Rows that set no channel are left out of the list but still counted in the "rows" total
        // below.
        if (s.channels == 0)
            continue;
        auto *item = new QListWidgetItem(QStringLiteral("%1: %2 channel%3")
                                             .arg(sceneName(s.scene))
                                             .arg(s.channels)
                                             .arg(QLatin1String(s.channels == 1 ? "" : "s")),
                                         m_scenes);
        // The item carries the scene number for whoever reads the list.
        item->setData(Qt::UserRole, s.scene);
    }
    if (held.isEmpty())
        m_scenesHeld->setText(QStringLiteral("Scenes held: none"));
    else
        m_scenesHeld->setText(QStringLiteral("Scenes held: %1 rows, %2 with channels")
                                  .arg(held.size())
                                  .arg(m_scenes->count()));
}

} // namespace k26
