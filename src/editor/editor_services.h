#pragma once

#include <QPoint>
#include <QString>
#include <functional>

namespace k26 {

// The main window's two pop-up menus that the editor shows on the canvas, and what was chosen.
enum class PopupMenu { Format, Page }; // Format Copy/Paste; Copy/Paste Whole Page
enum class PopupChoice { None, Copy, Paste };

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
    // True while a download runs. It sends the project as it stood when it began, so the
    // commands that would change the project or start another download wait for its end.
    std::function<bool()> downloadRunning;
    std::function<void()> showSceneList; // scene list window, modal
    std::function<void()> showAlbum;     // album window, not modal
    // Sends the project into the virtual panel beside the designer and shows it there.
    std::function<void()> preview;
    // Shows a pop-up menu at a screen point, its Paste item enabled as told, and waits until it
    // closes; absent, nothing is ever chosen.
    std::function<PopupChoice(PopupMenu, QPoint globalPos, bool pasteEnabled)> showPopup;
};

} // namespace k26
