/*
 * Lays out and writes a panel page image into eight banks of image memory; it also encodes album
 * pictures and scene rows. pagePlan works out, from the page's records alone, the counts, each
 * key's bitmap rows and the last bank, and it lists what the panel cannot hold. encodePage refuses
 * a page with problems. Otherwise it draws the background, writes the page-table records and clock
 * places, and draws each key's normal and active bitmap at its planned rows. All bytes go through
 * ImageBanks, whose table writes are high byte first and whose pixel writes move a BankCursor
 * along one flat offset.
 */
#include "device/page_image.h"

#include "components/page_renderer.h"
#include "device/text_field.h"
#include "model/key_functions.h"

#include <algorithm>
#include <cmath>

namespace k26 {

namespace {

// Rounds down, then holds the coordinate to 0..255: -5.5 becomes 0 and 300 becomes 255.
quint8 touchByte(double v)
{
    return quint8(std::clamp(std::floor(v), 0.0, 255.0));
}

int bitmapBytes(int width, int height)
{
    // Two bytes per RGB565 pixel: a 100 x 50 bitmap takes 10000 bytes, and a negative side gives
    // 0.
    return std::max(0, width) * std::max(0, height) * 2;
}

int keyOffset(int key)
{
    // Key 1 starts at byte 8 and key 70, the last the table holds, at 2078. The key records
    // therefore end at 2107, just before the first value record at 2108.
    return table::FirstKey + (key - 1) * table::KeyBytes;
}

template <typename Rec> void writeKey(ImageBanks &banks, int key, const Rec &r, const KeyPlan &plan)
{
    const int at = keyOffset(key);
    banks.setWord(at + table::KeyLeft, quint16(r.Left));
    banks.setWord(at + table::KeyTop, quint16(r.Top));
    banks.setWord(at + table::KeyWidth, quint16(r.Width));
    banks.setWord(at + table::KeyHeight, quint16(r.Height));
    // An unknown function leaves those five bytes as the banks already held them.
    if (const auto f = keyFunctionBytes(r)) {
        banks.setByte(at + table::KeyFunction, f->code);
        for (int i = 0; i < 4; ++i)
            banks.setByte(at + table::KeyParams + i, f->params[i]);
    }
    banks.setWord(at + table::KeyNormalBitmap, quint16(plan.normalRow));
    banks.setWord(at + table::KeyActiveBitmap, quint16(plan.activeRow));
    // The size is split into whole rows and a remainder: 10000 bytes are 4 rows and 1808 bytes.
    banks.setByte(at + table::KeySizeRows, quint8(plan.bitmapBytes / RowBytes));
    banks.setWord(at + table::KeySizeRest, quint16(plan.bitmapBytes % RowBytes));
    banks.setByte(at + table::KeyIr, IrCode(r.IRCode));
    // The touch rectangle is the key's top-left and bottom-right corners on the sensor's scale.
    banks.setByte(at + table::KeyTouch + 0, touchX(r.Left));
    banks.setByte(at + table::KeyTouch + 1, touchY(r.Top));
    banks.setByte(at + table::KeyTouch + 2, touchX(r.Left + r.Width));
    banks.setByte(at + table::KeyTouch + 3, touchY(r.Top + r.Height));
}

// A key's record and its two bitmaps, where the plan puts them.
void writeKeyAndBitmaps(ImageBanks &banks, int key, const KeyPlan &plan, const Page &page,
                        const PageComponents &comps)
{
    if (plan.kind == Kind::Picture)
        writeKey(banks, key, page.Pictures[plan.index], plan);
    else
        writeKey(banks, key, page.Buttons[plan.index], plan);
    const Component *comp = comps.component(plan.kind, plan.index);
    // Without a component the record is still written, but its bitmap rows keep what they held.
    if (!comp)
        return;
    for (const bool active : {false, true}) {
        const QImage img = componentImage(*comp, page, plan.index, Look::Panel, active);
        // The plan sizes a bitmap from the record; the component drawn from it has that size.
        Q_ASSERT(img.isNull() ? plan.bitmapBytes == 0
                              : qsizetype(img.width()) * img.height() * 2 == plan.bitmapBytes);
        BankCursor c = BankCursor::atBitmap(active ? plan.activeRow : plan.normalRow);
        banks.putPixels(c, img);
    }
}

void writeRecords(ImageBanks &banks, const Page &page, const PagePlan &plan)
{
    banks.setByte(table::KeyCount, quint8(plan.keys.size()));
    // Records are 1-based in the page and packed from each region's start. At their limits, 100
    // values fill 2108..3107, 4 clocks fill 3108..3147 and 94 bars fill 3148..4087, all within
    // rows 0 and 1 (4096 bytes).
    for (int v = 1; v <= plan.values; ++v) {
        const int at = table::FirstValue + (v - 1) * table::RecordBytes;
        banks.setWord(at, quint16(page.Values[v].Left));
        banks.setWord(at + 2, quint16(page.Values[v].Top));
        // Byte 4 and bytes 7..9 of a value record are not written.
        banks.setWord(at + 5, quint16(page.Values[v].DmxChannel));
    }
    banks.setByte(table::ValueCount, quint8(plan.values));
    banks.setByte(table::ClockCount, quint8(plan.clocks));
    for (int r = 1; r <= plan.bars; ++r) {
        const BarRec &bar = page.Bars[r];
        const int at = table::FirstBar + (r - 1) * table::RecordBytes;
        banks.setWord(at, quint16(bar.Left));
        banks.setWord(at + 2, quint16(bar.Top));
        banks.setWord(at + 4, quint16(bar.Width));
        banks.setWord(at + 6, quint16(bar.Height));
        banks.setWord(at + 8, quint16(bar.DmxChannel));
    }
    banks.setByte(table::BarCount, quint8(plan.bars));
}

// A clock's place is where its component stands, not what its record says.
void writeClocks(ImageBanks &banks, const PagePlan &plan, const PageComponents &comps)
{
    for (int k = 1; k <= plan.clocks; ++k) {
        const Component *c = comps.component(Kind::Clock, k);
        // A clock without a component keeps whatever its record bytes held before.
        if (!c)
            continue;
        const int at = table::FirstClock + (k - 1) * table::RecordBytes;
        banks.setWord(at, quint16(c->Left()));
        banks.setWord(at + 2, quint16(c->Top()));
    }
}

QStringList problemsOf(const PagePlan &plan)
{
    QStringList out;
    auto over = [&out](int count, int most, const QString &what) {
        if (count > most)
            out << QStringLiteral("%1 %2 (the panel takes %3)").arg(count).arg(what).arg(most);
    };
    over(plan.pictures + plan.buttons, table::MaxKeys, QStringLiteral("buttons and pictures"));
    over(plan.values, table::MaxValues, QStringLiteral("values"));
    over(plan.clocks, table::MaxClocks, QStringLiteral("clocks"));
    over(plan.bars, table::MaxBars, QStringLiteral("bars"));
    // BitmapRows is 384, six banks of 64 rows; a last row of 384 or more would run past bank 7.
    if (plan.lastBitmapRow >= BitmapRows)
        out << QStringLiteral("button and picture bitmaps of %1 rows (banks 2 to 7 hold %2)")
                   .arg(plan.lastBitmapRow + 1)
                   .arg(BitmapRows);
    return out;
}

} // namespace

PagePlan pagePlan(const Page &page)
{
    PagePlan plan;
    // A negative count is treated as zero.
    const auto held = [&page](Kind k) { return std::max<int>(0, page.count(k)); };
    plan.pictures = held(Kind::Picture);
    plan.buttons = held(Kind::Button);
    plan.values = held(Kind::Value);
    plan.clocks = held(Kind::Clock);
    plan.bars = held(Kind::Bar);
    auto add = [&plan](Kind kind, int index, int width, int height) {
        KeyPlan key{kind, index, bitmapBytes(width, height)};
        // Each bitmap starts on a fresh row and reserves bytes / 2048 + 1 rows. A 10000-byte
        // bitmap takes rows 0..4 and the next starts at 5. An empty bitmap still reserves one row
        // but does not move lastBitmapRow.
        for (int *row : {&key.normalRow, &key.activeRow}) {
            *row = plan.bitmapRows;
            if (key.bitmapBytes > 0)
                plan.lastBitmapRow = plan.bitmapRows + (key.bitmapBytes - 1) / RowBytes;
            plan.bitmapRows += key.bitmapBytes / RowBytes + 1;
        }
        plan.keys << key;
    };
    // Keys the page has records for: a page the panel takes never holds more.
    for (int i = 1; i <= std::min(plan.pictures, maxOf(Kind::Picture)); ++i)
        add(Kind::Picture, i, page.Pictures[i].Width, page.Pictures[i].Height);
    for (int i = 1; i <= std::min(plan.buttons, maxOf(Kind::Button)); ++i)
        add(Kind::Button, i, page.Buttons[i].Width, page.Buttons[i].Height);
    // Bitmaps that end in the last row of bank 7 leave the next free row at the start of a bank
    // that belongs to the next page; nothing of this page is there.
    plan.lastBank = std::min(FirstBitmapBank + plan.bitmapRows / BankRows, ImageBankCount - 1);
    // problemsOf reads the full counts, so a page with more keys than the kind's maximum is
    // reported even though only the keys up to that maximum were planned.
    plan.problems = problemsOf(plan);
    // With bitmapRows of 10, lastBank is 2 + 10 / 64 = 2. A page without keys also ends in bank 2,
    // and the result never exceeds bank 7.
    return plan;
}

void BankCursor::advance(qsizetype bytes)
{
    // The position is recomputed from one flat offset, so a write may cross rows and banks. After
    // a write that ran past the banks, bank can exceed 7.
    const qsizetype to = offset() + bytes;
    bank = int(to / BankBytes);
    row = int(to % BankBytes / RowBytes);
    column = int(to % RowBytes);
}

// Eight banks of 131072 bytes each, all zero.
ImageBanks::ImageBanks() : m_bytes(qsizetype(ImageBankCount) * BankBytes, '\0') {}

void ImageBanks::putPixels(BankCursor &c, const QImage &img)
{
    if (img.isNull())
        return;
    // Other formats are converted so that each scan line can be read as QRgb values.
    const QImage src = img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32
                           ? img
                           : img.convertToFormat(QImage::Format_RGB32);
    const int width = src.width();
    const int height = src.height();
    const qsizetype start = c.offset();
    const qsizetype bytes = qsizetype(width) * height * 2;
    // Whole pixels that fit before the end of the banks; the rest is dropped.
    const qsizetype room = std::max<qsizetype>(0, m_bytes.size() - start) / 2;
    uchar *out = reinterpret_cast<uchar *>(m_bytes.data()) + std::min(start, m_bytes.size());
    qsizetype left = std::min(room, qsizetype(width) * height);
    for (int y = 0; y < height && left > 0; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        const int n = int(std::min<qsizetype>(width, left));
        for (int x = 0; x < n; ++x) {
            const quint16 v = rgb565(line[x]);
            out[2 * x] = uchar(v >> 8);
            out[2 * x + 1] = uchar(v);
        }
        out += 2 * n;
        left -= n;
    }
    // The cursor moves by the full image size even when part of it was dropped.
    c.advance(bytes);
}

void ImageBanks::setByte(int offset, quint8 v)
{
    m_bytes[offset] = char(v);
}

void ImageBanks::setWord(int offset, quint16 v)
{
    // High byte first: 0x1234 is stored as 0x12, then 0x34.
    m_bytes[offset] = char(v >> 8);
    m_bytes[offset + 1] = char(v & 0xFF);
}

quint8 RampCode(int index)
{
    return quint8(rampCode(index));
}

quint8 IrCode(int index)
{
    return quint8(irWireCode(index));
}

quint8 touchX(int px)
{
    // touchX(0) is 10 and touchX(320) is 160 * 215 / 160 + 10 = 225.
    return touchByte(px / 2.0 * 215 / 160 + 10);
}

quint8 touchY(int px)
{
    // touchY(0) is 15 and touchY(240) is 120 * 205 / 120 + 15 = 220.
    return touchByte(px / 2.0 * 205 / 120 + 15);
}

std::optional<KeyFunctionBytes> keyFunctionBytes(const ButtonRec &r)
{
    return encodeKeyFunction(keyParamsOf(r));
}

std::optional<KeyFunctionBytes> keyFunctionBytes(const PictureRec &r)
{
    return encodeKeyFunction(keyParamsOf(r));
}

QStringList pageImageProblems(const Page &page)
{
    return pagePlan(page).problems;
}

int pageImageLastBank(const Page &page)
{
    return pagePlan(page).lastBank;
}

std::optional<int> encodePage(ImageBanks &banks, const Page &page)
{
    const PagePlan plan = pagePlan(page);
    // A page with problems returns before anything is written.
    if (!plan.problems.isEmpty())
        return std::nullopt;
    PageComponents comps;
    comps.build(page);
    BankCursor c = BankCursor::at(0, BackgroundRow);
    // The background starts at bank 0 row 2. The table records written next sit in rows 0 and 1,
    // so they do not overlap it.
    banks.putPixels(c, renderPage(comps, &page, RenderOptions{Look::Panel, false}));
    writeRecords(banks, page, plan);
    writeClocks(banks, plan, comps);
    // Key numbers are 1-based, matching keyOffset, and follow the plan's order: pictures, then
    // buttons.
    for (int key = 1; key <= plan.keys.size(); ++key)
        writeKeyAndBitmaps(banks, key, plan.keys[key - 1], page, comps);
    return plan.lastBank;
}

int encodeAlbumPicture(ImageBanks &banks, const QImage &picture, int count)
{
    PageComponents empty;
    empty.setBackground(picture);
    BankCursor c = BankCursor::at(0, BackgroundRow);
    banks.putPixels(c, renderPage(empty, nullptr, RenderOptions{Look::Panel, false}));
    // Byte 0 holds the picture count. Bytes 4..7, the bar, key, value and clock counts, are
    // zeroed, leaving the table with no records.
    banks.setByte(0, quint8(count));
    for (int i = table::BarCount; i <= table::ClockCount; ++i)
        banks.setByte(i, 0);
    // The bank the cursor ends in: a 320 x 240 background written from offset 4096 ends at byte
    // 157696, which is in bank 1.
    return c.bank;
}

QList<QImage> albumPictures(const Project &project)
{
    QList<QImage> out;
    for (int slot = 0; slot < AlbumDownloadSlots; ++slot) {
        const QString &path = project.Album[slot];
        // Empty slots and files that do not load are skipped, so positions in the result are not
        // slot numbers.
        if (path.isEmpty())
            continue;
        const QImage img(path);
        if (!img.isNull())
            out << img;
    }
    return out;
}

QByteArray sceneRow(const SceneRec &scene)
{
    // 2048 bytes: levels in 0..511, ramp codes in 512..1023, and zeros in the remaining 1024.
    QByteArray row(RowBytes, '\0');
    for (int k = 0; k < SceneRowLevels; ++k) {
        row[k] = char(previewLevel(scene, k));
        row[SceneRowLevels + k] = char(RampCode(scene.Ramp[k]));
    }
    return row;
}

} // namespace k26
