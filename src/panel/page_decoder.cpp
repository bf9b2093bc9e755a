/*
 * Rebuilds pages, album pictures and scene rows from the rows of panel image memory that
 * PanelEngine has received. A page or album picture occupies consecutive rows from its first bank
 * times BankRows: its table fills the rows before BackgroundRow, the background follows, and key
 * bitmaps are addressed from FirstBitmapRow. readRows gathers whole rows and gives up on any
 * missing one, imageFrom turns big-endian RGB565 bytes into an image, and TableReader reads bytes
 * and signed big-endian words from the table. dumpReceived walks the received pages and album
 * positions and writes each decoded image as a PNG.
 */
#include "panel/page_decoder.h"

#include "device/page_image.h"
#include "model/file_checks.h"
#include "panel/panel_engine.h"

#include <QDir>
#include <QPainter>

namespace k26 {

namespace {

// readRows refuses any read that would run past this many rows from the image's first row.
constexpr int PageImageRows = ImageBankCount * BankRows;
constexpr int FirstBitmapRow = FirstBitmapBank * BankRows;
// Two bytes per pixel, in RGB565, for a full panel screen.
constexpr int BackgroundBytes = PanelWidth * PanelHeight * 2;

// A page's (or album picture's) rows lie one after another from its first row address.
quint32 firstRowAddress(int firstBankNumber)
{
    return quint32(firstBankNumber) * BankRows;
}

// `bytes` bytes from row `row` of an image on, or empty when one of their rows is missing.
QByteArray readRows(const PanelEngine &engine, quint32 first, int row, qsizetype bytes)
{
    // Rounds up to whole rows: bytes = RowBytes + 1 needs 2 rows, and the truncate at the end
    // trims the extra.
    const int rows = int((bytes + RowBytes - 1) / RowBytes);
    if (row < 0 || row + rows > PageImageRows)
        return {};
    QByteArray out;
    out.reserve(qsizetype(rows) * RowBytes);
    for (int r = 0; r < rows; ++r) {
        const QByteArray part = engine.row(first + quint32(row + r));
        // A row that has not arrived comes back empty, and one missing row voids the whole read,
        // so callers never get partial data.
        if (part.isEmpty())
            return {};
        out += part;
    }
    out.truncate(bytes);
    return out;
}

QImage imageFrom(const QByteArray &rgb565, int width, int height)
{
    // The byte count must equal width × height × 2 exactly; an empty read, or a key whose rect
    // disagrees with its bitmap size, gives a null image.
    if (width <= 0 || height <= 0 || rgb565.size() != qsizetype(width) * height * 2)
        return {};
    QImage img(width, height, QImage::Format_RGB32);
    const auto *b = reinterpret_cast<const uchar *>(rgb565.constData());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < width; ++x, b += 2)
            line[x] = fromRgb565(quint16(b[0] << 8 | b[1]));
    }
    return img;
}

QImage background(const PanelEngine &engine, quint32 first)
{
    return imageFrom(readRows(engine, first, BackgroundRow, BackgroundBytes), PanelWidth,
                     PanelHeight);
}

struct TableReader
{
    const QByteArray &t;
    int byte(int at) const { return quint8(t[at]); }
    // Big-endian and sign-extended through qint16, so the bytes 0xFF 0xFE read as -2.
    int word(int at) const { return qint16(quint16(byte(at) << 8 | byte(at + 1))); }
};

ReceivedKey readKey(const PanelEngine &engine, quint32 first, const TableReader &t, int at)
{
    ReceivedKey k;
    k.rect = QRect(t.word(at + table::KeyLeft), t.word(at + table::KeyTop),
                   t.word(at + table::KeyWidth), t.word(at + table::KeyHeight));
    k.function = quint8(t.byte(at + table::KeyFunction));
    for (int i = 0; i < 4; ++i) {
        k.params[i] = quint8(t.byte(at + table::KeyParams + i));
        k.touch[i] = quint8(t.byte(at + table::KeyTouch + i));
    }
    k.ir = quint8(t.byte(at + table::KeyIr));
    k.normalAddress = quint16(t.word(at + table::KeyNormalBitmap));
    k.activeAddress = quint16(t.word(at + table::KeyActiveBitmap));
    // The size is stored as whole rows plus a remainder: 3 rows with a remainder of 100 give 3 ×
    // RowBytes + 100 bytes.
    k.bitmapBytes =
        t.byte(at + table::KeySizeRows) * RowBytes + quint16(t.word(at + table::KeySizeRest));
    // Addresses are row offsets counted from FirstBitmapRow within the page's rows, and the bitmap
    // is decoded at the key's own width and height.
    auto bitmap = [&](int address) {
        return imageFrom(readRows(engine, first, FirstBitmapRow + address, k.bitmapBytes),
                         k.rect.width(), k.rect.height());
    };
    k.normal = bitmap(k.normalAddress);
    k.active = bitmap(k.activeAddress);
    return k;
}

// The 10-byte records of one kind: where each region starts, where its count is, and what
// each record holds beyond its position.
struct RecordRegion
{
    int countAt;
    int most;
    int firstAt;
    bool sized;    // width and height follow the position
    int channelAt; // offset of the channel, -1 for none
};

// Values carry a channel word at offset 5 and no size, clocks carry neither, and bars carry width,
// height and a channel at offset 8.
constexpr RecordRegion Values{table::ValueCount, table::MaxValues, table::FirstValue, false, 5};
constexpr RecordRegion Clocks{table::ClockCount, table::MaxClocks, table::FirstClock, false, -1};
constexpr RecordRegion Bars{table::BarCount, table::MaxBars, table::FirstBar, true, 8};

QList<ReceivedRecord> readRecords(const TableReader &t, const RecordRegion &region)
{
    QList<ReceivedRecord> out;
    // The stored count is capped at the region's maximum, so a large count cannot read past the
    // region.
    const int count = std::min(t.byte(region.countAt), region.most);
    for (int i = 0; i < count; ++i) {
        const int at = region.firstAt + i * table::RecordBytes;
        ReceivedRecord r;
        // Unsized records keep width and height at 0.
        r.rect = QRect(t.word(at), t.word(at + 2), region.sized ? t.word(at + 4) : 0,
                       region.sized ? t.word(at + 6) : 0);
        if (region.channelAt >= 0)
            r.channel = quint16(t.word(at + region.channelAt));
        out << r;
    }
    return out;
}

bool sharedWithScenesOrAlbum(int page)
{
    // A page whose first bank falls among the scene banks or the album banks is left out by
    // receivedPages, since those rows hold scene or album data.
    const int bank = pageBankNumber(page, 0);
    return (bank >= sceneBankNumber(0) && bank < sceneBankNumber(SceneBlocks)) ||
           (bank >= albumBankNumber(0, 0) && bank < albumBankNumber(AlbumDownloadSlots, 0));
}

bool save(const QImage &img, const QString &path, QStringList &written, QString *error)
{
    // A null image, whose rows did not all arrive, is skipped: it reports no error and adds no
    // file to the list.
    if (img.isNull())
        return true;
    QString why;
    if (!replacePng(path, img, &why)) {
        if (error)
            *error = why;
        return false;
    }
    written << path;
    return true;
}

} // namespace

KeyReading ReceivedKey::reading() const
{
    return readKeyFunction({function, params});
}

int ReceivedKey::linkedPage() const
{
    return reading().page;
}

QImage ReceivedPage::look(int pressed) const
{
    QImage img = background;
    // An index out of range, or a key without an active bitmap, leaves the plain background.
    if (pressed >= 0 && pressed < keys.size() && !keys[pressed].active.isNull()) {
        QPainter p(&img);
        p.drawImage(keys[pressed].rect.topLeft(), keys[pressed].active);
    }
    return img;
}

QImage ReceivedPage::activeLook() const
{
    QImage img = background;
    QPainter p(&img);
    for (const ReceivedKey &k : keys)
        if (!k.active.isNull())
            p.drawImage(k.rect.topLeft(), k.active);
    return img;
}

int ReceivedPage::keyAt(QPoint px) const
{
    // The search runs from the last key, so where keys overlap, the later one wins; activeLook
    // also draws that one on top.
    for (int i = int(keys.size()) - 1; i >= 0; --i)
        if (keys[i].rect.contains(px))
            return i;
    return -1;
}

std::optional<ReceivedPage> decodePage(const PanelEngine &engine, int page)
{
    const quint32 first = firstRowAddress(pageBankNumber(page, 0));
    // The table is made of the rows before BackgroundRow; both it and the background must arrive,
    // or there is no page.
    const QByteArray tableBytes = readRows(engine, first, 0, BackgroundRow * RowBytes);
    const QImage back = background(engine, first);
    if (tableBytes.isEmpty() || back.isNull())
        return std::nullopt;
    ReceivedPage out = decodePageTable(engine, page, tableBytes);
    out.background = back;
    return out;
}

ReceivedPage decodePageTable(const PanelEngine &engine, int page, const QByteArray &tableBytes)
{
    ReceivedPage out;
    // Fewer bytes than a full table give an empty page with no keys or records.
    if (tableBytes.size() < BackgroundRow * RowBytes)
        return out;
    const quint32 first = firstRowAddress(pageBankNumber(page, 0));
    const TableReader t{tableBytes};
    // The key count is capped at MaxKeys in the same way as the record counts.
    const int keys = std::min(t.byte(table::KeyCount), table::MaxKeys);
    for (int i = 0; i < keys; ++i)
        out.keys << readKey(engine, first, t, table::FirstKey + i * table::KeyBytes);
    out.values = readRecords(t, Values);
    out.clocks = readRecords(t, Clocks);
    out.bars = readRecords(t, Bars);
    return out;
}

std::optional<QImage> decodeAlbumPicture(const PanelEngine &engine, int position, int *count)
{
    const quint32 first = firstRowAddress(albumBankNumber(position, 0));
    const QImage img = background(engine, first);
    if (img.isNull())
        return std::nullopt;
    // The number of pictures sent is the first byte of the picture's first row.
    if (count)
        *count = quint8(engine.row(first)[0]);
    return img;
}

QByteArray receivedSceneRow(const PanelEngine &engine, int scene)
{
    // Scenes are packed BankRows to a bank: scene s lies in scene bank s / BankRows, at row s %
    // BankRows.
    return engine.row(firstRowAddress(sceneBankNumber(scene / BankRows)) +
                      quint32(scene % BankRows));
}

QList<HeldScene> receivedScenes(const PanelEngine &engine)
{
    QList<HeldScene> out;
    for (int s = 0; s < SceneBlocks * BankRows; ++s) {
        const QByteArray row = receivedSceneRow(engine, s);
        if (row.isEmpty())
            continue;
        const QByteArray levels = row.left(SceneRowLevels);
        // A channel is counted when its level byte is nonzero, so levels 0, 0, 5, 255 count 2.
        out.append({s, int(levels.size() - levels.count('\0'))});
    }
    return out;
}

QList<int> receivedPages(const PanelEngine &engine)
{
    QList<int> out;
    // A page counts as received once its first row has arrived.
    for (int p = 0; p < PageCount; ++p)
        if (!sharedWithScenesOrAlbum(p) &&
            !engine.row(firstRowAddress(pageBankNumber(p, 0))).isEmpty())
            out << p;
    return out;
}

QList<int> receivedAlbumPictures(const PanelEngine &engine)
{
    QList<int> out;
    for (int u = 0; u < AlbumDownloadSlots; ++u)
        if (!engine.row(firstRowAddress(albumBankNumber(u, 0))).isEmpty())
            out << u;
    return out;
}

QStringList dumpReceived(const PanelEngine &engine, const QString &folder, QString *error)
{
    QStringList written;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = folder + QStringLiteral(": cannot be created");
        return {};
    }
    const QDir dir(folder);
    for (int p : receivedPages(engine)) {
        const std::optional<ReceivedPage> page = decodePage(engine, p);
        if (!page)
            continue;
        // Zero-padded to three digits: page 7 gives page-007.png and page-007-active.png.
        const QString name = QStringLiteral("page-%1").arg(p, 3, 10, QLatin1Char('0'));
        // The first failed write stops the dump with an empty list, though files written before it
        // remain in the folder.
        if (!save(page->look(), dir.filePath(name + QStringLiteral(".png")), written, error) ||
            !save(page->activeLook(), dir.filePath(name + QStringLiteral("-active.png")), written,
                  error))
            return {};
    }
    for (int u : receivedAlbumPictures(engine)) {
        // An album position whose background rows did not all arrive is skipped without an error.
        const std::optional<QImage> img = decodeAlbumPicture(engine, u);
        const QString name = QStringLiteral("album-%1.png").arg(u, 2, 10, QLatin1Char('0'));
        if (img && !save(*img, dir.filePath(name), written, error))
            return {};
    }
    return written;
}

} // namespace k26
