#pragma once

#include "cli/command_line.h"
#include "model/mdu_save_data.h"

namespace k26::cli {

// A project as `k26 show` and `k26 diff` read it: pages kept packed (a diff holds two projects),
// the folder picture paths are told relative to, and the code page it was read in.
struct NamedProject
{
    Project project;
    QString folder;
    QString codePage;
};

// False after telling the user that there is nothing at `file`.
bool projectFileExists(const QString &file, Io &io);
// Reads `file` in `codePage` (from readingCodePage()); safe to run on another thread.
ReadResult readNamed(NamedProject &into, const QString &file, const QString &codePage);

} // namespace k26::cli
