#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace k26 {

class PanelEngine;

// k26panel's command line.
struct PanelOptions
{
    QHostAddress bind{QHostAddress::LocalHost};
    quint16 port = 56113;
    std::array<quint8, 6> password{};
    QString description = QStringLiteral("HVN-K26");
    std::array<quint8, 6> mac{0x00, 0x1A, 0x00, 0x00, 0x00, 0x01};
    bool headless = false;
    int dropFirst = 0;
    double dropFraction = 0;
    int delayMs = 0;
    int silentAfter = -1; // data quarters answered before the panel falls silent; -1: never
    int zoom = 1;         // the screen at 1:1 or zoomed 2, 3 or 4 times
    QString dumpFolder;   // received pages and album pictures as PNG, the levels as dmx.csv
    QString script;       // a script to play without a window; the program ends after it

    // Puts the settings into a fresh panel (its IP address is the bound one).
    void applyTo(PanelEngine &engine) const;
};

struct PanelOptionsResult
{
    std::optional<PanelOptions> options; // as given
    // One per panel to answer as, each with its own address, MAC, password, description,
    // silent-after and dump folder. Without --count or --panels the one panel is `options`.
    std::vector<PanelOptions> panels;
    QString error; // set when options is empty; "help" text when asked for it
    bool help = false;
};

// The most panels one k26panel answers as: 127.0.0.2 to 127.0.0.254.
constexpr int MaxPanels = 253;

// A panel of a fleet carries a MAC made from its IPv4 address: 00:1A, then the address's four
// bytes (127.0.0.2: 00:1A:7F:00:00:02).
std::array<quint8, 6> macForAddress(const QHostAddress &address);

// args[0] is the program name.
PanelOptionsResult parsePanelOptions(const QStringList &args);

// "001A2B3C4D5E", "00:1A:2B:3C:4D:5E" or "00-1A-...".
std::optional<std::array<quint8, 6>> parseMac(const QString &text);

} // namespace k26
