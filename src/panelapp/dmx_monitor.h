#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class QTableView;

namespace k26 {

class PanelEngine;
class PanelPlayer;

// The 512 channel levels of a preview frame as a grid of 32 rows of 16 channels. A row's
// header is its first channel, a column's the offset from it; a cell shows the level and is
// shaded by it.
class DmxLevelsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int Channels = 512;
    static constexpr int Columns = 16;
    enum Role { ChannelRole = Qt::UserRole, LevelRole };

    explicit DmxLevelsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes a frame; only the cells that changed are reported.
    void setLevels(const std::array<quint8, Channels> &levels);
    // Channel 1..512.
    int level(int channel) const { return m_levels[channel - 1]; }
    QModelIndex indexOf(int channel) const;

private:
    std::array<quint8, Channels> m_levels{};
};

// The virtual panel's DMX monitor: the levels as a grid (the last preview frame, or what the
// panel sends once it follows a player), how many preview frames arrived, and the scenes the
// panel holds after a scene download.
class DmxMonitor : public QWidget
{
    Q_OBJECT
public:
    explicit DmxMonitor(PanelEngine &engine, QWidget *parent = nullptr);

    // The levels and the frame count.
    void refresh();
    // Shows the levels the player sends, on every change, fades included.
    void follow(const PanelPlayer &player);
    // The held scenes, after a download.
    void reloadScenes();

    DmxLevelsModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QListWidget *sceneList() const { return m_scenes; }
    QLabel *framesLabel() const { return m_frames; }
    QLabel *scenesLabel() const { return m_scenesHeld; }

    // "Zone 1 Sc - Off", "Zone 5 Sc - 11", or "Scene 530" beyond the forty zones.
    static QString sceneName(int scene);

private:
    PanelEngine &m_engine;
    const PanelPlayer *m_player = nullptr;
    QLabel *m_title;
    DmxLevelsModel *m_model;
    QTableView *m_grid;
    QLabel *m_frames;
    QLabel *m_scenesHeld;
    QListWidget *m_scenes;
};

} // namespace k26
