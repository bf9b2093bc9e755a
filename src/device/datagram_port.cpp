#include "device/datagram_port.h"

#include <QNetworkDatagram>

namespace k26 {

DatagramPort::DatagramPort(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &DatagramPort::readPending);
}

bool DatagramPort::bind(const QHostAddress &local, quint16 port)
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.close();
    return m_socket.bind(local, port);
}

void DatagramPort::send(const QByteArray &bytes, const QHostAddress &to, quint16 port)
{
    m_socket.writeDatagram(bytes, to, port);
}

quint64 DatagramPort::key(const QHostAddress &address, quint16 port)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    return ok ? (quint64(v4) << 16 | port) : ~quint64(0);
}

void DatagramPort::listen(const QHostAddress &from, quint16 port, Listener listener)
{
    m_listeners.insert(key(from, port), std::move(listener));
}

void DatagramPort::unlisten(const QHostAddress &from, quint16 port)
{
    m_listeners.remove(key(from, port));
}

void DatagramPort::readPending()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket.receiveDatagram();
        const quint16 port = quint16(std::max(0, d.senderPort()));
        const auto it = m_listeners.constFind(key(d.senderAddress(), port));
        // A copy: the listener may end its own download and unlisten.
        if (it != m_listeners.cend()) {
            const Listener listener = *it;
            if (listener(d.data()))
                continue;
        }
        if (m_fallback)
            m_fallback(d.data(), d.senderAddress(), port);
    }
}

} // namespace k26
