#pragma once

#include <QtGlobal>
#include <array>

namespace k26::play {

// How the virtual panel plays where the panel's behaviour leaves a rate or a rounding open.
// Every such choice is made here and nowhere else; the README lists them.

// A DMX level runs from 0 to 255.
inline constexpr int FullLevel = 255;

// "On/Off" switches a channel that is at 0 to this level, and any other level to 0, at once.
inline constexpr int OnLevel = FullLevel;

// "Up/Down" held moves its channel through the whole range (0 to 255) in this time; it stops
// at 0 and 255 and where the key is let go.
inline constexpr int UpDownFullRangeMs = 5000;

// "Bell Press" rings (a ring drawn round the key) for this long after each press.
inline constexpr int BellRingMs = 1500;

// The fade list's durations are the key table's (FadeSeconds in model/key_functions.h).
// The ramp byte that means "instantaneously".
inline constexpr int InstantRamp = 255;
// A ramp byte that no fade list entry sends (a project written by hand) still fades: over
// (byte + 1) x 4 seconds, the rule the list's own bytes follow closely.
inline constexpr int UnlistedRampStepMs = 4000;

// A fading level moves in a straight line from where it stood to its target, truncated
// towards where it started, so it reaches the target exactly when the fade ends.

// A Value reads level / 255 x 100 rounded to the nearest whole percent, halves up ("0%" ..
// "100%"), as the scene editor shows levels.
// A Bar lights level x 13 / 255 of its 13 segments from the bottom, rounded to the nearest
// (halves up): levels 0 to 9 light none, 255 lights all.
inline int litSegments(int level, int segments)
{
    return (level * segments * 2 + FullLevel) / (2 * FullLevel);
}

// A scene channel arrives with level 0 when it takes no part; any other byte is its level
// (the designer sends a level of 0 as 1, so such a channel fades to 1).

// A link arrives as the zero-based page; 101 to 106 are the panel's own pages ("BackLight Set"
// .. "Schedule"), so pages 101 to 106 cannot be reached by a link.

// Before any time download the clock reads Sunday 00:00 and runs from when the panel started.

} // namespace k26::play
