#pragma once

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <array>

namespace k26 {

// The panel functions a Button or Picture performs when pressed, and the codes its record keeps.
// The property dialogs list these entries; the page download encodes the same codes.
enum KeyFunctionCode : int {
    KeyUnused = 0,
    KeyPageLink = 1,
    KeyScene = 2,
    KeyUpDown = 3,
    KeyDimmer = 4,
    KeyOnOff = 5,
    KeyBellPress = 6,
};

// "Unused", "Page Link", "Scene", "Up/Down", "Dimmer", "On/Off", "Bell Press" (codes 0..6).
QStringList keyFunctionEntries();

// Page links: 0 none, k the page k - 1, and the panel's own pages from 102 on.
inline constexpr int SpecialPageFirst = 102;
enum class SpecialPageList { Button, Picture };
// Codes 102..107. The Picture dialog's list spells its fifth entry "KRn Alumb".
QStringList specialPageEntries(SpecialPageList which);

// Zones "1".."40" (code = zone - 1); scenes "Off", "01".."12" (codes 0..12).
QStringList zoneEntries();
QStringList sceneEntries();
// Channels "1".."512" (code = channel - 1).
QStringList channelEntries();
// "0".."100" (the code is the percentage).
QStringList percentEntries();
// Fade times "instantaneously", "over 4 seconds", ... "over 15 minute" (codes 0..14).
QStringList fadeEntries();
// Remote keys "None", "Off", "Sc1".."Sc6", ... "Set" (codes 0..17).
QStringList irEntries();

// The remote control picture: its size and the top-left corners of the 17 key spots, all in
// twips. Spot s selects remote key s + 1.
inline constexpr QSize RemoteSizeTwips{1455, 2535};
inline constexpr int RemoteSpotTwips = 195;
inline constexpr int RemoteSpotCount = 17;
const std::array<QPoint, RemoteSpotCount> &remoteSpotsTwips();

// The dimmer level (0..255) as the percent slider shows it, and back.
int levelToPercent(int level);
int percentToLevel(int percent);

// What the panel receives for a remote key code and for a fade time code.
int irWireCode(int irCode);
int rampCode(int fadeTime);

} // namespace k26
