/*
 * Turns a project selection, or a raw block, into a DownloadPlan and drives a DownloadJob over the
 * link's transport inside a local event loop until the job finishes. run() checks the page index
 * and refusals() before building the plan; SendBlock() passes its plan to runPlan() directly.
 * While runPlan() runs, m_job points at the job, so cancel() and rowsSent() reach it. The job's
 * signals are forwarded to the hooks, and a failed or cancelled end sets the link's
 * DownloadFailed.
 */
#include "device/downloader.h"

#include "device/download_job.h"
#include "device/lan_row_sender.h"
#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "device/usb_row_sender.h"
#include "device/wait_cursor.h"

#include <QEventLoop>
#include <QScopedValueRollback>

namespace k26 {

Downloader::Downloader(PanelLink &link) : m_link(link) {}

Downloader::~Downloader() = default;

QStringList Downloader::refusals(const Project &project, DownloadWhat what, int page)
{
    // Any selection other than All, Pages or Page leaves last at -1, so no page is checked. For
    // Page with page 3, first and last are both 3.
    int first = 0;
    int last = -1;
    if (what == DownloadWhat::All || what == DownloadWhat::Pages)
        last = project.MaxPageIndex;
    else if (what == DownloadWhat::Page)
        first = last = page;
    QStringList out;
    // The range is clamped to 0..MaxPageIndex, so an out-of-range page is never visited and gives
    // no refusal; run() rejects it separately.
    for (int p = std::max(first, 0); p <= std::min<int>(last, project.MaxPageIndex); ++p) {
        project.visitPage(p, [&](const Page &pg) {
            const QStringList problems = pageImageProblems(pg);
            if (!problems.isEmpty())
                out << QStringLiteral("Page %1 \"%2\": %3")
                           .arg(p)
                           .arg(pg.Name, problems.join(QStringLiteral("; ")));
        });
    }
    return out;
}

Downloader::Outcome Downloader::run(const Project &live, DownloadWhat what, int page)
{
    if (m_running)
        return Outcome::Busy;
    // m_running is cleared again on every return, so a refused or failed run does not leave the
    // downloader busy.
    const QScopedValueRollback running(m_running, true);
    m_rowsSent = 0;
    Outcome outcome = Outcome::Refused;
    // Example: with MaxPageIndex 4, Page 5 or Page -1 is refused without building a plan.
    const bool pageExists = what != DownloadWhat::Page || (page >= 0 && page <= live.MaxPageIndex);
    if (pageExists && refusals(live, what, page).isEmpty()) {
        // Pages and scenes are shared until one side writes, so the plan's copy of the project
        // costs next to nothing; the program stays alive while the rows go out, and an edit
        // made meanwhile must not reach the panel half-done.
        outcome = runPlan(std::make_shared<DownloadPlan>(live, what, page, m_banks));
    }
    if (m_hooks.finished)
        m_hooks.finished(outcome);
    return outcome;
}

bool Downloader::SendBlock(int bankNumber, int rowCount, const QByteArray &buffer)
{
    const int before = m_rowsSent;
    const Outcome outcome = runPlan(std::make_shared<DownloadPlan>(bankNumber, rowCount, buffer));
    m_rowsSent += before;
    return outcome == Outcome::Done;
}

Downloader::Outcome Downloader::runPlan(std::shared_ptr<DownloadPlan> plan)
{
    // The link tick and the scene preview keep off the buffers until the end.
    const PanelLink::BusyScope busy(m_link);
    std::optional<WaitCursor> cursor;
    if (m_waitCursor)
        cursor.emplace();
    // The flag is cleared first, so a failure flagged by an earlier run does not outlive a
    // successful one.
    m_link.DownloadFailed = false;

    std::unique_ptr<RowSender> sender;
    if (m_link.UseLan) {
        MduNet &net = m_link.net();
        const std::optional<quint32> panel = MduNet::parseIp(net.DeviceIp);
        if (!panel) {
            // No panel chosen: nothing could acknowledge a row.
            m_link.DownloadFailed = true;
            return Outcome::Failed;
        }
        auto lan =
            std::make_unique<LanRowSender>(net.port(), QHostAddress(*panel), net.remotePort());
        lan->setAckTimeoutMs(net.ackTimeoutMs());
        sender = std::move(lan);
    } else {
        sender = std::make_unique<UsbRowSender>(m_link);
    }

    DownloadJob job(plan, *sender);
    QObject::connect(&job, &DownloadJob::progress, [this](int value, int maximum) {
        m_max = maximum;
        if (m_hooks.progress)
            m_hooks.progress(value, maximum);
    });
    QObject::connect(&job, &DownloadJob::stepChanged, [this](const QString &s) {
        if (m_hooks.step)
            m_hooks.step(s);
    });
    QObject::connect(&job, &DownloadJob::showPage, [this](int page) {
        if (m_hooks.showPage)
            m_hooks.showPage(page);
    });
    QObject::connect(&job, &DownloadJob::rowsChanged, [this](int sent, int total) {
        if (m_hooks.rows)
            m_hooks.rows(sent, total);
    });
    QEventLoop loop;
    QObject::connect(&job, &DownloadJob::finished, &loop, &QEventLoop::quit);
    // m_job goes back to its previous value, null outside a run, on every return. After that,
    // cancel() reaches nothing.
    const QScopedValueRollback current(m_job, &job);
    if (m_hooks.started)
        m_hooks.started(plan->totalRows());
    job.start();
    // start() can end the job at once, and then the finished signal has already passed. The loop
    // is entered only while the job still runs, because otherwise nothing would quit it.
    if (job.outcome() == DownloadJob::Outcome::Running)
        loop.exec();
    // The count is read while the job still exists, so rowsSent() keeps reporting this run's count
    // afterwards.
    m_rowsSent = job.rowsSent();
    switch (job.outcome()) {
    case DownloadJob::Outcome::Done:
        return Outcome::Done;
    case DownloadJob::Outcome::Cancelled:
        m_link.DownloadFailed = true;
        return Outcome::Cancelled;
    default:
        m_link.DownloadFailed = true;
        return Outcome::Failed;
    }
}

void Downloader::cancel()
{
    if (m_job)
        m_job->cancel();
}

int Downloader::rowsSent() const
{
    return m_job ? m_job->rowsSent() : m_rowsSent;
}

void Downloader::clearProgress()
{
    // This uses the maximum from the last progress signal, so the bar keeps its scale and shows
    // zero.
    if (m_hooks.progress)
        m_hooks.progress(0, m_max);
}

} // namespace k26
