/*
 * Keeps the registered commands in a list and hands "k26 <command>" to the handler whose name
 * matches. Help, an empty command line and unknown names are answered here, with the summaries
 * lined up in one column. addBuiltinCommands fills the list by calling each area's registration
 * function.
 */
#include "cli/command_line.h"

namespace k26::cli {

void CommandLine::add(const QString &name, const QString &summary, Handler handler, Draws draws)
{
    m_commands.append({name, summary, std::move(handler), draws});
}

// Matches the exact name only, so help, an empty name or an unknown command match no entry and
// give false.
bool CommandLine::draws(const QString &first) const
{
    return std::any_of(m_commands.begin(), m_commands.end(),
                       [&](const Command &c) { return c.name == first && c.draws == Draws::Yes; });
}

QString CommandLine::help() const
{
    QString text = QStringLiteral("Usage: k26 <command> [options]\n"
                                  "HVN-K26 project files and panels from the command line.\n\n"
                                  "Commands:\n");
    // The longest name sets the column for the summaries. For example, with "diff" and "download"
    // the width is 8, so "diff" gets four spaces of padding.
    qsizetype width = 0;
    for (const Command &c : m_commands)
        width = std::max(width, c.name.size());
    for (const Command &c : m_commands)
        text += QStringLiteral("  %1  %2\n").arg(c.name.leftJustified(width), c.summary);
    text += QStringLiteral("\nRun \"k26 <command> --help\" for the options of a command.\n");
    return text;
}

int CommandLine::run(const QStringList &arguments, Io &io) const
{
    // value(1) is empty when no command is given. An empty name prints help on err and returns
    // Usage; an explicit help request prints on out and returns Success.
    const QString first = arguments.value(1);
    if (first.isEmpty() || first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        (first.isEmpty() ? io.err : io.out) << help();
        return first.isEmpty() ? Usage : Success;
    }
    // Linear search, so when two entries share a name the first one registered wins.
    for (const Command &c : m_commands) {
        if (c.name == first) {
            // For example, ["k26","diff","a","b"] becomes ["k26 diff","a","b"], so the parser's
            // messages name the command as it was typed.
            QStringList args = arguments.mid(2);
            args.prepend(QStringLiteral("k26 ") + c.name);
            return c.handler(args, io);
        }
    }
    io.err << "k26: unknown command \"" << first << "\"\n\n" << help();
    return Usage;
}

void addBuiltinCommands(CommandLine &cl, const QString &settingsPath)
{
    addProjectCommands(cl, settingsPath);
    addShowCommand(cl, settingsPath);
    addDiffCommand(cl, settingsPath);
    addRenderCommands(cl, settingsPath);
    addReportCommands(cl, settingsPath);
    // usbDriver is left unset here, so download falls back to the library named in the settings.
    DeviceHooks hooks;
    hooks.settingsPath = settingsPath;
    addDeviceCommands(cl, hooks);
}

} // namespace k26::cli
