#include "device/panel_access.h"

#include "device/mdu_net.h"
#include "device/panel_link.h"

#include <QRegularExpression>

namespace k26 {

namespace {
constexpr int Attempts = 2;
}

std::optional<std::array<quint8, 6>> parsePasswordDigits(const QString &text)
{
    if (!QRegularExpression(QStringLiteral("^[0-9]{1,6}$")).match(text).hasMatch())
        return std::nullopt;
    const QString six = text.rightJustified(6, QLatin1Char('0'));
    std::array<quint8, 6> digits{};
    for (int i = 0; i < 6; ++i)
        digits[i] = quint8(six[i].unicode() - '0');
    return digits;
}

bool panelAnswers(PanelLink &link)
{
    if (!link.UseLan) {
        link.LinkCheck();
        return link.DeviceLinked;
    }
    MduNet &net = link.net();
    for (int attempt = 0; attempt < Attempts && !link.DeviceLinked; ++attempt) {
        net.NetLinkCheck();
        net.NetWaitAck();
    }
    return link.DeviceLinked;
}

PasswordCheck checkPassword(PanelLink &link, const std::array<quint8, 6> &digits)
{
    MduNet &net = link.net();
    if (link.UseLan) {
        net.TypedPassword = digits;
        net.PasswordOk = false;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            net.NetReadPassword();
            if (net.NetWaitAck())
                return net.PasswordOk ? PasswordCheck::Accepted : PasswordCheck::Refused;
        }
        return PasswordCheck::NoAnswer;
    }
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (link.UsbPassword(0, {})) {
            const auto &master = net.masterPassword();
            const bool ok = link.DevicePassword == digits || (master && *master == digits);
            return ok ? PasswordCheck::Accepted : PasswordCheck::Refused;
        }
    }
    return PasswordCheck::NoAnswer;
}

} // namespace k26
