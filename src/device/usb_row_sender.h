#pragma once

#include "device/row_sender.h"

#include <QTimer>

namespace k26 {

class PanelLink;

// Rows to the panel on the USB cable, in slices: each library call is made from a timer, one
// poll or one transfer at a time, so the windows stay alive while the panel is waited on. The
// calls, their order and the waits between them are those of the command set: per quarter the
// 512 data bytes, a wait for their receipt, then the quarter command (pending answers drained
// first), tried twice; each wait polls up to 16 times, 20 ms apart.
class UsbRowSender : public RowSender
{
public:
    explicit UsbRowSender(PanelLink &link);

    void beginBanks() override;
    void sendRow(const QByteArray &row2048, int bank, int rowIndex, bool first,
                 RowDone done) override;
    void sendTime() override;
    void stop() override;

private:
    enum class Step { Idle, Starting, DataReceipt, CommandAnswer };

    void sendData();
    void sendCommand();
    void poll();
    void replied(bool answered);
    void finishRow(bool acknowledged);

    PanelLink &m_link;
    QTimer m_timer;
    Step m_step = Step::Idle;
    QByteArray m_row;
    int m_bank = 0;
    int m_rowIndex = 0;
    bool m_first = false;
    int m_quarter = 0;
    int m_attempt = 0;
    int m_polls = 0;
    RowDone m_done;
};

} // namespace k26
