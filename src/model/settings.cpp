/*
 * Reads and writes the user's settings file through IniFile, one key per call with nothing cached.
 * Recent projects sit in the numbered keys File1..File10 of "Recent File": adding a path fills the
 * first empty slot, and once all are full every entry shifts down one and the new path goes to
 * File10, so reading from File10 down lists the newest first. Options fall back to a default when
 * their key is missing or empty, and ports also fall back when the text is not a number from 1 to
 * 65535.
 */
#include "model/settings.h"

#include <QDir>
#include <QStandardPaths>

namespace k26 {

namespace {
const QString RecentSection = QStringLiteral("Recent File");
const QString LanguageSection = QStringLiteral("Recent Language");
const QString OptionsSection = QStringLiteral("Options");
constexpr int RecentSlots = 10;

QString recentKey(int i)
{
    return QStringLiteral("File%1").arg(i);
}

quint16 portOr(const QString &text, quint16 fallback)
{
    bool ok = false;
    const uint v = text.toUInt(&ok);
    // Only 1..65535 is taken as a port: "0", "70000" or "abc" all give the fallback, so
    // portOr("70000", 56113) returns 56113.
    return ok && v > 0 && v < 65536 ? quint16(v) : fallback;
}
} // namespace

QString Settings::defaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // When the platform reports no config location, the file goes to the home folder instead.
    if (dir.isEmpty())
        dir = QDir::homePath();
    return QDir(dir).filePath(QStringLiteral("HVNK26.ini"));
}

void Settings::AddRecentProject(const QString &projectPath) const
{
    // A path with a line break cannot be kept in the file (it would inject keys of its own);
    // such a project opens all the same but is not listed.
    if (projectPath.isEmpty() || projectPath.contains(u'\r') || projectPath.contains(u'\n'))
        return;
    // The first pass stops at a slot already holding the path, writing nothing, or at the first
    // empty slot, which takes the path.
    for (int i = 1; i <= RecentSlots; ++i) {
        const QString v = m_ini.read(RecentSection, recentKey(i));
        if (v == projectPath)
            return; // already listed: keeps its place
        if (v.isEmpty()) {
            m_ini.write(RecentSection, recentKey(i), projectPath);
            return;
        }
    }
    // All slots are full: each slot takes its successor's value, dropping File1, and File10 gets
    // the new path; with File1..File10 holding A..J, adding K leaves B..J in File1..File9 and K in
    // File10.
    for (int i = 2; i <= RecentSlots; ++i)
        m_ini.write(RecentSection, recentKey(i - 1), m_ini.read(RecentSection, recentKey(i)));
    m_ini.write(RecentSection, recentKey(RecentSlots), projectPath);
}

QStringList Settings::ReadRecentProjects() const
{
    QStringList out;
    // Read from File10 down, so the most recently shifted-in path comes first; empty slots are
    // skipped.
    for (int i = RecentSlots; i >= 1; --i) {
        const QString v = m_ini.read(RecentSection, recentKey(i));
        if (!v.isEmpty())
            out << v;
    }
    return out;
}

QString Settings::ReadLanguage() const
{
    return m_ini.read(LanguageSection, QStringLiteral("Language"));
}

void Settings::WriteLanguage(const QString &section) const
{
    m_ini.write(LanguageSection, QStringLiteral("Language"), section);
}

QString Settings::option(const QString &key, const QString &fallback) const
{
    const QString v = m_ini.read(OptionsSection, key);
    // An empty value counts as missing, so writing "" through setOption brings the default back
    // rather than storing an empty setting.
    return v.isEmpty() ? fallback : v;
}

void Settings::setOption(const QString &key, const QString &value) const
{
    m_ini.write(OptionsSection, key, value);
}

QString Settings::codePage() const
{
    return option(QStringLiteral("CodePage"), QStringLiteral("windows-1252"));
}
QString Settings::usbLibrary() const
{
    return option(QStringLiteral("UsbLibrary"), QStringLiteral("HVNK13"));
}
quint16 Settings::remotePort() const
{
    return portOr(option(QStringLiteral("RemotePort")), 56113);
}
quint16 Settings::localPort() const
{
    return portOr(option(QStringLiteral("LocalPort")), 57278);
}
QString Settings::broadcastAddress() const
{
    return option(QStringLiteral("BroadcastAddress"), QStringLiteral("255.255.255.255"));
}
QString Settings::masterPassword() const
{
    return option(QStringLiteral("MasterPassword"));
}

// A stored value that is not a whole number reads as 0 through toInt.
int Settings::canvasZoom() const
{
    // The canvas turns down a factor it does not offer and stays at 1x.
    return option(QStringLiteral("Zoom"), QStringLiteral("1")).toInt();
}
void Settings::setCanvasZoom(int zoom) const
{
    setOption(QStringLiteral("Zoom"), QString::number(zoom));
}
bool Settings::canvasGrid() const
{
    // Any text other than "0" counts as shown, including a missing key, which defaults to "1".
    return option(QStringLiteral("Grid"), QStringLiteral("1")) != QLatin1String("0");
}
void Settings::setCanvasGrid(bool shown) const
{
    setOption(QStringLiteral("Grid"), shown ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace k26
