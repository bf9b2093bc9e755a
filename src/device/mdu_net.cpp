/*
 * Builds the panel's LAN datagrams in one shared send buffer and sends them over one UDP socket,
 * either to the address in DeviceIp or, for a search, to the broadcast address. It also reads the
 * answers that reach the socket's fallback handler. Each request starts with begin, which clears
 * the buffer and writes the two marks, the group and the code; NetSend then sends bytes 0..length.
 * Answers are filtered by sender, copied into LanReceiveBuffer, mirrored into the PanelLink, and
 * raise NetAck, which NetWaitAck polls while it runs the event loop. NetSendRow and NetWaitAck
 * hold the link busy, and NetPreview sends nothing while it is.
 */
#include "device/mdu_net.h"

#include "device/lan_datagrams.h"
#include "device/lan_row_sender.h"
#include "device/panel_access.h"
#include "device/panel_link.h"
#include "device/row_sender.h"
#include "device/text_field.h"
#include "device/wait_cursor.h"
#include "device/wire_codes.h"
#include "model/helpers.h"
#include "model/project.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTimer>

namespace k26 {

namespace {

using namespace wire::lan;

// A second limit on NetWaitAck besides the time limit; whichever is passed first ends the wait.
constexpr int MaxAckPasses = 30000;

// Parses one part of a dotted address the way C's strtoul with base 0 does, digits only.
std::optional<quint64> ipPart(const QString &part)
{
    // An empty part, as between two dots or after a trailing one, makes the whole address invalid.
    if (part.isEmpty())
        return std::nullopt;
    int base = 10;
    QString digits = part;
    // The prefix picks the base: "0x1F" reads as 31 in hex, "017" as 15 in octal, and a lone "0"
    // stays decimal.
    if (part.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = part.mid(2);
        if (digits.isEmpty())
            return quint64(0); // "0x" alone reads as 0
    } else if (part.size() > 1 && part.startsWith(QLatin1Char('0'))) {
        base = 8;
        digits = part.mid(1);
    }
    quint64 value = 0;
    for (QChar c : digits) {
        // Only ASCII digits count. A character that is no digit of the base, such as the 8 in
        // "08", refuses the whole part.
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : (base == 16 && QStringLiteral("abcdef").contains(c.toLower()))
                          ? c.toLower().unicode() - 'a' + 10
                          : -1;
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + quint64(d);
        // Checked after every digit, so a long part is refused before it can overflow quint64.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return value;
}

} // namespace

MduNet::MduNet(PanelLink &link) : QObject(nullptr), m_link(link)
{
    // Every datagram the port passes on, meaning those no running download takes, comes here.
    net_sever.setFallback([this](const QByteArray &d, const QHostAddress &from, quint16 port) {
        handleDatagram(d, from, port);
    });
}

bool MduNet::bind(const QHostAddress &local, quint16 localPort)
{
    return net_sever.bind(local, localPort);
}

void MduNet::setMasterPassword(const QString &digits)
{
    m_master = masterPasswordDigits(digits);
}

std::optional<quint32> MduNet::parseIp(const QString &text)
{
    // An empty text splits into one empty part and is refused, so an empty DeviceIp never parses.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return std::nullopt;
    quint64 address = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const std::optional<quint64> v = ipPart(parts[i]);
        if (!v)
            return std::nullopt;
        const bool last = i == parts.size() - 1;
        // The last part fills the bytes that are left; every other part is one byte.
        const int lastBits = 8 * (4 - i);
        if (!last && *v > 255)
            return std::nullopt;
        // Example: in "10.1" the last part is part 1, which gets 24 bits and must be below 2^24,
        // giving 10.0.0.1. A single part gets all 32 bits, which ipPart already bounds.
        if (last && lastBits < 32 && *v >= (quint64(1) << lastBits))
            return std::nullopt;
        address = last ? (address << lastBits) | *v : (address << 8) | *v;
    }
    // All ones is refused even when written as one part, as "4294967295" or "0xffffffff".
    if (address == 0xFFFFFFFFu)
        return std::nullopt;
    return quint32(address);
}

bool MduNet::IsValidIp(const QString &text)
{
    return parseIp(text).has_value();
}

QString MduNet::computerIp() const
{
    // A socket bound to a specific IPv4 address reports that address. One bound to any address
    // falls back to the machine's first non-loopback IPv4 address, then to loopback.
    const QHostAddress bound = net_sever.localAddress();
    if (net_sever.isBound() && bound.protocol() == QAbstractSocket::IPv4Protocol &&
        bound != QHostAddress(QHostAddress::AnyIPv4))
        return bound.toString();
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

// Starts a datagram of length value `length`: bytes 0..length are cleared, then the header.
void MduNet::begin(quint8 group, quint8 code, int length)
{
    // length is the index of the last byte, so the datagram is length + 1 bytes. Clearing them
    // leaves zeros in every byte a request does not set, such as the value of a read request.
    std::fill(LanSendBuffer.begin(), LanSendBuffer.begin() + length + 1, quint8(0));
    LanSendBuffer[0] = wire::Mark1;
    LanSendBuffer[1] = wire::Mark2;
    LanSendBuffer[2] = group;
    LanSendBuffer[3] = code;
}

void MduNet::NetSend(int length)
{
    // Parsed on each send, so a change to DeviceIp takes effect with the next datagram.
    const std::optional<quint32> to = parseIp(DeviceIp);
    if (!to)
        return; // no panel chosen: nothing goes out
    const QByteArray bytes(reinterpret_cast<const char *>(LanSendBuffer.data()), length + 1);
    net_sever.send(bytes, QHostAddress(*to), m_remotePort);
}

void MduNet::NetBroadcast(int length)
{
    const QByteArray bytes(reinterpret_cast<const char *>(LanSendBuffer.data()), length + 1);
    net_sever.send(bytes, m_broadcast, m_remotePort);
}

void MduNet::sendBytes(const QByteArray &datagram)
{
    // The prebuilt datagram is copied into the send buffer and goes out through NetSend like the
    // others, with length = size - 1.
    std::copy(datagram.begin(), datagram.end(), LanSendBuffer.begin());
    NetSend(int(datagram.size()) - 1);
}

void MduNet::NetLinkCheck()
{
    sendBytes(lan::linkDatagram());
}

void MduNet::NetSearch()
{
    // Searching makes description answers count from any sender; nothing in this file clears it.
    Searching = true;
    // The description read is broadcast, so every panel that hears it can answer with its own
    // description.
    begin(GroupSettings, Description, ShortLength);
    LanSendBuffer[4] = Read;
    NetBroadcast(ShortLength);
}

// A settings datagram of 21 bytes: byte 4 the mode (0 write, 1 read), the value from byte 5.
void MduNet::settingsDatagram(quint8 code, quint8 mode, const quint8 *value, int count)
{
    begin(GroupSettings, code, SettingsLength);
    LanSendBuffer[4] = mode;
    // With a null value and a count of 0 nothing is copied, and the value bytes stay zero from
    // begin.
    std::copy(value, value + count, LanSendBuffer.begin() + 5);
    NetSend(SettingsLength);
}

void MduNet::NetSetIp(const std::array<quint8, 4> &ip)
{
    // The address starts at byte 4: this request has no mode byte.
    begin(GroupSettings, SetIp, SettingsLength);
    std::copy(ip.begin(), ip.end(), LanSendBuffer.begin() + 4);
    NetSend(SettingsLength);
}

void MduNet::NetSetMac(const std::array<quint8, 6> &mac)
{
    settingsDatagram(Mac, Write, mac.data(), 6);
}

void MduNet::NetReadMac()
{
    settingsDatagram(Mac, Read, nullptr, 0);
}

void MduNet::NetSetPassword(const std::array<quint8, 6> &digits)
{
    settingsDatagram(Password, Write, digits.data(), 6);
}

void MduNet::NetReadPassword()
{
    sendBytes(lan::readPasswordDatagram());
}

void MduNet::NetSetDescription(const QString &text)
{
    begin(GroupSettings, Description, TextLength);
    LanSendBuffer[4] = Write;
    const TextField field = encodeTextField(text);
    std::copy(field.begin(), field.end(), LanSendBuffer.begin() + 5);
    NetSend(TextLength);
}

void MduNet::NetReadDescription()
{
    settingsDatagram(Description, Read, nullptr, 0);
}

void MduNet::NetSetTime()
{
    sendBytes(lan::timeDatagram(QDateTime::currentDateTime()));
}

void MduNet::NetSendRow(const QByteArray &row2048, int rowAddress, bool &firstPacket)
{
    const std::optional<quint32> panel = parseIp(DeviceIp);
    if (!panel) {
        // No panel chosen: nothing could acknowledge the row.
        m_link.DownloadFailed = true;
        return;
    }
    // Holds the link busy for the whole row, which keeps NetPreview from sending between its
    // quarters.
    const PanelLink::BusyScope scope(m_link);
    const WaitCursor cursor;
    LanRowSender sender(net_sever, QHostAddress(*panel), m_remotePort);
    sender.setAckTimeoutMs(m_ackTimeoutMs);
    // rowAddress splits into the bank number and the row inside it, e.g. 130 is bank 2, row 2.
    if (!sendRowAndWait(sender, row2048, rowAddress / 64, rowAddress % 64, firstPacket))
        m_link.DownloadFailed = true;
    // Cleared even when the row failed, so only the first call of a download passes true.
    firstPacket = false;
}

void MduNet::NetPreview(const SceneRec &scene)
{
    if (m_link.busy())
        return;
    begin(GroupPreview, 0, DataLength);
    // The levels of channels 0..511 fill bytes 13..524.
    for (int i = 0; i < 512; ++i)
        LanSendBuffer[13 + i] = previewLevel(scene, i);
    NetSend(DataLength);
}

bool MduNet::NetWaitAck()
{
    // Cleared first so that an acknowledgement from before the wait does not count.
    NetAck = false;
    const PanelLink::BusyScope scope(m_link);
    const WaitCursor cursor;
    QElapsedTimer elapsed;
    elapsed.start();
    // Each pass blocks until some event arrives; the wake-up timer keeps passes short.
    QTimer wake;
    // The 1 ms timer wakes the blocking processEvents about once per millisecond, so the limits
    // are checked even when nothing arrives.
    wake.setInterval(1);
    wake.start();
    for (int passes = 1;; ++passes) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // A pass ends early once the answer is in: the rest of it would only poll, and at one
        // wait per data quarter that is most of a download's time.
        for (int i = 1; i < 12 && !NetAck; ++i)
            QCoreApplication::processEvents();
        if (NetAck)
            return true;
        if (passes > MaxAckPasses || elapsed.elapsed() > m_ackTimeoutMs) {
            // NetAck is left true on a timeout too; only the false return tells the caller the
            // wait failed.
            NetAck = true;
            return false;
        }
    }
}

// The panel answers from the address and port it is sent to; anyone else is not the panel.
bool MduNet::fromPanel(const QHostAddress &sender, quint16 port) const
{
    const std::optional<quint32> panel = parseIp(DeviceIp);
    bool ok = false;
    const quint32 from = sender.toIPv4Address(&ok);
    // An empty or invalid DeviceIp matches no sender, and a sender that does not convert to IPv4
    // is rejected.
    return panel && ok && from == *panel && port == m_remotePort;
}

void MduNet::acknowledge(quint8)
{
    NetAck = true;
}

QByteArray MduNet::quarterAnswer(const QByteArray &quarterDatagram)
{
    // The answer is the quarter datagram's first QuarterHeadBytes bytes.
    return quarterDatagram.left(QuarterHeadBytes);
}

void MduNet::handleDatagram(const QByteArray &d, const QHostAddress &sender, quint16 senderPort)
{
    // Anything shorter than the marks and the group, or without the two marks, is ignored.
    if (d.size() < 3 || quint8(d[0]) != wire::Mark1 || quint8(d[1]) != wire::Mark2)
        return;
    const bool panel = fromPanel(sender, senderPort);
    switch (quint8(d[2])) {
    case GroupLink:
        // Only a link answer from the panel marks it linked and resets the count of missed link
        // checks.
        if (!panel)
            return;
        LanReceiveBuffer = d;
        m_link.DeviceLinked = true;
        m_link.LinkMissCount = 0;
        acknowledge(GroupLink);
        m_link.refreshIndicator();
        return;
    case GroupSettings:
        // Description answers take their own path because a search accepts them from any sender.
        if (d.size() >= 4 && quint8(d[3]) == Description)
            handleDescriptionAnswer(d, sender, panel);
        else
            handleSettingsAnswer(d, panel);
        return;
    case GroupData:
        // A download takes the answers to its quarters itself; this one reached no download.
        if (!panel)
            return;
        LanReceiveBuffer = d;
        acknowledge(GroupData);
        return;
    default:
        return;
    }
}

void MduNet::handleSettingsAnswer(const QByteArray &d, bool panel)
{
    if (d.size() < 4 || !panel)
        return;
    const quint8 code = quint8(d[3]);
    // MAC and password answers carry six value bytes at 5..10, so they need at least 11 bytes.
    // Other codes are acknowledged without reading a value.
    if ((code == Mac || code == Password) && d.size() < 11)
        return;
    LanReceiveBuffer = d;
    std::array<quint8, 6> six{};
    if (code == Mac || code == Password)
        for (int i = 0; i < 6; ++i)
            six[i] = quint8(d[5 + i]);
    if (code == Mac)
        m_link.DeviceMac = six;
    if (code == Password) {
        m_link.DevicePassword = six;
        // PasswordOk is only set here, never cleared, so a later non-matching answer keeps an
        // earlier success.
        if (passwordAccepted(TypedPassword, six, m_master))
            PasswordOk = true;
    }
    acknowledge(GroupSettings);
}

void MduNet::handleDescriptionAnswer(const QByteArray &d, const QHostAddress &sender, bool panel)
{
    // 51 bytes at least: the MAC in bytes 5..10 and the text field from byte 11.
    if (d.size() < 51)
        return;
    if (!Searching && !panel)
        return;
    LanReceiveBuffer = d;
    QStringList mac;
    for (int i = 5; i <= 10; ++i)
        mac << HexByte(quint8(d[i]));
    const QString description =
        decodeTextField(reinterpret_cast<const quint8 *>(d.constData()) + 11);
    if (Searching) {
        bool ok = false;
        // The sender is printed in dotted IPv4 form where it converts; otherwise its own text is
        // used.
        const QHostAddress from(sender.toIPv4Address(&ok));
        const QString address = ok ? from.toString() : sender.toString();
        emit searchAnswer(address + QStringLiteral(" (") + mac.join(QLatin1Char(':')) +
                          QStringLiteral(")-[") + description + QStringLiteral(" ]\r\n"));
        emit computerIpChanged(QStringLiteral("Computer IP: ") + computerIp());
    } else {
        m_link.DeviceDescription = description;
    }
    // Search answers from other senders are reported but raise no acknowledgement.
    if (panel)
        acknowledge(GroupSettings);
}

} // namespace k26
