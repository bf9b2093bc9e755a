#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>
#include <functional>

namespace k26 {

// One local UDP socket shared by everything that talks to panels on the network. A datagram goes
// to the listener registered for its sender's address and port when there is one that takes it,
// otherwise to the fallback; one socket can thus carry downloads to many panels at once, each
// hearing only its own panel, while the link keeps the rest (search answers, settings).
class DatagramPort : public QObject
{
    Q_OBJECT
public:
    // Returns true when it took the datagram.
    using Listener = std::function<bool(const QByteArray &data)>;
    using Fallback =
        std::function<void(const QByteArray &data, const QHostAddress &sender, quint16 port)>;

    explicit DatagramPort(QObject *parent = nullptr);

    // port 0: any free port.
    bool bind(const QHostAddress &local, quint16 port);
    quint16 localPort() const { return m_socket.localPort(); }
    QHostAddress localAddress() const { return m_socket.localAddress(); }
    bool isBound() const { return m_socket.state() == QAbstractSocket::BoundState; }

    void send(const QByteArray &bytes, const QHostAddress &to, quint16 port);
    void setFallback(Fallback fallback) { m_fallback = std::move(fallback); }
    void listen(const QHostAddress &from, quint16 port, Listener listener);
    void unlisten(const QHostAddress &from, quint16 port);

    // Hands every datagram already received to its listener or the fallback.
    void readPending();

private:
    // The socket's readyRead: readPending(), and when that sent something, the answer is
    // waited for here a little while instead of in another pass of the event loop.
    void received();

    static quint64 key(const QHostAddress &address, quint16 port);

    QUdpSocket m_socket;
    QHash<quint64, Listener> m_listeners;
    Fallback m_fallback;
    bool m_sent = false;     // something went out since the last wait
    bool m_spinning = false; // received() is waiting for answers
    int m_misses = 0;        // waits in a row that no answer ended
    int m_sinceMiss = 0;
};

} // namespace k26
