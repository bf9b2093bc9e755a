#include "panelapp/panel_window.h"

#include "model/helpers.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"

#include <QFormLayout>

namespace k26 {

PanelWindow::PanelWindow(PanelEngine &engine, PanelServer &server, QWidget *parent)
    : QWidget(parent), m_engine(engine), m_server(server)
{
    setWindowTitle(QStringLiteral("HVN-K26 virtual panel"));
    setLayout(new QFormLayout);
    m_address = addRow(QStringLiteral("Address"), QStringLiteral("address"));
    m_mac = addRow(QStringLiteral("MAC"), QStringLiteral("mac"));
    m_description = addRow(QStringLiteral("Description"), QStringLiteral("description"));
    m_password = addRow(QStringLiteral("Password set"), QStringLiteral("password"));
    m_link = addRow(QStringLiteral("Link seen"), QStringLiteral("link"));
    m_rows = addRow(QStringLiteral("Rows received"), QStringLiteral("rows"));
    m_clock = addRow(QStringLiteral("Clock"), QStringLiteral("clock"));
    m_preview = addRow(QStringLiteral("Last preview (1-16)"), QStringLiteral("preview"));
    m_preview->setWordWrap(true);
    connect(&server, &PanelServer::traffic, this, &PanelWindow::refresh);
    refresh();
}

QLabel *PanelWindow::addRow(const QString &caption, const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    static_cast<QFormLayout *>(layout())->addRow(caption + QLatin1Char(':'), label);
    return label;
}

void PanelWindow::refresh()
{
    m_address->setText(
        QStringLiteral("%1:%2").arg(m_server.address().toString()).arg(m_server.port()));
    QStringList mac;
    for (quint8 b : m_engine.mac)
        mac << HexByte(b);
    m_mac->setText(mac.join(QLatin1Char(':')));
    m_description->setText(m_engine.description);
    m_password->setText(m_engine.passwordSet() ? QStringLiteral("yes") : QStringLiteral("no"));
    m_link->setText(m_engine.linkSeen ? QStringLiteral("yes (%1 checks)").arg(m_engine.linkChecks)
                                      : QStringLiteral("no"));
    m_rows->setText(QStringLiteral("%1 (%2 quarters)")
                        .arg(m_engine.rowsCompleted)
                        .arg(m_engine.quartersReceived));
    static const char *const days[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const PanelEngine::Clock &c = m_engine.clock;
    m_clock->setText(
        c.set ? QStringLiteral("%1 %2:%3")
                    .arg(QLatin1String(c.weekday >= 1 && c.weekday <= 7 ? days[c.weekday] : "?"))
                    .arg(c.hour, 2, 10, QLatin1Char('0'))
                    .arg(c.minute, 2, 10, QLatin1Char('0'))
              : QStringLiteral("not set"));
    QStringList levels;
    for (int i = 0; i < 16; ++i)
        levels << QString::number(m_engine.previewLevels[i]);
    m_preview->setText(m_engine.previewsReceived ? levels.join(QLatin1Char(' '))
                                                 : QStringLiteral("none"));
}

} // namespace k26
