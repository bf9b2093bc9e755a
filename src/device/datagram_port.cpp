#include "device/datagram_port.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>

namespace k26 {

namespace {

// A panel on the local network answers within a fraction of a millisecond. Waiting that long on
// the socket itself, right after a send, takes the answer without another pass of the event
// loop, which would cost more than the answer takes to come; once a millisecond passes without
// one, or after a slice of 10 ms, the event loop has its turn again (timers, repaints, input).
constexpr int AnswerWaitMs = 1;
constexpr int SliceMs = 10;
// A peer that never answers within the wait (one in this very thread, as in the tests, which
// cannot answer while we wait) stops the waiting after this many misses in a row; it is tried
// again now and then.
constexpr int MissesToStop = 3;
constexpr int RetryEvery = 64;

} // namespace

DatagramPort::DatagramPort(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &DatagramPort::received);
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
    m_sent = true;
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

void DatagramPort::received()
{
    readPending();
    if (m_spinning)
        return;
    if (m_misses >= MissesToStop && ++m_sinceMiss % RetryEvery != 0) {
        m_sent = false;
        return;
    }
    m_spinning = true;
    QElapsedTimer slice;
    slice.start();
    while (m_sent && slice.elapsed() < SliceMs) {
        m_sent = false;
        if (!m_socket.waitForReadyRead(AnswerWaitMs)) {
            ++m_misses;
            break;
        }
        m_misses = 0;
        readPending();
    }
    m_sent = false;
    m_spinning = false;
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
