#pragma once

#include <QString>

namespace k26::messages {

// Texts the program shows in more than one place. They are the panel program's own wording, odd
// spellings included, so users who know one window recognise the other.

// Title of the designer's own message boxes.
inline QString title()
{
    return QStringLiteral("HVN-K26");
}

// Title of the device windows' messages.
inline QString alarmTitle()
{
    return QStringLiteral("System Alarm");
}

// A device command while no panel answers.
inline QString deviceNotConnected()
{
    return QStringLiteral("Device not connect!");
}

// Whatever would change the project or start another download while one runs.
inline QString downloadRunning()
{
    return QStringLiteral("A download is running. Wait for it to end.");
}

} // namespace k26::messages
