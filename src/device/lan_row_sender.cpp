#include "device/lan_row_sender.h"

#include "device/datagram_port.h"
#include "device/lan_datagrams.h"

namespace k26 {

using namespace wire::lan;

namespace {

constexpr int Tries = 3;
// The longest wait for the answers still owed to a quarter's earlier tries (or the answer
// timeout, when that is shorter). It ends early once every try is answered; it runs out only
// after a lost datagram, which is why it is short.
constexpr int SettleMs = 250;

} // namespace

LanRowSender::LanRowSender(DatagramPort &port, const QHostAddress &panel, quint16 panelPort)
    : m_port(port), m_panel(panel), m_panelPort(panelPort)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_state == State::Waiting)
            timedOut();
        else if (m_state == State::Settling)
            quarterDone();
    });
    m_port.listen(m_panel, m_panelPort, [this](const QByteArray &d) { return answer(d); });
}

LanRowSender::~LanRowSender()
{
    m_port.unlisten(m_panel, m_panelPort);
}

void LanRowSender::sendRow(const QByteArray &row2048, int bank, int rowIndex, bool first,
                           RowDone done)
{
    m_row = row2048;
    m_rowAddress = quint32(bank) * 64 + quint32(rowIndex);
    m_first = first;
    m_quarter = 0;
    m_done = std::move(done);
    sendQuarter();
}

void LanRowSender::sendTime()
{
    m_port.send(lan::timeDatagram(QDateTime::currentDateTime()), m_panel, m_panelPort);
}

void LanRowSender::stop()
{
    m_timer.stop();
    m_state = State::Idle;
    m_done = {};
}

void LanRowSender::sendQuarter()
{
    m_datagram = lan::quarterDatagram(m_rowAddress, m_quarter, m_first && m_quarter == 0, m_row);
    m_sends = 0;
    trySend();
}

void LanRowSender::trySend()
{
    // Answers already in are for earlier datagrams (a duplicate, a late one): they are taken
    // now, so that the wait below counts only what comes after this send. Before the first send
    // they belong to earlier quarters and count for none.
    m_state = State::Idle;
    m_port.readPending();
    if (m_sends == 0)
        m_answers = 0;
    ++m_sends;
    ++m_tries;
    m_state = State::Waiting;
    m_port.send(m_datagram, m_panel, m_panelPort);
    m_timer.start(m_ackTimeoutMs);
}

void LanRowSender::timedOut()
{
    // An answer already in when the time is up came in time: the event loop may have run this
    // timer before the socket's notice (after a stall, both are due at once).
    const int tried = m_tries;
    m_port.readPending();
    if (m_tries != tried || m_state != State::Waiting)
        return;
    if (m_sends < Tries) {
        trySend();
        return;
    }
    finishRow(false);
}

// Whether a data answer may acknowledge the quarter in flight. An answer that echoes a quarter
// counts for that quarter only; one longer than an old panel's answer that cannot name its
// quarter counts for none. What stays beyond telling apart: a six-byte answer names no quarter,
// so with a panel that sends those, an answer to an earlier quarter that arrives late or
// twice still passes for the acknowledgement of whatever quarter is awaited (the pause after
// a retried quarter only lets in what its own tries owe); and an echo from any try of a quarter
// looks the same, which is harmless, as every try carries the same bytes. The same quarter of
// the same row sent by an earlier download is answered with the same echo, too.
bool LanRowSender::answersQuarter(const QByteArray &answer, const quint8 *quarterHead)
{
    if (answer.size() <= ShortAnswerBytes)
        return true;
    return answer.size() >= QuarterHeadBytes &&
           std::equal(quarterHead + 2, quarterHead + QuarterHeadBytes,
                      reinterpret_cast<const quint8 *>(answer.constData()) + 2);
}

bool LanRowSender::answer(const QByteArray &d)
{
    if (d.size() < 3 || quint8(d[0]) != wire::Mark1 || quint8(d[1]) != wire::Mark2 ||
        quint8(d[2]) != GroupData)
        return false; // the link's (a late link or settings answer stores no row)
    if (m_datagram.isEmpty() ||
        !answersQuarter(d, reinterpret_cast<const quint8 *>(m_datagram.constData())))
        return true;
    ++m_answers;
    if (m_state == State::Waiting) {
        m_timer.stop();
        if (m_sends > 1) {
            m_state = State::Settling;
            m_timer.start(std::min(m_ackTimeoutMs, SettleMs));
            // Every try may have been answered already.
            if (m_answers >= m_sends)
                quarterDone();
        } else {
            quarterDone();
        }
    } else if (m_state == State::Settling && m_answers >= m_sends) {
        quarterDone();
    }
    return true;
}

void LanRowSender::quarterDone()
{
    m_timer.stop();
    m_state = State::Idle;
    if (++m_quarter < 4) {
        sendQuarter();
        return;
    }
    finishRow(true);
}

void LanRowSender::finishRow(bool acknowledged)
{
    m_timer.stop();
    m_state = State::Idle;
    m_datagram.clear();
    if (const RowDone done = std::exchange(m_done, {}))
        done(acknowledged);
}

} // namespace k26
