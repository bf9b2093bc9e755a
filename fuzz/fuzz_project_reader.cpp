// The project file reader on bytes in memory: any input ends in a project or a message with
// the line where reading stopped.

#include "fuzz_input.h"
#include "model/line_source.h"
#include "model/project.h"
#include "model/project_reader.h"

#include <QBuffer>

using namespace k26;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *pages[] = {"windows-1252", "GBK", "Big5"};
    fuzz::Input in(data, size);
    CodePage codePage{QString::fromLatin1(pages[in.byte() % 3])};
    QByteArray bytes = in.rest();
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // One project for every input: the reader overwrites what it reads, and emptying the
    // scene table each time would cost more than the parse.
    static Project project;
    // A small chunk makes lines cross buffer refills.
    LineSource lines(device, 64 + qsizetype(size % 512));
    ProjectReader reader(lines, QStringLiteral("/fuzz"), codePage);
    walkProject(project, reader);
    if (!reader.ok() && (reader.message().isEmpty() || reader.failedLine() < 0))
        std::abort();
    return 0;
}
