#pragma once

#include <QString>
#include <functional>

namespace k26 {

// What the editor needs from the device link, the scene windows and the downloads. The
// application fills these in; an empty hook does nothing (deviceLinked then answers false).
struct EditorServices
{
    std::function<void()> pauseAutoLink;
    std::function<void()> resumeAutoLink;
    std::function<bool()> deviceLinked;
    std::function<void(bool)> setUseLan;
    std::function<void()> showSearch;         // device search window, modal
    std::function<void()> showDeviceSettings; // device settings window, modal (panel linked)
    std::function<void(const QString &)> downLoadCom; // "DownLoad", "DnLdNow", "Time", ...
    std::function<void()> showSceneList;              // scene list window, modal
    std::function<void()> showAlbum;                  // album window, not modal
};

} // namespace k26
