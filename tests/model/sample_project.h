/*
 * Fills a Project in place: fillProject runs fillPage once per page, and fillPage writes each
 * page's buttons, labels and pictures through their own fillers and its values, bars and clocks
 * inline. fillProject then sets album paths, scenes, channel names and a few fixed scalars. Each
 * record's numbers come from a seed built from its page and its 1-based index, passed through
 * num(). Texts come from txt(), so s.extra lands in every one. fillLargest calls fillProject at
 * the maximum sizes, then moves every box onto the panel and fills the slots the normal filler
 * leaves empty.
 */
#pragma once

// Builds projects that use every field of every record kind, for the file tests and the
// benchmark. Values depend on their position so that a field read into the wrong place shows.

#include "model/project.h"

#include <QString>

namespace k26::test {

struct SampleSize
{
    int pages = 3;
    int perKind = 3; // buttons, labels, values, pictures and bars per page
    int clocks = 2;
    int scenesUsed = 551; // scenes 0..scenesUsed-1 get channels
    QString extra;        // appended to every text (e.g. Chinese characters for GBK)
    QString folder;       // picture paths are made below this folder (with trailing separator)
};

// Keeps a seed inside qint16 by taking it modulo mod, so 31005 gives 1005; seeds past 30000
// therefore repeat earlier values.
inline qint16 num(int seed, int mod = 30000)
{
    return qint16(seed % mod);
}
// With an empty extra, txt("Btn", 2, 3, s) gives "Btn 2.3".
inline QString txt(const char *what, int a, int b, const SampleSize &s)
{
    return QStringLiteral("%1 %2.%3%4").arg(QLatin1String(what)).arg(a).arg(b).arg(s.extra);
}

inline void fillButton(ButtonRec &r, int p, int j, const SampleSize &s)
{
    // Page 2, button 3 gives k = 2120, so its numbers run from 2121 to 2142; a stride of 40 keeps
    // the 22 offsets of neighbouring buttons apart.
    const int k = p * 1000 + j * 40;
    // Positional initialisation: each value goes to whatever field ButtonRec declares at that
    // place, so the order here must follow the struct's declaration.
    r = ButtonRec{num(k + 1),
                  num(k + 2),
                  num(k + 3),
                  num(k + 4),
                  txt("Btn", p, j, s),
                  txt("Act", p, j, s),
                  num(k + 5),
                  num(k + 6),
                  num(k + 7),
                  num(k + 8),
                  num(k + 9),
                  num(k + 10),
                  num(k + 11),
                  num(k + 12),
                  (j % 2) == 0,
                  (j % 3) == 0,
                  QStringLiteral("Font%1").arg(j) + s.extra,
                  num(k + 13),
                  ValueSlot(16777215),
                  ValueSlot(qint64(k)),
                  ValueSlot(QStringLiteral("%1").arg(k + 1)),
                  ValueSlot(0),
                  ValueSlot(qint64(255)),
                  ValueSlot(QStringLiteral("text%1").arg(j)),
                  num(k + 14),
                  num(k + 15),
                  num(k + 16),
                  num(k + 17),
                  qint16(-num(k + 18)),
                  num(k + 19),
                  num(k + 20),
                  num(k + 21),
                  num(k + 22)};
}

inline void fillLabel(LabelRec &r, int p, int j, const SampleSize &s)
{
    // A stride of 30 plus 7 keeps label seeds apart from each other, since each label uses only
    // offsets 1 to 9.
    const int k = p * 1000 + j * 30 + 7;
    r = LabelRec{num(k + 1),   num(k + 2),           num(k + 3),
                 num(k + 4),   txt("Lbl", p, j, s),  num(k + 5),
                 num(k + 6),   num(k + 7),           num(k + 8),
                 (j % 2) == 1, (j % 2) == 0,         QStringLiteral("Arial") + s.extra,
                 num(k + 9),   ValueSlot(qint64(k)), ValueSlot(QStringLiteral("65280"))};
}

inline void fillPicture(PictureRec &r, int p, int j, const SampleSize &s)
{
    // One path lies under s.folder and one lies under a fixed absolute folder, so path handling
    // meets both kinds.
    const int k = p * 1000 + j * 50 + 3;
    r = PictureRec{num(k + 1),
                   num(k + 2),
                   num(k + 3),
                   num(k + 4),
                   num(k + 5),
                   s.folder + QStringLiteral("img/p%1_%2.bmp").arg(p).arg(j),
                   QStringLiteral("/elsewhere/a%1_%2.bmp").arg(p).arg(j),
                   txt("Pic", p, j, s),
                   num(k + 6),
                   true,
                   (j % 2) == 0,
                   QStringLiteral("Tahoma"),
                   num(k + 7),
                   ValueSlot(qint64(k)),
                   ValueSlot(qint64(j)),
                   num(k + 8),
                   num(k + 9),
                   num(k + 10),
                   num(k + 11),
                   num(k + 12),
                   num(k + 13),
                   num(k + 14),
                   num(k + 15),
                   num(k + 16)};
}

inline void fillPage(Project &pr, int p, const SampleSize &s)
{
    Page &pg = pr.Pages(p);
    pg.Name = txt("Page", p, 0, s);
    // Only odd pages get a background, so both the set and the empty case are written.
    pg.Picture = p % 2 ? s.folder + QStringLiteral("bg%1.bmp").arg(p) : QString();
    pg.LinkPage = qint16(p);
    // All five component counts equal perKind, and the loops below fill indices 1..perKind,
    // leaving index 0 untouched.
    pg.ButtonNum = pg.LabelNum = pg.ValueNum = pg.PictureNum = pg.BarNum = qint16(s.perKind);
    pg.ClockNum = qint16(s.clocks);
    for (int j = 1; j <= s.perKind; ++j) {
        fillButton(pg.Buttons[j], p, j, s);
        fillLabel(pg.Labels[j], p, j, s);
        // j % 512 keeps this field below 512.
        pg.Values[j] = ValueRec{num(p + j), num(p * 2 + j), 8, qint16(j % 512)};
        fillPicture(pg.Pictures[j], p, j, s);
        pg.Bars[j] = BarRec{num(p + 3 * j), num(p + j + 1), 20, 100, 1, qint16(j % 512), num(j)};
    }
    for (int j = 1; j <= s.clocks; ++j)
        pg.Clocks[j] = ClockRec{num(p + j * 2), num(p + j * 3)};
}

inline void fillScene(SceneRec &sc, int i, const SampleSize &s)
{
    sc.Name = txt("Scene", i, 0, s);
    for (int c = 0; c < ChannelSlots; ++c) {
        // Every third channel is marked used, and the pattern shifts by one from scene to scene;
        // Level stays within 0..255 and Ramp within 0..10.
        sc.Used[c] = qint16((c + i) % 3 == 0 ? 1 : 0);
        sc.Level[c] = qint16((c * 7 + i) % 256);
        sc.Ramp[c] = qint16((c + i) % 11);
    }
}

inline void fillProject(Project &pr, const SampleSize &s)
{
    // MaxPageIndex is the index of the last page, so 3 pages give 2.
    pr.MaxPageIndex = qint16(s.pages - 1);
    for (int p = 0; p < s.pages; ++p)
        fillPage(pr, p, s);
    // Every fourth slot (i % 4 == 3) is left empty; in the others, extra follows the ".jpg".
    for (int i = 0; i < AlbumSlots; ++i)
        pr.Album[i] =
            i % 4 == 3 ? QString() : s.folder + QStringLiteral("album/%1.jpg").arg(i) + s.extra;
    // Both bounds apply, so a scenesUsed above StoredScenes is capped.
    for (int i = 0; i < s.scenesUsed && i < StoredScenes; ++i)
        fillScene(pr.Scenes(i), i, s);
    for (int c = 0; c < ChannelSlots; ++c)
        pr.ChannelNames[c] = c % 5 == 4 ? QString() : txt("Ch", c, 1, s);
    pr.LogKey = 1234.5678;
    pr.CountryIndex = 17;
    pr.CityIndex = -3;
}

// The largest project a file may hold: 401 full pages, every text filled, every scene with all
// channels, every album slot and channel name set (for the benchmarks).
inline void fillLargest(Project &pr, const QString &folder, const QString &extra)
{
    // The braces follow SampleSize's field order: pages, perKind, clocks, scenesUsed, extra,
    // folder.
    fillProject(pr, SampleSize{PageCount, MaxComponents, MaxClocks, StoredScenes, extra, folder});
    // Boxes on the panel, as the editor makes them: the filler's sizes run to thousands of pixels.
    const auto onPanel = [](auto &r, int seed) {
        // Left falls in 0..299, Top in 0..219, Width in 20..79 and Height in 16..55; page 0 button
        // 1 (seed 7) gets 7, 7, 27, 23.
        r.Left = qint16(seed % 300);
        r.Top = qint16(seed % 220);
        r.Width = qint16(20 + seed % 60);
        r.Height = qint16(16 + seed % 40);
    };
    for (int p = 0; p < PageCount; ++p) {
        Page &pg = pr.Pages(p);
        for (int j = 1; j <= MaxComponents; ++j) {
            onPanel(pg.Buttons[j], p + 7 * j);
            onPanel(pg.Labels[j], p + 11 * j);
            onPanel(pg.Pictures[j], p + 13 * j);
            onPanel(pg.Bars[j], p + 17 * j);
        }
    }
    // Fills the slots fillProject left empty (i % 4 == 3), so no album slot stays blank.
    for (int i = 0; i < AlbumSlots; ++i)
        if (pr.Album[i].isEmpty())
            pr.Album[i] = folder + QStringLiteral("album/extra%1.jpg").arg(i);
    // Marks every channel of every scene as used, overriding the every-third pattern.
    for (int i = 0; i < StoredScenes; ++i)
        pr.Scenes(i).Used.fill(1);
    for (QString &name : pr.ChannelNames)
        if (name.isEmpty())
            name = QStringLiteral("Channel");
}

} // namespace k26::test
