#pragma once

#include <QLabel>
#include <QWidget>

class QComboBox;
class QFormLayout;

namespace k26 {

class DmxMonitor;
class PanelEngine;
class PanelScreen;
class PanelServer;

// k26panel's window: the panel's screen with what it received, who the panel is and what it
// has been sent, and the DMX monitor, refreshed on every datagram.
class PanelWindow : public QWidget
{
    Q_OBJECT
public:
    PanelWindow(PanelEngine &engine, PanelServer &server, QWidget *parent = nullptr);

    void refresh();
    // After a download: decode again, list what arrived, show page 0.
    void reload();
    PanelScreen *screen() const { return m_screen; }
    QComboBox *shownList() const { return m_shown; }
    DmxMonitor *dmxMonitor() const { return m_dmx; }

private:
    QLabel *addRow(const QString &caption, const QString &name);
    void fillShownList();
    void showChosen(int index);

    PanelEngine &m_engine;
    PanelServer &m_server;
    PanelScreen *m_screen;
    QComboBox *m_shown;
    QFormLayout *m_form;
    QLabel *m_address;
    QLabel *m_mac;
    QLabel *m_description;
    QLabel *m_password;
    QLabel *m_link;
    QLabel *m_rows;
    QLabel *m_clock;
    QLabel *m_preview;
    DmxMonitor *m_dmx;
};

} // namespace k26
