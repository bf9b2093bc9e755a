/*
 * Records each call made through the UsbDriver interface in calls, in call order, and answers the
 * two reading calls from separate queues a test fills beforehand. WriteData and OnlyWrite2 return
 * 1 on every call. ReadData and OnlyRead8 each consume the front Answer of their own queue. ops()
 * and callsOf() only read the record afterward.
 */
#pragma once

#include "device/usb_driver.h"

#include <QList>
#include <QString>
#include <deque>

namespace k26::test {

// A USB driver that records every call with a copy of the buffer it was given and answers
// from queues the test fills (an empty queue: status 0, reply untouched).
class RecordingUsbDriver : public UsbDriver
{
public:
    // packet holds the first 513 entries, copied at the moment of the call, so later writes by the
    // caller to its buffer leave the record as it was; OnlyRead8 has no packet and records a
    // default one.
    struct Call
    {
        QString op; // "WriteData", "ReadData", "OnlyWrite2", "OnlyRead8"
        UsbBuffer packet{};
    };
    struct Answer
    {
        qint16 status = 1;
        UsbBuffer reply{};
    };

    QList<Call> calls;
    std::deque<Answer> readDataAnswers;
    std::deque<Answer> read8Answers;

    qint16 WriteData(qint16 *packet) override { return record("WriteData", packet), 1; }
    qint16 OnlyWrite2(qint16 *packet) override { return record("OnlyWrite2", packet), 1; }
    qint16 ReadData(qint16 *packet, qint16 *reply) override
    {
        record("ReadData", packet);
        return answer(readDataAnswers, reply);
    }
    qint16 OnlyRead8(qint16 *reply) override
    {
        calls.append({QStringLiteral("OnlyRead8"), {}});
        return answer(read8Answers, reply);
    }

    QStringList ops() const
    {
        QStringList out;
        for (const Call &c : calls)
            out << c.op;
        return out;
    }
    QList<Call> callsOf(const QString &op) const
    {
        QList<Call> out;
        for (const Call &c : calls)
            if (c.op == op)
                out << c;
        return out;
    }

    // reply(2, {{0, 105}}) gives status 2 with entry 0 set to 105 and every other entry at its
    // default.
    static Answer reply(qint16 status, std::initializer_list<std::pair<int, qint16>> entries = {})
    {
        Answer a;
        a.status = status;
        for (auto [i, v] : entries)
            a.reply[i] = v;
        return a;
    }

private:
    void record(const char *op, const qint16 *packet)
    {
        Call c{QString::fromLatin1(op), {}};
        std::copy(packet, packet + 513, c.packet.begin());
        calls.append(c);
    }
    static qint16 answer(std::deque<Answer> &q, qint16 *reply)
    {
        if (q.empty())
            return 0;
        const Answer a = q.front();
        q.pop_front();
        // A queued status of 0 returns 0 without touching reply, the same as an empty queue.
        if (a.status != 0)
            std::copy(a.reply.begin(), a.reply.end(), reply);
        return a.status;
    }
};

} // namespace k26::test
