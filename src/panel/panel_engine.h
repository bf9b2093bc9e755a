#pragma once

#include "device/page_image.h"
#include "device/usb_driver.h"
#include "model/page.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>

namespace k26 {

// The virtual panel's protocol peer: answers the USB command set and the LAN datagrams, keeps
// what it is sent (settings, clock, rows of image memory, the last preview) and counts what it
// saw. It owns no socket; PanelServer and VirtualUsbDriver carry its traffic. Answers can be
// dropped or delayed to exercise the sender's retries.
class PanelEngine
{
public:
    PanelEngine();

    // Settings the panel keeps.
    std::array<quint8, 4> ip{};
    std::array<quint8, 6> mac{0x00, 0x1A, 0x00, 0x00, 0x00, 0x01};
    std::array<quint8, 6> password{}; // digit values
    QString description;

    struct Clock
    {
        bool set = false;
        int weekday = 0; // 1..7, Sunday = 1
        int hour = 0;
        int minute = 0;
    };
    Clock clock;
    int timesSet = 0; // time downloads taken, so a player sees the same time set again

    // Image and scene memory, as a panel has it: 8 banks for each of the 401 pages (the album
    // and the scene blocks lie among them), 64 rows of 2048 bytes to a bank. A data quarter
    // addressed behind it is neither stored nor acknowledged, so what a sender can make the
    // panel hold is bounded by MemoryBytes whatever it sends.
    static constexpr quint32 RowAddressLimit = quint32(PageCount) * ImageBankCount * BankRows;
    static constexpr qint64 MemoryBytes = qint64(RowAddressLimit) * RowBytes;
    // 512 bytes per (row address, quarter); empty when that quarter did not arrive.
    QByteArray quarter(quint32 rowAddress, int quarterIndex) const;
    // The 2048 bytes of a row, empty unless all four quarters arrived.
    QByteArray row(quint32 rowAddress) const;
    int storedQuarters() const { return m_storedQuarters; }
    int storedRows() const { return m_storedRows; }
    void clearMemory();

    std::array<quint8, 512> previewLevels{};
    // Called after each preview frame is stored in previewLevels, on either transport.
    std::function<void()> previewArrived;

    // What the panel has seen.
    bool linkSeen = false;
    int linkChecks = 0;
    int quartersReceived = 0; // every data quarter, repeats included
    int rowsCompleted = 0;    // last quarters received
    int previewsReceived = 0;
    int answersDropped = 0;
    int ignored = 0;    // datagrams or packets the panel did not understand
    int outOfRange = 0; // data quarters addressed behind the panel's memory
    bool passwordSet() const;

    // Failure knobs: drop the next n answers; drop each answer with probability f (seeded, so a
    // run repeats); hold every answer back for ms; answer nothing at all; answer nothing at all
    // once n data quarters have arrived (a panel that stops mid-way: the link drops too).
    void dropFirst(int n) { m_dropFirst = n; }
    void dropFraction(double f, quint32 seed);
    void setDelayMs(int ms) { m_delayMs = ms; }
    int delayMs() const { return m_delayMs; }
    void setSilent(bool silent) { m_silent = silent; }
    void setSilentAfter(int dataQuarters) { m_silentAfter = dataQuarters; }

    // One LAN datagram in, the answer out (empty: no answer).
    QByteArray handleDatagram(const QByteArray &in);
    // True when a datagram is the broadcast device search.
    static bool isSearch(const QByteArray &in);

    // USB side. Bulk data (512 bytes) is kept for the next data-quarter or preview command and
    // always receipted; a command packet gets its answer or none.
    UsbBuffer usbBulk(const qint16 *packet);
    std::optional<UsbBuffer> usbCommand(const qint16 *packet);

private:
    bool dropAnswer();
    void countDataQuarter();
    bool storeQuarter(quint32 rowAddress, int quarterIndex, bool last, const quint8 *data);
    QByteArray lanSettings(const QByteArray &in);
    std::optional<UsbBuffer> usbSettings(int code, const qint16 *packet);

    struct StoredRow
    {
        std::array<quint8, RowBytes> bytes;
        quint8 quarters = 0; // bit q: quarter q arrived
    };
    // By row address; a row is allocated when its first quarter arrives.
    std::unordered_map<quint32, StoredRow> m_rows;
    int m_storedQuarters = 0;
    int m_storedRows = 0;
    std::array<quint8, 512> m_bulk{};
    int m_dropFirst = 0;
    double m_dropFraction = 0;
    QRandomGenerator m_random;
    int m_delayMs = 0;
    bool m_silent = false;
    int m_silentAfter = -1; // none
    int m_dataQuarters = 0; // arrived on either transport, stored or not
};

} // namespace k26
