#pragma once

#include "panel/panel_fleet.h"
#include "panelapp/panel_options.h"

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace k26 {

class PanelPlayer;
class PlayerTicker;
class ReceivedWatch;

// k26panel at work: its panels behind their sockets, each set up from its own options and
// playing what it received (in real time, or in a script's time), each dumped after a
// download and on every change of its levels when asked for, and the window when there is one
// (a panel's own window for one panel, a chooser over them for more).
class PanelHost : public QObject
{
    Q_OBJECT
public:
    explicit PanelHost(std::vector<PanelOptions> panels, QObject *parent = nullptr);
    ~PanelHost() override;

    // Binds every panel on `port` (0: any free one, the same for all); tells where they listen.
    // False with `error` set when an address cannot be bound.
    bool listen(quint16 port, QString *error);
    // Widgets: only under a QApplication.
    QWidget *showWindow(int zoom);
    QWidget *window() const { return m_window.get(); }
    PanelFleet &fleet() { return m_fleet; }
    PanelPlayer &player(int i) { return *m_players[size_t(i)]; }
    // Writes the levels changed since the last dmx.csv (before the program ends).
    void flushDumps();
    const PanelOptions &options(int i) const { return m_panels[size_t(i)]; }

signals:
    void told(const QString &line);   // for standard output
    void warned(const QString &line); // for standard error
    // A download to panel i has come to rest and the panel shows what arrived.
    void downloadEnded(int i);

private:
    void setUp(int i);
    void settled(int i);
    void levelsChanged(int i);
    void writeLevels(int i);

    std::vector<PanelOptions> m_panels;
    std::vector<QString> m_dmxErrors;
    PanelFleet m_fleet;
    std::vector<std::unique_ptr<ReceivedWatch>> m_watches;
    std::vector<std::unique_ptr<PanelPlayer>> m_players;
    std::vector<std::unique_ptr<PlayerTicker>> m_tickers;
    // dmx.csv is written at once on a change, then at most once a DumpIntervalMs while the
    // levels keep changing (a fade), the last change always: each write waits for the disk.
    static constexpr int DumpIntervalMs = 100;
    struct LevelsDump
    {
        QTimer quiet;
        bool pending = false;
    };
    std::vector<std::unique_ptr<LevelsDump>> m_dumps;
    std::unique_ptr<QWidget> m_window;
};

} // namespace k26
