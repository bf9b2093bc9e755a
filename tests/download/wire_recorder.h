#pragma once

// Records what a download puts on the wire, so that a later rewrite of the sending side can be
// held to the very same bytes, order and tries. A bank's traffic is summed up as one line (the
// calls or datagrams it took and a hash of their bytes); anything else is written out whole.
// The clock a time command carries is blanked, as it changes from run to run.

#include "device/usb_driver.h"
#include "panel/virtual_usb_driver.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QStringList>
#include <QUdpSocket>

namespace k26::test {

class WireLog
{
public:
    // One call or datagram; `endsBank` closes the running bank line after it.
    void add(const QByteArray &bytes, bool data, bool endsBank, int bank)
    {
        if (!data) {
            flush();
            m_lines << QStringLiteral("other %1").arg(QString::fromLatin1(bytes.toHex()));
            return;
        }
        m_hash.addData(bytes);
        ++m_count;
        m_bank = bank;
        if (endsBank)
            flush();
    }
    QStringList lines()
    {
        flush();
        return m_lines;
    }

private:
    void flush()
    {
        if (m_count == 0)
            return;
        m_lines << QStringLiteral("bank %1 items %2 %3")
                       .arg(m_bank)
                       .arg(m_count)
                       .arg(QString::fromLatin1(m_hash.result().toHex().left(16)));
        m_hash.reset();
        m_count = 0;
    }

    QStringList m_lines;
    QCryptographicHash m_hash{QCryptographicHash::Sha1};
    int m_count = 0;
    int m_bank = -1;
};

// A virtual USB cable that logs every library call with the entries it carried.
class RecordingUsbDriver : public VirtualUsbDriver
{
public:
    using VirtualUsbDriver::VirtualUsbDriver;
    WireLog log;

    qint16 WriteData(qint16 *packet) override
    {
        log.add(tagged('W', packet, 512), true, false, m_bank);
        return VirtualUsbDriver::WriteData(packet);
    }
    qint16 ReadData(qint16 *packet, qint16 *reply) override
    {
        QByteArray bytes = tagged('R', packet, 8);
        if (packet[0] == 7) // the clock: weekday, hour, minute
            bytes.replace(4, 3, QByteArray(3, '\0'));
        log.add(bytes, false, false, m_bank);
        return VirtualUsbDriver::ReadData(packet, reply);
    }
    qint16 OnlyWrite2(qint16 *packet) override
    {
        const bool quarter = packet[0] == 8;
        if (quarter)
            m_bank = packet[11] * 256 + packet[12];
        const bool last = quarter && packet[13] == 63 && packet[10] == 3;
        log.add(tagged('2', packet, 14), quarter, last, m_bank);
        return VirtualUsbDriver::OnlyWrite2(packet);
    }
    qint16 OnlyRead8(qint16 *reply) override
    {
        const qint16 status = VirtualUsbDriver::OnlyRead8(reply);
        log.add(QByteArray("8") + char('0' + status), true, false, m_bank);
        return status;
    }

private:
    static QByteArray tagged(char tag, const qint16 *packet, int entries)
    {
        QByteArray out(1, tag);
        for (int i = 0; i < entries; ++i)
            out += char(packet[i] & 0xFF);
        return out;
    }
    int m_bank = -1;
};

// Stands between the link and a panel on loopback: the link sends to the relay's port, the
// relay logs each datagram and passes it on, and passes the panel's answers back from its own
// port, so that they come from where the link sent.
class DatagramRelay : public QObject
{
public:
    WireLog log;

    bool start(const QHostAddress &panel, quint16 panelPort)
    {
        m_panel = panel;
        m_panelPort = panelPort;
        const QHostAddress local(QStringLiteral("127.0.0.1"));
        QObject::connect(&m_front, &QUdpSocket::readyRead, this, [this] { fromLink(); });
        QObject::connect(&m_back, &QUdpSocket::readyRead, this, [this] { fromPanel(); });
        return m_front.bind(local, 0) && m_back.bind(local, 0);
    }
    quint16 port() const { return m_front.localPort(); }

private:
    void fromLink()
    {
        while (m_front.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_front.receiveDatagram();
            m_link = d.senderAddress();
            m_linkPort = quint16(d.senderPort());
            QByteArray bytes = d.data();
            const bool data = bytes.size() > 12 && quint8(bytes[2]) == 4;
            if (bytes.size() > 6 && quint8(bytes[2]) == 2 && quint8(bytes[3]) == 6)
                bytes.replace(4, 3, QByteArray(3, '\0')); // the clock
            const int row =
                data ? quint8(bytes[9]) | quint8(bytes[10]) << 8 | quint8(bytes[11]) << 16 : 0;
            log.add(bytes, data, data && row % 64 == 63 && quint8(bytes[12]) == 3, row / 64);
            m_back.writeDatagram(d.data(), m_panel, m_panelPort);
        }
    }
    void fromPanel()
    {
        while (m_back.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_back.receiveDatagram();
            m_front.writeDatagram(d.data(), m_link, m_linkPort);
        }
    }

    QUdpSocket m_front;
    QUdpSocket m_back;
    QHostAddress m_panel;
    quint16 m_panelPort = 0;
    QHostAddress m_link;
    quint16 m_linkPort = 0;
};

} // namespace k26::test
