#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace k26 {

// A stored level 0..255 as the scene editor shows it: whole percent, halves up.
int percentOfLevel(int level);
// A typed percent as the level stored: the percent times 2.55 in double precision, cut to a
// whole number. 2.55 has no exact double, so 100 % stores 254 (still shown as 100 %).
int levelOfPercent(double percent);
// The level box's text read as a percent; nothing for a non-number or a value outside 0..100.
std::optional<double> percentFromText(const QString &text);

// The level buttons "OFF", "ON", "<<", "<", ">", ">>".
enum class LevelButton { Off, On, DownTen, DownTwo, UpTwo, UpTen };
// The box's text after a level button; nothing when a step button meets a text that is not a
// number. Steps stop at 0 and 100 so the box never holds a percent that would be refused.
std::optional<QString> levelButtonText(LevelButton button, const QString &text);

// The sixteen ramp rates: the "Ramp Rate" list's entries and the short names the channel table
// shows. An index outside the list (a file may hold one) shows as its number.
inline constexpr int RampCount = 16;
const QStringList &rampEntries();
QString rampShortName(int index);

// The scene list's row caption for scene n (0..12) of a zone: "Sc - Off", "Sc - 1" ...
QString sceneRowCaption(int n);

} // namespace k26
