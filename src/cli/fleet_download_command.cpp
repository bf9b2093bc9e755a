// "k26 download" to many panels: the targets, the run, its table and its report.

#include "cli/fleet_download_command.h"

#include "device/datagram_port.h"
#include "device/fleet_report.h"
#include "device/mdu_net.h"
#include "device/panel_access.h"
#include "model/file_checks.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>
#include <atomic>
#include <csignal>

namespace k26::cli {

namespace {

// Only the signal handler sets this, and the watch timer clears it with exchange, so each Ctrl+C
// leads to exactly one cancel.
std::atomic<bool> interrupted{false};

// C linkage lets std::signal take this handler; it only stores the flag and leaves all output and
// cancelling to the event loop.
extern "C" void onInterrupt(int)
{
    interrupted = true;
}

// Ctrl+C while it lives sets `interrupted` instead of ending the program, so that every panel's
// job can end cleanly and be reported.
class InterruptGuard
{
public:
    InterruptGuard()
    {
        // Clears any interrupt left from an earlier guard before the new handler can set it.
        interrupted = false;
        m_previous = std::signal(SIGINT, onInterrupt);
    }
    // Restores the handler that was saved at construction, so Ctrl+C behaves as before once the
    // run is over.
    ~InterruptGuard() { std::signal(SIGINT, m_previous); }
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

private:
    // Holds SIG_DFL until the constructor stores the handler that std::signal returned.
    void (*m_previous)(int) = SIG_DFL;
};

// Turns milliseconds into seconds with one decimal, e.g. 12345 gives "12.3".
QString seconds(qint64 ms)
{
    return QString::number(ms / 1000.0, 'f', 1);
}

QString address(const FleetTarget &t)
{
    return t.address.toString();
}

// The three refusal states print no row counts. A cancel with zero rows and zero ms is worded as
// never begun; any other cancel falls through to the counts, e.g. "..., 40 of 120 rows
// acknowledged in 3.5 s".
QString endLine(const FleetDownload::Panel &p)
{
    QString line = address(p.target) + QStringLiteral(": ") + FleetDownload::stateName(p.state);
    switch (p.state) {
    case FleetDownload::State::NoAnswer:
    case FleetDownload::State::PasswordRefused:
    case FleetDownload::State::PasswordUnanswered:
        return line + QStringLiteral("; nothing was sent");
    case FleetDownload::State::Cancelled:
        if (p.rowsSent == 0 && p.ms == 0)
            return line + QStringLiteral(" before it began; nothing was sent");
        [[fallthrough]];
    default:
        return line + QStringLiteral(", %1 of %2 rows acknowledged in %3 s")
                          .arg(p.rowsSent)
                          .arg(p.rowsTotal)
                          .arg(seconds(p.ms));
    }
}

void printTable(const QList<FleetDownload::Panel> &panels, Io &io)
{
    // The address column is as wide as the longest address or the header, plus two spaces; the
    // other columns are fixed at 24 and 14.
    int wide = int(QStringLiteral("Address").size());
    for (const auto &p : panels)
        wide = std::max(wide, int(address(p.target).size()));
    const auto row = [&](const QString &a, const QString &o, const QString &r, const QString &s) {
        io.out << a.leftJustified(wide + 2) << o.leftJustified(24) << r.leftJustified(14) << s
               << '\n';
    };
    row(QStringLiteral("Address"), QStringLiteral("Outcome"), QStringLiteral("Rows"),
        QStringLiteral("Seconds"));
    int ok = 0;
    for (const auto &p : panels) {
        row(address(p.target), FleetDownload::stateName(p.state),
            QStringLiteral("%1/%2").arg(p.rowsSent).arg(p.rowsTotal), seconds(p.ms));
        ok += FleetDownload::succeeded(p.state) ? 1 : 0;
    }
    io.out << ok << " of " << panels.size() << " panels took the whole download\n";
}

bool writeReport(const FleetRun &run, const QDateTime &began,
                 const QList<FleetDownload::Panel> &panels, Io &io)
{
    // The end time is taken here, after the table has been printed.
    const QJsonObject report =
        fleetReportJson(run.projectFile, run.whatName, began, QDateTime::currentDateTime(), panels);
    QString why;
    // replaceFile gives its reason through `why`; a failed write makes runFleet return Failure
    // even when every panel succeeded.
    if (!replaceFile(run.reportFile, QJsonDocument(report).toJson(), &why)) {
        io.err << why << '\n';
        return false;
    }
    return true;
}

} // namespace

std::optional<QList<FleetTarget>> parseTargets(const QString &text, const QString &fileName,
                                               const std::optional<std::array<quint8, 6>> &password,
                                               Io &io)
{
    QList<FleetTarget> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // n is zero-based, and messages print n + 1.
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Everything from # onward is a comment; the rest is trimmed, and lines left empty are
        // skipped.
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // Prints the file name, the one-based line and the reason, then yields an empty optional,
        // so the first wrong line ends the parse.
        const auto wrong = [&](const QString &why) {
            io.err << fileName << " line " << n + 1 << ": " << why << '\n';
            return std::nullopt;
        };
        if (parts.size() > 2)
            return wrong(QStringLiteral("one panel a line: address[,password]"));
        const std::optional<quint32> ip = MduNet::parseIp(parts[0].trimmed());
        if (!ip)
            return wrong(QStringLiteral("\"%1\" is not a panel address").arg(parts[0].trimmed()));
        // Starts with the shared password; a second field on the line replaces it.
        FleetTarget t{QHostAddress(*ip), password};
        if (parts.size() == 2) {
            t.password = parsePasswordDigits(parts[1].trimmed());
            if (!t.password)
                return wrong(QStringLiteral("the password takes one to six digits"));
        }
        // Each address is compared with every earlier one, and a repeat is an error.
        for (const FleetTarget &other : std::as_const(out))
            if (other.address == t.address)
                return wrong(QStringLiteral("%1 is named twice").arg(address(t)));
        out << t;
    }
    // A file holding only comments and blank lines is rejected as well.
    if (out.isEmpty()) {
        io.err << fileName << ": names no panel\n";
        return std::nullopt;
    }
    return out;
}

int runFleet(const Project &project, const FleetRun &run, Io &io)
{
    DatagramPort port;
    // If binding fails, Failure is returned before any panel is contacted.
    if (!port.bind(QHostAddress::AnyIPv4, run.localPort)) {
        io.err << "k26 download: cannot use local port " << run.localPort << '\n';
        return Failure;
    }
    FleetDownload fleet(port, run.panelPort, project, run.what, run.page, run.targets);
    fleet.setJobs(run.jobs);
    fleet.setMasterPassword(run.master);
    // Each panel's end line is written as it happens, and endl flushes it so it shows at once.
    QObject::connect(&fleet, &FleetDownload::panelFinished,
                     [&](int i) { io.err << endLine(fleet.panels()[i]) << Qt::endl; });
    const QDateTime began = QDateTime::currentDateTime();
    // The guard lives until runFleet returns, so SIGINT stays caught through the table and the
    // report.
    const InterruptGuard guard;
    QTimer watch;
    watch.setInterval(50);
    // Polls the flag every 50 ms from the event loop, because the handler only sets the atomic;
    // exchange clears it so that a later Ctrl+C cancels again.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (interrupted.exchange(false)) {
            io.err << "Interrupted: cancelling every panel's download" << Qt::endl;
            fleet.cancel();
        }
    });
    watch.start();
    QEventLoop loop;
    QObject::connect(&fleet, &FleetDownload::finished, &loop, &QEventLoop::quit);
    io.err << "Sending " << fleet.rowsTotal() << " rows to each of " << run.targets.size()
           << " panels"
           << (run.jobs > 0 ? QStringLiteral(", %1 at a time").arg(run.jobs) : QString())
           << Qt::endl;
    fleet.start();
    // The loop runs only while the fleet reports running, and finished quits it.
    if (fleet.running())
        loop.exec();
    printTable(fleet.panels(), io);
    // With no report file the report counts as written. The exit code is Success only when every
    // panel succeeded and any requested report was written.
    const bool reported = run.reportFile.isEmpty() || writeReport(run, began, fleet.panels(), io);
    const bool allDone =
        std::all_of(fleet.panels().cbegin(), fleet.panels().cend(),
                    [](const auto &p) { return FleetDownload::succeeded(p.state); });
    return allDone && reported ? Success : Failure;
}

} // namespace k26::cli
