#pragma once

#include "model/value_slot.h"

#include <QString>
#include <array>
#include <memory>

namespace k26 {

// Panel screen and table bounds.
inline constexpr int PanelWidth = 320;
inline constexpr int PanelHeight = 240;
inline constexpr int PageCount = 401;        // Pages 0..400
inline constexpr int MaxComponents = 100;    // per kind and page, slots 1..100
inline constexpr int MaxClocks = 50;         // slots 1..50
inline constexpr int AlbumSlots = 51;        // Album 0..50; the album window uses 0..20
inline constexpr int AlbumShownSlots = 21;
inline constexpr int SceneTableSize = 701;   // Scenes 0..700
inline constexpr int StoredScenes = 551;     // the file keeps 0..550
inline constexpr int ResetScenes = 521;      // a new project clears 0..520
inline constexpr int ChannelSlots = 513;     // entries 0..512, 0..511 are channels 1..512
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

struct SceneRec
{
    QString Name;
    std::array<qint16, ChannelSlots> Used{};
    std::array<qint16, ChannelSlots> Level{};
    std::array<qint16, ChannelSlots> Ramp{};

    bool operator==(const SceneRec &) const = default;
};

// The six component kinds, in the order every page operation walks them.
enum class Kind { Button = 0, Label, Value, Clock, Picture, Bar };
inline constexpr std::array<Kind, 6> AllKinds = {Kind::Button, Kind::Label, Kind::Value,
                                                 Kind::Clock, Kind::Picture, Kind::Bar};
inline constexpr int maxOf(Kind k) { return k == Kind::Clock ? MaxClocks : MaxComponents; }
QString kindName(Kind k); // "Button", "Label", "Value", "Clock", "Picture", "Bar"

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
    std::array<ButtonRec, MaxComponents + 1> Buttons{};
    std::array<LabelRec, MaxComponents + 1> Labels{};
    std::array<ValueRec, MaxComponents + 1> Values{};
    std::array<ClockRec, MaxClocks + 1> Clocks{};
    std::array<PictureRec, MaxComponents + 1> Pictures{};
    std::array<BarRec, MaxComponents + 1> Bars{};

    // The count of one kind (ButtonNum, LabelNum, ...).
    qint16 &count(Kind k);
    qint16 count(Kind k) const;

    // Compares what is in use: names, picture, link, counts and slots 1..count.
    bool sameContent(const Page &o) const;
};

// The open project: every table of the document. Exactly one exists in the designer; tests make
// their own. Pages and scenes live on the heap because the tables are large.
struct Project
{
    Project();
    Project(const Project &o);
    Project &operator=(const Project &o);
    Project(Project &&) noexcept = default;
    Project &operator=(Project &&) noexcept = default;

    std::unique_ptr<std::array<Page, PageCount>> PagesTable;
    qint16 MaxPageIndex = 0;
    QString ProjectPath;
    QString ProjectTitle;
    QString ProjectFolder;
    std::array<QString, AlbumSlots> Album{};
    std::unique_ptr<std::array<SceneRec, SceneTableSize>> ScenesTable;
    std::array<QString, ChannelSlots> ChannelNames{};
    double LogKey = 0;
    QString LogKeyText; // LogKey as the file spelled it; written back while it still reads as LogKey
    qint16 CountryIndex = 0;
    qint16 CityIndex = 0;

    Page &Pages(int i) { return (*PagesTable)[i]; }
    const Page &Pages(int i) const { return (*PagesTable)[i]; }
    SceneRec &Scenes(int i) { return (*ScenesTable)[i]; }
    const SceneRec &Scenes(int i) const { return (*ScenesTable)[i]; }

    // Compares what the project file holds: pages 0..MaxPageIndex in use, album, stored scenes,
    // channel names and the reserved numbers (not the path, title or folder).
    bool sameContent(const Project &o) const;
};

// Makes the project a new untitled one (keeps the reserved numbers and the unused tables).
void ResetProject(Project &p);
// Empties name, picture, link and counts of page i; the records stay behind the counts.
void ClearPage(Project &p, int i);
// The file name of a project path and its folder (with the trailing separator).
QString TitleOf(const QString &path);
QString FolderOf(const QString &path);
// The main window caption for the project: "HVN-K26" or "HVN-K26-" followed by the title.
QString windowCaption(const Project &p);

} // namespace k26
