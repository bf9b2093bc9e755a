#pragma once

// The project file, line by line. Writer and reader walk the project with the same functions
// below, so they cannot disagree about the order of lines: the writer prints what the walk hands
// it, the reader fills the same fields from the lines in the same order.
//
// A walker V offers:
//   version()                          the first line
//   blank()                            an empty line
//   label(text) / label(pre, n, post)  a section title or component header (the reader skips it)
//   int16(v, name), count(v, max, name), boolean(v, name), text(v, name), path(v, name),
//   slot(v, name), logKey(v, text), repeat(v), array(a, name)
//   place(where)                       where the following fields sit, for messages
//   ok()                               false once reading has failed
//
// Line breaks inside texts: a line of the file holds one field, so a CR inside a text is written
// as the control character RS (0x1E) and an LF as US (0x1F), and read back the other way. Neither
// can be typed into a caption, and texts without line breaks are written exactly as before.

#include "model/project.h"

#include <type_traits>

namespace k26 {

inline constexpr char VersionLine[] = "[ HVN-K26 1.0.4 ]";
inline constexpr char16_t StoredCR = 0x1E;
inline constexpr char16_t StoredLF = 0x1F;
inline constexpr char FolderPlaceholder[] = "##%";

// What a project file holds at most. Texts are kept up to these lengths (a longer one is saved
// cut, and the save says so); the code pages take at most two bytes a character.
inline constexpr int MaxTextChars = 1024; // names and captions: more than a page can show
inline constexpr int MaxPathChars = 2048; // picture paths
inline constexpr int MaxSlotChars = 255;  // font names and colours
// The longest line of a project file (without its CR LF): a picture path in a two-byte code
// page. Every other line is shorter; a scene's array line is at most 3590 bytes.
inline constexpr qsizetype MaxLineBytes = 2 * MaxPathChars;

namespace detail {
constexpr qint64 digitCount(int n)
{
    return n < 10 ? 1 : 1 + digitCount(n / 10);
}
constexpr qint64 length(const char *s)
{
    qint64 n = 0;
    while (s[n])
        ++n;
    return n;
}
} // namespace detail

// The size of the largest project file the writer can produce: 401 pages each with every kind at
// its maximum and every text at its longest, the album, the scene table and the channel names.
// A larger file is not a project file. (A test walks such a project to check the sum.)
constexpr qint64 largestProjectBytes()
{
    using detail::digitCount;
    using detail::length;
    constexpr qint64 eol = 2;
    constexpr qint64 blank = eol;
    constexpr qint64 number = 6 + eol; // "-32768"
    constexpr qint64 flag = 5 + eol;   // "False"
    constexpr qint64 text = 2 * MaxTextChars + eol;
    constexpr qint64 path = 2 * MaxPathChars + eol;
    constexpr qint64 slot = 2 * MaxSlotChars + eol;
    constexpr qint64 array = ChannelSlots * 6 + (ChannelSlots - 1) + eol;
    const auto header = [](const char *word, int j) {
        return length(word) + digitCount(j) + length(" */") + eol;
    };

    qint64 total = length(VersionLine) + eol;
    total += blank + length("//========= Country / City ==========") + eol + 2 * number;
    total += blank + length("//========= Log Key ==========") + eol + MaxLineBytes + eol;
    total += blank + length("Max Floor Num") + eol + 2 * number;
    for (int i = 0; i < PageCount; ++i) {
        total += blank + length("//====== Floor") + digitCount(i) +
                 length(" =======   name/picture/ButtonNum/LabelNum/UxrKey(100)/label(100)") + eol +
                 text + path + 7 * number;
        for (int j = 1; j <= MaxComponents; ++j) {
            total += header(" /*Button", j) + 22 * number + 2 * text + 2 * flag + 7 * slot;
            total += header(" /*Label", j) + 9 * number + text + 2 * flag + 3 * slot;
            total += header(" /*Value", j) + 4 * number;
            total += header(" /*Picture", j) + 16 * number + 2 * path + text + 2 * flag + 3 * slot;
            total += header(" /*Bar", j) + 7 * number;
        }
        for (int j = 1; j <= MaxClocks; ++j)
            total += header(" /*Value", j) + 2 * number;
    }
    for (int i = 0; i < AlbumSlots; ++i)
        total += blank + length("//====== Album") + digitCount(i) + length(" =======") + eol + path;
    for (int i = 0; i < StoredScenes; ++i)
        total += blank + length("//====== Scene") + digitCount(i) + length(" =======") + eol +
                 text + 3 * array;
    total += blank + length("//====== Channel Name  =======") + eol + ChannelSlots * text;
    return total;
}
inline constexpr qint64 LargestProjectBytes = largestProjectBytes();

// Where a field sits in the project, for messages about it.
struct Place
{
    enum Section { Head, Page, Component, Album, Scene, Channel };
    Section section = Head;
    int page = 0;
    Kind kind = Kind::Button;
    int index = 0; // component slot, album slot, scene or channel index
};

// Describes a field for the user: "Page 1 (Hall), Button 3, Caption", given the name of the page
// the field is on.
QString describePlace(const Place &where, const QString &pageName, const char *field);

// Position and size, the first four fields of the sized kinds.
template <class R, class V> void walkBox(R &r, V &v)
{
    v.int16(r.Top, "Top");
    v.int16(r.Left, "Left");
    v.int16(r.Width, "Width");
    v.int16(r.Height, "Height");
}

// What a button or picture does on the panel; the last nine fields of both.
template <class R, class V> void walkKeyFunction(R &r, V &v)
{
    v.int16(r.KeyFunction, "KeyFunction");
    v.int16(r.LinkPage, "LinkPage");
    v.int16(r.SceneZone, "SceneZone");
    v.int16(r.SceneNumber, "SceneNumber");
    v.int16(r.DmxChannel, "DmxChannel");
    v.int16(r.UpDown, "UpDown");
    v.int16(r.Level, "Level");
    v.int16(r.FadeTime, "FadeTime");
    v.int16(r.IRCode, "IRCode");
}

// Font of the captioned kinds.
template <class R, class V> void walkFont(R &r, V &v)
{
    v.boolean(r.FontBold, "FontBold");
    v.boolean(r.FontItalic, "FontItalic");
    v.slot(r.FontName, "FontName");
    v.int16(r.FontSize, "FontSize");
}

// Border of buttons and labels.
template <class R, class V> void walkBorder(R &r, V &v)
{
    v.int16(r.BorderShape, "BorderShape");
    v.int16(r.BorderWidth, "BorderWidth");
    v.int16(r.BorderStyle, "BorderStyle");
}

template <class R, class V> void walkButton(R &r, V &v)
{
    walkBox(r, v);
    v.text(r.Caption, "Caption");
    v.text(r.ActiveCaption, "ActiveCaption");
    v.int16(r.Reserved1, "Reserved1");
    v.int16(r.ViewPart, "ViewPart");
    v.int16(r.pic, "pic");
    v.int16(r.picPosition, "picPosition");
    v.int16(r.TextPosition, "TextPosition");
    walkBorder(r, v);
    walkFont(r, v);
    v.slot(r.BackColor, "BackColor");
    v.slot(r.ActiveBackColor, "ActiveBackColor");
    v.slot(r.FontColor, "FontColor");
    v.slot(r.ActiveFontColor, "ActiveFontColor");
    v.slot(r.BorderColor, "BorderColor");
    v.slot(r.FillColor, "FillColor");
    walkKeyFunction(r, v);
}

template <class R, class V> void walkLabel(R &r, V &v)
{
    walkBox(r, v);
    v.text(r.Caption, "Caption");
    v.int16(r.TextPosition, "TextPosition");
    walkBorder(r, v);
    walkFont(r, v);
    v.slot(r.BackColor, "BackColor");
    v.slot(r.ForeColor, "ForeColor");
}

template <class R, class V> void walkValue(R &r, V &v)
{
    v.int16(r.Top, "Top");
    v.int16(r.Left, "Left");
    v.int16(r.Reserved1, "Reserved1");
    v.int16(r.DmxChannel, "DmxChannel");
}

template <class R, class V> void walkClock(R &r, V &v)
{
    v.int16(r.Top, "Top");
    v.int16(r.Left, "Left");
}

template <class R, class V> void walkPicture(R &r, V &v)
{
    walkBox(r, v);
    v.int16(r.Reserved1, "Reserved1");
    v.path(r.Picture, "Picture");
    v.path(r.ActivePicture, "ActivePicture");
    v.text(r.Caption, "Caption");
    v.int16(r.TextPosition, "TextPosition");
    walkFont(r, v);
    v.slot(r.FontColor, "FontColor");
    v.slot(r.Reserved2, "Reserved2");
    walkKeyFunction(r, v);
}

template <class R, class V> void walkBar(R &r, V &v)
{
    walkBox(r, v);
    v.int16(r.Reserved1, "Reserved1");
    v.int16(r.DmxChannel, "DmxChannel");
    v.int16(r.Reserved2, "Reserved2");
}

// Slots 1..count of one kind, each behind its header " /*Word<j> */". The page may be const (a
// walk that only reads, like the writer's, copies nothing of a shared project).
template <class V, class P, class Arr, class F>
void walkSlots(P &pg, int page, Kind kind, const char *word, Arr &records, V &v, F walkOne)
{
    const int n = pg.count(kind);
    if constexpr (!std::is_const_v<Arr>)
        if (n > 0)
            records.reserve(n + 1);
    for (int j = 1; j <= n && v.ok(); ++j) {
        v.place(Place{Place::Component, page, kind, j});
        v.label(word, j, " */");
        walkOne(records[j], v);
    }
}

template <class P, class V> void walkPage(P &pg, int i, V &v)
{
    v.place(Place{Place::Page, i});
    v.blank();
    v.label("//====== Floor", i,
            " =======   name/picture/ButtonNum/LabelNum/UxrKey(100)/label(100)");
    v.text(pg.Name, "Name");
    v.path(pg.Picture, "Picture");
    v.int16(pg.LinkPage, "LinkPage");
    v.count(pg.ButtonNum, MaxComponents, "ButtonNum");
    v.count(pg.LabelNum, MaxComponents, "LabelNum");
    v.count(pg.ValueNum, MaxComponents, "ValueNum");
    v.count(pg.ClockNum, MaxClocks, "ClockNum");
    v.count(pg.PictureNum, MaxComponents, "PictureNum");
    v.count(pg.BarNum, MaxComponents, "BarNum");
    walkSlots(pg, i, Kind::Button, " /*Button", pg.Buttons, v,
              [](auto &r, V &v) { walkButton(r, v); });
    walkSlots(pg, i, Kind::Label, " /*Label", pg.Labels, v, [](auto &r, V &v) { walkLabel(r, v); });
    walkSlots(pg, i, Kind::Value, " /*Value", pg.Values, v, [](auto &r, V &v) { walkValue(r, v); });
    // Clocks carry the values' header word; the reader never looks at headers.
    walkSlots(pg, i, Kind::Clock, " /*Value", pg.Clocks, v, [](auto &r, V &v) { walkClock(r, v); });
    walkSlots(pg, i, Kind::Picture, " /*Picture", pg.Pictures, v,
              [](auto &r, V &v) { walkPicture(r, v); });
    walkSlots(pg, i, Kind::Bar, " /*Bar", pg.Bars, v, [](auto &r, V &v) { walkBar(r, v); });
}

template <class S, class V> void walkScene(S &s, int i, V &v)
{
    v.place(Place{Place::Scene, 0, Kind::Button, i});
    v.blank();
    v.label("//====== Scene", i, " =======");
    v.text(s.Name, "Name");
    v.array(s.Used, "Used");
    v.array(s.Level, "Level");
    v.array(s.Ramp, "Ramp");
}

// P is Project, or const Project for a walk that only reads.
template <class P, class V> void walkProject(P &p, V &v)
{
    v.place(Place{});
    v.version();
    v.blank();
    v.label("//========= Country / City ==========");
    v.int16(p.CountryIndex, "CountryIndex");
    v.int16(p.CityIndex, "CityIndex");
    v.blank();
    v.label("//========= Log Key ==========");
    v.logKey(p.LogKey, p.LogKeyText);
    v.blank();
    v.label("Max Floor Num");
    v.count(p.MaxPageIndex, PageCount - 1, "MaxPageIndex");
    v.repeat(p.MaxPageIndex);
    for (int i = 0; i <= p.MaxPageIndex && v.ok(); ++i) {
        if constexpr (requires { v.pageToFill(i); }) {
            walkPage(v.pageToFill(i), i, v); // a reader takes one page at a time
            v.pageFilled(p, i);
        } else if constexpr (std::is_const_v<P>) {
            p.visitPage(i, [&](const Page &pg) { walkPage(pg, i, v); });
        } else {
            p.editPage(i, [&](Page &pg) { walkPage(pg, i, v); });
        }
    }
    for (int i = 0; i < AlbumSlots && v.ok(); ++i) {
        v.place(Place{Place::Album, 0, Kind::Button, i});
        v.blank();
        v.label("//====== Album", i, " =======");
        v.path(p.Album[i], "Album");
    }
    for (int i = 0; i < StoredScenes && v.ok(); ++i) {
        if constexpr (requires { v.sceneToFill(p, i); }) {
            walkScene(v.sceneToFill(p, i), i, v); // a reader may keep the scenes elsewhere
            v.sceneFilled(i);
        } else {
            walkScene(p.Scenes(i), i, v);
        }
    }
    v.place(Place{Place::Channel});
    v.blank();
    v.label("//====== Channel Name  =======");
    for (int i = 0; i < ChannelSlots && v.ok(); ++i) {
        v.place(Place{Place::Channel, 0, Kind::Button, i});
        v.text(p.ChannelNames[i], "ChannelName");
    }
}

// "0" for zero, otherwise the shortest decimal text that reads back as the same number.
QString logKeyText(double v);
// The text the writer puts down for the log key: the text it was read from while that still
// reads as the same number, else logKeyText().
QString storedLogKey(const Project &p);
// Parses the log key; accepts "." or "," as the decimal separator. False for a non-number.
bool parseLogKey(QStringView text, double *out);

} // namespace k26
