#pragma once

#include "device/usb_driver.h"

#include <QElapsedTimer>
#include <deque>

namespace k26 {

class PanelEngine;

// The USB cable to a virtual panel in the same process. Answers queue up in the order the
// panel gives them and are taken one at a time, as from the real device's answer pipe: a
// stale answer left in the queue is what the next read gets.
class VirtualUsbDriver : public UsbDriver
{
public:
    explicit VirtualUsbDriver(PanelEngine &engine);

    // Unplugging drops the pending answers; nothing reaches the panel until plugged again.
    void setPlugged(bool plugged);
    bool plugged() const { return m_plugged; }
    int pendingAnswers() const { return int(m_pending.size()); }

    qint16 WriteData(qint16 *packet) override;
    qint16 ReadData(qint16 *packet, qint16 *reply) override;
    qint16 OnlyWrite2(qint16 *packet) override;
    qint16 OnlyRead8(qint16 *reply) override;
    QString status() const override;

private:
    struct Pending
    {
        UsbBuffer reply;
        qint64 readyAt; // ms on m_clock
    };
    void queue(const UsbBuffer *answer);
    void take(qint16 *reply);

    PanelEngine &m_engine;
    bool m_plugged = true;
    std::deque<Pending> m_pending;
    QElapsedTimer m_clock;
};

} // namespace k26
