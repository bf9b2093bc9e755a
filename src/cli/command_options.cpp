/*
 * Provides the argument handling that the k26 commands share. parseCommand adds --help and checks
 * the number of file arguments. The code-page helpers pick the code page a project is read in and
 * report it, and readFor and reportRead read the project and explain a failure. readProjectArgs
 * and readWritingArgs chain these steps for the usual argument shapes. Each step that stops a
 * command writes to io.err and returns an exit code or nullopt, so the caller returns at the first
 * one set. readCodePageKnown must run before readingCodePage, because readingCodePage returns
 * --codepage unchecked.
 */
#include "cli/command_options.h"

#include "model/code_page.h"
#include "model/code_page_guess.h"
#include "model/language_file.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"

#include <QFileInfo>

namespace k26::cli {

namespace {
// The parser names the program file in its usage line; show the command as typed instead.
QString helpFor(const QCommandLineParser &parser, const QString &command)
{
    // 7 is the length of "Usage: ", so everything between it and " [options]" is replaced by the
    // command. For example, "Usage: /bin/k26 [options] file" becomes "Usage: k26 check [options]
    // file". When either marker is missing, the text stays as the parser made it.
    QString text = parser.helpText();
    const qsizetype start = text.indexOf(QLatin1String("Usage: "));
    const qsizetype end = text.indexOf(QLatin1String(" [options]"));
    if (start == 0 && end > start)
        text.replace(7, end - 7, command);
    return text;
}
} // namespace

std::optional<int> parseCommand(QCommandLineParser &parser, const QStringList &args, Io &io,
                                int files)
{
    // parse() is used rather than process(), which would print and end the program itself; here
    // every outcome goes to io and becomes an exit code.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    if (!parser.parse(args)) {
        io.err << args.first() << ": " << parser.errorText() << "\n\n"
               << helpFor(parser, args.first());
        return Usage;
    }
    if (parser.isSet(help)) {
        io.out << helpFor(parser, args.first());
        return Success;
    }
    // The count must match exactly. For example, diff passes 2, so giving one file prints
    // "expected 2 file names" and returns Usage.
    if (parser.positionalArguments().size() != files) {
        io.err << args.first() << ": expected " << files << " file name" << (files == 1 ? "" : "s")
               << "\n\n"
               << helpFor(parser, args.first());
        return Usage;
    }
    return std::nullopt;
}

std::optional<QString> codePageOption(const QCommandLineParser &parser, const QString &name,
                                      const QString &fallback, Io &io)
{
    // The fallback is used only when the option is absent, and either way the value is checked
    // before it is returned.
    const QString value = parser.isSet(name) ? parser.value(name) : fallback;
    if (!CodePage::isSupported(value)) {
        io.err << "k26: unknown code page \"" << value << "\" (try windows-1252, GBK or Big5)\n";
        return std::nullopt;
    }
    return value;
}

QCommandLineOption readCodePageOption(const QString &what)
{
    return QCommandLineOption(
        QStringLiteral("codepage"),
        (what.isEmpty() ? QStringLiteral("Code page of the file (windows-1252, GBK, Big5).")
                        : what) +
            QStringLiteral(" Without it, the file's bytes tell where they leave no doubt; else "
                           "CodePage= in the settings file, else windows-1252."),
        QStringLiteral("name"));
}

namespace {
// "GBK, Big5 or windows-1252"
QString oneOf(const QStringList &names)
{
    // No names gives an empty string and one name gives that name alone.
    // ["GBK","Big5","windows-1252"] gives "GBK, Big5 or windows-1252".
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           names.last();
}
} // namespace

bool readCodePageKnown(const QCommandLineParser &parser, Io &io)
{
    const QString option = QStringLiteral("codepage");
    // An absent option counts as known. The empty fallback is never reached, because
    // codePageOption is only called when the option is set.
    return !parser.isSet(option) || codePageOption(parser, option, QString(), io);
}

QString readingCodePage(const QCommandLineParser &parser, const QString &file,
                        const QString &settingsPath, Io &io)
{
    const QString option = QStringLiteral("codepage");
    // Returned as typed; the check that it names a supported code page is readCodePageKnown's job.
    if (parser.isSet(option))
        return parser.value(option);
    const Settings settings(settingsPath.isEmpty() ? Settings::defaultPath() : settingsPath);
    QString preferred = settings.option(QStringLiteral("CodePage"));
    // An unsupported CodePage= is treated as none, so the choice falls to the bytes or the
    // default.
    if (!CodePage::isSupported(preferred))
        preferred.clear();
    const CodePageReading reading = readFileCodePage(file);
    const CodePageChoice choice = codePageToRead(reading, preferred);
    // Nothing is printed when the bytes decided; only a Doubt verdict is explained to the user.
    if (reading.verdict != CodePageReading::Verdict::Doubt)
        return choice.name;
    const QString fits = reading.candidates.isEmpty()
                             ? QStringLiteral("no code page reads them without faults")
                             : QStringLiteral("they read as ") + oneOf(reading.candidates);
    QString why;
    // Default, Clear and Any are all reported as "the default".
    switch (choice.why) {
    case CodePageChoice::Why::Preferred:
        why = QStringLiteral("CodePage= in the settings file");
        break;
    case CodePageChoice::Why::BestFit:
        why = QStringLiteral("the best fit");
        break;
    case CodePageChoice::Why::Default:
    case CodePageChoice::Why::Clear:
    case CodePageChoice::Why::Any:
        why = QStringLiteral("the default");
        break;
    }
    io.err << file << ": the file's bytes leave its code page in doubt (" << fits << "); read as "
           << choice.name << ", " << why << ". Use --codepage NAME to read it as another.\n";
    return choice.name;
}

bool readFor(Project &p, const QString &file, const QString &codePage, Io &io, int onlyPage)
{
    // Whatever else stands there, a folder or a pipe, the reader names.
    if (!QFileInfo::exists(file)) {
        io.err << file << ": no such project file\n";
        return false;
    }
    // A command reads, does its work and ends: packing the pages would only cost time, and
    // making every page's records before it knows which it needs would cost memory.
    return reportRead(onlyPage >= 0 ? readProjectPage(p, file, codePage, onlyPage)
                                    : readProjectFile(p, file, codePage, ReadPages::InFile),
                      file, io);
}

// A positive line means the reader knew where it stopped, so the line is named before the message.
bool reportRead(const ReadResult &r, const QString &file, Io &io)
{
    // The designer's own message first, then where and why reading stopped.
    if (!r.ok && r.line > 0)
        io.err << file << ": line " << r.line << ": " << refusedFileMessage().trimmed() << ' '
               << r.message << '\n';
    else if (!r.ok)
        io.err << file << ": " << refusedFileMessage().trimmed() << ' ' << r.message << '\n';
    return r.ok;
}

std::optional<int> readProjectArgs(const QCommandLineParser &parser, const QStringList &args,
                                   Io &io, const QString &settingsPath, ProjectArgs &out)
{
    if (!readCodePageKnown(parser, io))
        return Usage;
    // --page is parsed before the read so that an onlyThePage read knows which page to keep. Text
    // such as "two" gives Usage. A negative number passes here and is rejected after the read.
    if (parser.isSet(QStringLiteral("page"))) {
        bool numeric = false;
        out.page = parser.value(QStringLiteral("page")).toInt(&numeric);
        if (!numeric) {
            io.err << args.first() << ": --page takes a page number counted from 0, not \""
                   << parser.value(QStringLiteral("page")) << "\"\n";
            return Usage;
        }
    }
    const QString file = parser.positionalArguments().first();
    // When onlyThePage is set but --page is absent, page is still -1, so the whole project is
    // read.
    if (!readFor(out.project, file, readingCodePage(parser, file, settingsPath, io), io,
                 out.onlyThePage ? out.page : -1))
        return Failure;
    // MaxPageIndex is the last index, so the count is last+1. For example, with last 4, --page 7
    // prints "there is no page 7; the project has 5 pages (0..4)". The range is checked after the
    // read because only the file knows the count.
    const int last = out.project.MaxPageIndex;
    if (parser.isSet(QStringLiteral("page")) && (out.page < 0 || out.page > last)) {
        io.err << file << ": there is no page " << out.page << "; the project has " << last + 1
               << " page" << (last ? "s" : "") << " (0.." << last << ")\n";
        return Failure;
    }
    return std::nullopt;
}

QCommandLineOption formatOption()
{
    return QCommandLineOption(QStringLiteral("format"),
                              QStringLiteral("text (the default) or json."),
                              QStringLiteral("format"), QStringLiteral("text"));
}

std::optional<bool> jsonFormat(const QCommandLineParser &parser, const char *command, Io &io)
{
    const QString name = parser.value(QStringLiteral("format"));
    // Compared exactly, so "JSON" is refused. When the option is absent, its default "text"
    // applies.
    if (name != u"text" && name != u"json") {
        io.err << command << ": unknown format \"" << name << "\" (text or json)\n";
        return std::nullopt;
    }
    return name == u"json";
}

QCommandLineOption languageOption()
{
    return QCommandLineOption(
        QStringLiteral("lang"),
        QStringLiteral("The language of the words: en, zh-hans or zh-hant (default: en)."),
        QStringLiteral("language"), QStringLiteral("en"));
}

std::optional<OwnTexts> languageTexts(const QCommandLineParser &parser, const QString &settingsPath,
                                      Io &io)
{
    const QString name = parser.value(QStringLiteral("lang"));
    QString section;
    // A name not in this list leaves section empty, which is reported below.
    if (name == u"en")
        section = language::english();
    else if (name == u"zh-hans")
        section = language::simplified();
    else if (name == u"zh-hant")
        section = language::traditional();
    if (section.isEmpty()) {
        io.err << "k26: unknown language \"" << name << "\" (en, zh-hans or zh-hant)\n";
        return std::nullopt;
    }
    // The settings supply only the code page the language file is read in; settingsPath is used as
    // given.
    const Settings settings(settingsPath);
    return OwnTexts(language::readTexts(language::filePath(), section, settings.codePage()).own);
}

std::optional<int> readWritingArgs(QCommandLineParser &parser, const QStringList &args, Io &io,
                                   const QString &settingsPath, Project &project, WritingArgs &into)
{
    // The options are added before parsing, so callers that use this need no --out, --lang or
    // --codepage of their own. Argument faults return Usage; only a failed read returns Failure.
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("The file to write."),
                                    QStringLiteral("FILE"));
    parser.addOptions({outOpt, languageOption(), readCodePageOption()});
    if (auto stop = parseCommand(parser, args, io, 1))
        return stop;
    if (!parser.isSet(outOpt)) {
        io.err << args.first() << ": --out is needed\n";
        return Usage;
    }
    if (!readCodePageKnown(parser, io))
        return Usage;
    const std::optional<OwnTexts> texts = languageTexts(parser, settingsPath, io);
    if (!texts)
        return Usage;
    // Filled field by field as each check passes, so on an early return `into` may be only partly
    // set.
    into.texts = *texts;
    into.out = parser.value(outOpt);
    into.file = parser.positionalArguments().first();
    into.codePage = readingCodePage(parser, into.file, settingsPath, io);
    // The whole project is read, because onlyPage keeps its default of -1.
    if (!readFor(project, into.file, into.codePage, io))
        return Failure;
    return std::nullopt;
}

} // namespace k26::cli
