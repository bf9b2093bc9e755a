// "k26 check" and "k26 convert": project files without the designer.

#include "cli/command_options.h"

#include "device/project_check.h"
#include "model/code_page.h"
#include "model/file_checks.h"
#include "model/mdu_save_data.h"

#include <QFileInfo>

namespace k26::cli {

namespace {

int check(const QStringList &args, Io &io, const QString &settingsPath)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a project file and prints what it holds and what would go wrong on the panel: "
        "pages the download refuses, links to pages that do not exist, pages no Page Link "
        "reaches from the first page, pages sharing memory with the scenes or the album, and "
        "missing pictures (the first ten, then a count for each folder), and captions with "
        "characters no installed font can draw. The first ten pages are summarised, then "
        "counted; --all lists every page and every missing picture.\n"
        "The exit status is 0 when the file was read, even with warnings (3 with --strict), "
        "1 when it could not be read and 2 for a wrong command line.\n"
        "--format json prints one JSON object instead, for scripts:\n"
        "  {\"file\": path, \"codePage\": name,\n"
        "   \"findings\": [{\"kind\": k, \"message\": text, \"page\": n, \"component\": c,\n"
        "                  \"path\": p}, ...],\n"
        "   \"summary\": {\"pages\": n, \"findings\": n, \"kinds\": {k: n, ...}}}\n"
        "where k is page-image, link-nowhere, unreachable-page, shared-memory, "
        "missing-picture or undrawable-character; \"page\" (counted from 1), \"component\" "
        "(\"button 3\", \"picture 2\", \"background\", \"album slot 0\"), \"path\" (of a "
        "missing picture) and \"codePoints\" ([\"U+E000\", ...], of a caption) appear only "
        "where they apply, and every missing picture is listed."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    parser.addOption(readCodePageOption());
    const QCommandLineOption all(QStringLiteral("all"),
                                 QStringLiteral("List every page and every missing picture."));
    const QCommandLineOption strict(
        QStringLiteral("strict"), QStringLiteral("Exit with status 3 when there is any warning."));
    parser.addOptions({all, strict, formatOption()});
    // parseCommand yields a value only when the command must end here, and that value is returned
    // unchanged as the exit status.
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    if (!readCodePageKnown(parser, io))
        return Usage;
    const std::optional<bool> json = jsonFormat(parser, "k26 check", io);
    if (!json)
        return Usage;
    const QString file = parser.positionalArguments().first();
    // readingCodePage settles the code page from the parsed options, the file and settingsPath;
    // the same name is later passed to findings.print.
    const QString codePage = readingCodePage(parser, file, settingsPath, io);
    // A page and a scene at a time: the largest project is read without holding its pages.
    Project p;
    // p is given to findings before scanProjectFile fills it, so p has to be declared first and
    // outlive the scan and the printing.
    ProjectCheck findings(p, CheckStyle{*json, parser.isSet(all)});
    // Each page and each scene is handed to findings with its index as soon as it is read, so the
    // findings build up during the scan.
    const ReadResult r = scanProjectFile(
        p, file, codePage, [&](const Page &pg, int i) { findings.addPage(pg, i); },
        [&](const SceneRec &scene, int i) { findings.addScene(scene, i); }, ScanCaptions::Keep);
    // A file that could not be read is reported by reportRead and ends with Failure, and no
    // findings are printed at all.
    if (!reportRead(r, file, io))
        return Failure;
    // print returns how many findings it wrote. With 2 findings the status is Warnings under
    // --strict and Success without it; with 0 it is Success either way.
    const qsizetype found = findings.print(file, codePage, io.out);
    return found > 0 && parser.isSet(strict) ? Warnings : Success;
}

// Reads the whole project in one code page and writes it out again, by default in the same code
// page.
int convert(const QStringList &args, Io &io, const QString &settingsPath)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a project file and writes it again, in another code page if asked. Picture paths "
        "stay relative to the input's folder, so an unchanged file is copied byte for byte."));
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("The project file to read."));
    parser.addPositionalArgument(QStringLiteral("out"),
                                 QStringLiteral("The project file to write."));
    parser.addOption(readCodePageOption(QStringLiteral("Code page of the input.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("to-codepage"),
        QStringLiteral("Code page of the output (default: the input's)."), QStringLiteral("name")));
    if (auto stop = parseCommand(parser, args, io, 2))
        return *stop;
    if (!readCodePageKnown(parser, io))
        return Usage;
    const QString toOption = QStringLiteral("to-codepage");
    // A --to-codepage name is checked here, before any file is read, so a wrong name ends as Usage
    // without touching the input or the output.
    if (parser.isSet(toOption) && !codePageOption(parser, toOption, QString(), io))
        return Usage;
    // The folder of the input is what "##%" stands for, so it needs the full path even when
    // the name was typed without one.
    const QString in = QFileInfo(parser.positionalArguments().at(0)).absoluteFilePath();
    const QString out = parser.positionalArguments().at(1);

    const QString from = readingCodePage(parser, in, settingsPath, io);
    // Resolved again, now with the input's code page as the default, so without --to-codepage the
    // output keeps the input's code page.
    const auto to = codePageOption(parser, toOption, from, io);
    if (!to)
        return Usage;
    Project p;
    if (!readFor(p, in, from, io))
        return Failure;
    QStringList lost;
    QStringList cut;
    // projectBytes encodes p for the chosen code page, with picture paths taken relative to the
    // input's folder, and fills lost and cut, which are reported only after the write.
    const QByteArray bytes = projectBytes(p, FolderOf(in), *to, &lost, &cut);
    QString why;
    // If the write fails, only its reason from why is printed; lost and cut texts are not
    // mentioned.
    if (!replaceFile(out, bytes, &why)) {
        io.err << why << '\n';
        return Failure;
    }
    // Written all the same, but the caller must know that texts were damaged.
    if (!lost.isEmpty())
        io.err << out << ": " << unencodableMessage(lost, *to) << '\n';
    if (!cut.isEmpty())
        io.err << out << ": " << cutTextsMessage(cut) << '\n';
    // When texts were lost or cut, the output file is still written but the status is Failure, so
    // scripts notice the damage.
    return lost.isEmpty() && cut.isEmpty() ? Success : Failure;
}

} // namespace

// Registers "check" and "convert" with the command line. with turns each three-argument command
// into the two-argument callable that add takes. settingsPath is captured by value in both
// closures, so it stays valid after this function returns.
void addProjectCommands(CommandLine &cl, const QString &settingsPath)
{
    const auto with = [settingsPath](int (*command)(const QStringList &, Io &, const QString &)) {
        return [settingsPath, command](const QStringList &args, Io &io) {
            return command(args, io, settingsPath);
        };
    };
    // Check asks the fonts whether the captions can be drawn.
    cl.add(QStringLiteral("check"), QStringLiteral("Read a project file and print a summary of it"),
           with(check), CommandLine::Draws::Yes);
    cl.add(
        QStringLiteral("convert"),
        QStringLiteral("Read a project file and write it again, optionally in another code page"),
        with(convert), CommandLine::Draws::No);
}

} // namespace k26::cli
