#include "app/download_wiring.h"

#include "device/download_command.h"
#include "editor/editor_window.h"

#include <QProgressBar>

namespace k26 {

void wireDownloads(EditorWindow &editor, EditorServices &services, Downloader &downloader,
                   const Project &project, Prompter &prompter)
{
    QProgressBar *progress = editor.progressBar();
    Downloader::Hooks hooks;
    hooks.progress = [progress](int value, int maximum) {
        progress->setMaximum(std::max(maximum, 1));
        progress->setValue(value);
    };
    hooks.showPage = [&editor](int page) { editor.Reflesh_Data(page); };
    downloader.setHooks(hooks);
    services.downLoadCom = [&editor, &downloader, &project, &prompter](const QString &word) {
        DownLoadCom(word, project, editor.currentPage(), downloader, prompter);
    };
}

} // namespace k26
