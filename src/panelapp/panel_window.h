#pragma once

#include <QLabel>
#include <QWidget>

namespace k26 {

class PanelEngine;
class PanelServer;

// k26panel's window: who the panel is and what it has been sent, refreshed on every datagram.
class PanelWindow : public QWidget
{
    Q_OBJECT
public:
    PanelWindow(PanelEngine &engine, PanelServer &server, QWidget *parent = nullptr);

    void refresh();

private:
    QLabel *addRow(const QString &caption, const QString &name);

    PanelEngine &m_engine;
    PanelServer &m_server;
    QLabel *m_address;
    QLabel *m_mac;
    QLabel *m_description;
    QLabel *m_password;
    QLabel *m_link;
    QLabel *m_rows;
    QLabel *m_clock;
    QLabel *m_preview;
};

} // namespace k26
