/*
 * Turns k26panel's command line into one PanelOptions, then into the list of panels to answer as.
 * That list is one panel, a consecutive loopback range from --count, or the lines of a --panels
 * file that may override some settings per panel. The setters shared by both sources check each
 * value. fleetPanel derives a fleet panel's address, MAC and dump subfolder from the common
 * options. applyTo later copies one panel's settings into its engine.
 */
#include "panelapp/panel_options.h"

#include "device/panel_access.h"
#include "model/helpers.h"
#include "panel/panel_engine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace k26 {

void PanelOptions::applyTo(PanelEngine &engine) const
{
    engine.password = password;
    engine.description = description;
    engine.mac = mac;
    bool ok = false;
    const quint32 v4 = bind.toIPv4Address(&ok);
    if (ok)
        engine.ip = {quint8(v4 >> 24), quint8(v4 >> 16), quint8(v4 >> 8), quint8(v4)};
    engine.dropFirst(dropFirst);
    engine.dropFraction(dropFraction, 26);
    engine.setDelayMs(delayMs);
    engine.setSilentAfter(silentAfter);
}

std::optional<std::array<quint8, 6>> parseMac(const QString &text)
{
    QString hex = text;
    // Every colon and hyphen is removed wherever it stands, so "00:1A-2B3C4D5E" is accepted too;
    // only twelve hex digits must remain.
    hex.remove(QRegularExpression(QStringLiteral("[:-]")));
    if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{12}$")).match(hex).hasMatch())
        return std::nullopt;
    std::array<quint8, 6> mac{};
    for (int i = 0; i < 6; ++i)
        mac[i] = quint8(hex.mid(i * 2, 2).toUInt(nullptr, 16));
    return mac;
}

std::array<quint8, 6> macForAddress(const QHostAddress &address)
{
    const quint32 v4 = address.toIPv4Address();
    // The first two bytes come from the default MAC, so the prefix and the single-panel default
    // stay in step.
    const std::array<quint8, 6> base = PanelOptions().mac;
    return {base[0], base[1], quint8(v4 >> 24), quint8(v4 >> 16), quint8(v4 >> 8), quint8(v4)};
}

namespace {

constexpr int DescriptionLimit = 20;
// Panels of a fleet live on loopback, off its network and broadcast addresses.
constexpr quint32 FirstLoopback = 0x7F000001;
constexpr quint32 LastLoopback = 0x7FFFFFFE;

QString invalid(const QString &what, const QString &value)
{
    return QStringLiteral("Invalid %1: %2").arg(what, value);
}

std::optional<int> nonNegative(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Only base-10 integers of zero or more pass: "-3" and "abc" both give nullopt, and "0" gives
    // 0.
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

// The settings a panel can have of its own, on the command line or on its line of a panels
// file; an empty error when `value` fits.
QString setPassword(PanelOptions &o, const QString &value)
{
    const auto digits = parsePasswordDigits(value);
    if (!digits)
        return invalid(QStringLiteral("password"), value);
    o.password = *digits;
    return {};
}

// size() counts UTF-16 units, so a character outside the Basic Multilingual Plane counts twice
// against the limit.
QString setDescription(PanelOptions &o, const QString &value)
{
    if (value.size() > DescriptionLimit)
        return invalid(
            QStringLiteral("description (more than %1 characters)").arg(DescriptionLimit), value);
    o.description = value;
    return {};
}

// 0 is accepted and answers no data datagram at all. The default -1 (never silent) cannot be given
// here, because nonNegative refuses it.
QString setSilentAfter(PanelOptions &o, const QString &value)
{
    const auto n = nonNegative(value);
    if (!n)
        return invalid(QStringLiteral("silent-after count"), value);
    o.silentAfter = *n;
    return {};
}

// One panel of a fleet at `address`, otherwise as `common`.
PanelOptions fleetPanel(const PanelOptions &common, const QHostAddress &address)
{
    // Password, description, silent-after, drops, delay and zoom come from common unchanged.
    PanelOptions o = common;
    o.bind = address;
    o.mac = macForAddress(address);
    if (!common.dumpFolder.isEmpty())
        o.dumpFolder = QDir(common.dumpFolder).filePath(address.toString());
    return o;
}

QString checkFleetAddress(const QHostAddress &address, const QString &text)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    // ok is false for a non-IPv4 address, so an IPv6 address is refused here as well as one
    // outside the loopback range.
    if (!ok || v4 < FirstLoopback || v4 > LastLoopback)
        return invalid(QStringLiteral("panel address (127.0.0.1 to 127.255.255.254)"), text);
    return {};
}

// --count n from --bind on.
QString fleetFromCount(const PanelOptions &common, const QString &countText,
                       std::vector<PanelOptions> &panels)
{
    const auto count = nonNegative(countText);
    if (!count || *count < 1 || *count > MaxPanels)
        return invalid(QStringLiteral("panel count (1 to %1)").arg(MaxPanels), countText);
    const QString error = checkFleetAddress(common.bind, common.bind.toString());
    if (!error.isEmpty())
        return error;
    // The sum is done in 64 bits, so first + count - 1 cannot wrap past 32 bits before it is
    // compared.
    const quint64 first = common.bind.toIPv4Address();
    const quint64 last = first + quint64(*count) - 1;
    if (last > LastLoopback)
        return QStringLiteral("Invalid panel range: %1 panels from %2 run past %3")
            .arg(*count)
            .arg(common.bind.toString(), QHostAddress(LastLoopback).toString());
    for (quint64 a = first; a <= last; ++a)
        panels.push_back(fleetPanel(common, QHostAddress(quint32(a))));
    return {};
}

// One panel's line: address[,password[,description[,silent-after]]]; an empty field keeps
// the command line's setting.
QString panelFromLine(const PanelOptions &common, const QString &line, PanelOptions &panel)
{
    // Splitting on commas means a description can hold no comma. Every field is trimmed, so spaces
    // around a description are lost.
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() > 4)
        return QStringLiteral("more than four fields (address,password,description,silent-after)");
    const QString addressText = fields[0].trimmed();
    const QHostAddress address(addressText);
    QString error = checkFleetAddress(address, addressText);
    if (!error.isEmpty())
        return error;
    panel = fleetPanel(common, address);
    using Setter = QString (*)(PanelOptions &, const QString &);
    // Field f is handled by setters[f - 1]. The count check above keeps f at 3 or below, and the
    // loop stops at the first error.
    const Setter setters[] = {setPassword, setDescription, setSilentAfter};
    for (int f = 1; f < fields.size() && error.isEmpty(); ++f) {
        const QString value = fields[f].trimmed();
        if (!value.isEmpty())
            error = setters[f - 1](panel, value);
    }
    return error;
}

// --panels file: a line per panel, "#" comments and blank lines left out.
QString fleetFromFile(const PanelOptions &common, const QString &path,
                      std::vector<PanelOptions> &panels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
    // Each line is trimmed below, which also drops the carriage return of CRLF line ends.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QHash<quint32, int> lineOf; // address -> the line that named it
    // n counts from 1 so that messages give the line as an editor shows it, blank and comment
    // lines included.
    for (int n = 1; n <= lines.size(); ++n) {
        const QString line = lines[n - 1].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&](const QString &what) {
            return QStringLiteral("%1 line %2: %3").arg(path).arg(n).arg(what);
        };
        PanelOptions panel;
        const QString error = panelFromLine(common, line, panel);
        if (!error.isEmpty())
            return fail(error);
        const quint32 v4 = panel.bind.toIPv4Address();
        // Duplicates are found by the IPv4 value, and the message names the line that used the
        // address first.
        if (lineOf.contains(v4))
            return fail(QStringLiteral("%1 is on line %2 already")
                            .arg(panel.bind.toString())
                            .arg(lineOf.value(v4)));
        // Checked before the panel is added, so the line holding panel MaxPanels + 1 is the one
        // reported.
        if (int(panels.size()) == MaxPanels)
            return fail(QStringLiteral("more than %1 panels").arg(MaxPanels));
        lineOf.insert(v4, n);
        panels.push_back(panel);
    }
    // A file of nothing but comments and blank lines is an error, not an empty fleet.
    if (panels.empty())
        return QStringLiteral("%1 names no panel").arg(path);
    return {};
}

} // namespace

// result.options is only set at the very end, so on every refusal and on help it stays empty and
// error holds the text.
PanelOptionsResult parsePanelOptions(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The virtual HVN-K26 panel: answers the panel's UDP protocol and shows what "
                       "it is sent.\n"
                       "It keeps data rows only at the addresses a panel has (row addresses "
                       "0..%1: 8 banks for each of pages 0..%2, album and scene blocks among "
                       "them) and ignores rows sent elsewhere, so its image memory never grows "
                       "past %3 MiB.")
            .arg(PanelEngine::RowAddressLimit - 1)
            .arg(PageCount - 1)
            .arg(PanelEngine::MemoryBytes / (1024 * 1024)));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption bind(QStringLiteral("bind"),
                                  QStringLiteral("Address to listen on (127.0.0.1)."),
                                  QStringLiteral("address"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("UDP port (56113)."),
                                  QStringLiteral("port"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("The panel's password, up to six digits."),
                                      QStringLiteral("digits"));
    const QCommandLineOption description(
        QStringLiteral("description"),
        QStringLiteral("The panel's description, up to 20 characters."), QStringLiteral("text"));
    const QCommandLineOption mac(QStringLiteral("mac"),
                                 QStringLiteral("MAC address, twelve hex digits."),
                                 QStringLiteral("hex"));
    const QCommandLineOption headless(QStringLiteral("headless"), QStringLiteral("No window."));
    const QCommandLineOption dropFirst(QStringLiteral("drop-first"),
                                       QStringLiteral("Leaves the first n answers out."),
                                       QStringLiteral("n"));
    const QCommandLineOption dropFraction(
        QStringLiteral("drop-fraction"), QStringLiteral("Leaves this share of answers out (0..1)."),
        QStringLiteral("f"));
    const QCommandLineOption delay(
        QStringLiteral("delay"), QStringLiteral("Holds every answer back."), QStringLiteral("ms"));
    const QCommandLineOption silentAfter(
        QStringLiteral("silent-after"),
        QStringLiteral("Answers the first n data datagrams, then nothing at all: no data, no link "
                       "check, no settings, no search, as a panel that stops mid-way (the link "
                       "drops too). What arrives afterwards is still kept."),
        QStringLiteral("n"));
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QStringLiteral("Shows the screen 1 to 4 times its size."),
                                  QStringLiteral("n"));
    const QCommandLineOption dump(
        QStringLiteral("dump"),
        QStringLiteral("After each download writes every received page (normal and active) and "
                       "album picture as PNG into this folder; every change of the levels the "
                       "panel sends (a preview frame, a key, each step of a fade; at most every "
                       "100 ms, the last change always) rewrites dmx.csv there (channel,level "
                       "for channels 1 to 512)."),
        QStringLiteral("folder"));
    const QCommandLineOption script(
        QStringLiteral("script"),
        QStringLiteral("Plays this file's lines in order without a window, then ends: "
                       "\"wait download\" (until the next download has ended), \"wait MS\" "
                       "(the panel's time moves on MS milliseconds at once), \"press X Y\" and "
                       "\"release\" (panel pixels), \"shot FILE.png\" (the screen), \"dmx "
                       "FILE.csv\" (the 512 levels, channel,level). Blank lines and lines "
                       "starting with # are left out. A bad line ends the program with status 2 "
                       "before anything is played."),
        QStringLiteral("file"));
    const QHostAddress example(QStringLiteral("127.0.0.2"));
    QStringList exampleMac;
    for (quint8 b : macForAddress(example))
        exampleMac << HexByte(b);
    const QCommandLineOption count(
        QStringLiteral("count"),
        QStringLiteral("Answers as n panels (1 to %1) on consecutive addresses from --bind on, "
                       "all on one port, each with its own memory and the settings given. A "
                       "panel's MAC is 00:1A and its address's four bytes (%2: %3); --dump "
                       "writes into a folder per address. The window shows one panel at a "
                       "time.")
            .arg(MaxPanels)
            .arg(example.toString(), exampleMac.join(QLatin1Char(':'))),
        QStringLiteral("n"));
    const QCommandLineOption panels(
        QStringLiteral("panels"),
        QStringLiteral("Answers as the panels listed in this file, one a line: "
                       "address[,password[,description[,silent-after]]] (an empty field takes "
                       "the option's setting; lines starting with # and blank lines are left "
                       "out). Addresses, MACs and dump folders as with --count."),
        QStringLiteral("file"));
    parser.addOptions({help, bind, port, password, description, mac, headless, dropFirst,
                       dropFraction, delay, silentAfter, zoom, dump, count, panels, script});

    PanelOptionsResult result;
    if (!parser.parse(args)) {
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.help = true;
        // For help, error carries the help text, with the program name put in for Qt's
        // placeholder.
        result.error = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                 QStringLiteral("k26panel"));
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error =
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return result;
    }
    PanelOptions o;
    // Returns a copy of result with the error set. Each early return therefore leaves options
    // empty.
    auto refuse = [&](const QString &error) {
        result.error = error;
        return result;
    };
    auto fail = [&](const QString &what, const QString &value) {
        return refuse(invalid(what, value));
    };
    if (parser.isSet(bind)) {
        o.bind = QHostAddress(parser.value(bind));
        // isNull is true when the text does not parse as an address.
        if (o.bind.isNull())
            return fail(QStringLiteral("address"), parser.value(bind));
    }
    if (parser.isSet(port)) {
        bool ok = false;
        const uint p = parser.value(port).toUInt(&ok);
        // 0 passes and means any free port. Anything above 65535 or not a number is refused.
        if (!ok || p > 65535)
            return fail(QStringLiteral("port"), parser.value(port));
        o.port = quint16(p);
    }
    QString error;
    // The assignment inside the condition keeps the setter's message in error for refuse.
    if (parser.isSet(password) && !(error = setPassword(o, parser.value(password))).isEmpty())
        return refuse(error);
    if (parser.isSet(description) &&
        !(error = setDescription(o, parser.value(description))).isEmpty())
        return refuse(error);
    if (parser.isSet(mac)) {
        const auto m = parseMac(parser.value(mac));
        if (!m)
            return fail(QStringLiteral("MAC address"), parser.value(mac));
        o.mac = *m;
    }
    o.headless = parser.isSet(headless);
    bool ok = true;
    if (parser.isSet(dropFirst) && ((o.dropFirst = parser.value(dropFirst).toInt(&ok)) < 0 || !ok))
        return fail(QStringLiteral("drop count"), parser.value(dropFirst));
    if (parser.isSet(dropFraction)) {
        o.dropFraction = parser.value(dropFraction).toDouble(&ok);
        // Both ends are allowed: 0 drops nothing and 1 drops every answer.
        if (!ok || o.dropFraction < 0 || o.dropFraction > 1)
            return fail(QStringLiteral("drop fraction"), parser.value(dropFraction));
    }
    if (parser.isSet(delay) && ((o.delayMs = parser.value(delay).toInt(&ok)) < 0 || !ok))
        return fail(QStringLiteral("delay"), parser.value(delay));
    if (parser.isSet(silentAfter) &&
        !(error = setSilentAfter(o, parser.value(silentAfter))).isEmpty())
        return refuse(error);
    // zoom is assigned before it is tested, so with "5" it holds 5 until the refusal returns.
    if (parser.isSet(zoom) && ((o.zoom = parser.value(zoom).toInt(&ok)) < 1 || o.zoom > 4 || !ok))
        return fail(QStringLiteral("zoom (1 to 4)"), parser.value(zoom));
    o.dumpFolder = parser.value(dump);
    o.script = parser.value(script);
    // A script always runs without a window, whatever --headless says.
    if (!o.script.isEmpty())
        o.headless = true;

    const bool fleet = parser.isSet(count) || parser.isSet(panels);
    if (parser.isSet(count) && parser.isSet(panels))
        return refuse(QStringLiteral("--count and --panels cannot go together: the file names "
                                     "every panel"));
    // --bind with --count stays allowed; there it is the first address of the range.
    if (parser.isSet(panels) && parser.isSet(bind))
        return refuse(QStringLiteral("--bind and --panels cannot go together: the file names "
                                     "every address"));
    if (fleet && parser.isSet(mac))
        return refuse(QStringLiteral("--mac names one panel: with --count or --panels each "
                                     "panel's MAC comes from its address"));
    if (fleet && !o.script.isEmpty())
        return refuse(QStringLiteral("--script plays one panel: it cannot go with --count or "
                                     "--panels"));
    // The fleet is built only after every option has been checked, so each panel inherits the
    // final common settings. Without a fleet option, error is still empty from the checks above.
    if (parser.isSet(count))
        error = fleetFromCount(o, parser.value(count), result.panels);
    else if (parser.isSet(panels))
        error = fleetFromFile(o, parser.value(panels), result.panels);
    else
        result.panels.push_back(o);
    if (!error.isEmpty()) {
        // fleetFromFile may have added panels before failing, so the partial list is cleared.
        result.panels.clear();
        return refuse(error);
    }
    // In fleet mode options still holds the common settings, not those of any one panel.
    result.options = o;
    return result;
}

} // namespace k26
