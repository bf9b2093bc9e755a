// The settings file reader: every value the program takes from the file, and the write of one
// key, on any file.

#include "fuzz_input.h"
#include "model/settings.h"

using namespace k26;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const quint8 what = in.byte();
    const Settings settings(fuzz::memoryFile(in.rest(), "settings.ini"));
    // Each value reads the whole file again: a few of them cover the reader.
    settings.ReadRecentProjects();
    if (what & 4)
        settings.remotePort();
    if (what & 8)
        settings.masterPassword();
    // The write keeps every other line, so it parses the whole file as well.
    if (what & 1)
        settings.AddRecentProject(QStringLiteral("/fuzz/lobby.hvp"));
    if (what & 2)
        settings.setOption(QStringLiteral("CodePage"), QStringLiteral("GBK"));
    return 0;
}
