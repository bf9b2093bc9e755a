#include "app/mdu_language.h"

#include "model/language_file.h"
#include "model/settings.h"
#include "widgets/tool_button.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace k26::mduLanguage {

namespace {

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

} // namespace

QString captionOf(const QWidget *window, const char *target)
{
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
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QStringLiteral("language.ini"));
    const QString installed = QDir::cleanPath(
        programDir.filePath(QStringLiteral(K26_INSTALLED_DATA_DIR "/language.ini")));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return installed;
    return beside;
}

QString ApplyLanguage(const QString &section, const Settings &settings, const QString &file,
                      QWidget *window)
{
    const QString used = language::isSection(section) ? section : language::english();
    // Stored first: the choice holds even when the file is missing or broken.
    settings.WriteLanguage(used);
    const QStringList lines = language::readSection(file, used, settings.codePage());
    const auto &targets = lineTargets();
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (targets[i])
            setCaption(window, targets[i], language::captionOf(lines[i]));
    return used;
}

} // namespace k26::mduLanguage
