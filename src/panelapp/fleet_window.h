#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QStackedWidget;

namespace k26 {

class PanelFleet;
class PanelPlayer;
class PanelWindow;

// k26panel's window for several panels: a chooser of the panels (address and description) over
// the chosen panel's own window. A panel's window is made the first time it is chosen and kept,
// so a fleet of hundreds costs one window per panel looked at.
class FleetWindow : public QWidget
{
    Q_OBJECT
public:
    // `players` gives the player each panel's window shows; without it each window plays on
    // its own.
    FleetWindow(PanelFleet &fleet, int zoom, std::function<PanelPlayer *(int)> players = {},
                QWidget *parent = nullptr);

    QComboBox *chooser() const { return m_chooser; }
    void choose(int panel);
    // The chosen panel's window.
    PanelWindow *shown() const;
    // After a download to that panel.
    void reload(int panel);

private:
    QString caption(int panel) const;

    PanelFleet &m_fleet;
    int m_zoom;
    std::function<PanelPlayer *(int)> m_players;
    QComboBox *m_chooser;
    QStackedWidget *m_stack;
    std::vector<PanelWindow *> m_windows; // null until first chosen
};

} // namespace k26
