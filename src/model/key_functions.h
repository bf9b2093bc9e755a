#pragma once

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <array>
#include <optional>

namespace k26 {

// The panel functions a Button or Picture performs when pressed, and the codes its record keeps.
enum KeyFunctionCode : int {
    KeyUnused = 0,
    KeyPageLink = 1,
    KeyScene = 2,
    KeyUpDown = 3,
    KeyDimmer = 4,
    KeyOnOff = 5,
    KeyBellPress = 6,
    KeyPanelOnly = 7, // a code the panel knows that no dialog offers
};

// The panel function fields a Button and a Picture share, as their records keep them.
struct KeyParams
{
    qint16 KeyFunction = 0;
    qint16 LinkPage = 0;
    qint16 SceneZone = 0;
    qint16 SceneNumber = 0;
    qint16 DmxChannel = 0;
    qint16 UpDown = 0;
    qint16 Level = 0;
    qint16 FadeTime = 0;
    qint16 IRCode = 0;
    bool operator==(const KeyParams &) const = default;
};

template <typename Rec> KeyParams keyParamsOf(const Rec &r)
{
    return {r.KeyFunction, r.LinkPage, r.SceneZone, r.SceneNumber, r.DmxChannel,
            r.UpDown,      r.Level,    r.FadeTime,  r.IRCode};
}

template <typename Rec> void storeKeyParams(Rec &r, const KeyParams &v)
{
    r.KeyFunction = v.KeyFunction;
    r.IRCode = v.IRCode;
    r.SceneZone = v.SceneZone;
    r.SceneNumber = v.SceneNumber;
    r.LinkPage = v.LinkPage;
    r.DmxChannel = v.DmxChannel;
    r.UpDown = v.UpDown;
    r.Level = v.Level;
    r.FadeTime = v.FadeTime;
}

// The property dialogs' parameter frames, one shown at a time (in the dialogs' order).
enum class KeyFrame { PageLink, Scene, UpDown, Dimmer, OnOff, None };
inline constexpr int KeyFrameCount = int(KeyFrame::None);

// What one of the four parameter bytes of a key's page-table record carries.
enum class KeyByte {
    Zero,
    PageHigh,
    PageLow,
    Zone,
    Scene,
    ChannelHigh,
    ChannelLow,
    Direction,
    Level,
    Ramp
};

// What the panel does when the key is touched; the panel's player switches on this.
enum class KeyAction {
    None,          // the key shows its active look and nothing else
    ShowPage,      // go to a page of the project or to one of the panel's own pages
    RecallScene,   // the scene's channels fade to their levels over their ramps
    RaiseOrLower,  // while held, the channel rises (or falls)
    FadeChannel,   // the channel fades to the level over the fade time
    SwitchChannel, // the channel switches between 0 and full
    RingBell,      // the panel rings
};

// One key function: its code, its entry in the dialogs' list (none for a code only the panel
// knows), the frame that edits it, the four bytes the page image carries and the panel's action.
struct KeyFunctionInfo
{
    int code = 0;
    const char *entry = nullptr;
    KeyFrame frame = KeyFrame::None;
    std::array<KeyByte, 4> bytes{};
    KeyAction action = KeyAction::None;
};

// The functions in code order: codes 0..7.
const std::array<KeyFunctionInfo, 8> &keyFunctionTable();
// The entry for a code, or nothing for a code the panel does not know.
const KeyFunctionInfo *keyFunctionInfo(int code);

// A key's function as the panel receives it: byte 8 and bytes 13..16 of its record.
struct KeyFunctionBytes
{
    quint8 code = 0;
    std::array<quint8, 4> params{};
    bool operator==(const KeyFunctionBytes &) const = default;
};
// Empty for a function code the panel does not know: those bytes are then not written.
std::optional<KeyFunctionBytes> encodeKeyFunction(const KeyParams &p);

// What the panel reads from a key's function bytes.
struct KeyReading
{
    KeyAction action = KeyAction::None;
    // The parameters in the record's terms; only the fields the function carries are set.
    KeyParams params;
    int page = -1;    // ShowPage: the page counted from 0 (from 101 on, the panel's own pages)
    int channel = -1; // channel functions: the DMX channel counted from 0
    int rampCode = 0; // FadeChannel: the fade time as the panel's ramp code
};
KeyReading readKeyFunction(const KeyFunctionBytes &bytes);

// The dialogs' function list: "Unused", "Page Link", ... "Bell Press" (codes 0..6).
QStringList keyFunctionEntries();

// Page links: 0 none, k the page k - 1, and the panel's own pages from 102 on.
inline constexpr int SpecialPageFirst = 102;
// The page number the panel gets for the first of its own pages.
inline constexpr int SpecialPageWire = SpecialPageFirst - 1;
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
// How long each of those fades lasts, in seconds, by its code.
inline constexpr std::array<int, 15> FadeSeconds = {0,  4,   8,   12,  20,  30,  40, 60,
                                                    90, 120, 180, 300, 420, 600, 900};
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
// The fade time a ramp code stands for, or -1 for a code no fade time sends.
int fadeTimeOfRampCode(int code);

} // namespace k26
