#pragma once

// A page of a project file that a read has checked but not kept as records: where its lines sit
// in the file, read again into a page whenever the page is asked for. A command that uses one
// page of the largest project then costs that page's records, not 401 pages' worth.

#include "model/page.h"

#include <QFile>
#include <memory>

namespace k26 {

// The file a read went through, kept open for the pages it left in it. The open file is the one
// that was read even when another file takes its name afterwards (a safe save renames over it).
struct OpenProjectFile
{
    QFile file;
    QString codePage;
    QString folder; // what the paths' folder placeholder stands for
};

struct PageInFile
{
    std::shared_ptr<const OpenProjectFile> file;
    qint64 offset = 0; // the page's first line (the blank line before its title)
    qint64 size = 0;   // up to and including the line end of its last line
    int index = 0;     // which page it is, for the walk over its lines

    // The page as its lines read. If the file was changed in place since it was checked, the
    // page holds what could be read of it.
    Page read() const;
};

} // namespace k26
