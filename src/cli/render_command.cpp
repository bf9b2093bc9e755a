// "k26 render": one page as a PNG, drawn by the same page renderer as the designer's canvas.

#include "cli/command_options.h"

#include "components/page_renderer.h"
#include "components/panel_colours.h"
#include "model/file_checks.h"

namespace k26::cli {

namespace {

// Runs "k26 render". After parsing, --page and --out are required and --zoom must lie from 1 to 8;
// any of these failing ends as Usage. readProjectArgs then reads the project and the chosen page
// into in. The page is drawn by renderPage inside readPage's callback, optionally turned into
// panel colours, magnified by zoomedPage and written with replacePng. addRenderCommands registers
// the command with settingsPath captured by value.
int render(const QStringList &args, Io &io, const QString &settingsPath)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws one page of a project as a 320 x 240 PNG. Without --editor it is the background "
        "the panel receives (values and clocks left out, picture frames off)."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    const QCommandLineOption pageOpt(QStringLiteral("page"),
                                     QStringLiteral("The page to draw, counted from 0."),
                                     QStringLiteral("N"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("The PNG file to write."),
                                    QStringLiteral("FILE.png"));
    const QCommandLineOption activeOpt(QStringLiteral("active"),
                                       QStringLiteral("Draw every button and picture pressed."));
    const QCommandLineOption editorOpt(
        QStringLiteral("editor"),
        QStringLiteral("Draw what the designer's canvas shows (without selection marks)."));
    const QCommandLineOption panelColoursOpt(
        QStringLiteral("panel-colours"),
        QStringLiteral("Draw the colours as the panel shows them (16-bit: 5 bits red, 6 green, "
                       "5 blue)."));
    const QCommandLineOption zoomOpt(
        QStringLiteral("zoom"),
        QStringLiteral("Magnify the page N times (1 to 8), each pixel an N x N block."),
        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions(
        {pageOpt, outOpt, activeOpt, editorOpt, panelColoursOpt, zoomOpt, readCodePageOption()});
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    // QCommandLineParser enforces neither option, so a missing one is caught here and the message
    // is prefixed with args.first().
    if (!parser.isSet(pageOpt) || !parser.isSet(outOpt)) {
        io.err << args.first() << ": both --page and --out are needed\n";
        return Usage;
    }
    bool zoomRead = false;
    // --zoom defaults to "1". toInt with an ok flag rejects text such as "2x" or an empty value,
    // and the range check then turns away 0 or 9. By the option's own text, 3 makes each pixel a 3
    // x 3 block.
    const int zoom = parser.value(zoomOpt).toInt(&zoomRead);
    if (!zoomRead || zoom < 1 || zoom > 8) {
        io.err << args.first() << ": --zoom takes a whole number from 1 to 8\n";
        return Usage;
    }
    ProjectArgs in;
    // Set before readProjectArgs, which reads the project with it; in.page and in.project are
    // filled by that call.
    in.onlyThePage = true;
    if (auto stop = readProjectArgs(parser, args, io, settingsPath, in))
        return *stop;

    RenderOptions options;
    // Without --editor the page is drawn the panel's way, as Look::Panel.
    options.look = parser.isSet(editorOpt) ? Look::Editor : Look::Panel;
    options.active = parser.isSet(activeOpt);
    QImage image =
        in.project.readPage(in.page, [&](const Page &pg) { return renderPage(pg, options); });
    // The colour change comes before the zoom, so it works on the unmagnified 320 x 240 pixels.
    if (parser.isSet(panelColoursOpt))
        image = panelColours(image);
    image = zoomedPage(image, zoom);
    QString why;
    if (!replacePng(parser.value(outOpt), image, &why)) {
        io.err << why << '\n';
        return Failure;
    }
    return Success;
}

} // namespace

void addRenderCommands(CommandLine &cl, const QString &settingsPath)
{
    // Unlike the project commands, no Draws value is passed here.
    cl.add(
        QStringLiteral("render"), QStringLiteral("Draw one page of a project as a PNG"),
        [settingsPath](const QStringList &args, Io &io) { return render(args, io, settingsPath); });
}

} // namespace k26::cli
