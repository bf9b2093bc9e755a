/*
 * Converts between stored levels 0..255 and the percents the scene editor shows, steps the level
 * box's text for the level buttons, and supplies the ramp-rate list, ramp short names and scene
 * row captions. The only state is the two static tables, built on first use.
 */
#include "scenes/scene_levels.h"

#include "model/key_functions.h"

#include <QtMath>
#include <algorithm>

namespace k26 {

int percentOfLevel(int level)
{
    // Adding 0.5 before floor rounds halves up: level 128 is 50.196 %, shown as 50, and 255 gives
    // exactly 100.
    return int(std::floor(double(level) / 255.0 * 100.0 + 0.5));
}

int levelOfPercent(double percent)
{
    // floor drops the fraction: 20.5 % gives 52.275, stored as 52.
    return int(std::floor(percent * 2.55));
}

std::optional<double> percentFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

std::optional<QString> levelButtonText(LevelButton button, const QString &text)
{
    switch (button) {
    case LevelButton::Off:
        return QStringLiteral("0");
    case LevelButton::On:
        return QStringLiteral("100");
    default:
        break;
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Off and On never read the text; the step buttons need a number to step from.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    double step = 0;
    switch (button) {
    case LevelButton::DownTen:
        step = -10;
        break;
    case LevelButton::DownTwo:
        step = -2;
        break;
    case LevelButton::UpTwo:
        step = 2;
        break;
    default:
        step = 10;
        break;
    }
    // Clamped at the ends: "95" with the ten-up step gives "100", "3" with the ten-down step gives
    // "0".
    return QString::number(std::clamp(value + step, 0.0, 100.0));
}

const QStringList &rampEntries()
{
    // The keys' fade list, and one rate more that only scenes have.
    static const QStringList entries = fadeEntries() << QStringLiteral("over 17 minute");
    return entries;
}

QString rampShortName(int index)
{
    static const char *const names[RampCount] = {"0s",  "4s",  "8s",   "12s", "20s", "30s",
                                                 "40s", "1m",  "1.5m", "2m",  "3m",  "5m",
                                                 "7m",  "10m", "15m",  "17m"};
    // An index of 20, for example, shows as "20".
    if (index < 0 || index >= RampCount)
        return QString::number(index);
    return QString::fromLatin1(names[index]);
}

QString sceneRowCaption(int n)
{
    return n == 0 ? QStringLiteral("Sc - Off") : QStringLiteral("Sc - %1").arg(n);
}

} // namespace k26
