#pragma once

#include <QString>
#include <array>

class QWidget;

namespace k26 {

class Settings;

// `mduLanguage`: the captions of the menu bar and of the editor's tool buttons, taken from a
// section of "language.ini". Window captions, dialogs, messages and the pop-up menus keep
// their English.
namespace mduLanguage {

// The object each line of a section names, in line order: a menu (its title), a menu item, a
// main tool button ("cmdFnc_N") or an editing tool button ("cmdAlignBtn_N"); nullptr for the
// lines that are skipped.
const std::array<const char *, 83> &lineTargets();

// The caption a line's target shows now (empty for an unknown target).
QString captionOf(const QWidget *window, const char *target);

// "language.ini" beside the program; after an installation, in the data folder next to the
// program's folder (share/hvn-k26 beside bin). The first that exists, else the one beside the
// program.
QString languageFilePath();

// Applies a section: an unknown name becomes "[English]"; the name is stored in the settings
// before the file is read; each caption is set as its line is read, below `window`. A missing
// file or a short section ends quietly with the captions set so far. Returns the section used.
QString ApplyLanguage(const QString &section, const Settings &settings, const QString &file,
                      QWidget *window);

} // namespace mduLanguage

} // namespace k26
