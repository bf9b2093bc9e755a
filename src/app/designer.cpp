/*
 * Builds the running designer and joins its parts. Members are built in the order the class
 * declares them, so every member passed to a later one's constructor already exists. The
 * constructor body links the save data, USB driver, settings and link timer, then runs the wiring
 * functions that hand the editor its services. start() sizes the window to the screen and runs the
 * window's start-up sequence.
 */
#include "app/designer.h"

#include "app/device_wiring.h"
#include "app/download_wiring.h"
#include "app/preview_wiring.h"
#include "app/scene_wiring.h"
#include "app/send_panels_wiring.h"

#include <QGuiApplication>
#include <QScreen>

namespace k26 {

Designer::Designer(const QString &settingsPath)
    : m_settings(settingsPath), m_saveData(m_project, m_prompter), m_link(m_prompter),
      m_usb(m_settings.usbLibrary()), m_window(m_project, m_prompter, m_settings, m_saveData),
      m_downloader(m_link), m_preview(m_window, m_project, m_prompter)
{
    m_saveData.setCodePage(m_settings.codePage());
    m_link.setUsbDriver(&m_usb);
    m_link.applySettings(m_settings);
    m_prompter.setParent(&m_window);
    // The window drops its own timer for the link's, so pausing the link timer pauses
    // auto-linking.
    m_window.useLinkTimer(&m_link.autoLinkTimer());
    const SendToPanels sendToPanels =
        wireSendToPanels(m_window, m_link, m_downloader, m_project, m_prompter);
    // The cable check asks the USB driver for its status each time the indicator is drawn.
    wireDevice(
        m_window, m_link, m_settings, m_prompter, [this] { return m_usb.status(); }, sendToPanels);
    wireDownloads(m_window, m_downloader, m_project, m_prompter);
    wireScenes(m_window, m_project, m_link, m_prompter);
    wirePreview(m_window, m_preview);
}

void Designer::start(const QString &startFile)
{
    m_window.setStartFile(startFile);
    // Maximised; the explicit size also holds where no window manager maximises.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_window.setGeometry(screen->availableGeometry());
    m_window.showMaximized();
    m_window.startUp();
}

} // namespace k26
