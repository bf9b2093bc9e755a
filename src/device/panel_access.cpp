/*
 * Decides whether a panel can be reached and opened from the command line. It turns the typed and
 * master passwords into six digit values and asks the panel for a link check. It then reads the
 * panel's password on the transport that UseLan selects. Over the LAN the verdict comes from
 * MduNet's PasswordOk once a read is acknowledged; over USB the password read into DevicePassword
 * is compared here.
 */
#include "device/panel_access.h"

#include "device/mdu_net.h"
#include "device/panel_link.h"

#include <QRegularExpression>

namespace k26 {

std::optional<std::array<quint8, 6>> parsePasswordDigits(const QString &text)
{
    if (!QRegularExpression(QStringLiteral("^[0-9]{1,6}$")).match(text).hasMatch())
        return std::nullopt;
    // Short input is padded on the left: "42" becomes "000042", giving {0,0,0,0,4,2}.
    const QString six = text.rightJustified(6, QLatin1Char('0'));
    std::array<quint8, 6> digits{};
    for (int i = 0; i < 6; ++i)
        digits[i] = quint8(six[i].unicode() - '0');
    return digits;
}

std::optional<std::array<quint8, 6>> masterPasswordDigits(const QString &digits)
{
    if (digits.size() != 6)
        return std::nullopt;
    std::array<quint8, 6> value{};
    for (int i = 0; i < 6; ++i) {
        if (digits[i] < QLatin1Char('0') || digits[i] > QLatin1Char('9'))
            return std::nullopt;
        value[size_t(i)] = quint8(digits[i].unicode() - '0');
    }
    return value;
}

bool passwordAccepted(const std::array<quint8, 6> &typed, const std::array<quint8, 6> &stored,
                      const std::optional<std::array<quint8, 6>> &master)
{
    // With no master password set, only the panel's own password matches.
    return typed == stored || (master && typed == *master);
}

bool panelAnswers(PanelLink &link)
{
    if (!link.UseLan) {
        link.LinkCheck();
        return link.DeviceLinked;
    }
    MduNet &net = link.net();
    // The loop stops early once DeviceLinked is true, so a panel already marked linked is not
    // asked again.
    for (int attempt = 0; attempt < CheckAttempts && !link.DeviceLinked; ++attempt) {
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
        // Cleared first, so a verdict left from an earlier check is not taken as this one's.
        net.PasswordOk = false;
        for (int attempt = 0; attempt < CheckAttempts; ++attempt) {
            net.NetReadPassword();
            if (net.NetWaitAck())
                return net.PasswordOk ? PasswordCheck::Accepted : PasswordCheck::Refused;
        }
        return PasswordCheck::NoAnswer;
    }
    for (int attempt = 0; attempt < CheckAttempts; ++attempt) {
        // Mode 0 reads the panel's password into DevicePassword and is true only when an answer
        // arrived, so an unanswered read is retried.
        if (link.UsbPassword(0, {})) {
            const bool ok = passwordAccepted(digits, link.DevicePassword, net.masterPassword());
            return ok ? PasswordCheck::Accepted : PasswordCheck::Refused;
        }
    }
    return PasswordCheck::NoAnswer;
}

} // namespace k26
