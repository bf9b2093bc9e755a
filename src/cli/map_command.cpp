// "k26 map": the pages of a project and the Page Link keys between them, as a PNG.

#include "cli/command_options.h"

#include "components/page_map_drawing.h"
#include "model/file_checks.h"

namespace k26::cli {

// Runs "k26 map". readWritingArgs parses the command line, reads the project into p and fills in,
// or hands back an exit status that ends the command at once. The page link map built from p is
// then drawn with in.texts and written as a PNG to in.out. If that write fails, the reason from
// replacePng goes to the error stream and the status is Failure.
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
    Project p;
    WritingArgs in;
    if (auto stop = readWritingArgs(parser, args, io, settingsPath, p, in))
        return *stop;
    const PageMapDrawing drawing = drawPageMap(buildPageLinkMap(p), p, in.texts);
    QString why;
    if (!replacePng(in.out, drawing.image, &why)) {
        io.err << why << '\n';
        return Failure;
    }
    return Success;
}

} // namespace k26::cli
