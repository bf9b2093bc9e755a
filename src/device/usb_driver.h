#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace k26 {

// One buffer of the USB command set: 513 signed 16-bit entries, each carrying one byte value.
using UsbBuffer = std::array<qint16, 513>;

// The four operations of the panel's USB access library. Every call takes entry 0 of a buffer
// and returns the library's status; see PanelLink for what each status means to its callers.
class UsbDriver
{
public:
    virtual ~UsbDriver();

    // Sends entries 0..511 as 512 data bytes.
    virtual qint16 WriteData(qint16 *packet) = 0;
    // Sends a command packet and fills reply with the panel's answer before returning.
    virtual qint16 ReadData(qint16 *packet, qint16 *reply) = 0;
    // Sends a command packet without waiting for an answer.
    virtual qint16 OnlyWrite2(qint16 *packet) = 0;
    // Polls once for an answer: 0 nothing arrived, non-zero an answer, exactly 1 more may follow.
    virtual qint16 OnlyRead8(qint16 *reply) = 0;

    // Why the driver cannot reach a panel (empty when it can), for a tooltip or the About box.
    virtual QString status() const;
};

} // namespace k26
