#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace k26 {

class PanelLink;

// Checks made before a download that no dialog has prepared (the command line).

// True when the panel answers a link check on the selected transport: over the LAN the link
// datagram must be answered (it is sent a second time when the first goes unanswered).
bool panelAnswers(PanelLink &link);

// A typed password: one to six digits, padded with leading zeros to six ("42" is 000042).
std::optional<std::array<quint8, 6>> parsePasswordDigits(const QString &text);

enum class PasswordCheck { Accepted, Refused, NoAnswer };
// Reads the panel's password (asked again when the first read goes unanswered) and accepts it
// when it equals `digits` or the master password.
PasswordCheck checkPassword(PanelLink &link, const std::array<quint8, 6> &digits);

} // namespace k26
