#pragma once

// A page and its component records. The kinds' table (kinds.h) and the project (project.h)
// build on it; include project.h to have all three.

#include "model/slot_table.h"
#include "model/value_slot.h"

#include <QString>
#include <array>

namespace k26 {

// Panel screen and table bounds.
inline constexpr int PanelWidth = 320;
inline constexpr int PanelHeight = 240;
inline constexpr int PageCount = 401;     // Pages 0..400
inline constexpr int MaxComponents = 100; // per kind and page, slots 1..100
inline constexpr int MaxClocks = 50;      // slots 1..50
inline constexpr int AlbumSlots = 51;     // Album 0..50; the album window uses 0..20
inline constexpr int AlbumShownSlots = 21;
inline constexpr int SceneTableSize = 701; // Scenes 0..700
inline constexpr int StoredScenes = 551;   // the file keeps 0..550
inline constexpr int ResetScenes = 521;    // a new project clears 0..520
inline constexpr int ChannelSlots = 513;   // entries 0..512, 0..511 are channels 1..512
inline constexpr int DmxChannels = 512;
inline constexpr int SceneZones = 40;
inline constexpr int ScenesPerZone = 13;

struct ButtonRec
{
    qint16 Top = 0;
    qint16 Left = 0;
    qint16 Width = 0;
    qint16 Height = 0;
    QString Caption;
    QString ActiveCaption;
    qint16 Reserved1 = 0;
    qint16 ViewPart = 0;
    qint16 pic = 0;
    qint16 picPosition = 0;
    qint16 TextPosition = 0;
    qint16 BorderShape = 0;
    qint16 BorderWidth = 0;
    qint16 BorderStyle = 0;
    bool FontBold = false;
    bool FontItalic = false;
    ValueSlot FontName;
    qint16 FontSize = 0;
    ValueSlot BackColor;
    ValueSlot ActiveBackColor;
    ValueSlot FontColor;
    ValueSlot ActiveFontColor;
    ValueSlot BorderColor;
    ValueSlot FillColor;
    qint16 KeyFunction = 0;
    qint16 LinkPage = 0;
    qint16 SceneZone = 0;
    qint16 SceneNumber = 0;
    qint16 DmxChannel = 0;
    qint16 UpDown = 0;
    qint16 Level = 0;
    qint16 FadeTime = 0;
    qint16 IRCode = 0;

    bool operator==(const ButtonRec &) const = default;
};

struct LabelRec
{
    qint16 Top = 0;
    qint16 Left = 0;
    qint16 Width = 0;
    qint16 Height = 0;
    QString Caption;
    qint16 TextPosition = 0;
    qint16 BorderShape = 0;
    qint16 BorderWidth = 0;
    qint16 BorderStyle = 0;
    bool FontBold = false;
    bool FontItalic = false;
    ValueSlot FontName;
    qint16 FontSize = 0;
    ValueSlot BackColor;
    ValueSlot ForeColor;

    bool operator==(const LabelRec &) const = default;
};

struct ValueRec
{
    qint16 Top = 0;
    qint16 Left = 0;
    qint16 Reserved1 = 0;
    qint16 DmxChannel = 0;

    bool operator==(const ValueRec &) const = default;
};

struct ClockRec
{
    qint16 Top = 0;
    qint16 Left = 0;

    bool operator==(const ClockRec &) const = default;
};

struct PictureRec
{
    qint16 Top = 0;
    qint16 Left = 0;
    qint16 Width = 0;
    qint16 Height = 0;
    qint16 Reserved1 = 0;
    QString Picture;
    QString ActivePicture;
    QString Caption;
    qint16 TextPosition = 0;
    bool FontBold = false;
    bool FontItalic = false;
    ValueSlot FontName;
    qint16 FontSize = 0;
    ValueSlot FontColor;
    ValueSlot Reserved2;
    qint16 KeyFunction = 0;
    qint16 LinkPage = 0;
    qint16 SceneZone = 0;
    qint16 SceneNumber = 0;
    qint16 DmxChannel = 0;
    qint16 UpDown = 0;
    qint16 Level = 0;
    qint16 FadeTime = 0;
    qint16 IRCode = 0;

    bool operator==(const PictureRec &) const = default;
};

struct BarRec
{
    qint16 Top = 0;
    qint16 Left = 0;
    qint16 Width = 0;
    qint16 Height = 0;
    qint16 Reserved1 = 0;
    qint16 DmxChannel = 0;
    qint16 Reserved2 = 0;

    bool operator==(const BarRec &) const = default;
};

// The six component kinds, in the order every page operation walks them.
enum class Kind { Button = 0, Label, Value, Clock, Picture, Bar };
inline constexpr std::array<Kind, 6> AllKinds = {Kind::Button, Kind::Label,   Kind::Value,
                                                 Kind::Clock,  Kind::Picture, Kind::Bar};

struct Page
{
    QString Name;
    QString Picture;
    qint16 LinkPage = 0;
    qint16 ButtonNum = 0;
    qint16 LabelNum = 0;
    qint16 ValueNum = 0;
    qint16 ClockNum = 0;
    qint16 PictureNum = 0;
    qint16 BarNum = 0;
    // Slots 1..count are in use; slots behind a count may hold stale records (see SlotTable).
    SlotTable<ButtonRec, MaxComponents> Buttons;
    SlotTable<LabelRec, MaxComponents> Labels;
    SlotTable<ValueRec, MaxComponents> Values;
    SlotTable<ClockRec, MaxClocks> Clocks;
    SlotTable<PictureRec, MaxComponents> Pictures;
    SlotTable<BarRec, MaxComponents> Bars;

    // The count of one kind (ButtonNum, LabelNum, ...).
    qint16 &count(Kind k);
    qint16 count(Kind k) const;

    // An empty page again, keeping the tables' room for the next page read into it.
    void clearKeepingRoom();

    // Compares what is in use: names, picture, link, counts and slots 1..count.
    bool sameContent(const Page &o) const;
};

} // namespace k26
