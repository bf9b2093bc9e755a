#pragma once

#include <QByteArray>
#include <functional>

namespace k26 {

// Carries a download's rows to one panel without ever waiting in place: sendRow returns at
// once, the rest happens on timers and arriving answers, and the callback tells whether the
// panel acknowledged all four quarters of the row. Each transport keeps its own tries and
// waits. After stop(), nothing more goes out and the callback is not called.
class RowSender
{
public:
    using RowDone = std::function<void(bool acknowledged)>;

    virtual ~RowSender() = default;

    // Before a run of banks: answers still pending from an earlier transfer are dropped.
    virtual void beginBanks() {}
    // `first` marks the first row of a bank: its first quarter carries the first-packet flag.
    virtual void sendRow(const QByteArray &row2048, int bank, int rowIndex, bool first,
                         RowDone done) = 0;
    // The panel clock to now; nothing is awaited.
    virtual void sendTime() = 0;
    virtual void stop() = 0;
};

} // namespace k26

namespace k26 {

// Sends one row and keeps the program alive until the panel has acknowledged it or the
// transport gave up; `first` as for sendRow. For the commands that move a single row.
bool sendRowAndWait(RowSender &sender, const QByteArray &row2048, int bank, int rowIndex,
                    bool first);

} // namespace k26
