#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace k26 {

class PanelLink;

// Checks made before a download that no dialog has prepared (the command line).

// How often the link check and the password read are asked before the panel counts as silent.
inline constexpr int CheckAttempts = 2;

// True when the panel answers a link check on the selected transport: over the LAN the link
// datagram must be answered (it is sent a second time when the first goes unanswered).
bool panelAnswers(PanelLink &link);

// A typed password: one to six digits, padded with leading zeros to six ("42" is 000042).
std::optional<std::array<quint8, 6>> parsePasswordDigits(const QString &text);

// The master password of the settings file: exactly six digits; anything else means none.
std::optional<std::array<quint8, 6>> masterPasswordDigits(const QString &digits);

// Whether a typed password opens a panel whose password reads `stored`: the same digits, or the
// master password (when one is set).
bool passwordAccepted(const std::array<quint8, 6> &typed, const std::array<quint8, 6> &stored,
                      const std::optional<std::array<quint8, 6>> &master);

enum class PasswordCheck { Accepted, Refused, NoAnswer };
// Reads the panel's password (asked again when the first read goes unanswered) and accepts it
// when it equals `digits` or the master password.
PasswordCheck checkPassword(PanelLink &link, const std::array<quint8, 6> &digits);

} // namespace k26
