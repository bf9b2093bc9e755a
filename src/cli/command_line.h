#pragma once

#include "device/usb_driver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

namespace k26::cli {

// Where a command prints: results to out, problems to err.
struct Io
{
    QTextStream &out;
    QTextStream &err;
};

// Exit codes of every command.
// Warnings: "k26 check --strict" found something to warn about.
enum Exit { Success = 0, Failure = 1, Usage = 2, Warnings = 3 };

// The k26 dispatcher: "k26 <command> [options]". Commands register themselves with a name, a
// one-line summary and a handler that gets its own arguments (the first one is "k26 <command>",
// ready for QCommandLineParser).
class CommandLine
{
public:
    using Handler = std::function<int(const QStringList &args, Io &io)>;
    // Whether a command draws (pages, captions): only those need Qt's GUI side, which takes a
    // good part of a short command's time to start.
    enum class Draws { No, Yes };

    void add(const QString &name, const QString &summary, Handler handler,
             Draws draws = Draws::Yes);
    // Whether "k26 <first>" draws; help and unknown commands do not.
    bool draws(const QString &first) const;
    // arguments[0] is the program, as from QCoreApplication::arguments().
    int run(const QStringList &arguments, Io &io) const;
    QString help() const;

private:
    struct Command
    {
        QString name;
        QString summary;
        Handler handler;
        Draws draws;
    };
    QList<Command> m_commands;
};

// What the device commands reach a panel through; tests put a virtual panel behind them.
struct DeviceHooks
{
    // The USB driver for --usb; by default the vendor's library the settings file names.
    std::function<std::unique_ptr<UsbDriver>()> usbDriver;
    // The settings file (code page, USB library, master password); by default the user's.
    QString settingsPath;
};

// Every command k26 knows; each area adds its own registration function here. The commands that
// read a project take the code page from the settings file at `settingsPath` when its bytes leave
// doubt (empty: the user's).
void addBuiltinCommands(CommandLine &cl, const QString &settingsPath = {});
void addProjectCommands(CommandLine &cl, const QString &settingsPath = {}); // check, convert
void addRenderCommands(CommandLine &cl, const QString &settingsPath = {});  // render
void addDeviceCommands(CommandLine &cl, DeviceHooks hooks = {});            // encode, download
void addShowCommand(CommandLine &cl, const QString &settingsPath = {});     // show
void addDiffCommand(CommandLine &cl, const QString &settingsPath = {});     // diff
void addReportCommands(CommandLine &cl, const QString &settingsPath = {});  // report, map

} // namespace k26::cli
