#pragma once

#include <QtGlobal>

namespace k26::wire {

// The codes both ends of a panel link speak, in one place: the designer's USB command set and
// LAN transport, the download, and the virtual panel all name them from here.

// Every USB command packet and every datagram carries these two bytes (the USB packet from
// entry 1, the datagram from byte 0).
inline constexpr quint8 Mark1 = 85;
inline constexpr quint8 Mark2 = 170;

// USB command codes (entry 0 of a command packet).
namespace usb {
inline constexpr quint8 Link = 1;
inline constexpr quint8 Password = 3;
inline constexpr quint8 Description = 4;
inline constexpr quint8 Mac = 5;
inline constexpr quint8 Ip = 6;
inline constexpr quint8 Time = 7;
inline constexpr quint8 Quarter = 8;
inline constexpr quint8 Preview = 9;
// Entry 4 of a settings command.
inline constexpr quint8 Read = 0;
inline constexpr quint8 Write = 1;
} // namespace usb

// LAN datagrams: byte 2 the group, byte 3 the code within it.
namespace lan {
inline constexpr quint8 GroupLink = 1;
inline constexpr quint8 GroupSettings = 2;
inline constexpr quint8 GroupData = 4;
inline constexpr quint8 GroupPreview = 5;

// Settings codes.
inline constexpr quint8 SetIp = 0;
inline constexpr quint8 Mac = 2;
inline constexpr quint8 Password = 4;
inline constexpr quint8 Description = 5;
inline constexpr quint8 Time = 6;
// Byte 4 of a settings datagram (the opposite of the USB mode entry).
inline constexpr quint8 Write = 0;
inline constexpr quint8 Read = 1;

// Datagram lengths as the sender counts them: the index of the last byte.
inline constexpr int ShortLength = 5;     // 6 bytes
inline constexpr int SettingsLength = 20; // 21 bytes
inline constexpr int TextLength = 45;     // 46 bytes
inline constexpr int DataLength = 525;    // 526 bytes

// A data quarter: byte 5 first-packet flag, 6 last-quarter flag, 9..11 the row address (low
// byte first), 12 the quarter, 13.. its 512 bytes.
inline constexpr int QuarterFirst = 5;
inline constexpr int QuarterLast = 6;
inline constexpr int QuarterRow = 9;
inline constexpr int QuarterIndex = 12;
inline constexpr int QuarterData = 13;
// A panel that echoes the quarter's bytes up to here in its acknowledgement names the quarter
// it stored; the old panels answer with six bytes that name none.
inline constexpr int QuarterHeadBytes = 13;
inline constexpr int ShortAnswerBytes = 6;
} // namespace lan

} // namespace k26::wire
