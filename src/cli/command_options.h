#pragma once

#include "cli/command_line.h"
#include "model/mdu_save_data.h"
#include "model/own_texts.h"

#include <QCommandLineParser>
#include <optional>

namespace k26::cli {

// Parses a command's arguments with --help added. Returns an exit code when the command should
// stop here (help shown, unknown option, wrong number of file arguments).
std::optional<int> parseCommand(QCommandLineParser &parser, const QStringList &args, Io &io,
                                int files);

// The --codepage option of the commands that read a project file.
QCommandLineOption readCodePageOption(const QString &what = {});
// False after telling the user that --codepage names no code page known here.
bool readCodePageKnown(const QCommandLineParser &parser, Io &io);
// The code page to read `file` in: --codepage when given (checked by readCodePageKnown()), else
// the one its bytes leave no doubt about, else the settings file's CodePage= (the file at
// `settingsPath`, empty for the user's), else windows-1252 (see codePageToRead()). When the bytes
// left doubt, says on err which code page was assumed and how to read the file in another.
QString readingCodePage(const QCommandLineParser &parser, const QString &file,
                        const QString &settingsPath, Io &io);

// The --format option of the commands that also print for scripts: text (the default) or json.
QCommandLineOption formatOption();
// Whether --format asks for JSON; nullopt after telling the user that `command` ("k26 check")
// knows no such format.
std::optional<bool> jsonFormat(const QCommandLineParser &parser, const char *command, Io &io);

// The value of a code page option, or nullopt after telling the user it is unknown.
std::optional<QString> codePageOption(const QCommandLineParser &parser, const QString &name,
                                      const QString &fallback, Io &io);

// Reads a project file for a command (its pages kept whole, or with `onlyPage` that page only); on
// failure tells the user where and why reading stopped, or that there is nothing at that path.
bool readFor(Project &p, const QString &file, const QString &codePage, Io &io, int onlyPage = -1);
// Tells the user where and why reading `file` stopped; true when it did not.
bool reportRead(const ReadResult &r, const QString &file, Io &io);

// The project and, when --page is given, the page number (counted from 0) checked against it.
struct ProjectArgs
{
    Project project;
    int page = -1;
    bool onlyThePage = false; // set by a command that needs the --page only: the rest is not kept
};

// Reads the project named by a command's one file argument, in the code page readingCodePage()
// picks, and checks its --page option against it. Returns an exit code when the command should
// stop here.
std::optional<int> readProjectArgs(const QCommandLineParser &parser, const QStringList &args,
                                   Io &io, const QString &settingsPath, ProjectArgs &out);

// The --lang option of the commands that write words for people (en, zh-hans, zh-hant).
QCommandLineOption languageOption();
// The own texts of the language --lang names, from the language file beside the program (English
// where it has none); nullopt after telling the user the name is unknown.
std::optional<OwnTexts> languageTexts(const QCommandLineParser &parser, const QString &settingsPath,
                                      Io &io);

// The project, the file to write and the language of a command that writes one file for people
// to read (report, map): its one file argument, --out (needed), --lang and --codepage. Returns an
// exit code when the command should stop here.
struct WritingArgs
{
    QString file;
    QString codePage;
    QString out;
    OwnTexts texts;
};
std::optional<int> readWritingArgs(QCommandLineParser &parser, const QStringList &args, Io &io,
                                   const QString &settingsPath, Project &project,
                                   WritingArgs &into);

} // namespace k26::cli
