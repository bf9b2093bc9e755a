// The designer's LAN receive parser: a run of datagrams from the panel or from anyone else,
// while searching or not.

#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "fuzz_input.h"
#include "model/prompter.h"

using namespace k26;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::startApplication();
    static QuietPrompter prompter;
    // The link is static, so every input reuses one link and its net; the fields below are reset
    // from each input's first byte.
    static PanelLink link(prompter);
    link.autoLinkTimer().stop();
    MduNet &net = link.net();
    fuzz::Input in(data, size);
    // Bit 0 sets a known device address, bit 1 a search under way, bit 2 the first typed password
    // byte, bit 3 a master password.
    const quint8 flags = in.byte();
    net.DeviceIp = (flags & 1) ? QStringLiteral("127.0.0.2") : QString();
    net.Searching = flags & 2;
    net.TypedPassword = {quint8(flags >> 2 & 1), 0, 0, 0, 0, 0};
    net.setMasterPassword((flags & 8) ? QStringLiteral("123456") : QString());
    const QHostAddress panel(QStringLiteral("127.0.0.2"));
    const QHostAddress other(QStringLiteral("127.0.0.3"));
    while (!in.empty()) {
        const quint8 from = in.byte();
        // Bit 0 picks the other host, else bit 1 a null address, else the panel; bit 2 takes the
        // remote port, else the byte itself is the port.
        const QHostAddress sender = from & 1 ? other : (from & 2 ? QHostAddress() : panel);
        net.handleDatagram(in.piece(), sender, from & 4 ? net.remotePort() : quint16(from));
    }
    return 0;
}
