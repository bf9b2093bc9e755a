#pragma once

#include "app/frm_main.h"
#include "app/preview_wiring.h"
#include "device/downloader.h"
#include "device/library_usb_driver.h"
#include "device/panel_link.h"
#include "model/mdu_save_data.h"
#include "model/project.h"
#include "model/settings.h"
#include "widgets/qt_prompter.h"

namespace k26 {

// The whole designer as it runs: the project, the settings file, the real dialogs, the panel
// link and the main window, wired together. main() makes one on the user's settings file; the
// journey tests make theirs on a settings file of their own and drive it as a user would.
class Designer
{
public:
    explicit Designer(const QString &settingsPath = Settings::defaultPath());

    // Maximised on the primary screen, then the start-up sequence (the start file or the
    // wizard, then the stored language). `startFile` is opened instead of showing the wizard.
    void start(const QString &startFile = {});

    Settings &settings() { return m_settings; }
    Project &project() { return m_project; }
    QtPrompter &prompter() { return m_prompter; }
    MduSaveData &saveData() { return m_saveData; }
    PanelLink &link() { return m_link; }
    Downloader &downloader() { return m_downloader; }
    frmMain &window() { return m_window; }
    EditorWindow &editor() { return *m_window.editor(); }
    DesignerPreview &preview() { return m_preview; }

private:
    Settings m_settings;
    Project m_project;
    QtPrompter m_prompter;
    MduSaveData m_saveData;
    PanelLink m_link;
    LibraryUsbDriver m_usb;
    frmMain m_window;
    Downloader m_downloader;
    DesignerPreview m_preview;
};

} // namespace k26
