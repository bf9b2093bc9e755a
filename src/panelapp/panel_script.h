#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

namespace k26 {

class PanelHost;
class PanelPlayer;

// One line of a k26panel script.
struct ScriptStep
{
    enum class Kind { WaitDownload, Wait, Press, Release, Shot, Dmx };
    Kind kind = Kind::Wait;
    int line = 0;
    int ms = 0;   // Wait
    QPoint at;    // Press, in panel pixels
    QString file; // Shot, Dmx
};

struct ParsedScript
{
    QList<ScriptStep> steps;
    QString error; // "LINE: what is wrong", empty when every line reads
};

// The lines of a script; the first bad line stops the reading. Blank lines and lines that
// start with # are left out.
ParsedScript parsePanelScript(const QString &text);

// Plays one step other than "wait download" on a player; false with `error` set when a file
// could not be written.
bool playStep(PanelPlayer &player, const ScriptStep &step, QString *error);

// Plays a script on the first panel of a host, one step per turn of the event loop, so that
// datagrams keep arriving between steps. The panel's time moves only by "wait MS", so what a
// script samples is exact whatever the machine's load.
class ScriptRunner : public QObject
{
    Q_OBJECT
public:
    // How long "wait download" waits for a download to end before it gives up.
    static constexpr int DownloadTimeoutMs = 60000;

    ScriptRunner(PanelHost &host, QList<ScriptStep> steps, QObject *parent = nullptr);
    void start();

signals:
    // 0 after the last step; 1 with `error` when a step could not be done.
    void finished(int status, const QString &error);

private:
    void next();
    void fail(const ScriptStep &step, const QString &why);

    PanelHost &m_host;
    QList<ScriptStep> m_steps;
    int m_at = 0;
    bool m_waitingDownload = false;
    QTimer m_downloadTimeout;
};

} // namespace k26
