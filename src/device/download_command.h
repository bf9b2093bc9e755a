#pragma once

#include "device/downloader.h"

#include <optional>

namespace k26 {

class Prompter;

// What each download word of the designer sends: "DownLoad" all pages, "DnLdNow" the page the
// editor shows, "Time", "Album", "Scene", and "All" everything.
std::optional<DownloadWhat> downloadWhat(const QString &word);

// The designer's download command: the link test, pages that cannot be encoded refused (nothing
// is sent), the confirmation, the download and its report. `currentPage` is the page the
// editor shows.
void DownLoadCom(const QString &word, const Project &project, int currentPage,
                 Downloader &downloader, Prompter &prompter);

} // namespace k26
