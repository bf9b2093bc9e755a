#pragma once

#include <QString>
#include <QStringList>
#include <array>

class QObject;
class QWidget;

namespace k26 {

class Settings;

// `mduLanguage`: the captions of the menu bar and of the editor's tool buttons, taken from a
// section of "language.ini", and the program's own texts (see model/own_texts.h) from the
// language's own section. The property dialogs, messages and the pop-up menus keep their
// English.
namespace mduLanguage {

// The Language menu's items: object name, English caption, the section each applies.
struct Choice
{
    const char *item;
    const char *caption;
    QString (*section)();
};
const std::array<Choice, 3> &choices();

// The object each line of a section names, in line order: a menu (its title), a menu item, a
// main tool button ("cmdFnc_N") or an editing tool button ("cmdAlignBtn_N"); nullptr for the
// lines that are skipped.
const std::array<const char *, 83> &lineTargets();

// The caption a line's target shows now (empty for an unknown target).
QString captionOf(const QWidget *window, const char *target);

// Sets the own texts of the language applied last on `root` and the widgets below it, by object
// name. For windows made after the language was applied (the album, "Send to panels").
void applyOwnTexts(QWidget *root);

// What the objects an own text's key names at `root` or below show now, one text each.
QStringList ownTextShown(QObject *root, const QString &key);

// "language.ini" beside the program; after an installation, in the data folder next to the
// program's folder (share/hvn-k26 beside bin). The first that exists, else the one beside the
// program.
QString languageFilePath();

// Applies a section: an unknown name becomes "[English]"; the name is stored in the settings
// before the file is read; each caption is set as its line is read, below `window`. A missing
// file or a short section ends quietly with the captions set so far. The own texts follow,
// English where the file has none; they are also handed to code that builds texts (ownText),
// and the section's item in the Language menu is ticked. Returns the section used.
QString ApplyLanguage(const QString &section, const Settings &settings, const QString &file,
                      QWidget *window);

} // namespace mduLanguage

} // namespace k26
