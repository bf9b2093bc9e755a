// "k26 encode" and "k26 download": page images and downloads without the designer.

#include "cli/command_options.h"
#include "cli/fleet_download_command.h"

#include "device/downloader.h"
#include "device/library_usb_driver.h"
#include "device/mdu_net.h"
#include "device/panel_access.h"
#include "device/panel_link.h"
#include "model/file_checks.h"
#include "model/prompter.h"
#include "model/settings.h"

#include <QElapsedTimer>
#include <QFile>

namespace k26::cli {

namespace {

// Printed on err whenever a single-panel download ends in anything but Done.
const QString Failed = QStringLiteral("Data download failed!");

// The link's own messages ("Device not connect!") go to stderr; nothing is ever asked.
class StreamPrompter : public QuietPrompter
{
public:
    explicit StreamPrompter(QTextStream &err) : m_err(err) {}
    // Every message is answered Ok whatever its buttons, so the link never waits for a user. The
    // title and icon are dropped.
    Answer message(const QString &text, const QString &, Icon, Buttons) override
    {
        m_err << text << Qt::endl;
        return Answer::Ok;
    }

private:
    QTextStream &m_err;
};

// An option that takes a value; `value` is the name the help shows for that value.
QCommandLineOption valueOption(const char *name, const char *what, const char *value)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(what),
                              QString::fromLatin1(value));
}

// Parses the options, requires --page and --out, reads the project, encodes the one page into
// empty banks and writes the banks actually used to the file.
int encode(const QStringList &args, Io &io, const DeviceHooks &hooks)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the page image of one page exactly as the download sends it: banks 0 to L of "
        "131072 bytes each, from empty banks."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    parser.addOptions({valueOption("page", "The page to encode, counted from 0.", "N"),
                       valueOption("out", "The file to write.", "FILE.bin"), readCodePageOption()});
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    // parseCommand only checks the file count, so the two required options are checked here.
    if (!parser.isSet(QStringLiteral("page")) || !parser.isSet(QStringLiteral("out"))) {
        io.err << args.first() << ": both --page and --out are needed\n";
        return Usage;
    }
    ProjectArgs in;
    // After this, in.page is known to be a page of the project, because readProjectArgs checks the
    // range.
    if (auto stop = readProjectArgs(parser, args, io, hooks.settingsPath, in))
        return *stop;
    ImageBanks banks;
    // readPage returns encodePage's result, the last bank used. nullopt means the page could not
    // be encoded, and the refusals for a single-page download say why.
    const std::optional<int> last =
        in.project.readPage(in.page, [&](const Page &pg) { return encodePage(banks, pg); });
    if (!last) {
        io.err << Downloader::refusals(in.project, DownloadWhat::Page, in.page).join('\n') << '\n';
        return Failure;
    }
    const QString out = parser.value(QStringLiteral("out"));
    QString why;
    // Only banks 0 to last are written; for example, last 2 writes 3 * BankBytes bytes. The count
    // is widened to qsizetype before the multiplication.
    if (!replaceFile(out, banks.bytes().left(qsizetype(*last + 1) * BankBytes), &why)) {
        io.err << why << '\n';
        return Failure;
    }
    return Success;
}

// An absent option gives the fallback. A value must parse as 0..65535, and 0 is allowed only when
// zeroAllowed (the local port, where it means any free port). "70000" and "abc" are both refused.
std::optional<quint16> portValue(const QCommandLineParser &parser, const QString &name,
                                 quint16 fallback, bool zeroAllowed, Io &io)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const uint v = parser.value(name).toUInt(&ok);
    if (!ok || v > 65535 || (v == 0 && !zeroAllowed)) {
        io.err << "k26 download: --" << name << " takes a port number, not \"" << parser.value(name)
               << "\"\n";
        return std::nullopt;
    }
    return quint16(v);
}

// --page forces a single-page download and is accepted with no --what or with --what pages.
// Otherwise an absent --what means All, and any other value must match a table name exactly.
std::optional<DownloadWhat> whatValue(const QCommandLineParser &parser, bool pageGiven, Io &io)
{
    const QString what = parser.value(QStringLiteral("what"));
    static const std::array<std::pair<const char *, DownloadWhat>, 5> names = {{
        {"all", DownloadWhat::All},
        {"pages", DownloadWhat::Pages},
        {"album", DownloadWhat::Album},
        {"scenes", DownloadWhat::Scenes},
        {"time", DownloadWhat::Time},
    }};
    if (pageGiven) {
        if (!what.isEmpty() && what != QLatin1String("pages")) {
            io.err << "k26 download: --page sends one page; it goes with --what pages only\n";
            return std::nullopt;
        }
        return DownloadWhat::Page;
    }
    if (what.isEmpty())
        return DownloadWhat::All;
    for (const auto &[name, w] : names)
        if (what == QLatin1String(name))
            return w;
    io.err << "k26 download: --what takes all, pages, album, scenes or time, not \"" << what
           << "\"\n";
    return std::nullopt;
}

// Checks the options, reads the project and checks that it fits. It then sends either to many
// panels through runFleet, or to one panel over its own link after checking that the panel answers
// and, when given, the password.
int download(const QStringList &args, Io &io, const DeviceHooks &hooks)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Downloads a project to a panel over the network (--lan) or the USB cable (--usb), or to "
        "many panels on the network at once (--lan IP,IP,... or --targets FILE). The link is "
        "checked first and, with --password, the panel's password; a panel that fails a check "
        "is sent nothing. Progress goes to stderr; the exit code is 0 only when every panel "
        "acknowledged every row. Ctrl+C cancels every panel's download and reports each."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    parser.addOptions({
        valueOption("lan", "The panel's address on the network; several, separated by commas.",
                    "IP[,IP...]"),
        valueOption("targets",
                    "A file naming the panels, one a line: address[,password]; # comments.",
                    "FILE"),
        valueOption("jobs", "Send to at most N panels at a time (default: all at once).", "N"),
        valueOption("report", "Write each panel's outcome as JSON to this file.", "FILE.json"),
        valueOption("port", "The panel's UDP port (56113).", "P"),
        valueOption("local-port", "Our UDP port (57278; 0 for any free port).", "P"),
        QCommandLineOption(QStringLiteral("usb"), QStringLiteral("Use the USB cable.")),
        valueOption("password", "The panel's password, up to six digits.", "DIGITS"),
        valueOption("what", "all (default), pages, album, scenes or time.", "WHAT"),
        valueOption("page", "Send this page only, counted from 0.", "N"),
        readCodePageOption(),
    });
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    const bool targetsFile = parser.isSet(QStringLiteral("targets"));
    // --targets counts as --lan. Exactly one of lan and --usb is required, and --targets with
    // --lan is refused. Giving neither, or both --lan and --usb, ends here.
    const bool lan = parser.isSet(QStringLiteral("lan")) || targetsFile;
    if (lan == parser.isSet(QStringLiteral("usb")) ||
        (targetsFile && parser.isSet(QStringLiteral("lan")))) {
        io.err << args.first()
               << ": give either --lan IP or --usb (or --targets FILE instead of --lan)\n";
        return Usage;
    }
    // An absent --lan splits into one empty string, so ip is empty for USB and --targets. The
    // address check below runs only when --lan was given.
    const QStringList ips = parser.value(QStringLiteral("lan")).split(QLatin1Char(','));
    const QString ip = ips.first();
    for (const QString &each : ips)
        if (parser.isSet(QStringLiteral("lan")) && !MduNet::IsValidIp(each)) {
            io.err << args.first() << ": \"" << each << "\" is not a panel address\n";
            return Usage;
        }
    // 0 stays when --jobs is absent, which the help text describes as all panels at once.
    int jobs = 0;
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        jobs = parser.value(QStringLiteral("jobs")).toInt(&ok);
        if (!ok || jobs < 1) {
            io.err << args.first() << ": --jobs takes a number of panels, 1 or more\n";
            return Usage;
        }
    }
    // Several addresses, a targets file, --jobs or --report each choose the fleet path. A single
    // --lan address without them takes the one-panel path below.
    const bool fleet = targetsFile || ips.size() > 1 || parser.isSet(QStringLiteral("jobs")) ||
                       parser.isSet(QStringLiteral("report"));
    if (fleet && !lan) {
        io.err << args.first() << ": --jobs and --report go with --lan or --targets\n";
        return Usage;
    }
    std::optional<std::array<quint8, 6>> password;
    if (parser.isSet(QStringLiteral("password"))) {
        // A value that parsePasswordDigits refuses gives Usage before anything is read.
        password = parsePasswordDigits(parser.value(QStringLiteral("password")));
        if (!password) {
            io.err << args.first() << ": --password takes one to six digits\n";
            return Usage;
        }
    }
    // All three values are computed before the check, so every bad one prints its own message.
    const auto remotePort = portValue(parser, QStringLiteral("port"), 56113, false, io);
    const auto localPort = portValue(parser, QStringLiteral("local-port"), 57278, true, io);
    const auto what = whatValue(parser, parser.isSet(QStringLiteral("page")), io);
    if (!remotePort || !localPort || !what)
        return Usage;
    ProjectArgs in;
    if (auto stop = readProjectArgs(parser, args, io, hooks.settingsPath, in))
        return *stop;
    // Checked before any panel is touched, so a project that does not fit sends nothing to any
    // panel.
    const QStringList refused = Downloader::refusals(in.project, *what, in.page);
    if (!refused.isEmpty()) {
        io.err << refused.join('\n') << "\nNothing was sent: these pages do not fit the panel's "
               << "page image.\n";
        return Failure;
    }

    // An empty path means the user's settings file, which supplies the master password and the USB
    // library.
    const Settings settings(hooks.settingsPath.isEmpty() ? Settings::defaultPath()
                                                         : hooks.settingsPath);
    if (fleet) {
        FleetRun run;
        run.projectFile = parser.positionalArguments().first();
        run.what = *what;
        // "page N" for a single page, "all" when --what is absent, otherwise the --what value as
        // typed.
        run.whatName = parser.isSet(QStringLiteral("page")) ? QStringLiteral("page %1").arg(in.page)
                       : parser.value(QStringLiteral("what")).isEmpty()
                           ? QStringLiteral("all")
                           : parser.value(QStringLiteral("what"));
        run.page = in.page;
        run.panelPort = *remotePort;
        run.localPort = *localPort;
        run.jobs = jobs;
        run.reportFile = parser.value(QStringLiteral("report"));
        if (targetsFile) {
            const QString name = parser.value(QStringLiteral("targets"));
            QFile f(name);
            if (!f.open(QIODevice::ReadOnly)) {
                io.err << name << ": " << f.errorString() << '\n';
                return Failure;
            }
            // The file is read as UTF-8. Text that parseTargets refuses gives Usage.
            const auto targets = parseTargets(QString::fromUtf8(f.readAll()), name, password, io);
            if (!targets)
                return Usage;
            run.targets = *targets;
        } else {
            // Each address already passed IsValidIp above, which the unchecked dereference of
            // parseIp relies on.
            for (const QString &each : ips)
                run.targets << FleetTarget{QHostAddress(*MduNet::parseIp(each)), password};
        }
        run.master = masterPasswordDigits(settings.masterPassword());
        return runFleet(in.project, run, io);
    }
    StreamPrompter prompter(io.err);
    PanelLink link(prompter);
    link.autoLinkTimer().stop(); // the command checks the link itself, once
    link.net().setMasterPassword(settings.masterPassword());
    std::unique_ptr<UsbDriver> usb;
    if (lan) {
        link.UseLan = true;
        link.net().setRemotePort(*remotePort);
        // A local port that cannot be bound stops the command before anything is sent.
        if (!link.net().bind(QHostAddress::AnyIPv4, *localPort)) {
            io.err << args.first() << ": cannot use local port " << *localPort << '\n';
            return Failure;
        }
        link.net().DeviceIp = ip;
    } else {
        // Tests supply their own driver through the hooks. usb owns the driver for the rest of the
        // function; the link is given only the pointer.
        usb = hooks.usbDriver ? hooks.usbDriver()
                              : std::make_unique<LibraryUsbDriver>(settings.usbLibrary());
        link.setUsbDriver(usb.get());
    }
    const QString where =
        lan ? QStringLiteral("%1:%2").arg(ip).arg(*remotePort) : QStringLiteral("the USB cable");
    // On USB, the driver's status is added to the message when it has one.
    if (!panelAnswers(link)) {
        io.err << "No panel answers on " << where;
        if (!lan && !usb->status().isEmpty())
            io.err << " (" << usb->status() << ')';
        io.err << "; nothing was sent.\n";
        return Failure;
    }
    if (password) {
        const PasswordCheck check = checkPassword(link, *password);
        // A panel that did not answer and a wrong password get different messages; neither sends
        // anything.
        if (check != PasswordCheck::Accepted) {
            io.err << (check == PasswordCheck::NoAnswer
                           ? "The panel did not answer the password read"
                           : "Password is not correct!")
                   << "; nothing was sent.\n";
            return Failure;
        }
    }

    Downloader downloader(link);
    // Only the step callback is set, so each step is printed on err as it happens.
    downloader.setHooks({{}, [&io](const QString &step) { io.err << step << Qt::endl; }, {}, {}});
    QElapsedTimer clock;
    clock.start();
    if (downloader.run(in.project, *what, in.page) != Downloader::Outcome::Done) {
        io.err << Failed << Qt::endl;
        return Failure;
    }
    // Milliseconds are printed as seconds with one decimal; for example, 12345 ms prints "12.3 s".
    io.err << "Sent " << downloader.rowsSent() << " rows to " << where << " in "
           << QString::number(clock.elapsed() / 1000.0, 'f', 1) << " s\n";
    return Success;
}

} // namespace

// The hooks are copied into each lambda, so they outlive this call.
void addDeviceCommands(CommandLine &cl, DeviceHooks hooks)
{
    cl.add(QStringLiteral("encode"),
           QStringLiteral("Write the page image of one page as the download sends it"),
           [hooks](const QStringList &args, Io &io) { return encode(args, io, hooks); });
    cl.add(QStringLiteral("download"), QStringLiteral("Download a project to a panel"),
           [hooks](const QStringList &args, Io &io) { return download(args, io, hooks); });
}

} // namespace k26::cli
