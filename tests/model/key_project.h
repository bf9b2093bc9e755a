#pragma once

// A small project with a key of every kind and every way a Page Link can go: to a page, back,
// to one of the panel's own pages, to a page the project lacks; and two pages no path from the
// first page reaches. Each key's sentence is listed beside it.

#include "model/key_functions.h"
#include "model/kinds.h"
#include "model/project.h"

#include <QImage>
#include <QStringList>
#include <utility>
#include <vector>

namespace k26::test {

struct KeyCase
{
    int page;
    const char *sentence;
};

inline ButtonRec keyButton(int index, int function, int left, int top)
{
    ButtonRec b = defaultButton(index);
    b.KeyFunction = qint16(function);
    b.Left = qint16(left);
    b.Top = qint16(top);
    b.Width = 60;
    b.Height = 28;
    return b;
}

// Pages: 1 "Home" (every kind of key), 2 "Lights" (links back, a down key), 3 "Attic" and
// 4 "Cellar", which only each other and Lights link to. `folder` gets the album's one picture.
inline Project keyProject(const QString &folder, std::vector<KeyCase> *sentences = nullptr)
{
    Project p;
    ResetProject(p);
    p.MaxPageIndex = 3;
    p.ChannelNames[0] = QStringLiteral("Stage");
    std::vector<KeyCase> said;
    const auto add = [&](int page, const ButtonRec &b, const char *sentence) {
        Page &pg = p.Pages(page);
        pg.Buttons[++pg.ButtonNum] = b;
        said.push_back({page, sentence});
    };
    p.Pages(0).Name = QStringLiteral("Home");
    p.Pages(1).Name = QStringLiteral("Lights");
    p.Pages(2).Name = QStringLiteral("Attic");
    p.Pages(3).Name = QStringLiteral("Cellar");

    ButtonRec b = keyButton(1, KeyPageLink, 4, 4);
    b.LinkPage = 2;
    add(0, b, "Page link → 2 \"Lights\"");
    b = keyButton(2, KeyScene, 70, 4);
    b.SceneZone = 1;
    b.SceneNumber = 5;
    add(0, b, "Scene 5 of zone 2 \"Dinner\"");
    b = keyButton(3, KeyUpDown, 136, 4);
    b.DmxChannel = 11;
    add(0, b, "Channel 12 up");
    b = keyButton(4, KeyDimmer, 202, 4);
    b.DmxChannel = 39;
    b.Level = 191;
    b.FadeTime = 8;
    add(0, b, "Dimmer channel 40 to 75 %, fade over 1.5 min");
    b = keyButton(5, KeyDimmer, 4, 40);
    b.DmxChannel = 40;
    b.Level = 255;
    add(0, b, "Dimmer channel 41 to 100 %");
    b = keyButton(6, KeyOnOff, 70, 40);
    b.DmxChannel = 0;
    add(0, b, "Channel 1 \"Stage\" on and off");
    b = keyButton(7, KeyBellPress, 136, 40);
    b.DmxChannel = 99;
    add(0, b, "Bell on channel 100");
    add(0, keyButton(8, KeyUnused, 202, 40), "No function");
    b = keyButton(9, KeyPageLink, 4, 76);
    b.LinkPage = 105;
    add(0, b, "Page link → the panel's page \"Time set\"");
    b = keyButton(10, KeyPageLink, 70, 76);
    b.LinkPage = 9;
    add(0, b, "Page link → 9, a page the project lacks");
    b = keyButton(11, KeyScene, 136, 76);
    b.SceneZone = 2;
    b.SceneNumber = 0;
    b.IRCode = 2;
    add(0, b, "Off scene of zone 3; remote key Sc1");
    // A picture is a key too: a second link to Lights.
    PictureRec pic = defaultPicture();
    pic.Left = 202;
    pic.Top = 76;
    pic.KeyFunction = KeyPageLink;
    pic.LinkPage = 2;
    p.Pages(0).Pictures[++p.Pages(0).PictureNum] = pic;
    said.push_back({0, "Page link → 2 \"Lights\""});

    b = keyButton(1, KeyPageLink, 4, 4);
    b.LinkPage = 1;
    add(1, b, "Page link → 1 \"Home\"");
    b = keyButton(2, KeyUpDown, 70, 4);
    b.DmxChannel = 4;
    b.UpDown = 1;
    add(1, b, "Channel 5 down");

    b = keyButton(1, KeyPageLink, 4, 4);
    b.LinkPage = 2;
    add(2, b, "Page link → 2 \"Lights\"");
    b = keyButton(2, KeyPageLink, 70, 4);
    b.LinkPage = 4;
    add(2, b, "Page link → 4 \"Cellar\"");

    SceneRec &dinner = p.Scenes(1 * ScenesPerZone + 5);
    dinner.Name = QStringLiteral("Dinner");
    dinner.Used[0] = 1;
    dinner.Level[0] = 128;
    dinner.Used[39] = 1;
    dinner.Level[39] = 255;

    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(QColor(20, 120, 200));
    p.Album[0] = folder + QStringLiteral("/album0.bmp");
    picture.save(p.Album[0]);
    p.Album[3] = folder + QStringLiteral("/gone/album3.bmp");
    if (sentences)
        *sentences = said;
    return p;
}

} // namespace k26::test
