/*
 * Runs several virtual panels on one port, with one PanelEngine and PanelServer pair per address.
 * The first server binds the requested port, or a free one for port 0, and the later servers bind
 * to that same port. Unless there are no panels or one of them is on the wildcard address, a
 * separate wildcard socket receives search datagrams and passes each one to every server through
 * takeSearch.
 */
#include "panel/panel_fleet.h"

#include <QNetworkDatagram>
#include <algorithm>

namespace k26 {

PanelFleet::PanelFleet(QObject *parent) : QObject(parent)
{
    // Connected once; the same search socket is reused across calls to listen.
    connect(&m_search, &QUdpSocket::readyRead, this, &PanelFleet::readSearch);
}

void PanelFleet::clear()
{
    m_search.close();
    // Servers are destroyed before engines because each server was built around a reference to its
    // engine.
    m_servers.clear();
    m_engines.clear();
}

bool PanelFleet::listen(const QList<QHostAddress> &addresses, quint16 port)
{
    // Each call starts from an empty fleet with no errors recorded.
    clear();
    m_error.clear();
    m_searchError.clear();
    for (const QHostAddress &address : addresses) {
        m_engines.push_back(std::make_unique<PanelEngine>());
        m_servers.push_back(std::make_unique<PanelServer>(*m_engines.back()));
        // With port 0, if the first server gets, say, 50123, every later server binds 50123 too.
        const quint16 shared = m_servers.size() > 1 ? m_servers.front()->port() : port;
        if (!m_servers.back()->bind(address, shared, PanelServer::Search::Handed)) {
            m_error = QStringLiteral("cannot listen on %1:%2: %3")
                          .arg(address.toString())
                          .arg(shared)
                          .arg(m_servers.back()->errorString());
            // Releases every server already bound, so a failed listen leaves no panels.
            clear();
            return false;
        }
    }
    // A panel on the wildcard address hears the search on its own socket.
    if (m_servers.empty() ||
        std::any_of(addresses.begin(), addresses.end(), PanelServer::isWildcard))
        return true;
    // A search socket that fails to bind still lets listen succeed; only searchError records the
    // failure.
    if (!m_search.bind(QHostAddress::AnyIPv4, this->port(), PanelServer::ShareMode))
        m_searchError = m_search.errorString();
    return true;
}

quint16 PanelFleet::port() const
{
    return m_servers.empty() ? 0 : m_servers.front()->port();
}

void PanelFleet::readSearch()
{
    // Drains every pending datagram and hands each one to every server in turn.
    while (m_search.hasPendingDatagrams()) {
        const QNetworkDatagram in = m_search.receiveDatagram();
        for (const auto &server : m_servers)
            server->takeSearch(in);
    }
}

} // namespace k26
