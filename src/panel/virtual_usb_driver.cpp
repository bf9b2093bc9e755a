/*
 * Plays the USB cable to a PanelEngine in the same process. Each transfer call passes the packet
 * to the engine and queues the engine's answer with a ready time of now plus the engine's delayMs.
 * WriteData and OnlyWrite2 only queue. ReadData queues and then takes the front answer at once,
 * whatever its ready time. OnlyRead8 takes the front answer only once its time has come. Each
 * transfer call returns 0 while unplugged.
 */
#include "panel/virtual_usb_driver.h"

#include "panel/panel_engine.h"

#include <algorithm>

namespace k26 {

VirtualUsbDriver::VirtualUsbDriver(PanelEngine &engine) : m_engine(engine)
{
    // Started with the driver, so every readyAt is in ms since construction.
    m_clock.start();
}

void VirtualUsbDriver::setPlugged(bool plugged)
{
    m_plugged = plugged;
    if (!plugged)
        m_pending.clear();
}

void VirtualUsbDriver::queue(const UsbBuffer *answer)
{
    // When the engine gives no answer, nothing is queued.
    if (answer)
        m_pending.push_back({*answer, m_clock.elapsed() + m_engine.delayMs()});
}

void VirtualUsbDriver::take(qint16 *reply)
{
    // Expects a non-empty queue; every caller checks this before calling.
    std::copy(m_pending.front().reply.begin(), m_pending.front().reply.end(), reply);
    m_pending.pop_front();
}

qint16 VirtualUsbDriver::WriteData(qint16 *packet)
{
    if (!m_plugged)
        return 0;
    const UsbBuffer receipt = m_engine.usbBulk(packet);
    queue(&receipt);
    return 1;
}

qint16 VirtualUsbDriver::ReadData(qint16 *packet, qint16 *reply)
{
    if (!m_plugged)
        return 0;
    const std::optional<UsbBuffer> answer = m_engine.usbCommand(packet);
    queue(answer ? &*answer : nullptr);
    // The call blocks until the pipe gives an answer, so a delayed one is waited for.
    if (m_pending.empty())
        return 0;
    take(reply);
    return 1;
}

qint16 VirtualUsbDriver::OnlyWrite2(qint16 *packet)
{
    if (!m_plugged)
        return 0;
    const std::optional<UsbBuffer> answer = m_engine.usbCommand(packet);
    queue(answer ? &*answer : nullptr);
    return 1;
}

qint16 VirtualUsbDriver::OnlyRead8(qint16 *reply)
{
    if (!m_plugged || m_pending.empty() || m_pending.front().readyAt > m_clock.elapsed())
        return 0;
    take(reply);
    // Returns 2 when this was the last pending answer and 1 while more wait.
    return m_pending.empty() ? qint16(2) : qint16(1);
}

QString VirtualUsbDriver::status() const
{
    return m_plugged ? QString() : QStringLiteral("Virtual panel unplugged");
}

} // namespace k26
