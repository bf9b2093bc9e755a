#include "app/download_wiring.h"

#include "device/download_command.h"
#include "editor/editor_window.h"

#include <QProgressBar>

namespace k26 {

void wireDownloads(EditorWindow &editor, Downloader &downloader, const Project &project,
                   Prompter &prompter)
{
    QProgressBar *progress = editor.progressBar();
    Downloader::Hooks hooks;
    hooks.progress = [progress](int value, int maximum) {
        progress->setMaximum(std::max(maximum, 1));
        progress->setValue(value);
    };
    hooks.showPage = [&editor](int page) { editor.Reflesh_Data(page); };
    downloader.setHooks(hooks);
    EditorServices services = editor.services();
    services.downLoadCom = [&editor, &downloader, &project, &prompter](const QString &word) {
        DownLoadCom(word, project, editor.currentPage(), downloader, prompter);
    };
    editor.setServices(services);
}

} // namespace k26
