#pragma once

// A project with several pages holding every component kind, pictures, an album and scenes,
// and virtual panels on either transport, for the download tests.

#include "device/mdu_net.h"
#include "device/page_image.h"
#include "device/panel_link.h"
#include "model/records.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"
#include "panel/virtual_usb_driver.h"
#include "scripted_prompter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <memory>

namespace k26::test {

// A picture file of its own size with a pattern that shows a shifted or cut copy.
inline QString writePicture(const QString &folder, const QString &name, QSize size, QColor base)
{
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb((base.red() + x) % 256, (base.green() + y) % 256, base.blue()));
    const QString path = QDir(folder).filePath(name);
    return img.save(path) ? path : QString();
}

// Every pixel as the panel shows it after RGB565.
inline QImage as565(const QImage &img)
{
    return panelColours(img);
}

// What a key should carry to the panel: function byte, its four parameters, the remote code.
struct ExpectedKey
{
    QRect rect;
    int function = 0;
    std::array<int, 4> params{};
    int ir = 0;
};

inline ButtonRec button(int index, QRect r, int function)
{
    ButtonRec b = defaultButton(index);
    b.Left = qint16(r.left());
    b.Top = qint16(r.top());
    b.Width = qint16(r.width());
    b.Height = qint16(r.height());
    b.KeyFunction = qint16(function);
    b.ActiveCaption = QStringLiteral("On %1").arg(index);
    b.ActiveBackColor = qint64(0x0000FF); // red
    b.ActiveFontColor = qint64(0xFFFFFF);
    return b;
}

// Pages 0..3 and what their keys carry; keys never overlap each other or anything else, so
// the panel's pressed page (every key in its active bitmap) is the renderer's active page.
struct SampleDownload
{
    Project project;
    QList<QList<ExpectedKey>> keys; // per page: pictures, then buttons
    QList<int> albumSlots;          // the slots whose pictures are sent, in order

    explicit SampleDownload(const QString &folder)
    {
        ResetProject(project);
        project.MaxPageIndex = 3;
        for (int i = 0; i <= 3; ++i)
            project.Pages(i).Name = QStringLiteral("Page%1").arg(i);
        keys.resize(4);

        Page &lobby = project.Pages(0);
        lobby.Picture = writePicture(folder, QStringLiteral("lobby.bmp"), {320, 240}, Qt::darkCyan);
        lobby.ButtonNum = 2;
        lobby.Buttons[1] = button(1, {10, 10, 72, 32}, 1);
        lobby.Buttons[1].LinkPage = 2; // page 1
        lobby.Buttons[2] = button(2, {10, 50, 40, 20}, 4);
        lobby.Buttons[2].DmxChannel = 299;
        lobby.Buttons[2].Level = 200;
        lobby.Buttons[2].FadeTime = 14;
        lobby.LabelNum = 1;
        lobby.Labels[1] = defaultLabel(1);
        lobby.Labels[1].Left = 100;
        lobby.Labels[1].Top = 10;
        lobby.ValueNum = 1;
        lobby.Values[1] = defaultValue();
        lobby.Values[1].Left = 100;
        lobby.Values[1].Top = 60;
        lobby.Values[1].DmxChannel = 7;
        lobby.ClockNum = 1;
        lobby.Clocks[1] = defaultClock();
        lobby.Clocks[1].Left = 100;
        lobby.Clocks[1].Top = 100;
        lobby.PictureNum = 1;
        lobby.Pictures[1] = defaultPicture();
        lobby.Pictures[1].Left = 200;
        lobby.Pictures[1].Top = 20;
        lobby.Pictures[1].Width = 60;
        lobby.Pictures[1].Height = 40;
        lobby.Pictures[1].Picture =
            writePicture(folder, QStringLiteral("lamp.bmp"), {60, 40}, Qt::yellow);
        lobby.Pictures[1].ActivePicture =
            writePicture(folder, QStringLiteral("lamp-on.bmp"), {60, 40}, Qt::red);
        lobby.Pictures[1].KeyFunction = 1;
        lobby.Pictures[1].LinkPage = 4; // page 3
        lobby.BarNum = 1;
        lobby.Bars[1] = defaultBar();
        lobby.Bars[1].Left = 280;
        lobby.Bars[1].Top = 120;
        lobby.Bars[1].DmxChannel = 12;
        keys[0] = {{{200, 20, 60, 40}, 1, {0, 3, 0, 0}, 0},
                   {{10, 10, 72, 32}, 1, {0, 1, 0, 0}, 0},
                   {{10, 50, 40, 20}, 4, {1, 43, 200, 224}, 0}};

        Page &hall = project.Pages(1);
        hall.ButtonNum = 3;
        hall.Buttons[1] = button(1, {10, 10, 60, 30}, 2);
        hall.Buttons[1].SceneZone = 3;
        hall.Buttons[1].SceneNumber = 11;
        hall.Buttons[2] = button(2, {10, 60, 60, 30}, 3);
        hall.Buttons[2].DmxChannel = 4;
        hall.Buttons[2].UpDown = 1;
        hall.Buttons[3] = button(3, {10, 110, 60, 30}, 5);
        hall.Buttons[3].DmxChannel = 511;
        hall.Buttons[3].IRCode = 17;
        hall.PictureNum = 1;
        hall.Pictures[1] = defaultPicture();
        hall.Pictures[1].Left = 150;
        hall.Pictures[1].Top = 150;
        hall.BarNum = 2;
        hall.Bars[1] = defaultBar();
        hall.Bars[1].Left = 250;
        hall.Bars[2] = defaultBar();
        hall.Bars[2].Left = 290;
        keys[1] = {{{150, 150, 50, 50}, 0, {}, 0},
                   {{10, 10, 60, 30}, 2, {3, 11, 0, 0}, 0},
                   {{10, 60, 60, 30}, 3, {0, 4, 1, 0}, 0},
                   {{10, 110, 60, 30}, 5, {1, 255, 0, 0}, 31}};

        // Page 2 stays empty.

        Page &bell = project.Pages(3);
        bell.ButtonNum = 2;
        bell.Buttons[1] = button(1, {200, 180, 100, 50}, 6);
        bell.Buttons[1].DmxChannel = 0;
        bell.Buttons[1].IRCode = 1;
        bell.Buttons[2] = button(2, {20, 180, 100, 50}, 1);
        bell.Buttons[2].LinkPage = 0; // links nowhere: sent as unused
        keys[3] = {{{200, 180, 100, 50}, 6, {0, 0, 0, 0}, 14}, {{20, 180, 100, 50}, 0, {}, 0}};

        project.Album[0] = writePicture(folder, QStringLiteral("a0.bmp"), {400, 300}, Qt::blue);
        project.Album[1] = QDir(folder).filePath(QStringLiteral("missing.bmp"));
        project.Album[3] = writePicture(folder, QStringLiteral("a3.bmp"), {100, 80}, Qt::green);
        project.Album[7] = writePicture(folder, QStringLiteral("a7.bmp"), {320, 240}, Qt::gray);
        albumSlots = {0, 3, 7};

        SceneRec &s0 = project.Scenes(0);
        s0.Used[0] = 1;
        s0.Level[0] = 255;
        s0.Ramp[0] = 14;
        SceneRec &s63 = project.Scenes(63);
        s63.Used[5] = 1;
        s63.Level[5] = 0; // in the scene at 0: sent as 1
        s63.Ramp[6] = 3;  // not in the scene: level 0, its ramp code still sent
        SceneRec &s575 = project.Scenes(575);
        s575.Used[511] = 1;
        s575.Level[511] = 77;
    }
};

// A virtual panel and a link to it over USB (in process) or the LAN (UDP on loopback).
struct TestPanel
{
    explicit TestPanel(bool lan) : lan(lan)
    {
        link.autoLinkTimer().stop();
        link.DeviceLinked = true;
        if (!lan) {
            link.setUsbDriver(&usb);
            ok = true;
            return;
        }
        link.UseLan = true;
        ok = server.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0) &&
             link.net().bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        link.net().setRemotePort(server.port());
        link.net().DeviceIp = QStringLiteral("127.0.0.1");
        link.net().setAckTimeoutMs(150);
    }

    bool lan;
    bool ok = false;
    PanelEngine engine;
    VirtualUsbDriver usb{engine};
    PanelServer server{engine};
    ScriptedPrompter prompter;
    PanelLink link{prompter};
};

} // namespace k26::test
