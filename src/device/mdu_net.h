#pragma once

#include "device/datagram_port.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

namespace k26 {

class PanelLink;
struct SceneRec;

// The LAN transport: datagrams to and from the panel through one UDP socket. It shares the
// link state and settings mirror of its PanelLink.
class MduNet : public QObject
{
    Q_OBJECT
public:
    explicit MduNet(PanelLink &link);

    // The socket receives on local:localPort (port 0: any free port).
    bool bind(const QHostAddress &local, quint16 localPort);
    quint16 localPort() const { return net_sever.localPort(); }
    // The socket, shared with the downloads that run on it.
    DatagramPort &port() { return net_sever; }
    void setRemotePort(quint16 port) { m_remotePort = port; }
    quint16 remotePort() const { return m_remotePort; }
    void setBroadcastAddress(const QHostAddress &address) { m_broadcast = address; }
    // Six digits that pass any panel's password check; anything else (empty) means none.
    void setMasterPassword(const QString &digits);
    const std::optional<std::array<quint8, 6>> &masterPassword() const { return m_master; }
    // NetWaitAck gives up after this many milliseconds (or 30000 passes).
    void setAckTimeoutMs(int ms) { m_ackTimeoutMs = ms; }
    int ackTimeoutMs() const { return m_ackTimeoutMs; }

    QString DeviceIp; // dotted address of the panel; empty = no panel, nothing is sent
    bool NetAck = false;
    bool PasswordOk = false;
    bool Searching = false;
    std::array<quint8, 6> TypedPassword{};
    std::array<quint8, 1025> LanSendBuffer{};
    QByteArray LanReceiveBuffer;

    void NetLinkCheck();
    void NetSearch();
    void NetSetIp(const std::array<quint8, 4> &ip);
    void NetSetMac(const std::array<quint8, 6> &mac);
    void NetReadMac();
    void NetSetPassword(const std::array<quint8, 6> &digits);
    void NetReadPassword();
    void NetSetDescription(const QString &text);
    void NetReadDescription();
    void NetSetTime();
    // One 2048-byte row at rowAddress, each quarter sent up to three times; sets the link's
    // DownloadFailed when a quarter is never acknowledged.
    void NetSendRow(const QByteArray &row2048, int rowAddress, bool &firstPacket);
    void NetPreview(const SceneRec &scene);
    // Processes events until an acknowledgement arrives; false after the pass or time limit.
    bool NetWaitAck();

    // The acknowledgement that names a data quarter (what the virtual panel answers).
    static QByteArray quarterAnswer(const QByteArray &quarterDatagram);

    // Dotted IPv4 as the classic inet_addr reads it (1 to 4 parts, decimal, octal or hex);
    // "255.255.255.255" is refused, as inet_addr cannot tell it from an error.
    static bool IsValidIp(const QString &text);
    static std::optional<quint32> parseIp(const QString &text);
    QString computerIp() const;

    // Parses one datagram as if it had arrived from sender:senderPort (the socket handler calls
    // this for every datagram no download takes). Only the panel (DeviceIp, the remote port) is
    // heard, except for search answers.
    void handleDatagram(const QByteArray &data, const QHostAddress &sender, quint16 senderPort);

signals:
    // A search answer, "address (MAC)-[description ]\r\n".
    void searchAnswer(const QString &line);
    // "Computer IP: x.x.x.x", sent with every search answer.
    void computerIpChanged(const QString &text);

private:
    void begin(quint8 group, quint8 code, int length);
    void settingsDatagram(quint8 code, quint8 mode, const quint8 *value, int count);
    void NetSend(int length);
    void sendBytes(const QByteArray &datagram);
    void NetBroadcast(int length);
    bool fromPanel(const QHostAddress &sender, quint16 port) const;
    void acknowledge(quint8 group);
    void handleSettingsAnswer(const QByteArray &d, bool panel);
    void handleDescriptionAnswer(const QByteArray &d, const QHostAddress &sender, bool panel);

    PanelLink &m_link;
    DatagramPort net_sever;
    quint16 m_remotePort = 56113;
    QHostAddress m_broadcast{QHostAddress::Broadcast};
    std::optional<std::array<quint8, 6>> m_master;
    int m_ackTimeoutMs = 3000;
};

} // namespace k26
