#pragma once

namespace k26 {

class Downloader;
class EditorWindow;
class Prompter;
struct Project;

// Hands the editor's download words (menu items and tool buttons) to the download command. The
// pages are drawn from the project, not read off the canvas; the editor's page list follows
// the page being sent and its progress bar the rows.
void wireDownloads(EditorWindow &editor, Downloader &downloader, const Project &project,
                   Prompter &prompter);

} // namespace k26
