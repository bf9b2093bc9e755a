#pragma once

#include "model/records.h"

#include <variant>

namespace k26::bench {

// Every kind at its maximum, spread over `width` x `height` pixels from the top-left so that
// most of them overlap something.
inline Page fullPage(int width, int height)
{
    Page pg;
    pg.Name = QStringLiteral("Full");
    for (Kind kind : AllKinds) {
        const int n = maxOf(kind);
        pg.count(kind) = qint16(n);
        for (int i = 1; i <= n; ++i) {
            AnyRecord rec = defaultRecord(kind, i);
            std::visit(
                [&](auto &r) {
                    r.Left = qint16((i * 37 + int(kind) * 11) % width);
                    r.Top = qint16((i * 23 + int(kind) * 7) % height);
                },
                rec);
            setRecordAt(pg, i, rec);
        }
    }
    return pg;
}

} // namespace k26::bench
