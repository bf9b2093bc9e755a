#pragma once

#include "device/page_image.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace k26 {

class PanelLink;

// What a download sends: every page, one page, the panel clock, the album, the scene table, or
// everything (pages, clock, album, scenes in that order).
enum class DownloadWhat { All, Pages, Page, Time, Album, Scenes };

// Runs a download over the link's transport (USB or LAN, as UseLan says) and reports progress
// and the outcome through hooks, so the designer's progress bar, `k26 download` and the tests
// share it. The first row the panel does not acknowledge ends the whole download: nothing is
// sent after it, later steps included. A download that holds a page which cannot be encoded
// is refused before anything is sent.
class Downloader
{
public:
    // Busy: another download of this downloader is still running (its waits keep the windows
    // alive, so a second one could be asked for); nothing was sent.
    enum class Outcome { Done, Failed, Refused, Busy };

    struct Hooks
    {
        std::function<void(int value, int maximum)> progress;
        std::function<void(const QString &step)> step; // "Page 2 of 5", "Time", ...
        std::function<void(int page)> showPage;        // the page the editor should show
        std::function<void(Outcome)> finished;
    };

    explicit Downloader(PanelLink &link);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    PanelLink &link() { return m_link; }
    // Kept for the life of the downloader, like the panel's own memory.
    ImageBanks &banks() { return m_banks; }

    // One line per page the download would send that cannot be encoded, naming the page (counted
    // from 0) and what is over; empty when there is none.
    static QStringList refusals(const Project &project, DownloadWhat what, int page = 0);

    // `page` is the page DownloadWhat::Page sends. The project is sent as it stands when the
    // download starts: it works on its own copy, so edits made meanwhile wait for the next one.
    Outcome run(const Project &project, DownloadWhat what, int page = 0);
    bool isRunning() const { return m_running; }

    // Sends rows 0 .. min(rowCount, 64) - 1 of `buffer` as bank `bankNumber`; false when a row
    // was not acknowledged (the rows after it are not sent).
    bool SendBlock(int bankNumber, int rowCount, const QByteArray &buffer);

    // Rows the panel acknowledged in the last run.
    int rowsSent() const { return m_rowsSent; }
    // Empties the progress bar (after a failure).
    void clearProgress() { setProgress(0, m_max); }

private:
    bool sendPages(const Project &project);
    bool sendPage(const Project &project, int p);
    bool sendTime();
    bool sendAlbum(const Project &project);
    bool sendScenes(const Project &project);
    bool sendBanks(int lastBank, const std::function<int(int)> &bankNumber);
    void setProgress(int value, int maximum);
    void step(const QString &text);

    PanelLink &m_link;
    ImageBanks m_banks;
    Hooks m_hooks;
    int m_value = 0;
    int m_max = 0;
    int m_rowsSent = 0;
    bool m_running = false;
};

} // namespace k26
