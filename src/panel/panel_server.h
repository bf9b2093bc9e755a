#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>

namespace k26 {

class PanelEngine;

// A PanelEngine behind a UDP socket: listens on address:port and answers each datagram to its
// sender's address and port. Bound to a single address, it also listens on the wildcard
// address for the broadcast search (which only the wildcard receives) and answers that from
// its own address; a panel bound to loopback answers loopback senders only. Panels sharing a
// process share one wildcard socket instead (PanelFleet), which hands them the search.
class PanelServer : public QObject
{
    Q_OBJECT
public:
    enum class Search {
        OwnSocket, // listens on the wildcard address itself
        Handed,    // takeSearch() is called by whoever listens there
    };

    // Sockets on one port share it: other panels, in this process or another, bind it too.
    static constexpr auto ShareMode =
        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    static bool isWildcard(const QHostAddress &address);

    explicit PanelServer(PanelEngine &engine, QObject *parent = nullptr);

    // port 0: any free port. Returns false (see errorString) when the address is taken.
    bool bind(const QHostAddress &address, quint16 port, Search search = Search::OwnSocket);
    // A datagram that reached the wildcard address: answered from this panel's own address
    // when it is the search, ignored otherwise.
    void takeSearch(const QNetworkDatagram &in) { take(in, true); }
    QHostAddress address() const { return m_socket.localAddress(); }
    quint16 port() const { return m_socket.localPort(); }
    QString errorString() const { return m_error; }
    PanelEngine &engine() { return m_engine; }

signals:
    // Something reached the panel (for its window).
    void traffic();

private:
    void readFrom(QUdpSocket &socket, bool searchOnly);
    void take(const QNetworkDatagram &in, bool searchOnly);
    void answer(const QByteArray &reply, const QHostAddress &to, quint16 port);

    PanelEngine &m_engine;
    QUdpSocket m_socket;
    QUdpSocket m_wildcard;
    bool m_loopbackOnly = false;
    QString m_error;
};

} // namespace k26
