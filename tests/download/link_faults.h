#pragma once

// A virtual panel behind a faulty link, for the fault tests: answers lost, held back,
// duplicated or swapped, requests lost, answers from someone other than the panel, and floods
// of datagrams the designer must not take for acknowledgements. A relay puts the faults between
// the designer and a panel server, as a switch or a router would.

#include "device/usb_driver.h"
#include "panel/panel_engine.h"
#include "panel/virtual_usb_driver.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <QUdpSocket>
#include <deque>
#include <optional>

namespace k26::test {

enum class Fault {
    None,
    LoseAnswers,  // every n-th answer lost
    LoseRequests, // every n-th command or datagram never reaches the panel
    DelayAnswers, // every n-th answer held back for delayMs
    Duplicate,    // every answer twice; every n-th request lost
    SwapAnswers,  // every n-th answer held back until after the next one
    GoSilent,     // no answer after the n-th
    WrongAddress, // LAN: every answer from another address
    WrongPort,    // LAN: every answer from another port of the panel's address
    Flood,        // LAN: malformed datagrams and forged acknowledgements all along; every
                  // n-th request lost (none when n is 0)
    ForgedAcks,   // LAN: the panel gets nothing, a stranger acknowledges every datagram
};

struct FaultPlan
{
    Fault fault = Fault::None;
    int every = 0;   // n for the faults that hit every n-th answer or request
    int delayMs = 0; // DelayAnswers
};

// Decides what becomes of each answer: when (ms from now) each copy is delivered, none for a
// lost one. Requests pass or are lost through loseRequest().
template <class Answer> class FaultLine
{
public:
    explicit FaultLine(FaultPlan plan) : m_plan(plan) {}

    bool loseRequest()
    {
        ++m_requests;
        if (m_plan.fault == Fault::ForgedAcks)
            return true;
        const bool lossy = m_plan.fault == Fault::LoseRequests ||
                           m_plan.fault == Fault::Duplicate || m_plan.fault == Fault::Flood;
        return lossy && m_plan.every > 0 && m_requests % m_plan.every == 0;
    }

    QList<std::pair<int, Answer>> pass(const Answer &a)
    {
        ++m_answers;
        const bool nth = m_plan.every > 0 && m_answers % m_plan.every == 0;
        switch (m_plan.fault) {
        case Fault::LoseAnswers:
            if (nth)
                return {};
            break;
        case Fault::GoSilent:
            if (m_answers > m_plan.every)
                return {};
            break;
        case Fault::DelayAnswers:
            if (nth)
                return {{m_plan.delayMs, a}};
            break;
        case Fault::Duplicate:
            return {{0, a}, {0, a}};
        case Fault::SwapAnswers:
            if (m_held) {
                const Answer held = *m_held;
                m_held.reset();
                return {{0, a}, {0, held}};
            }
            if (nth) {
                m_held = a;
                return {};
            }
            break;
        default:
            break;
        }
        return {{0, a}};
    }

private:
    FaultPlan m_plan;
    int m_requests = 0;
    int m_answers = 0;
    std::optional<Answer> m_held;
};

// The USB cable with faults: the virtual driver's answers pass the fault line on their way
// to the link's polls.
class FaultyUsbDriver : public UsbDriver
{
public:
    FaultyUsbDriver(PanelEngine &engine, FaultPlan plan) : m_inner(engine), m_line(plan)
    {
        m_clock.start();
    }

    qint16 WriteData(qint16 *packet) override
    {
        m_inner.WriteData(packet);
        pull();
        return 1;
    }
    qint16 ReadData(qint16 *packet, qint16 *reply) override
    {
        return m_inner.ReadData(packet, reply);
    }
    qint16 OnlyWrite2(qint16 *packet) override
    {
        if (!m_line.loseRequest())
            m_inner.OnlyWrite2(packet);
        pull();
        return 1;
    }
    qint16 OnlyRead8(qint16 *reply) override
    {
        pull();
        if (m_queue.empty() || m_queue.front().first > m_clock.elapsed())
            return 0;
        std::copy(m_queue.front().second.begin(), m_queue.front().second.end(), reply);
        m_queue.pop_front();
        return m_queue.empty() ? qint16(2) : qint16(1);
    }
    QString status() const override { return {}; }

private:
    void pull()
    {
        UsbBuffer answer{};
        while (m_inner.OnlyRead8(answer.data()) != 0)
            for (const auto &[after, copy] : m_line.pass(answer)) {
                const qint64 due = m_clock.elapsed() + after;
                auto at = m_queue.end();
                while (at != m_queue.begin() && std::prev(at)->first > due)
                    --at;
                m_queue.insert(at, {due, copy});
            }
    }

    VirtualUsbDriver m_inner;
    FaultLine<UsbBuffer> m_line;
    std::deque<std::pair<qint64, UsbBuffer>> m_queue;
    QElapsedTimer m_clock;
};

// The panel on 127.0.0.1 with faults on its UDP link.
class FaultyLanPanel : public QObject
{
public:
    FaultyLanPanel(PanelEngine &engine, FaultPlan plan)
        : m_engine(engine), m_plan(plan), m_line(plan)
    {
        m_socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        m_otherPort.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        m_otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, &FaultyLanPanel::read);
        if (plan.fault == Fault::Flood || plan.fault == Fault::ForgedAcks) {
            connect(&m_flood, &QTimer::timeout, this, &FaultyLanPanel::flood);
            m_flood.start(1);
        }
    }

    quint16 port() const { return m_socket.localPort(); }
    // Where the designer listens (its socket is bound before the download starts).
    void setDesigner(quint16 port) { m_designer = port; }

private:
    void read()
    {
        while (m_socket.hasPendingDatagrams()) {
            QHostAddress from;
            quint16 fromPort = 0;
            QByteArray d(int(m_socket.pendingDatagramSize()), '\0');
            m_socket.readDatagram(d.data(), d.size(), &from, &fromPort);
            if (m_line.loseRequest())
                continue;
            const QByteArray answer = m_engine.handleDatagram(d);
            if (answer.isEmpty())
                continue;
            for (const auto &[after, copy] : m_line.pass(answer))
                send(copy, after, fromPort);
        }
    }

    void send(const QByteArray &d, int afterMs, quint16 to)
    {
        QUdpSocket *from = m_plan.fault == Fault::WrongAddress ? &m_otherAddress
                           : m_plan.fault == Fault::WrongPort  ? &m_otherPort
                                                               : &m_socket;
        const QHostAddress host(QStringLiteral("127.0.0.1"));
        if (afterMs <= 0)
            from->writeDatagram(d, host, to);
        else
            QTimer::singleShot(afterMs, this,
                               [from, d, host, to] { from->writeDatagram(d, host, to); });
    }

    // From the panel's own address and port: datagrams that are not data acknowledgements,
    // some of them answers the designer knows (link, settings). From a stranger: forged data
    // acknowledgements.
    void flood()
    {
        if (!m_designer)
            return;
        const QHostAddress host(QStringLiteral("127.0.0.1"));
        const QByteArray forged("\x55\xAA\x04\x00\x00\x00", 6);
        m_otherPort.writeDatagram(forged, host, m_designer);
        m_otherAddress.writeDatagram(forged, host, m_designer);
        if (m_plan.fault != Fault::Flood)
            return;
        const QByteArray known[] = {QByteArray("\x55\xAA\x01\x00\x00\x00", 6),
                                    QByteArray("\x55\xAA\x02\x03", 4),
                                    QByteArray("\x55\xAA\x02\x09\x00", 5),
                                    QByteArray("\x55\xAA", 2),
                                    QByteArray("\xAA\x55\x04", 3),
                                    QByteArray()};
        for (const QByteArray &d : known)
            m_socket.writeDatagram(d, host, m_designer);
        QByteArray noise(int(m_random.bounded(600)), '\0');
        for (char &c : noise)
            c = char(m_random.bounded(256));
        if (noise.size() > 2 && quint8(noise[2]) == 4)
            noise[2] = 9; // random bytes, but never a data acknowledgement
        m_socket.writeDatagram(noise, host, m_designer);
    }

    PanelEngine &m_engine;
    FaultPlan m_plan;
    FaultLine<QByteArray> m_line;
    QUdpSocket m_socket;
    QUdpSocket m_otherPort;
    QUdpSocket m_otherAddress;
    QTimer m_flood;
    QRandomGenerator m_random{13};
    quint16 m_designer = 0;
};

// What the relay does to the data quarters it carries; requests and answers are counted from 1
// in the order the designer sends them.
struct RelayPlan
{
    int loseRequest = 0;  // this data request never reaches the panel (0: none)
    int holdAnswerTo = 0; // the answer to this data request is held back for holdMs
    int holdMs = 0;
    int repeatAfterMs = -1; // every answer goes out once more this much later (-1: never)
    bool sixBytes = false;  // answers cut to the six bytes of older panels
};

// A UDP relay on 127.0.0.1 between the designer and a panel server on 127.0.0.1: the designer
// takes it for the panel (answers come from the address and port it sends to).
class LanRelay : public QObject
{
public:
    LanRelay(quint16 panelPort, RelayPlan plan) : m_panelPort(panelPort), m_plan(plan)
    {
        m_socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, &LanRelay::read);
    }

    quint16 port() const { return m_socket.localPort(); }
    int dataRequests() const { return m_dataRequests; }
    int requestsLost() const { return m_lost; }

private:
    static bool isData(const QByteArray &d) { return d.size() > 2 && d[2] == 4; }

    void read()
    {
        const QHostAddress host(QStringLiteral("127.0.0.1"));
        while (m_socket.hasPendingDatagrams()) {
            QHostAddress from;
            quint16 fromPort = 0;
            QByteArray d(int(m_socket.pendingDatagramSize()), '\0');
            m_socket.readDatagram(d.data(), d.size(), &from, &fromPort);
            if (fromPort != m_panelPort) {
                m_designer = fromPort;
                if (isData(d)) {
                    if (++m_dataRequests == m_plan.loseRequest) {
                        ++m_lost;
                        continue;
                    }
                    m_passed.push_back(m_dataRequests);
                }
                m_socket.writeDatagram(d, host, m_panelPort);
                continue;
            }
            // The panel answers the data requests it gets in the order it gets them.
            int holdMs = 0;
            if (isData(d) && !m_passed.empty()) {
                if (m_passed.front() == m_plan.holdAnswerTo)
                    holdMs = m_plan.holdMs;
                m_passed.pop_front();
                if (m_plan.sixBytes)
                    d.truncate(6);
            }
            toDesigner(d, holdMs);
            if (m_plan.repeatAfterMs >= 0)
                toDesigner(d, holdMs + m_plan.repeatAfterMs);
        }
    }

    void toDesigner(const QByteArray &d, int afterMs)
    {
        const QHostAddress host(QStringLiteral("127.0.0.1"));
        const quint16 to = m_designer;
        if (afterMs <= 0)
            m_socket.writeDatagram(d, host, to);
        else
            QTimer::singleShot(afterMs, this,
                               [this, d, host, to] { m_socket.writeDatagram(d, host, to); });
    }

    QUdpSocket m_socket;
    quint16 m_panelPort;
    RelayPlan m_plan;
    quint16 m_designer = 0;
    int m_dataRequests = 0;
    int m_lost = 0;
    std::deque<int> m_passed; // numbers of the data requests the panel has yet to answer
};

} // namespace k26::test

Q_DECLARE_METATYPE(k26::test::Fault)
