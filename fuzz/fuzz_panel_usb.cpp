// The virtual panel's USB side through its in-process driver: any run of the four driver calls
// with any buffer contents, as the designer's link or a broken one could make them.

#include "fuzz_input.h"
#include "panel/panel_engine.h"
#include "panel/virtual_usb_driver.h"

#include <cstring>

using namespace k26;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    PanelEngine panel;
    VirtualUsbDriver usb(panel);
    UsbBuffer packet{};
    UsbBuffer reply{};
    while (!in.empty()) {
        const quint8 op = in.byte();
        // Entries from the input, high byte first: any 16-bit value, negative ones included.
        const QByteArray entries = in.piece();
        for (int i = 0; i + 1 < entries.size() && i / 2 < int(packet.size()); i += 2)
            packet[i / 2] = qint16(quint16(quint8(entries[i]) << 8 | quint8(entries[i + 1])));
        switch (op % 5) {
        case 0:
            usb.WriteData(packet.data());
            break;
        case 1:
            usb.ReadData(packet.data(), reply.data());
            break;
        case 2:
            usb.OnlyWrite2(packet.data());
            break;
        case 3:
            usb.OnlyRead8(reply.data());
            break;
        default:
            usb.setPlugged(op & 8);
            break;
        }
    }
    return 0;
}
