/*
 * Runs the designer's download command for one word. Checks in a fixed order each end the command
 * before anything is sent: an unknown word, a one-page download with no page shown, a download
 * already running, no linked device, or pages the panel cannot take. Only after the user confirms
 * does Downloader::run do the work, and its outcome picks the closing message.
 */
#include "device/download_command.h"

#include "device/panel_link.h"
#include "model/messages.h"
#include "model/prompter.h"

namespace k26 {

namespace {
const QString Title = messages::title();
}

// A linear search over six fixed words. The match is exact and case-sensitive, so "download" gives
// nullopt.
std::optional<DownloadWhat> downloadWhat(const QString &word)
{
    static const std::array<std::pair<const char *, DownloadWhat>, 6> words = {{
        {"DownLoad", DownloadWhat::Pages},
        {"DnLdNow", DownloadWhat::Page},
        {"Time", DownloadWhat::Time},
        {"Album", DownloadWhat::Album},
        {"Scene", DownloadWhat::Scenes},
        {"All", DownloadWhat::All},
    }};
    for (const auto &[w, what] : words)
        if (word == QLatin1String(w))
            return what;
    return std::nullopt;
}

void DownLoadCom(const QString &word, const Project &project, int currentPage,
                 Downloader &downloader, Prompter &prompter)
{
    const std::optional<DownloadWhat> what = downloadWhat(word);
    // Returns silently. A negative currentPage means the editor shows no page, and only the
    // one-page download needs one.
    if (!what || (*what == DownloadWhat::Page && currentPage < 0))
        return;
    PanelLink &link = downloader.link();
    if (downloader.isRunning()) {
        prompter.message(messages::downloadRunning(), Title, Prompter::Icon::Information);
        return;
    }
    if (!link.DeviceLinked) {
        prompter.message(messages::deviceNotConnected(), Title, Prompter::Icon::Information);
        return;
    }
    const QStringList refused = Downloader::refusals(project, *what, currentPage);
    if (!refused.isEmpty()) {
        prompter.message(QStringLiteral("Nothing was sent: these pages do not fit the panel's "
                                        "page image.\n\n") +
                             refused.join(QLatin1Char('\n')),
                         Title, Prompter::Icon::Warning);
        return;
    }
    // The flag is cleared before the confirmation, so it is already reset if the user then
    // cancels.
    link.DownloadFailed = false;
    const QString question = QStringLiteral("Please don't use any application while downloading"
                                            "\n\nStart Downloading?");
    if (prompter.message(question, QStringLiteral("Start Downloading"), Prompter::Icon::Question,
                         Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    // Failed and Refused fall out of the switch into the shared failure report below. Done and
    // Busy leave the progress as it is, while Cancelled and failures clear it.
    switch (downloader.run(project, *what, currentPage)) {
    case Downloader::Outcome::Done:
        prompter.message(QStringLiteral("Data download successed!"), Title,
                         Prompter::Icon::Information);
        return;
    case Downloader::Outcome::Cancelled:
        // The user stopped it: no fault to report, but the panel holds only part of it.
        downloader.clearProgress();
        prompter.message(QStringLiteral("Download cancelled"), Title, Prompter::Icon::Information);
        return;
    case Downloader::Outcome::Busy:
        prompter.message(messages::downloadRunning(), Title, Prompter::Icon::Information);
        return;
    case Downloader::Outcome::Failed:
    case Downloader::Outcome::Refused:
        break;
    }
    downloader.clearProgress();
    prompter.message(QStringLiteral("Data download failed!"), Title, Prompter::Icon::Error);
}

} // namespace k26
