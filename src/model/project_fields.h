#pragma once

// A project as named fields for a person to read: every field of a page, a component, a scene,
// the album and the channel names, each with a name and its value as text. `k26 show` prints
// them one a line; `k26 diff` compares them. The fields are those the project file holds, in its
// order and under its names, except that a key's function and its parameters are told in words
// ("Function", "Link", "Zone", "Scene", "Channel", ...), channels counted from 1 and pages
// from 1 as everywhere a person reads them.

#include "model/project.h"

#include <QString>
#include <vector>

namespace k26 {

struct NamedField
{
    QString name;
    QString value;
    // For a page link: the project page it opens (counted from 0), which may be one the project
    // lacks; -1 for every other field and for links to no page or to the panel's own pages.
    int linkTo = -1;
};
using FieldList = std::vector<NamedField>;

struct ComponentFields
{
    Kind kind = Kind::Button;
    int slot = 0;    // 1..count
    QString caption; // empty for the kinds without one
    FieldList fields;

    // `Button 3 "Cmd1"`, `Value 2`.
    QString title() const;
};

struct PageFields
{
    FieldList fields; // name, picture and link; the counts are the components themselves
    std::vector<ComponentFields> components; // buttons, labels, values, clocks, pictures, bars
};

// `folder` is the project's folder: picture paths inside it are given relative to it, so that a
// project and its copy in another folder read the same.
PageFields pageFields(const Page &page, const QString &folder);

// `Page 2 "Lobby"` for page index 1.
QString pageTitle(int index, const QString &name);

// The project's own values before the pages: country, city, log key and the page count.
FieldList headFields(const Project &p);

// A scene is worth showing when it has a name or any channel entry is not zero.
bool sceneInUse(const SceneRec &scene);
// `Scene 14 (zone 2, 01) "Warm"`; scenes past the zones' reach have the number only.
QString sceneTitle(int index, const QString &name);
// "Name", then the three fields of each channel entry that is not all zero.
FieldList sceneFields(const SceneRec &scene);
// "Channel 12 used", "Channel 12 level", "Channel 12 ramp" of entry `entry` (channel entry + 1).
FieldList sceneChannelFields(const SceneRec &scene, int entry);

// "Album slot 3", "Channel 12 name": one field each.
NamedField albumField(const Project &p, int slot, const QString &folder);
NamedField channelNameField(const Project &p, int entry);

// A text as shown: in double quotes, with quotes, backslashes and line breaks escaped.
QString quotedText(const QString &text);

} // namespace k26
