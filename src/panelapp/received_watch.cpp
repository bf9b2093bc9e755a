/*
 * Restarts a single-shot quiet timer each time traffic brings new quarters, so settled fires
 * quietMs after the last new quarter. Traffic that adds no quarters neither starts nor extends the
 * wait.
 */
#include "panelapp/received_watch.h"

#include "panel/panel_engine.h"
#include "panel/panel_server.h"

namespace k26 {

ReceivedWatch::ReceivedWatch(PanelEngine &engine, PanelServer &server, int quietMs, QObject *parent)
    : QObject(parent), m_engine(engine)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, &ReceivedWatch::settled);
    connect(&server, &PanelServer::traffic, this, &ReceivedWatch::traffic);
}

void ReceivedWatch::traffic()
{
    if (m_engine.quartersReceived == m_quartersSeen)
        return;
    m_quartersSeen = m_engine.quartersReceived;
    m_quiet.start();
}

} // namespace k26
