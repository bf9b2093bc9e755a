/*
 * Puts a PanelEngine on UDP. bind() opens the panel's own socket and, when that socket is on a
 * single address and the search is not handed over, a second socket on the wildcard address at the
 * same port. Both sockets' readyRead handlers drain into take(). take() drops non-loopback senders
 * on a loopback panel and drops anything but the search on the wildcard socket, then lets the
 * engine answer. Replies leave through the own socket, after the engine's delayMs when that is
 * positive.
 */
#include "panel/panel_server.h"

#include "panel/panel_engine.h"

#include <QTimer>

namespace k26 {

PanelServer::PanelServer(PanelEngine &engine, QObject *parent) : QObject(parent), m_engine(engine)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] { readFrom(m_socket, false); });
    connect(&m_wildcard, &QUdpSocket::readyRead, this, [this] { readFrom(m_wildcard, true); });
}

bool PanelServer::isWildcard(const QHostAddress &address)
{
    return address == QHostAddress(QHostAddress::AnyIPv4) ||
           address == QHostAddress(QHostAddress::Any);
}

bool PanelServer::bind(const QHostAddress &address, quint16 port, Search search)
{
    // Both are closed first so bind() can be called again; when the bind fails both stay closed
    // and the error is kept for errorString().
    m_socket.close();
    m_wildcard.close();
    if (!m_socket.bind(address, port, ShareMode)) {
        m_error = m_socket.errorString();
        return false;
    }
    m_loopbackOnly = address.isLoopback();
    // The broadcast search reaches only sockets on the wildcard address.
    if (!isWildcard(address) && search == Search::OwnSocket)
        m_wildcard.bind(QHostAddress::AnyIPv4, m_socket.localPort(), ShareMode);
    m_error.clear();
    return true;
}

void PanelServer::readFrom(QUdpSocket &socket, bool searchOnly)
{
    while (socket.hasPendingDatagrams())
        take(socket.receiveDatagram(), searchOnly);
}

void PanelServer::take(const QNetworkDatagram &in, bool searchOnly)
{
    if (m_loopbackOnly && !in.senderAddress().isLoopback())
        return;
    if (searchOnly && !PanelEngine::isSearch(in.data()))
        return;
    const QByteArray reply = m_engine.handleDatagram(in.data());
    // Emitted for every datagram the engine handled, whether it answers or not.
    emit traffic();
    if (!reply.isEmpty())
        answer(reply, in.senderAddress(), quint16(in.senderPort()));
}

void PanelServer::answer(const QByteArray &reply, const QHostAddress &to, quint16 port)
{
    if (m_engine.delayMs() <= 0) {
        m_socket.writeDatagram(reply, to, port);
        return;
    }
    // The reply, address and port are captured by value, as the lambda runs after the datagram it
    // came from is gone.
    QTimer::singleShot(m_engine.delayMs(), this,
                       [this, reply, to, port] { m_socket.writeDatagram(reply, to, port); });
}

} // namespace k26
