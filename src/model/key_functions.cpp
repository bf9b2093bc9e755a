#include "model/key_functions.h"

namespace k26 {

namespace {

QStringList numbered(int first, int last, int width = 0)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}

} // namespace

QStringList keyFunctionEntries()
{
    return {QStringLiteral("Unused"),    QStringLiteral("Page Link"), QStringLiteral("Scene"),
            QStringLiteral("Up/Down"),   QStringLiteral("Dimmer"),    QStringLiteral("On/Off"),
            QStringLiteral("Bell Press")};
}

QStringList specialPageEntries(SpecialPageList which)
{
    return {QStringLiteral("BackLight Set"),
            QStringLiteral("Voice Set"),
            QStringLiteral("Log in"),
            QStringLiteral("Time set"),
            which == SpecialPageList::Picture ? QStringLiteral("KRn Alumb")
                                              : QStringLiteral("Album"),
            QStringLiteral("Schedule")};
}

QStringList zoneEntries()
{
    return numbered(1, 40);
}

QStringList sceneEntries()
{
    return QStringList{QStringLiteral("Off")} + numbered(1, 12, 2);
}

QStringList channelEntries()
{
    return numbered(1, 512);
}

QStringList percentEntries()
{
    return numbered(0, 100);
}

QStringList fadeEntries()
{
    return {QStringLiteral("instantaneously"), QStringLiteral("over 4 seconds"),
            QStringLiteral("over 8 seconds"),  QStringLiteral("over 12 seconds"),
            QStringLiteral("over 20 seconds"), QStringLiteral("over 30 seconds"),
            QStringLiteral("over 40 seconds"), QStringLiteral("over 1 minute"),
            QStringLiteral("over 1.5 minute"), QStringLiteral("over 2 minute"),
            QStringLiteral("over 3 minute"),   QStringLiteral("over 5 minute"),
            QStringLiteral("over 7 minute"),   QStringLiteral("over 10 minute"),
            QStringLiteral("over 15 minute")};
}

QStringList irEntries()
{
    return {QStringLiteral("None"),     QStringLiteral("Off"),   QStringLiteral("Sc1"),
            QStringLiteral("Sc2"),      QStringLiteral("Sc3"),   QStringLiteral("Sc4"),
            QStringLiteral("Sc5"),      QStringLiteral("Sc6"),   QStringLiteral("Increase"),
            QStringLiteral("Decrease"), QStringLiteral("Fcn"),   QStringLiteral("Mem"),
            QStringLiteral("Zone"),     QStringLiteral("Up"),    QStringLiteral("Down"),
            QStringLiteral("Left"),     QStringLiteral("Right"), QStringLiteral("Set")};
}

const std::array<QPoint, RemoteSpotCount> &remoteSpotsTwips()
{
    static const std::array<QPoint, RemoteSpotCount> spots = {{
        {145, 1440},  // Off
        {145, 220},   // Sc1
        {145, 490},   // Sc2
        {145, 760},   // Sc3
        {145, 1030},  // Sc4
        {460, 220},   // Sc5
        {460, 490},   // Sc6
        {460, 760},   // Increase
        {460, 1030},  // Decrease
        {1020, 220},  // Fcn
        {1020, 540},  // Mem
        {1020, 930},  // Zone
        {740, 1480},  // Up
        {740, 2080},  // Down
        {420, 1780},  // Left
        {1060, 1780}, // Right
        {740, 1780},  // Set
    }};
    return spots;
}

int levelToPercent(int level)
{
    return int(level / 255.0 * 100.0 + 0.5);
}

int percentToLevel(int percent)
{
    return int(percent / 100.0 * 255.0 + 0.5);
}

int irWireCode(int irCode)
{
    static constexpr std::array<int, 18> codes = {0,  14, 23, 84, 87, 24, 10, 85, 88,
                                                  91, 2,  1,  7,  18, 19, 29, 30, 31};
    return irCode >= 0 && irCode < int(codes.size()) ? codes[irCode] : 0;
}

int rampCode(int fadeTime)
{
    static constexpr std::array<int, 15> codes = {255, 0,  1,  2,  4,   6,   9,  14,
                                                  21,  29, 44, 74, 104, 149, 224};
    return fadeTime >= 0 && fadeTime < int(codes.size()) ? codes[fadeTime] : 0;
}

} // namespace k26
