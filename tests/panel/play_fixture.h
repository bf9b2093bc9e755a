#pragma once

// A project with a key for every function the panel plays, sent into a virtual panel.

#include "../download/download_fixture.h"

#include "device/downloader.h"
#include "model/key_functions.h"
#include "model/project.h"

namespace k26::test {

// Page 0: one key for each function, a Value, a Bar and a Clock of channel 1; page 1 a way
// back and a Bar of channel 21; an album of two pictures; scene 1 (zone 1, scene "01").
struct PlayProject
{
    enum Key {
        Scene,
        DimmerNow,
        DimmerSlow,
        Up,
        Down,
        OnOff,
        Bell,
        ToPage1,
        ToTimeSet,
        ToAlbum,
        KeyCount
    };
    // Keys in a grid of three columns, 60 x 30 pixels, 5 apart.
    static QRect rectOf(int key) { return QRect(5 + key % 3 * 65, 5 + key / 3 * 35, 60, 30); }
    static QPoint at(int key) { return rectOf(key).center(); }
    static constexpr QPoint ValueAt{220, 10};
    static constexpr QPoint ClockAt{220, 40};
    static constexpr QPoint BarAt{280, 100};
    static constexpr QPoint BackAt{30, 200}; // page 1's key back to page 0

    Project project;

    explicit PlayProject(const QString &folder)
    {
        ResetProject(project);
        project.MaxPageIndex = 1;
        Page &desk = project.Pages(0);
        desk.Name = QStringLiteral("Desk");
        auto key = [&](int k, int function) -> ButtonRec & {
            desk.ButtonNum = qint16(std::max<int>(desk.ButtonNum, k + 1));
            desk.Buttons[k + 1] = button(k + 1, rectOf(k), function);
            return desk.Buttons[k + 1];
        };
        ButtonRec &scene = key(Scene, KeyScene);
        scene.SceneZone = 0;
        scene.SceneNumber = 1;
        ButtonRec &now = key(DimmerNow, KeyDimmer);
        now.DmxChannel = 9;
        now.Level = 128;
        now.FadeTime = 0; // instantaneously
        ButtonRec &slow = key(DimmerSlow, KeyDimmer);
        slow.DmxChannel = 10;
        slow.Level = 200;
        slow.FadeTime = 5; // over 30 seconds
        key(Up, KeyUpDown).DmxChannel = 20;
        ButtonRec &down = key(Down, KeyUpDown);
        down.DmxChannel = 20;
        down.UpDown = 1;
        key(OnOff, KeyOnOff).DmxChannel = 30;
        key(Bell, KeyBellPress).DmxChannel = 0;
        key(ToPage1, KeyPageLink).LinkPage = 2;
        key(ToTimeSet, KeyPageLink).LinkPage = 105;
        key(ToAlbum, KeyPageLink).LinkPage = 106;
        desk.ValueNum = 1;
        desk.Values[1] = defaultValue();
        desk.Values[1].Left = qint16(ValueAt.x());
        desk.Values[1].Top = qint16(ValueAt.y());
        desk.Values[1].DmxChannel = 0;
        desk.ClockNum = 1;
        desk.Clocks[1] = defaultClock();
        desk.Clocks[1].Left = qint16(ClockAt.x());
        desk.Clocks[1].Top = qint16(ClockAt.y());
        desk.BarNum = 1;
        desk.Bars[1] = defaultBar();
        desk.Bars[1].Left = qint16(BarAt.x());
        desk.Bars[1].Top = qint16(BarAt.y());
        desk.Bars[1].DmxChannel = 0;

        Page &stage = project.Pages(1);
        stage.Name = QStringLiteral("Stage");
        stage.ButtonNum = 1;
        stage.Buttons[1] = button(1, QRect(BackAt - QPoint(20, 10), QSize(40, 20)), KeyPageLink);
        stage.Buttons[1].LinkPage = 1;
        stage.BarNum = 1;
        stage.Bars[1] = defaultBar();
        stage.Bars[1].Left = 200;
        stage.Bars[1].Top = 20;
        stage.Bars[1].DmxChannel = 20;

        project.Album[0] = writePicture(folder, QStringLiteral("one.bmp"), {320, 240}, Qt::blue);
        project.Album[2] = writePicture(folder, QStringLiteral("two.bmp"), {320, 240}, Qt::red);

        // Channel 1 to 200 over 4 s, channel 2 to 100 at once; channel 3 is not in the scene.
        SceneRec &s = project.Scenes(1);
        s.Used[0] = 1;
        s.Level[0] = 200;
        s.Ramp[0] = 1;
        s.Used[1] = 1;
        s.Level[1] = 100;
        s.Ramp[1] = 0;
        s.Level[2] = 90;
        s.Ramp[2] = 1;
    }
};

} // namespace k26::test
