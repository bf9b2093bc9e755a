#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>
#include <memory>

class QComboBox;
class QFormLayout;

namespace k26 {

class DmxMonitor;
class PanelEngine;
class PanelPlayer;
class PanelScreen;
class PlayerTicker;
class PanelServer;

// k26panel's window: the panel's screen playing what it received, who the panel is and what
// it has been sent, and the DMX monitor following the levels the panel sends.
class PanelWindow : public QWidget
{
    Q_OBJECT
public:
    // A window with a player of its own, running in real time.
    PanelWindow(PanelEngine &engine, PanelServer &server, QWidget *parent = nullptr);
    // A window on a player that lives (and is moved on in time) elsewhere.
    PanelWindow(PanelEngine &engine, PanelServer &server, PanelPlayer &player,
                QWidget *parent = nullptr);
    ~PanelWindow() override;

    // The screen over the DMX monitor, without the device's details: a narrow window that fits
    // beside the designer's page.
    void stackNarrow();

    void refresh();
    // After a download: decode again, list what arrived, show page 0.
    void reload();
    PanelScreen *screen() const { return m_screen; }
    QComboBox *shownList() const { return m_shown; }
    DmxMonitor *dmxMonitor() const { return m_dmx; }
    PanelPlayer &player() const;

private:
    void build(PanelPlayer &player);
    QBoxLayout *m_row = nullptr;
    QLabel *addRow(const QString &caption, const QString &name);
    void fillShownList();
    void showChosen(int index);

    PanelEngine &m_engine;
    PanelServer &m_server;
    std::unique_ptr<PanelPlayer> m_ownPlayer;
    std::unique_ptr<PlayerTicker> m_ticker;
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
