#pragma once

#include "model/ini_file.h"

#include <QStringList>

namespace k26 {

// The user's settings file "HVNK26.ini": recent projects, language and the options below, read
// and written one key at a time, never cached.
class Settings
{
public:
    // The file in the user's config folder.
    static QString defaultPath();

    explicit Settings(QString path = defaultPath()) : m_ini(std::move(path)) {}

    const QString &path() const { return m_ini.path(); }
    const IniFile &ini() const { return m_ini; }

    // Recent projects ("Recent File", File1..File10; File1 the oldest).
    void AddRecentProject(const QString &projectPath) const;
    QStringList ReadRecentProjects() const; // newest first, empty slots left out

    // Language section last applied ("[English]", "[Chinese]", "[Traditional]").
    QString ReadLanguage() const;
    void WriteLanguage(const QString &section) const;

    // Section "Options", with the default used when a key is missing or empty.
    QString codePage() const;         // "CodePage": windows-1252, GBK or Big5
    QString usbLibrary() const;       // "UsbLibrary": "HVNK13"
    quint16 remotePort() const;       // "RemotePort": 56113, the panel's port
    quint16 localPort() const;        // "LocalPort": 57278, ours
    QString broadcastAddress() const; // "BroadcastAddress": "255.255.255.255"
    QString masterPassword() const;   // "MasterPassword": empty, meaning none

    // The canvas's view, section "Options": "Zoom" (the factor; 1 when missing)
    // and "Grid" (1 shown from 4x up, 0 never; shown when missing).
    int canvasZoom() const;
    void setCanvasZoom(int zoom) const;
    bool canvasGrid() const;
    void setCanvasGrid(bool shown) const;

    QString option(const QString &key, const QString &fallback = {}) const;
    void setOption(const QString &key, const QString &value) const;

private:
    IniFile m_ini;
};

} // namespace k26
