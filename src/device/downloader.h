#pragma once

#include "device/download_plan.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace k26 {

class DownloadJob;
class PanelLink;

// Runs a download over the link's transport (USB or LAN, as UseLan says) and reports progress
// and the outcome through hooks, so the designer's progress window, `k26 download` and the
// tests share it. The first row the panel does not acknowledge ends the whole download: nothing
// is sent after it, later steps included. A download that holds a page which cannot be encoded
// is refused before anything is sent.
class Downloader
{
public:
    // Busy: another download of this downloader is still running (its window keeps the program
    // alive, so a second one could be asked for); nothing was sent. Cancelled: the user stopped
    // it; nothing was sent after the row in flight.
    enum class Outcome { Done, Failed, Refused, Busy, Cancelled };

    struct Hooks
    {
        std::function<void(int value, int maximum)> progress;
        std::function<void(const QString &step)> step; // "Page 2 of 5", "Time", ...
        std::function<void(int page)> showPage;        // the page the editor should show
        std::function<void(Outcome)> finished;
        // The download begins sending: `total` rows to go (for a progress window).
        std::function<void(int total)> started;
        // After every acknowledged row.
        std::function<void(int sent, int total)> rows;
    };

    explicit Downloader(PanelLink &link);
    ~Downloader();

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    const Hooks &hooks() const { return m_hooks; }
    PanelLink &link() { return m_link; }
    // Kept for the life of the downloader, like the panel's own memory.
    ImageBanks &banks() { return m_banks; }
    // The wait cursor shows while a download runs (not where a progress window tells).
    void setWaitCursor(bool shown) { m_waitCursor = shown; }

    // One line per page the download would send that cannot be encoded, naming the page (counted
    // from 0) and what is over; empty when there is none.
    static QStringList refusals(const Project &project, DownloadWhat what, int page = 0);

    // `page` is the page DownloadWhat::Page sends. The project is sent as it stands when the
    // download starts: it works on its own copy, so edits made meanwhile wait for the next one.
    // Returns when the download has ended; the program stays alive meanwhile.
    Outcome run(const Project &project, DownloadWhat what, int page = 0);
    bool isRunning() const { return m_running; }
    // Ends the running download at once (run() then returns Cancelled).
    void cancel();

    // Sends rows 0 .. min(rowCount, 64) - 1 of `buffer` as bank `bankNumber`; false when a row
    // was not acknowledged (the rows after it are not sent).
    bool SendBlock(int bankNumber, int rowCount, const QByteArray &buffer);

    // Rows the panel acknowledged in the last run (in the running one, so far).
    int rowsSent() const;
    // Empties the progress bar (after a failure).
    void clearProgress();

private:
    Outcome runPlan(std::shared_ptr<DownloadPlan> plan);

    PanelLink &m_link;
    ImageBanks m_banks;
    Hooks m_hooks;
    DownloadJob *m_job = nullptr;
    int m_rowsSent = 0;
    int m_max = 0;
    bool m_running = false;
    bool m_waitCursor = true;
};

} // namespace k26
