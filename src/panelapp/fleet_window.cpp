/*
 * Shows one panel of a PanelFleet at a time. A combo box lists the panels by caption, and a
 * stacked widget holds their windows. Windows are made on first use in choose() and kept in
 * m_windows by panel index, so the combo index, the fleet index and the vector slot match.
 * choose() and the combo's currentIndexChanged call each other; the index check at the end of
 * choose() ends that loop.
 */
#include "panelapp/fleet_window.h"

#include "panel/panel_fleet.h"
#include "panelapp/panel_screen.h"
#include "panelapp/panel_window.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace k26 {

FleetWindow::FleetWindow(PanelFleet &fleet, int zoom, std::function<PanelPlayer *(int)> players,
                         QWidget *parent)
    : QWidget(parent), m_fleet(fleet), m_zoom(zoom), m_players(std::move(players)),
      m_windows(size_t(fleet.size()), nullptr)
{
    setWindowTitle(QStringLiteral("HVN-K26 virtual panels (%1)").arg(fleet.size()));
    auto *column = new QVBoxLayout(this);
    m_chooser = new QComboBox(this);
    m_chooser->setObjectName(QStringLiteral("panels"));
    m_chooser->setToolTip(QStringLiteral("The panel shown below"));
    m_stack = new QStackedWidget(this);
    column->addWidget(m_chooser, 0, Qt::AlignLeft);
    column->addWidget(m_stack);
    for (int i = 0; i < fleet.size(); ++i) {
        m_chooser->addItem(caption(i));
        // A settings datagram can give the panel another description.
        connect(&fleet.server(i), &PanelServer::traffic, this, [this, i] {
            const QString text = caption(i);
            if (m_chooser->itemText(i) != text)
                m_chooser->setItemText(i, text);
        });
    }
    connect(m_chooser, &QComboBox::currentIndexChanged, this, &FleetWindow::choose);
    choose(0);
}

QString FleetWindow::caption(int panel) const
{
    const QString address = m_fleet.server(panel).address().toString();
    const QString description = m_fleet.engine(panel).description.trimmed();
    // With an empty or blank description the caption is the address alone.
    return description.isEmpty() ? address
                                 : QStringLiteral("%1 \u2014 %2").arg(address, description);
}

void FleetWindow::choose(int panel)
{
    // Ignores indices outside the fleet, such as the -1 a cleared combo reports.
    if (panel < 0 || panel >= m_fleet.size())
        return;
    PanelWindow *&window = m_windows[size_t(panel)];
    if (!window) {
        // With a players function that returns a player, the window shows that player; otherwise
        // the window is made without one.
        PanelPlayer *player = m_players ? m_players(panel) : nullptr;
        window =
            player ? new PanelWindow(m_fleet.engine(panel), m_fleet.server(panel), *player, m_stack)
                   : new PanelWindow(m_fleet.engine(panel), m_fleet.server(panel), m_stack);
        // The zoom is set once, when the window is made.
        window->screen()->setZoom(m_zoom);
        m_stack->addWidget(window);
    }
    m_stack->setCurrentWidget(window);
    if (m_chooser->currentIndex() != panel)
        m_chooser->setCurrentIndex(panel);
}

PanelWindow *FleetWindow::shown() const
{
    // Null when the stack holds no window, as with an empty fleet.
    return qobject_cast<PanelWindow *>(m_stack->currentWidget());
}

void FleetWindow::reload(int panel)
{
    // A panel that was never chosen has no window, so nothing is reloaded for it.
    if (PanelWindow *window = m_windows[size_t(panel)])
        window->reload();
}

} // namespace k26
