// The language file: its text in UTF-8 or the settings' code page, and the captions of a
// section read by position.

#include "fuzz_input.h"
#include "model/language_file.h"

using namespace k26;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *pages[] = {"windows-1252", "GBK", "Big5", "no-such-code-page"};
    static const QString sections[] = {language::english(), language::simplified(),
                                       language::traditional()};
    fuzz::Input in(data, size);
    const quint8 choice = in.byte();
    const QString codePage = QLatin1String(pages[choice % 4]);
    const QByteArray bytes = in.rest();
    language::decode(bytes, codePage);
    const QStringList lines = language::readSection(fuzz::memoryFile(bytes, "language.ini"),
                                                    sections[(choice / 4) % 3], codePage);
    if (lines.size() > language::SectionLines)
        std::abort();
    for (const QString &line : lines)
        language::captionOf(line);
    return 0;
}
