/*
 * Puts a language on the main window in two passes. The numbered lines of a section name, in
 * order, the menus, menu items and tool buttons listed by lineTargets, and each line's caption
 * goes to its target. The own texts are keyed by object-name paths, which keyTargets resolves and
 * setOwnText writes. ApplyLanguage runs both passes, keeps the own texts in a translator owned by
 * the window and ticks the Language menu. applyOwnTexts repeats the own-text pass on windows made
 * later, and ownTextShown and captionOf read back what the passes set.
 */
#include "app/mdu_language.h"

#include "model/language_file.h"
#include "model/own_texts.h"
#include "model/settings.h"
#include "widgets/tool_button.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <functional>

namespace k26::mduLanguage {

namespace {

// The first of a menu, a ToolButton or an action with that object name below the window takes the
// caption, tried in that order; a name matching none of them is ignored.
void setCaption(QWidget *window, const char *target, const QString &caption)
{
    const QString name = QString::fromLatin1(target);
    if (auto *menu = window->findChild<QMenu *>(name)) {
        menu->setTitle(caption);
    } else if (auto *button = window->findChild<ToolButton *>(name)) {
        button->setCaption(caption);
    } else if (auto *action = window->findChild<QAction *>(name)) {
        action->setText(caption);
    }
}

// What of an object a key names besides its caption: its tooltip ("name@tip"), or entry N of a
// list or column N of a table ("name#N").
constexpr int Caption = -1;
// Negative, so any entry of zero or more is a list entry or table column.
constexpr int ToolTip = -2;

// Sets an own text on whatever shows it: the tooltip, a list entry or a table column when `entry`
// names one, else the caption of a button, label or menu item, or the title of a window.
void setOwnText(QObject *o, const QString &text, int entry)
{
    // Only widgets take a tooltip; an action named with "@tip" is left as it is.
    if (entry == ToolTip) {
        if (auto *widget = qobject_cast<QWidget *>(o))
            widget->setToolTip(text);
        return;
    }
    // Set only when that entry exists; an object that is neither list nor table, or a table
    // without that header item, is left alone.
    if (entry >= 0) {
        if (auto *list = qobject_cast<QComboBox *>(o); list && entry < list->count())
            list->setItemText(entry, text);
        else if (auto *table = qobject_cast<QTableWidget *>(o))
            if (QTableWidgetItem *column = table->horizontalHeaderItem(entry))
                column->setText(text);
        return;
    }
    // ToolButton goes before the general button so its own caption setter is used; a window title
    // is set only on top-level widgets, so other widgets are left alone.
    if (auto *tool = qobject_cast<ToolButton *>(o))
        tool->setCaption(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(o))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(o))
        label->setText(text);
    else if (auto *action = qobject_cast<QAction *>(o))
        action->setText(text);
    else if (auto *window = qobject_cast<QWidget *>(o); window && window->isWindow())
        window->setWindowTitle(text);
}

// A key's objects at `root` or below, and what of them it names (Caption, ToolTip, an entry).
std::pair<QList<QObject *>, int> keyTargets(QObject *root, QString key)
{
    // Example: "frmX/cboList#2" gives entry 2 and path "frmX/cboList". "@tip" is tested first, so
    // any '#' before it stays in the name; a non-number after '#' gives entry 0.
    int entry = Caption;
    if (key.endsWith(QLatin1String("@tip"))) {
        key.chop(4);
        entry = ToolTip;
    } else if (const qsizetype hash = key.indexOf(u'#'); hash >= 0) {
        entry = key.mid(hash + 1).toInt();
        key.truncate(hash);
    }
    QList<QObject *> found{root};
    // Each segment narrows the set: the first keeps `root` if so named plus every descendant so
    // named, the next the descendants of those with the next name; nested matches can list an
    // object twice.
    for (const QString &name : key.split(u'/')) {
        QList<QObject *> next;
        for (QObject *o : std::as_const(found)) {
            if (o == root && o->objectName() == name)
                next << o;
            next << o->findChildren<QObject *>(name);
        }
        found = next;
    }
    return {found, entry};
}

void applyOwn(QWidget *root, const std::function<QString(QStringView)> &textOf)
{
    for (const OwnTextEntry &e : ownTextTable()) {
        const QString key = QString::fromLatin1(e.key);
        if (key.startsWith(QLatin1String("txt")))
            continue; // built in code, through ownText()
        const QString text = textOf(key);
        const auto [targets, entry] = keyTargets(root, key);
        for (QObject *o : targets)
            setOwnText(o, text, entry);
    }
}

// Our translator, a child of the main window; made on the first language applied.
OwnTextTranslator *translatorOf(QWidget *window)
{
    // Only direct children are searched, so the translator made here is the one found again.
    auto *t = window->findChild<OwnTextTranslator *>(QString(), Qt::FindDirectChildrenOnly);
    return t ? t : new OwnTextTranslator(window);
}

} // namespace

const std::array<Choice, 3> &choices()
{
    static const std::array<Choice, 3> items = {{
        {"munEnglish", "English", &language::english},
        {"munChinese", "Simplified Chinese", &language::simplified},
        {"munTraditional", "Traditional Chinese", &language::traditional},
    }};
    return items;
}

void applyOwnTexts(QWidget *root)
{
    // Same pass as ApplyLanguage's, with texts read through ownText.
    applyOwn(root, [](QStringView key) { return ownText(key); });
}

QStringList ownTextShown(QObject *root, const QString &key)
{
    // Mirrors setOwnText's branches and order, so each object reports what that function writes;
    // an object of no listed kind adds nothing, and an entry past a list's end adds an empty text.
    QStringList shown;
    const auto [targets, entry] = keyTargets(root, key);
    for (QObject *o : targets) {
        if (entry == ToolTip) {
            if (auto *widget = qobject_cast<QWidget *>(o))
                shown << widget->toolTip();
        } else if (entry >= 0) {
            if (auto *list = qobject_cast<QComboBox *>(o))
                shown << list->itemText(entry);
            else if (auto *table = qobject_cast<QTableWidget *>(o))
                if (QTableWidgetItem *column = table->horizontalHeaderItem(entry))
                    shown << column->text();
        } else if (auto *tool = qobject_cast<ToolButton *>(o)) {
            shown << tool->Caption();
        } else if (auto *button = qobject_cast<QAbstractButton *>(o)) {
            shown << button->text();
        } else if (auto *label = qobject_cast<QLabel *>(o)) {
            shown << label->text();
        } else if (auto *action = qobject_cast<QAction *>(o)) {
            shown << action->text();
        } else if (auto *window = qobject_cast<QWidget *>(o); window && window->isWindow()) {
            shown << window->windowTitle();
        }
    }
    return shown;
}

QString captionOf(const QWidget *window, const char *target)
{
    // setCaption's lookup order, so it reads back what a line set.
    const QString name = QString::fromLatin1(target);
    if (const auto *menu = window->findChild<QMenu *>(name))
        return menu->title();
    if (const auto *button = window->findChild<ToolButton *>(name))
        return button->Caption();
    if (const auto *action = window->findChild<QAction *>(name))
        return action->text();
    return {};
}

const std::array<const char *, 83> &lineTargets()
{
    // Entry i is the target of line i + 1; nullptr lines are read but set nothing.
    static const std::array<const char *, 83> targets = {
        // 1-7: File menu, then a skipped line
        "munFile", "mnuNewP", "munOpen", "munSave", "munSvas", "munExit", nullptr,
        // 8-15: Component menu
        "MunComponent", "munButton", "munLabel", "munValue", "munClock", "munPic", "munBar",
        nullptr,
        // 16-32: Format menu
        "munFormat", "munAlign", "munLefts", "munCenters", "munRights", "munTops", "munMiddles",
        "munBottoms", "munSsize", "MunWidth", "munHeight", "munBoth", "munHSpace", "munHEqual",
        "munVSpace", "munVEqual", nullptr,
        // 33-37: DownLoad menu
        "munDownLoad", "munAllPage", "munNowPage", "munNowTm", nullptr,
        // 38-39: Device-Set
        "munDeviceSet", nullptr,
        // 40-44: Language menu
        "munLang", "munEnglish", "munChinese", "munTraditional", nullptr,
        // 45-49: Help menu and two skipped lines
        "munHelp", "munContent", "munAbout", nullptr, nullptr,
        // 50-61: the main tool buttons
        "cmdFnc_0", "cmdFnc_1", "cmdFnc_2", "cmdFnc_3", "cmdFnc_4", "cmdFnc_5", "cmdFnc_6",
        "cmdFnc_7", "cmdFnc_8", "cmdFnc_9", "cmdFnc_10", "cmdFnc_11",
        // 62-83: the editing tool buttons
        "cmdAlignBtn_0", "cmdAlignBtn_1", "cmdAlignBtn_2", "cmdAlignBtn_3", "cmdAlignBtn_4",
        "cmdAlignBtn_5", "cmdAlignBtn_6", "cmdAlignBtn_7", "cmdAlignBtn_8", "cmdAlignBtn_9",
        "cmdAlignBtn_10", "cmdAlignBtn_11", "cmdAlignBtn_12", "cmdAlignBtn_13", "cmdAlignBtn_14",
        "cmdAlignBtn_15", "cmdAlignBtn_16", "cmdAlignBtn_17", "cmdAlignBtn_18", "cmdAlignBtn_19",
        "cmdAlignBtn_20", "cmdAlignBtn_21"};
    return targets;
}

QString languageFilePath()
{
    return language::filePath();
}

QString ApplyLanguage(const QString &section, const Settings &settings, const QString &file,
                      QWidget *window)
{
    // An unknown section becomes English, which is stored and returned.
    const QString used = language::isSection(section) ? section : language::english();
    // Stored first: the choice holds even when the file is missing or broken.
    settings.WriteLanguage(used);
    const language::Texts texts = language::readTexts(file, used, settings.codePage());
    const QStringList &lines = texts.lines;
    const auto &targets = lineTargets();
    // Example: a section of seven lines sets the File menu's title and its five items, and its
    // seventh line is skipped.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (targets[i])
            setCaption(window, targets[i], language::captionOf(lines[i]));

    OwnTextTranslator *translator = translatorOf(window);
    // The lambda reads the own texts by reference from the translator that keeps them.
    translator->setTexts(OwnTexts(texts.own));
    applyOwn(window, [&own = translator->texts()](QStringView key) { return own.text(key); });
    // Put first among the application's translators; this also tells every widget.
    QCoreApplication::removeTranslator(translator);
    QCoreApplication::installTranslator(translator);
    // Ticks only the item of the section used; a missing item is skipped.
    for (const Choice &c : choices())
        if (auto *item = window->findChild<QAction *>(QString::fromLatin1(c.item)))
            item->setChecked(c.section() == used);
    return used;
}

} // namespace k26::mduLanguage
