#include "device/usb_row_sender.h"

#include "device/panel_link.h"
#include "device/wire_codes.h"

namespace k26 {

namespace {

constexpr int PollMs = 20;
constexpr int Polls = 16;
constexpr int Attempts = 2;

} // namespace

UsbRowSender::UsbRowSender(PanelLink &link) : m_link(link)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_step == Step::Starting)
            sendData();
        else
            poll();
    });
}

void UsbRowSender::beginBanks()
{
    m_link.DrainReplies();
}

void UsbRowSender::sendRow(const QByteArray &row2048, int bank, int rowIndex, bool first,
                           RowDone done)
{
    m_row = row2048;
    m_bank = bank;
    m_rowIndex = rowIndex;
    m_first = first;
    m_quarter = 0;
    m_done = std::move(done);
    if (!m_link.usbDriver()) {
        finishRow(false);
        return;
    }
    // From the event loop: a panel that answers at once would otherwise have every row of a
    // piece sent in one call, with the windows frozen and the stack growing row by row.
    m_step = Step::Starting;
    m_timer.start(0);
}

void UsbRowSender::sendTime()
{
    m_link.UsbSetTime();
}

void UsbRowSender::stop()
{
    m_timer.stop();
    m_step = Step::Idle;
    m_done = {};
}

void UsbRowSender::sendData()
{
    UsbBuffer &packet = m_link.PacketBuffer;
    for (int i = 0; i < 512; ++i) {
        const int at = m_quarter * 512 + i;
        packet[i] = at < m_row.size() ? qint16(quint8(m_row[at])) : qint16(0);
    }
    m_link.usbDriver()->WriteData(packet.data());
    m_step = Step::DataReceipt;
    m_polls = 0;
    poll();
}

void UsbRowSender::sendCommand()
{
    const quint32 address = quint32(m_bank) * 64 + quint32(m_rowIndex);
    const qint16 head[14] = {wire::usb::Quarter,
                             wire::Mark1,
                             wire::Mark2,
                             qint16(m_first && m_quarter == 0 ? 1 : 0),
                             qint16(m_quarter == 3 ? 1 : 0),
                             0,
                             0,
                             qint16(address & 0xFF),
                             qint16((address >> 8) & 0xFF),
                             qint16(address >> 16),
                             qint16(m_quarter),
                             qint16((m_bank >> 8) & 0xFF),
                             qint16(m_bank & 0xFF),
                             qint16(m_rowIndex)};
    UsbBuffer &packet = m_link.PacketBuffer;
    std::copy(std::begin(head), std::end(head), packet.begin());
    // An answer still queued (a duplicate, or the late receipt of the data) belongs to an
    // earlier packet: taken by the wait below, it would pass for this command's.
    m_link.DrainReplies();
    m_link.usbDriver()->OnlyWrite2(packet.data());
    m_step = Step::CommandAnswer;
    m_polls = 0;
    poll();
}

// One poll of the answer pipe; the next one 20 ms later while the panel keeps us waiting.
void UsbRowSender::poll()
{
    if (m_step == Step::Idle)
        return;
    if (m_polls >= Polls) {
        replied(false);
        return;
    }
    ++m_polls;
    if (m_link.usbDriver()->OnlyRead8(m_link.ReplyBuffer.data()) != 0) {
        replied(true);
        return;
    }
    m_timer.start(PollMs);
}

void UsbRowSender::replied(bool answered)
{
    if (m_step == Step::DataReceipt) {
        // The data's receipt is waited for, not required: the command decides.
        m_attempt = 0;
        sendCommand();
        return;
    }
    if (!answered) {
        if (++m_attempt < Attempts) {
            sendCommand();
            return;
        }
        finishRow(false);
        return;
    }
    m_attempt = 0;
    if (++m_quarter < 4) {
        sendData();
        return;
    }
    finishRow(true);
}

void UsbRowSender::finishRow(bool acknowledged)
{
    m_timer.stop();
    m_step = Step::Idle;
    if (const RowDone done = std::exchange(m_done, {}))
        done(acknowledged);
}

} // namespace k26
