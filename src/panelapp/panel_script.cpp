/*
 * Turns the text of a panel script into a list of steps and plays them on the first panel of a
 * host. parsePanelScript drops blank lines and # lines and gives each remaining line's words to
 * readStep, which either fills one ScriptStep or returns the reason the line is not one.
 * ScriptRunner walks m_steps with m_at as its cursor. It schedules next through zero-delay timers,
 * so each step runs on its own turn of the event loop, and it hands every step to playStep. The
 * exception is "wait download", which parks the runner until panel 0's downloadEnded signal
 * arrives or the timeout fires. The run ends with finished: status 0 after the last step, or
 * status 1 from fail.
 */
#include "panelapp/panel_script.h"

#include "model/file_checks.h"
#include "model/page.h"
#include "panel/panel_player.h"
#include "panelapp/dmx_dump.h"
#include "panelapp/panel_host.h"

#include <QRegularExpression>

namespace k26 {

namespace {

// Accepts only a whole-string decimal integer in 0..most, both ends included. For example, "-5"
// fails the range check and "12x" fails toInt, and both give nullopt.
std::optional<int> number(const QString &text, int most)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 && n <= most ? std::optional<int>(n) : std::nullopt;
}

// One line into a step, or the reason it is not one.
QString readStep(const QStringList &words, const QString &rest, ScriptStep &step)
{
    using Kind = ScriptStep::Kind;
    const QString &verb = words[0];
    // words[0] always exists, because the caller passes only non-empty trimmed lines. args counts
    // the words after the verb.
    const int args = int(words.size()) - 1;
    if (verb == QLatin1String("wait")) {
        if (args == 1 && words[1] == QLatin1String("download")) {
            step.kind = Kind::WaitDownload;
            return {};
        }
        // The bound is one day in milliseconds. Any count of words other than one skips parsing
        // and fails below with the usage text.
        const auto ms = args == 1 ? number(words[1], 24 * 3600 * 1000) : std::nullopt;
        if (!ms)
            return QStringLiteral("\"wait\" takes \"download\" or milliseconds (0 to 86400000)");
        step.kind = Kind::Wait;
        step.ms = *ms;
        return {};
    }
    if (verb == QLatin1String("press")) {
        // Both coordinates are checked against the panel size, up to and including the last pixel.
        // With two words and a bad X, Y is still parsed, but the step fails.
        const auto x = args == 2 ? number(words[1], PanelWidth - 1) : std::nullopt;
        const auto y = args == 2 ? number(words[2], PanelHeight - 1) : std::nullopt;
        if (!x || !y)
            return QStringLiteral("\"press\" takes a panel pixel X Y (0..%1 0..%2)")
                .arg(PanelWidth - 1)
                .arg(PanelHeight - 1);
        step.kind = Kind::Press;
        step.at = QPoint(*x, *y);
        return {};
    }
    if (verb == QLatin1String("release")) {
        if (args != 0)
            return QStringLiteral("\"release\" takes nothing");
        step.kind = Kind::Release;
        return {};
    }
    // These verbs take the raw remainder rather than words[1], so "shot my pic.png" records "my
    // pic.png" with its inner space.
    if (verb == QLatin1String("shot") || verb == QLatin1String("dmx")) {
        if (rest.isEmpty())
            return QStringLiteral("\"%1\" takes a file name").arg(verb);
        step.kind = verb == QLatin1String("shot") ? Kind::Shot : Kind::Dmx;
        step.file = rest;
        return {};
    }
    return QStringLiteral("unknown command \"%1\" (wait, press, release, shot, dmx)").arg(verb);
}

} // namespace

// Each step keeps its 1-based line number, so a failure while playing can name the script line. A
// bad line clears every step read so far, so the caller gets either a full list or an error, never
// part of a script.
ParsedScript parsePanelScript(const QString &text)
{
    ParsedScript out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Static, so the expression is built once and shared by every call.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (int i = 0; i < lines.size(); ++i) {
        // trimmed also strips a trailing '\r', so a script with CRLF line ends reads the same as
        // one with LF.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(space);
        // A file name may hold spaces: it is the rest of the line.
        const QString rest = line.mid(words[0].size()).trimmed();
        ScriptStep step;
        step.line = i + 1;
        const QString why = readStep(words, rest, step);
        if (!why.isEmpty()) {
            out.steps.clear();
            // The error carries the line number, the reason and the trimmed line, for example "3:
            // "release" takes nothing: release now".
            out.error = QStringLiteral("%1: %2: %3").arg(i + 1).arg(why, line);
            return out;
        }
        out.steps << step;
    }
    return out;
}

// The two connections carry out "wait download". The timer fails the step still under m_at, and
// the host signal moves past it.
ScriptRunner::ScriptRunner(PanelHost &host, QList<ScriptStep> steps, QObject *parent)
    : QObject(parent), m_host(host), m_steps(std::move(steps))
{
    m_downloadTimeout.setSingleShot(true);
    connect(&m_downloadTimeout, &QTimer::timeout, this, [this] {
        m_waitingDownload = false;
        fail(m_steps[m_at],
             QStringLiteral("no download ended within %1 s").arg(DownloadTimeoutMs / 1000));
    });
    // Only panel 0 counts, the same panel next plays on. A download that ends while no "wait
    // download" is pending is ignored.
    connect(&host, &PanelHost::downloadEnded, this, [this](int panel) {
        if (panel != 0 || !m_waitingDownload)
            return;
        m_waitingDownload = false;
        m_downloadTimeout.stop();
        ++m_at;
        // Scheduled rather than called, so the next step runs after this signal handler has
        // returned.
        QTimer::singleShot(0, this, &ScriptRunner::next);
    });
}

void ScriptRunner::start()
{
    // Even an empty script finishes on a later turn of the loop, never from inside start, so
    // finished can be connected right after start returns.
    m_at = 0;
    QTimer::singleShot(0, this, &ScriptRunner::next);
}

void ScriptRunner::fail(const ScriptStep &step, const QString &why)
{
    emit finished(1, QStringLiteral("line %1: %2").arg(step.line).arg(why));
}

void ScriptRunner::next()
{
    // An empty step list arrives here on the first call and finishes with status 0.
    if (m_at >= m_steps.size()) {
        emit finished(0, {});
        return;
    }
    const ScriptStep &step = m_steps[m_at];
    // m_at does not move here. The downloadEnded handler or the timeout settles this step.
    if (step.kind == ScriptStep::Kind::WaitDownload) {
        m_waitingDownload = true;
        m_downloadTimeout.start(DownloadTimeoutMs);
        return;
    }
    QString error;
    // Steps always go to the host's player 0.
    if (!playStep(m_host.player(0), step, &error)) {
        fail(step, error);
        return;
    }
    ++m_at;
    QTimer::singleShot(0, this, &ScriptRunner::next);
}

// Wait, Press and Release are forwarded to the player and return true. Shot and Dmx write a file
// and return the writer's result, which also fills error.
bool playStep(PanelPlayer &player, const ScriptStep &step, QString *error)
{
    switch (step.kind) {
    case ScriptStep::Kind::Wait:
        player.advance(step.ms);
        return true;
    case ScriptStep::Kind::Press:
        player.press(step.at);
        return true;
    case ScriptStep::Kind::Release:
        player.release();
        return true;
    case ScriptStep::Kind::Shot: {
        const QImage img = player.screen();
        // A null screen image fails with the file name in the message, and no file is written.
        if (img.isNull()) {
            *error = QStringLiteral("%1: nothing on the screen yet").arg(step.file);
            return false;
        }
        return replacePng(step.file, img, error);
    }
    case ScriptStep::Kind::Dmx:
        return writeDmxCsvFile(player.levels(), step.file, error);
    // WaitDownload is handled by ScriptRunner::next. Here it does nothing and counts as success.
    case ScriptStep::Kind::WaitDownload:
        break;
    }
    return true;
}

} // namespace k26
