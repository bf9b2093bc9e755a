#pragma once

namespace k26 {

class Downloader;
class frmMain;
class Prompter;
struct Project;

// Hands the editor's download words (menu items and tool buttons) to the download command. The
// pages are drawn from the project, not read off the canvas; the editor's page list follows
// the page being sent and its progress bar the rows. While the rows go out the progress window
// shows them, with Cancel; the commands that would change the project or start another
// download are refused, and closing the main window asks to cancel first.
void wireDownloads(frmMain &window, Downloader &downloader, const Project &project,
                   Prompter &prompter);

} // namespace k26
