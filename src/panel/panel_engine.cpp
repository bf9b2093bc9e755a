/*
 * Acts as the virtual panel's protocol peer. It decodes LAN datagrams and USB command packets,
 * updates the settings, clock, image-memory rows and preview levels the panel keeps, and counts
 * what arrived. On both transports a data quarter goes through countDataQuarter and then
 * storeQuarter, and every answer that can be withheld passes through dropAnswer, so the failure
 * knobs act alike on either side. On USB, the 512 bytes of a data quarter or preview come from the
 * last usbBulk call, so the bulk packet must come before its command. Stored rows are keyed by row
 * address, and each row carries a bitmask of the quarters that arrived.
 */
#include "panel/panel_engine.h"

#include "device/wire_codes.h"

#include "device/mdu_net.h"
#include "device/text_field.h"

namespace k26 {

namespace lan = wire::lan;
namespace usb = wire::usb;

namespace {

// Keeps only the low byte of a 16-bit USB entry, so 0x01AB gives 0xAB and -1 gives 0xFF.
quint8 entry(const qint16 *packet, int i)
{
    return quint8(packet[i] & 0xFF);
}

} // namespace

// A fixed seed makes the random drops repeat from run to run even before dropFraction reseeds.
PanelEngine::PanelEngine() : m_random(1) {}

QByteArray PanelEngine::quarter(quint32 rowAddress, int quarterIndex) const
{
    // The index is masked to 0..3, so index 5 reads quarter 1; storeQuarter masks the same way, so
    // reads and writes land in the same slot.
    const int q = quarterIndex & 3;
    const auto found = m_rows.find(rowAddress);
    // The quarter must be marked in the row's bitmask: with quarters 0b0101, only quarters 0 and 2
    // are returned.
    if (found == m_rows.end() || !(found->second.quarters & (1 << q)))
        return {};
    // Quarter q sits at offset q*512 in the 2048-byte row, so quarter 3 covers bytes 1536..2047.
    return QByteArray(reinterpret_cast<const char *>(found->second.bytes.data()) + q * 512, 512);
}

// Only the stored rows and their two counts are reset; counters such as quartersReceived and
// rowsCompleted keep their values.
void PanelEngine::clearMemory()
{
    m_rows.clear();
    m_storedQuarters = 0;
    m_storedRows = 0;
}

QByteArray PanelEngine::row(quint32 rowAddress) const
{
    QByteArray out;
    // Stops at the first missing quarter, so a partly received row gives an empty array rather
    // than a short one.
    for (int q = 0; q < 4; ++q) {
        const QByteArray part = quarter(rowAddress, q);
        if (part.isEmpty())
            return {};
        out += part;
    }
    return out;
}

bool PanelEngine::passwordSet() const
{
    // Any non-zero digit counts as a password being set.
    return password != std::array<quint8, 6>{};
}

void PanelEngine::dropFraction(double f, quint32 seed)
{
    m_dropFraction = f;
    // Reseeding with the same seed reproduces the same sequence of drops.
    m_random.seed(seed);
}

bool PanelEngine::dropAnswer()
{
    // Silence is checked first, then the drop-first count, then the random draw; the short-circuit
    // means the generator is only consumed when neither of the first two drops the answer.
    if (m_silent || m_dropFirst > 0 ||
        (m_dropFraction > 0 && m_random.generateDouble() < m_dropFraction)) {
        // With dropFirst(2), the next two answers are dropped, and after that only the random
        // fraction applies.
        if (m_dropFirst > 0)
            --m_dropFirst;
        ++answersDropped;
        return true;
    }
    return false;
}

void PanelEngine::countDataQuarter()
{
    ++m_dataQuarters;
    // A value of -1 disables the check. With setSilentAfter(3), the fourth quarter sets silence
    // before its own answer is built, so that answer and every later one, link checks included,
    // are dropped.
    if (m_silentAfter >= 0 && m_dataQuarters > m_silentAfter)
        m_silent = true;
}

bool PanelEngine::storeQuarter(quint32 rowAddress, int quarterIndex, bool last, const quint8 *data)
{
    // Nothing is allocated for an out-of-range address, and the caller sends no answer.
    if (rowAddress >= RowAddressLimit) {
        ++outOfRange;
        return false;
    }
    // A row is created only when its first quarter arrives; later quarters reuse the same entry.
    const auto [at, added] = m_rows.try_emplace(rowAddress);
    StoredRow &row = at->second;
    if (added) {
        row.bytes.fill(0);
        ++m_storedRows;
    }
    const int q = quarterIndex & 3;
    std::copy(data, data + 512, row.bytes.begin() + q * 512);
    // A repeated quarter overwrites the data but is counted only once in storedQuarters, while
    // quartersReceived counts every arrival.
    if (!(row.quarters & (1 << q)))
        ++m_storedQuarters;
    row.quarters |= quint8(1 << q);
    ++quartersReceived;
    // Counts each quarter flagged as last, whether or not all four quarters of that row arrived.
    if (last)
        ++rowsCompleted;
    return true;
}

bool PanelEngine::isSearch(const QByteArray &in)
{
    // A search is exactly 6 bytes; a longer Description read is handled as a settings request, not
    // a search.
    return in.size() == 6 && quint8(in[0]) == wire::Mark1 && quint8(in[1]) == wire::Mark2 &&
           in[2] == lan::GroupSettings && in[3] == lan::Description && in[4] == lan::Read;
}

QByteArray PanelEngine::handleDatagram(const QByteArray &in)
{
    const auto *b = reinterpret_cast<const quint8 *>(in.constData());
    // Anything shorter than a header or without both marks is counted and gets no answer.
    if (in.size() < 6 || b[0] != wire::Mark1 || b[1] != wire::Mark2) {
        ++ignored;
        return {};
    }
    QByteArray answer;
    switch (b[2]) {
    case lan::GroupLink:
        linkSeen = true;
        ++linkChecks;
        answer = QByteArray("\x55\xAA\x01\x00\x00\x00", 6);
        break;
    case lan::GroupSettings:
        answer = lanSettings(in);
        break;
    case lan::GroupData:
        // The length is checked before any field at the fixed offsets is read.
        if (in.size() < lan::DataLength) {
            ++ignored;
            return {};
        }
        // Counted before the address check, so out-of-range quarters still bring setSilentAfter
        // closer.
        countDataQuarter();
        // The row address is three bytes, low byte first: bytes 0x10, 0x02, 0x00 give 0x000210 =
        // 528.
        if (!storeQuarter(quint32(b[lan::QuarterRow]) | (quint32(b[lan::QuarterRow + 1]) << 8) |
                              (quint32(b[lan::QuarterRow + 2]) << 16),
                          b[lan::QuarterIndex] & 3, b[lan::QuarterLast] == 1, b + lan::QuarterData))
            return {};
        // The answer names the quarter, so that a late one cannot pass for another's.
        answer = MduNet::quarterAnswer(in);
        break;
    case lan::GroupPreview:
        if (in.size() < lan::DataLength) {
            ++ignored;
            return {};
        }
        // The preview returns before dropAnswer, so it never touches the drop counters.
        std::copy(b + lan::QuarterData, b + lan::DataLength, previewLevels.begin());
        ++previewsReceived;
        if (previewArrived)
            previewArrived();
        return {}; // the preview is not answered
    default:
        ++ignored;
        return {};
    }
    // dropAnswer runs only when there is something to answer, so a rejected settings request does
    // not use up a dropFirst count.
    if (answer.isEmpty() || dropAnswer())
        return {};
    return answer;
}

// Settings group: byte 3 names the value, byte 4 is 0 to write and 1 to read.
QByteArray PanelEngine::lanSettings(const QByteArray &in)
{
    const auto *b = reinterpret_cast<const quint8 *>(in.constData());
    // A datagram of at least 21 bytes is full; shorter ones may only read, or get no answer at
    // all.
    const bool write = b[4] == lan::Write;
    const bool full = in.size() >= 21;
    // The answer starts at 51 bytes; the Description answer keeps all of them, and the other
    // settings cut it to 21.
    QByteArray answer(51, '\0');
    answer[0] = char(wire::Mark1);
    answer[1] = char(wire::Mark2);
    answer[2] = char(lan::GroupSettings);
    answer[3] = char(b[3]);
    // Writes only when the datagram is a full write, echoes the value either way, and the callers
    // then discard the answer if the datagram was short.
    auto six = [&](std::array<quint8, 6> &value) {
        if (write && full)
            std::copy(b + 5, b + 11, value.begin());
        for (int i = 0; i < 6; ++i)
            answer[5 + i] = char(value[i]);
        answer.truncate(21);
    };
    switch (b[3]) {
    case lan::SetIp:
        if (!full)
            break;
        std::copy(b + 4, b + 8, ip.begin());
        // Byte 3 of the answer is replaced by 3 instead of echoing the request's byte.
        answer[3] = 3;
        answer.truncate(21);
        return answer;
    case lan::Mac:
        six(mac);
        return full ? answer : QByteArray();
    case lan::Password:
        six(password);
        return full ? answer : QByteArray();
    case lan::Description: // also the broadcast search, 6 bytes
        if (write) {
            // A description write needs at least 46 bytes; shorter writes fall through to ignored.
            if (in.size() < 46)
                break;
            description = decodeTextField(b + 5);
        }
        // The Description answer carries the MAC in bytes 5..10 and the encoded text from byte 11,
        // so the search answer names the panel.
        for (int i = 0; i < 6; ++i)
            answer[5 + i] = char(mac[i]);
        {
            const TextField field = encodeTextField(description);
            std::copy(field.begin(), field.end(), answer.begin() + 11);
        }
        return answer;
    case lan::Time:
        if (!full)
            break;
        clock = {true, b[4], b[5], b[6]};
        ++timesSet;
        answer[3] = 3;
        answer.truncate(21);
        return answer;
    default:
        break;
    }
    // Short or unknown settings requests end here, counted and unanswered.
    ++ignored;
    return {};
}

UsbBuffer PanelEngine::usbBulk(const qint16 *packet)
{
    // Only the low byte of each of the 512 entries is kept.
    for (int i = 0; i < 512; ++i)
        m_bulk[i] = entry(packet, i);
    UsbBuffer receipt{};
    // The receipt is returned directly without going through dropAnswer, so bulk data is always
    // acknowledged.
    receipt[1] = wire::Mark1;
    receipt[2] = wire::Mark2;
    return receipt;
}

std::optional<UsbBuffer> PanelEngine::usbCommand(const qint16 *packet)
{
    // Entries 1 and 2 must hold the marks; the command code in entry 0 is taken whole, not masked.
    if (entry(packet, 1) != wire::Mark1 || entry(packet, 2) != wire::Mark2) {
        ++ignored;
        return std::nullopt;
    }
    const int code = packet[0];
    UsbBuffer answer{};
    answer[0] = qint16(code);
    answer[1] = wire::Mark1;
    answer[2] = wire::Mark2;
    switch (code) {
    case usb::Link:
        linkSeen = true;
        ++linkChecks;
        break;
    case usb::Password:
    case usb::Description:
    case usb::Mac:
    case usb::Ip:
        return usbSettings(code, packet);
    case usb::Time:
        // Entries 3..5 are stored as given; PanelPlayer clamps them when it reads the clock.
        clock = {true, packet[3], packet[4], packet[5]};
        ++timesSet;
        break;
    case usb::Quarter:
        countDataQuarter();
        // The row address comes from the low bytes of entries 7..9, the quarter from entry 10 and
        // the last flag from entry 4, while the data is m_bulk exactly as the last bulk packet
        // left it.
        if (!storeQuarter(quint32(entry(packet, 7)) | (quint32(entry(packet, 8)) << 8) |
                              (quint32(entry(packet, 9)) << 16),
                          packet[10] & 3, packet[4] == 1, m_bulk.data()))
            return std::nullopt;
        break;
    case usb::Preview:
        // The whole 512-byte bulk buffer becomes the preview levels.
        previewLevels = m_bulk;
        ++previewsReceived;
        if (previewArrived)
            previewArrived();
        return std::nullopt; // the preview is not answered
    default:
        ++ignored;
        return std::nullopt;
    }
    if (dropAnswer())
        return std::nullopt;
    return answer;
}

// Entry 4 is the mode: 1 writes, 0 reads; the answer carries the value from entry 5 on.
std::optional<UsbBuffer> PanelEngine::usbSettings(int code, const qint16 *packet)
{
    const bool write = packet[4] == usb::Write;
    UsbBuffer answer{};
    answer[0] = qint16(code);
    answer[1] = wire::Mark1;
    answer[2] = wire::Mark2;
    // The mode entry is echoed back, so the sender can tell a read answer from a write answer.
    answer[4] = packet[4];
    // On a write, the value is replaced from the low bytes of entries 5 onward; the answer echoes
    // the resulting value in both modes.
    auto field = [&](quint8 *value, int count) {
        for (int i = 0; i < count; ++i) {
            if (write)
                value[i] = entry(packet, 5 + i);
            answer[5 + i] = value[i];
        }
    };
    switch (code) {
    case usb::Password:
        field(password.data(), 6);
        break;
    case usb::Description: {
        // Encoding first lets a read answer with the stored text; on a write, the 40 written bytes
        // are echoed back as they arrived, not re-encoded from the decoded text.
        TextField text = encodeTextField(description);
        if (write) {
            for (int i = 0; i < 40; ++i)
                text[i] = entry(packet, 5 + i);
            description = decodeTextField(text.data());
        }
        for (int i = 0; i < 40; ++i)
            answer[5 + i] = text[i];
        break;
    }
    case usb::Mac:
        field(mac.data(), 6);
        break;
    default:
        // Only the four settings codes reach this method, so the default case is the 4-byte IP.
        field(ip.data(), 4);
        break;
    }
    if (dropAnswer())
        return std::nullopt;
    return answer;
}

} // namespace k26
