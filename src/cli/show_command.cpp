// "k26 show": a project as named, stable text, one field a line, for version control.

#include "cli/show_command.h"

#include "cli/command_options.h"
#include "model/project_fields.h"

#include <QFileInfo>

namespace k26::cli {

// Prints a project as field lines for "k26 show" and provides the existence check and reader
// declared in the header. show first makes sure something stands at the path. readNamed then
// resolves the path, records the folder and code page and reads the project with its pages packed.
// printProject walks the project in a fixed order: code page, head fields, page count, every page
// with its components, then only the album slots, scenes and channel names in use. Each line comes
// from printFields as "name: value" behind an indent that shows its level.
bool projectFileExists(const QString &file, Io &io)
{
    // Whatever else stands there, a folder or a pipe, the reader names.
    if (QFileInfo::exists(file))
        return true;
    io.err << file << ": no such project file\n";
    return false;
}

ReadResult readNamed(NamedProject &into, const QString &file, const QString &codePage)
{
    // The folder "##%" stands for needs the full path even when the name was typed without one.
    const QString path = QFileInfo(file).absoluteFilePath();
    // The folder is kept so that pageFields and albumField can print picture paths relative to it.
    into.folder = FolderOf(path);
    into.codePage = codePage;
    // Pages are read packed; printProject reaches each one through visitPage.
    return readProjectFile(into.project, path, codePage, ReadPages::Packed);
}

namespace {

void printFields(const FieldList &fields, const char *indent, QTextStream &out)
{
    // Each line is the indent, the name, ": " and the value; for a page field with a two-space
    // indent that gives "  Name: Start".
    for (const NamedField &f : fields)
        out << indent << f.name << ": " << f.value << '\n';
}

void printProject(const NamedProject &named, QTextStream &out)
{
    const Project &p = named.project;
    out << "Code page: " << named.codePage << '\n';
    printFields(headFields(p), "", out);
    // MaxPageIndex is the last index, so the count is one more: 0 means one page, and the loop
    // below includes that index.
    out << "Pages: " << p.MaxPageIndex + 1 << '\n';
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        p.visitPage(i, [&](const Page &pg) {
            const PageFields fields = pageFields(pg, named.folder);
            out << pageTitle(i, pg.Name) << '\n';
            printFields(fields.fields, "  ", out);
            for (const ComponentFields &c : fields.components) {
                out << "  " << c.title() << '\n';
                printFields(c.fields, "    ", out);
            }
        });
    }
    // Empty album slots print nothing, so filling one slot shows as a single added line in a diff.
    for (int slot = 0; slot < AlbumSlots; ++slot)
        if (!p.Album[size_t(slot)].isEmpty())
            printFields({albumField(p, slot, named.folder)}, "", out);
    for (int i = 0; i < StoredScenes; ++i) {
        const SceneRec &scene = p.Scenes(i);
        // Scenes that sceneInUse rejects are skipped entirely, their title included.
        if (!sceneInUse(scene))
            continue;
        out << sceneTitle(i, scene.Name) << '\n';
        printFields(sceneFields(scene), "  ", out);
    }
    // Only channels with a name given are printed.
    for (int i = 0; i < ChannelSlots; ++i)
        if (!p.ChannelNames[size_t(i)].isEmpty())
            printFields({channelNameField(p, i)}, "", out);
}

int show(const QStringList &args, Io &io, const QString &settingsPath)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints a project as named text, one field a line, in a stable order: the code page and "
        "the project's numbers, then every page with its fields and its components with theirs, "
        "the album slots in use, the scenes in use and the channel names given. Picture paths "
        "inside the project's folder are printed relative to it, so a project and its copy "
        "elsewhere print the same. Made for version control:\n"
        "  echo '*.hvp diff=hvp' >> .gitattributes\n"
        "  git config diff.hvp.textconv \"k26 show\"\n"
        "The exit status is 0 when the file was read, 1 when it could not be and 2 for a wrong "
        "command line."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    parser.addOption(readCodePageOption());
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    if (!readCodePageKnown(parser, io))
        return Usage;
    const QString file = parser.positionalArguments().first();
    NamedProject named;
    // The checks stop at the first failure: with nothing at file, neither readingCodePage nor
    // readNamed runs, and the status is Failure.
    if (!projectFileExists(file, io) ||
        !reportRead(readNamed(named, file, readingCodePage(parser, file, settingsPath, io)), file,
                    io))
        return Failure;
    printProject(named, io.out);
    return Success;
}

} // namespace

void addShowCommand(CommandLine &cl, const QString &settingsPath)
{
    cl.add(
        QStringLiteral("show"),
        QStringLiteral("Print a project as named text, one field a line (for git diff)"),
        [settingsPath](const QStringList &args, Io &io) { return show(args, io, settingsPath); },
        CommandLine::Draws::No);
}

} // namespace k26::cli
