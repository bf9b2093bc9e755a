#pragma once

#include "panel/panel_fleet.h"
#include "panelapp/panel_options.h"

#include <QObject>
#include <QWidget>
#include <memory>
#include <vector>

namespace k26 {

class ReceivedWatch;

// k26panel at work: its panels behind their sockets, each set up from its own options, each
// dumped after a download and on every preview frame when asked for, and the window when
// there is one (a panel's own window for one panel, a chooser over them for more).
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
    const PanelOptions &options(int i) const { return m_panels[size_t(i)]; }

signals:
    void told(const QString &line);   // for standard output
    void warned(const QString &line); // for standard error

private:
    void setUp(int i);
    void settled(int i);

    std::vector<PanelOptions> m_panels;
    std::vector<QString> m_dmxErrors;
    PanelFleet m_fleet;
    std::vector<std::unique_ptr<ReceivedWatch>> m_watches;
    std::unique_ptr<QWidget> m_window;
};

} // namespace k26
