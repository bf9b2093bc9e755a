#pragma once

#include "app/frm_main.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"
#include "scripted_prompter.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace k26::test {

// The language file the build ships.
inline QString shippedLanguageFile()
{
    return QStringLiteral(K26_LANGUAGE_FILE);
}

// A main window on its own project, prompter and settings file; no language file unless a
// test names one.
struct MainFixture
{
    QTemporaryDir dir;
    Project project;
    ScriptedPrompter prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<MduSaveData> saveData;
    std::unique_ptr<frmMain> window;

    MainFixture()
    {
        settings = std::make_unique<Settings>(dir.filePath(QStringLiteral("HVNK26.ini")));
        saveData = std::make_unique<MduSaveData>(project, prompter);
        window = std::make_unique<frmMain>(project, prompter, *settings, *saveData);
        window->setLanguageFile(dir.filePath(QStringLiteral("language.ini")));
        window->resize(1400, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(30);
    }

    QAction *action(const QString &name) { return window->findChild<QAction *>(name); }
    QString file(const QString &name) const { return dir.filePath(name); }

    // Writes a project whose first page has the given name and one button.
    QString writeProject(const QString &name, const QString &pageName)
    {
        Project p;
        p.Pages(0).Name = pageName;
        p.Pages(0).ButtonNum = 1;
        const QString path = file(name);
        if (!writeProjectFile(p, path, QStringLiteral("windows-1252")).ok)
            qWarning() << "could not write" << path;
        return path;
    }
};

} // namespace k26::test
