// "k26 render": one page as a PNG, drawn by the same page renderer as the designer's canvas.

#include "cli/command_options.h"

#include "components/page_renderer.h"

#include <QFileInfo>
#include <QSaveFile>

namespace k26::cli {

namespace {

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
    parser.addOptions({pageOpt, outOpt, activeOpt, editorOpt, readCodePageOption()});
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    if (!readCodePageKnown(parser, io))
        return Usage;
    if (!parser.isSet(pageOpt) || !parser.isSet(outOpt)) {
        io.err << args.first() << ": both --page and --out are needed\n";
        return Usage;
    }
    bool numeric = false;
    const int page = parser.value(pageOpt).toInt(&numeric);
    if (!numeric) {
        io.err << args.first() << ": --page takes a page number counted from 0, not \""
               << parser.value(pageOpt) << "\"\n";
        return Usage;
    }
    const QString file = parser.positionalArguments().first();
    const QString out = parser.value(outOpt);

    if (!QFileInfo(file).isFile()) {
        io.err << file << ": no such project file\n";
        return Failure;
    }
    Project project;
    if (!readFor(project, file, readingCodePage(parser, file, settingsPath, io), io))
        return Failure;
    if (page < 0 || page > project.MaxPageIndex) {
        io.err << file << ": there is no page " << page << "; the project has "
               << project.MaxPageIndex + 1 << " page" << (project.MaxPageIndex ? "s" : "")
               << " (0.." << project.MaxPageIndex << ")\n";
        return Failure;
    }

    RenderOptions options;
    options.look = parser.isSet(editorOpt) ? Look::Editor : Look::Panel;
    options.active = parser.isSet(activeOpt);
    const QImage img = renderPage(project.Pages(page), options);

    // Written in one piece: a failure leaves no file, and no half-written one either.
    QSaveFile f(out);
    if (!f.open(QIODevice::WriteOnly)) {
        io.err << out << ": " << f.errorString() << '\n';
        return Failure;
    }
    if (!img.save(&f, "PNG")) {
        f.cancelWriting();
        io.err << out << ": the picture could not be written\n";
        return Failure;
    }
    if (!f.commit()) {
        io.err << out << ": " << f.errorString() << '\n';
        return Failure;
    }
    return Success;
}

} // namespace

void addRenderCommands(CommandLine &cl, const QString &settingsPath)
{
    cl.add(
        QStringLiteral("render"), QStringLiteral("Draw one page of a project as a PNG"),
        [settingsPath](const QStringList &args, Io &io) { return render(args, io, settingsPath); });
}

} // namespace k26::cli
