// "k26 map": the pages of a project and the Page Link keys between them, as a PNG.

#include "cli/command_options.h"

#include "components/page_map_drawing.h"
#include "model/file_checks.h"

namespace k26::cli {

int map(const QStringList &args, Io &io, const QString &settingsPath)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws the map of page links: every page as a thumbnail, an arrow for every Page Link "
        "key, the panel's own pages as boxes of their own, the pages no path from the first page "
        "reaches framed in red and links to missing pages in red. Columns count the links from "
        "the first page."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("The PNG file to write."),
                                    QStringLiteral("FILE.png"));
    parser.addOptions({outOpt, languageOption(), readCodePageOption()});
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    if (!parser.isSet(outOpt)) {
        io.err << args.first() << ": --out is needed\n";
        return Usage;
    }
    if (!readCodePageKnown(parser, io))
        return Usage;
    const std::optional<OwnTexts> texts = languageTexts(parser, settingsPath, io);
    if (!texts)
        return Usage;
    const QString file = parser.positionalArguments().first();
    Project p;
    if (!readFor(p, file, readingCodePage(parser, file, settingsPath, io), io))
        return Failure;
    const PageMapDrawing drawing = drawPageMap(buildPageLinkMap(p), p, *texts);
    QString why;
    if (!replacePng(parser.value(outOpt), drawing.image, &why)) {
        io.err << why << '\n';
        return Failure;
    }
    return Success;
}

} // namespace k26::cli
