/*
 * Blocks on a RowSender's asynchronous callback by running a local event loop until it arrives.
 */
#include "device/row_sender.h"

#include <QEventLoop>

namespace k26 {

bool sendRowAndWait(RowSender &sender, const QByteArray &row2048, int bank, int rowIndex,
                    bool first)
{
    std::optional<bool> result;
    QEventLoop loop;
    sender.sendRow(row2048, bank, rowIndex, first, [&](bool acknowledged) {
        result = acknowledged;
        loop.quit();
    });
    // A callback made inside sendRow has already set result, and a loop entered then would have
    // nothing left to quit it.
    if (!result)
        loop.exec();
    return *result;
}

} // namespace k26
