#include "panelapp/panel_options.h"

#include "device/panel_access.h"
#include "panel/panel_engine.h"

#include <QCommandLineParser>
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
    hex.remove(QRegularExpression(QStringLiteral("[:-]")));
    if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{12}$")).match(hex).hasMatch())
        return std::nullopt;
    std::array<quint8, 6> mac{};
    for (int i = 0; i < 6; ++i)
        mac[i] = quint8(hex.mid(i * 2, 2).toUInt(nullptr, 16));
    return mac;
}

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
                       "album picture as PNG into this folder; every preview frame rewrites "
                       "dmx.csv there (channel,level for channels 1 to 512)."),
        QStringLiteral("folder"));
    parser.addOptions({help, bind, port, password, description, mac, headless, dropFirst,
                       dropFraction, delay, silentAfter, zoom, dump});

    PanelOptionsResult result;
    if (!parser.parse(args)) {
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.help = true;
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
    auto fail = [&](const QString &what, const QString &value) {
        result.error = QStringLiteral("Invalid %1: %2").arg(what, value);
        return result;
    };
    if (parser.isSet(bind)) {
        o.bind = QHostAddress(parser.value(bind));
        if (o.bind.isNull())
            return fail(QStringLiteral("address"), parser.value(bind));
    }
    if (parser.isSet(port)) {
        bool ok = false;
        const uint p = parser.value(port).toUInt(&ok);
        if (!ok || p > 65535)
            return fail(QStringLiteral("port"), parser.value(port));
        o.port = quint16(p);
    }
    if (parser.isSet(password)) {
        const auto digits = parsePasswordDigits(parser.value(password));
        if (!digits)
            return fail(QStringLiteral("password"), parser.value(password));
        o.password = *digits;
    }
    if (parser.isSet(description)) {
        if (parser.value(description).size() > 20)
            return fail(QStringLiteral("description (more than 20 characters)"),
                        parser.value(description));
        o.description = parser.value(description);
    }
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
        if (!ok || o.dropFraction < 0 || o.dropFraction > 1)
            return fail(QStringLiteral("drop fraction"), parser.value(dropFraction));
    }
    if (parser.isSet(delay) && ((o.delayMs = parser.value(delay).toInt(&ok)) < 0 || !ok))
        return fail(QStringLiteral("delay"), parser.value(delay));
    if (parser.isSet(silentAfter) &&
        ((o.silentAfter = parser.value(silentAfter).toInt(&ok)) < 0 || !ok))
        return fail(QStringLiteral("silent-after count"), parser.value(silentAfter));
    if (parser.isSet(zoom) && ((o.zoom = parser.value(zoom).toInt(&ok)) < 1 || o.zoom > 4 || !ok))
        return fail(QStringLiteral("zoom (1 to 4)"), parser.value(zoom));
    o.dumpFolder = parser.value(dump);
    result.options = o;
    return result;
}

} // namespace k26
