// The virtual panel's datagram handler: a run of datagrams of any length and content. Whatever
// arrives, the panel keeps rows only inside its memory.

#include "fuzz_input.h"
#include "panel/panel_engine.h"

using namespace k26;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    PanelEngine panel;
    const quint8 knobs = in.byte();
    if (knobs & 1)
        panel.dropFraction(0.5, knobs);
    while (!in.empty()) {
        const QByteArray answer = panel.handleDatagram(in.piece());
        if (!answer.isEmpty() && (answer.size() < 6 || quint8(answer[0]) != 85))
            std::abort();
    }
    if (qint64(panel.storedRows()) > qint64(PanelEngine::RowAddressLimit))
        std::abort();
    return 0;
}
