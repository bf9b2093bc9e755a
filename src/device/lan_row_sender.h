#pragma once

#include "device/row_sender.h"
#include "device/wire_codes.h"

#include <QHostAddress>
#include <QTimer>
#include <array>

namespace k26 {

class DatagramPort;

// Rows to a panel on the network. Each quarter goes out up to three times, each try waiting
// for the acknowledgement up to the answer timeout. Answers are counted against the sends:
// after a quarter that needed another try, the answers its earlier tries still owe are let in
// (for at most the answer timeout or 250 ms, whichever is shorter) before the next quarter
// goes out, so that none of them passes for the next quarter's acknowledgement.
class LanRowSender : public RowSender
{
public:
    LanRowSender(DatagramPort &port, const QHostAddress &panel, quint16 panelPort);
    ~LanRowSender() override;

    void setAckTimeoutMs(int ms) { m_ackTimeoutMs = ms; }

    void sendRow(const QByteArray &row2048, int bank, int rowIndex, bool first,
                 RowDone done) override;
    void sendTime() override;
    void stop() override;

    // Whether a data answer may acknowledge the quarter in flight (see the .cpp).
    static bool answersQuarter(const QByteArray &answer, const quint8 *quarterHead);

private:
    enum class State { Idle, Waiting, Settling };

    bool answer(const QByteArray &data);
    void sendQuarter();
    void trySend();
    void timedOut();
    void quarterDone();
    void finishRow(bool acknowledged);

    DatagramPort &m_port;
    QHostAddress m_panel;
    quint16 m_panelPort;
    int m_ackTimeoutMs = 3000;
    QTimer m_timer;

    State m_state = State::Idle;
    QByteArray m_row;
    quint32 m_rowAddress = 0;
    bool m_first = false;
    int m_quarter = 0;
    int m_sends = 0;   // tries of the quarter in flight
    int m_answers = 0; // answers that quarter has had
    int m_tries = 0;   // every send, for telling one wait from the next
    QByteArray m_datagram;
    RowDone m_done;
};

} // namespace k26
