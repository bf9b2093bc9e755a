/*
 * Joins the download command to the editor and the progress window. The downloader's hooks move
 * the editor's page, its progress bar and the progress window as rows go out. The editor's
 * download words call DownLoadCom. When that returns, the window learns the command has ended, so
 * a close asked for during the download can go ahead. Every lambda holds references, so the
 * window, downloader, project and prompter must outlive the wiring.
 */
#include "app/download_wiring.h"

#include "app/device_wiring.h"
#include "app/frm_main.h"
#include "device/download_command.h"
#include "widgets/download_progress.h"

#include <QProgressBar>

namespace k26 {

void wireDownloads(frmMain &window, Downloader &downloader, const Project &project,
                   Prompter &prompter)
{
    EditorWindow &editor = *window.editor();
    QProgressBar *progress = editor.progressBar();
    // Parented to the main window, this one progress window serves every download.
    auto *progressWindow = new DownloadProgress(&window);
    QObject::connect(progressWindow, &DownloadProgress::cancelRequested, &window,
                     [&downloader] { downloader.cancel(); });
    // The progress window tells the user to wait; a wait cursor over it would hide its Cancel.
    downloader.setWaitCursor(false);

    Downloader::Hooks hooks;
    hooks.progress = [progress](int value, int maximum) {
        // A maximum of 0 is raised to 1, so a hook reporting 0 of 0 rows shows an empty bar
        // instead of a busy one.
        progress->setMaximum(std::max(maximum, 1));
        progress->setValue(value);
    };
    hooks.showPage = [&editor](int page) { editor.Reflesh_Data(page); };
    hooks.started = [progressWindow, &downloader](int total) {
        // The window shows a single panel, always at slot 0, named as the link names it.
        progressWindow->begin({panelName(downloader.link())});
        progressWindow->setRows(0, 0, total);
    };
    hooks.rows = [progressWindow](int sent, int total) { progressWindow->setRows(0, sent, total); };
    hooks.step = [progressWindow](const QString &step) { progressWindow->setStep(0, step); };
    hooks.finished = [progressWindow](Downloader::Outcome) { progressWindow->end(); };
    downloader.setHooks(hooks);

    window.setCancelDownload([&downloader] { downloader.cancel(); });
    EditorServices services = editor.services();
    services.downloadRunning = [&downloader] { return downloader.isRunning(); };
    services.downLoadCom = [&window, &editor, &downloader, &project,
                            &prompter](const QString &word) {
        DownLoadCom(word, project, editor.currentPage(), downloader, prompter);
        // Runs after the download loop has returned and closes the window if the user asked for
        // that during the download.
        window.downloadCommandEnded();
    };
    editor.setServices(services);
}

} // namespace k26
