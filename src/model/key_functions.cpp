/*
 * Describes each panel key function once, in a table indexed by function code, and drives both
 * directions of the page image through it. encodeKeyFunction turns a record's KeyParams into the
 * code byte and four parameter bytes, and readKeyFunction reads them back, each by walking the
 * same four KeyByte roles. The rest supplies the dialogs' fixed choice lists, the remote picture's
 * key spots, and the conversions from stored codes to what the panel receives.
 */
#include "model/key_functions.h"

#include <algorithm>

namespace k26 {

namespace {

// Decimal strings first..last, zero-padded to width digits, so numbered(1, 12, 2) gives
// "01".."12"; the list is empty when first > last.
QStringList numbered(int first, int last, int width = 0)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}

// Takes the high byte of a 16-bit value; the cast to quint16 comes first so a negative value stays
// in range, and -1 gives 0xFF.
quint8 hi(int v)
{
    return quint8((quint16(v) >> 8) & 0xFF);
}

// Low byte; a page or channel of 300 splits into hi 1 and lo 44 (1 * 256 + 44).
quint8 lo(int v)
{
    return quint8(v & 0xFF);
}

} // namespace

// Row i must carry code i, because keyFunctionInfo indexes the table by code. Bell Press reuses
// the On/Off frame and channel bytes and differs only in its action; the last row has no entry, so
// it never reaches the dialogs' list.
const std::array<KeyFunctionInfo, 8> &keyFunctionTable()
{
    using B = KeyByte;
    constexpr std::array<KeyByte, 4> none{};
    constexpr std::array<KeyByte, 4> channel{B::ChannelHigh, B::ChannelLow, B::Zero, B::Zero};
    static const std::array<KeyFunctionInfo, 8> table = {{
        {KeyUnused, "Unused", KeyFrame::None, none, KeyAction::None},
        {KeyPageLink,
         "Page Link",
         KeyFrame::PageLink,
         {B::PageHigh, B::PageLow, B::Zero, B::Zero},
         KeyAction::ShowPage},
        {KeyScene,
         "Scene",
         KeyFrame::Scene,
         {B::Zone, B::Scene, B::Zero, B::Zero},
         KeyAction::RecallScene},
        {KeyUpDown,
         "Up/Down",
         KeyFrame::UpDown,
         {B::ChannelHigh, B::ChannelLow, B::Direction, B::Zero},
         KeyAction::RaiseOrLower},
        {KeyDimmer,
         "Dimmer",
         KeyFrame::Dimmer,
         {B::ChannelHigh, B::ChannelLow, B::Level, B::Ramp},
         KeyAction::FadeChannel},
        {KeyOnOff, "On/Off", KeyFrame::OnOff, channel, KeyAction::SwitchChannel},
        {KeyBellPress, "Bell Press", KeyFrame::OnOff, channel, KeyAction::RingBell},
        {KeyPanelOnly, nullptr, KeyFrame::None, none, KeyAction::None},
    }};
    return table;
}

const KeyFunctionInfo *keyFunctionInfo(int code)
{
    const auto &table = keyFunctionTable();
    // Negative codes and codes of 8 or more give null, which callers take as a function the panel
    // does not know.
    return code >= 0 && code < int(table.size()) ? &table[code] : nullptr;
}

QStringList keyFunctionEntries()
{
    QStringList out;
    // Rows without an entry are skipped, so the list holds codes 0..6 in order and its index
    // equals the code.
    for (const KeyFunctionInfo &f : keyFunctionTable())
        if (f.entry)
            out << QString::fromLatin1(f.entry);
    return out;
}

std::optional<KeyFunctionBytes> encodeKeyFunction(const KeyParams &p)
{
    const KeyFunctionInfo *f = keyFunctionInfo(p.KeyFunction);
    // An unknown code yields no bytes at all, unlike the all-zero unused key returned just below.
    if (!f)
        return std::nullopt;
    // No page chosen: the key does nothing, so the panel gets an unused key.
    if (f->action == KeyAction::ShowPage && p.LinkPage == 0)
        return KeyFunctionBytes{};
    // Page k of the list is the panel's page k - 1; channels go as stored (channel - 1).
    const int page = p.LinkPage - 1;
    // Each of the four bytes is filled according to the role the table gives it. Example: Dimmer
    // with DmxChannel 299, Level 128 and FadeTime 4 gives params {1, 43, 128, rampCode(4)}.
    KeyFunctionBytes out{quint8(f->code), {}};
    for (int i = 0; i < 4; ++i) {
        switch (f->bytes[i]) {
        case KeyByte::Zero:
            out.params[i] = 0;
            break;
        case KeyByte::PageHigh:
            out.params[i] = hi(page);
            break;
        case KeyByte::PageLow:
            out.params[i] = lo(page);
            break;
        case KeyByte::Zone:
            out.params[i] = lo(p.SceneZone);
            break;
        case KeyByte::Scene:
            out.params[i] = lo(p.SceneNumber);
            break;
        case KeyByte::ChannelHigh:
            out.params[i] = hi(p.DmxChannel);
            break;
        case KeyByte::ChannelLow:
            out.params[i] = lo(p.DmxChannel);
            break;
        case KeyByte::Direction:
            out.params[i] = lo(p.UpDown);
            break;
        case KeyByte::Level:
            out.params[i] = lo(p.Level);
            break;
        case KeyByte::Ramp:
            // The fade code goes through the ramp table, so an out-of-range code sends 0.
            out.params[i] = quint8(rampCode(p.FadeTime));
            break;
        }
    }
    return out;
}

KeyReading readKeyFunction(const KeyFunctionBytes &bytes)
{
    // An unknown code returns the defaults: action None, all params zero, and page and channel -1.
    KeyReading r;
    const KeyFunctionInfo *f = keyFunctionInfo(bytes.code);
    if (!f)
        return r;
    r.action = f->action;
    r.params.KeyFunction = qint16(f->code);
    // Page and channel are summed from their high and low bytes, whatever order the table places
    // them in.
    int page = 0;
    int channel = 0;
    bool hasChannel = false;
    for (int i = 0; i < 4; ++i) {
        const int b = bytes.params[i];
        switch (f->bytes[i]) {
        case KeyByte::Zero:
            break;
        case KeyByte::PageHigh:
            page += b * 256;
            break;
        case KeyByte::PageLow:
            page += b;
            break;
        case KeyByte::ChannelHigh:
            channel += b * 256;
            break;
        case KeyByte::ChannelLow:
            channel += b;
            // Every channel function has a ChannelLow byte, so reaching it marks the channel as
            // present.
            hasChannel = true;
            break;
        case KeyByte::Zone:
            r.params.SceneZone = qint16(b);
            break;
        case KeyByte::Scene:
            r.params.SceneNumber = qint16(b);
            break;
        case KeyByte::Direction:
            r.params.UpDown = qint16(b);
            break;
        case KeyByte::Level:
            r.params.Level = qint16(b);
            break;
        case KeyByte::Ramp:
            r.rampCode = b;
            // A ramp code that no fade time sends reads back as FadeTime -1.
            r.params.FadeTime = qint16(fadeTimeOfRampCode(b));
            break;
        }
    }
    if (f->action == KeyAction::ShowPage) {
        r.page = page;
        // The record counts pages from 1, so page 101 becomes LinkPage 102, undoing the page - 1
        // applied by encodeKeyFunction.
        r.params.LinkPage = qint16(page + 1);
    }
    if (hasChannel) {
        r.channel = channel;
        r.params.DmxChannel = qint16(channel);
    }
    return r;
}

QStringList specialPageEntries(SpecialPageList which)
{
    // Index = link code - SpecialPageFirst; only the fifth entry differs between the two lists.
    return {QStringLiteral("BackLight Set"),
            QStringLiteral("Voice Set"),
            QStringLiteral("Log in"),
            QStringLiteral("Time set"),
            which == SpecialPageList::Picture ? QStringLiteral("KRn Alumb")
                                              : QStringLiteral("Album"),
            QStringLiteral("Schedule")};
}

QStringList zoneEntries()
{
    return numbered(1, 40);
}

QStringList sceneEntries()
{
    // Thirteen entries: index 0 is "Off" and index n is scene n.
    return QStringList{QStringLiteral("Off")} + numbered(1, 12, 2);
}

QStringList channelEntries()
{
    return numbered(1, 512);
}

QStringList percentEntries()
{
    return numbered(0, 100);
}

QStringList fadeEntries()
{
    // The index is the fade code, in the same order as FadeSeconds and RampCodes.
    return {QStringLiteral("instantaneously"), QStringLiteral("over 4 seconds"),
            QStringLiteral("over 8 seconds"),  QStringLiteral("over 12 seconds"),
            QStringLiteral("over 20 seconds"), QStringLiteral("over 30 seconds"),
            QStringLiteral("over 40 seconds"), QStringLiteral("over 1 minute"),
            QStringLiteral("over 1.5 minute"), QStringLiteral("over 2 minute"),
            QStringLiteral("over 3 minute"),   QStringLiteral("over 5 minute"),
            QStringLiteral("over 7 minute"),   QStringLiteral("over 10 minute"),
            QStringLiteral("over 15 minute")};
}

QStringList irEntries()
{
    // The index is the remote key code; "None" (0) has no spot on the remote picture.
    return {QStringLiteral("None"),     QStringLiteral("Off"),   QStringLiteral("Sc1"),
            QStringLiteral("Sc2"),      QStringLiteral("Sc3"),   QStringLiteral("Sc4"),
            QStringLiteral("Sc5"),      QStringLiteral("Sc6"),   QStringLiteral("Increase"),
            QStringLiteral("Decrease"), QStringLiteral("Fcn"),   QStringLiteral("Mem"),
            QStringLiteral("Zone"),     QStringLiteral("Up"),    QStringLiteral("Down"),
            QStringLiteral("Left"),     QStringLiteral("Right"), QStringLiteral("Set")};
}

const std::array<QPoint, RemoteSpotCount> &remoteSpotsTwips()
{
    // Listed in remote key order starting at "Off", because spot s selects key s + 1.
    static const std::array<QPoint, RemoteSpotCount> spots = {{
        {145, 1440},  // Off
        {145, 220},   // Sc1
        {145, 490},   // Sc2
        {145, 760},   // Sc3
        {145, 1030},  // Sc4
        {460, 220},   // Sc5
        {460, 490},   // Sc6
        {460, 760},   // Increase
        {460, 1030},  // Decrease
        {1020, 220},  // Fcn
        {1020, 540},  // Mem
        {1020, 930},  // Zone
        {740, 1480},  // Up
        {740, 2080},  // Down
        {420, 1780},  // Left
        {1060, 1780}, // Right
        {740, 1780},  // Set
    }};
    return spots;
}

int levelToPercent(int level)
{
    // Rounds to nearest with halves going up for non-negative levels: 128 gives 50.196 + 0.5,
    // truncated to 50, and 255 gives 100.
    return int(level / 255.0 * 100.0 + 0.5);
}

int percentToLevel(int percent)
{
    // The reverse rounding: 50 gives 127.5 + 0.5 = 128, so level 128 survives the round trip
    // through the slider.
    return int(percent / 100.0 * 255.0 + 0.5);
}

int irWireCode(int irCode)
{
    static constexpr std::array<int, 18> codes = {0,  14, 23, 84, 87, 24, 10, 85, 88,
                                                  91, 2,  1,  7,  18, 19, 29, 30, 31};
    // Codes outside 0..17 send 0.
    return irCode >= 0 && irCode < int(codes.size()) ? codes[irCode] : 0;
}

namespace {
// Indexed by fade code; no value repeats, so fadeTimeOfRampCode inverts rampCode exactly.
constexpr std::array<int, 15> RampCodes = {255, 0,  1,  2,  4,   6,   9,  14,
                                           21,  29, 44, 74, 104, 149, 224};
}

int rampCode(int fadeTime)
{
    return fadeTime >= 0 && fadeTime < int(RampCodes.size()) ? RampCodes[fadeTime] : 0;
}

int fadeTimeOfRampCode(int code)
{
    // A linear search; a byte that no fade code maps to returns -1.
    const auto at = std::find(RampCodes.begin(), RampCodes.end(), code);
    return at == RampCodes.end() ? -1 : int(at - RampCodes.begin());
}

} // namespace k26
