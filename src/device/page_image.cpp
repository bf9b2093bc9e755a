#include "device/page_image.h"

#include "components/page_renderer.h"
#include "device/text_field.h"
#include "model/key_functions.h"

#include <algorithm>
#include <cmath>

namespace k26 {

namespace {

// A function code the panel knows that no dialog offers.
constexpr int KeyPanelOnly = 7;

quint8 hi(int v)
{
    return quint8((quint16(v) >> 8) & 0xFF);
}

quint8 lo(int v)
{
    return quint8(v & 0xFF);
}

quint8 touchByte(double v)
{
    return quint8(std::clamp(std::floor(v), 0.0, 255.0));
}

// Buttons and pictures carry the same function fields.
template <typename Rec> std::optional<KeyFunctionBytes> functionOf(const Rec &r)
{
    const int ch = r.DmxChannel;
    switch (r.KeyFunction) {
    case KeyUnused:
        return KeyFunctionBytes{};
    case KeyPageLink:
        // No page chosen: the key does nothing. Page k of the list is the panel's page k - 1.
        if (r.LinkPage == 0)
            return KeyFunctionBytes{};
        return KeyFunctionBytes{KeyPageLink, {hi(r.LinkPage - 1), lo(r.LinkPage - 1), 0, 0}};
    case KeyScene:
        return KeyFunctionBytes{KeyScene, {lo(r.SceneZone), lo(r.SceneNumber), 0, 0}};
    case KeyUpDown:
        return KeyFunctionBytes{KeyUpDown, {hi(ch), lo(ch), lo(r.UpDown), 0}};
    case KeyDimmer:
        return KeyFunctionBytes{KeyDimmer, {hi(ch), lo(ch), lo(r.Level), RampCode(r.FadeTime)}};
    case KeyOnOff:
    case KeyBellPress:
        return KeyFunctionBytes{quint8(r.KeyFunction), {hi(ch), lo(ch), 0, 0}};
    case KeyPanelOnly:
        return KeyFunctionBytes{KeyPanelOnly, {}};
    default:
        return std::nullopt;
    }
}

int bitmapBytes(int width, int height)
{
    return std::max(0, width) * std::max(0, height) * 2;
}

// Where the key bitmaps go: each key's normal and active bitmap in turn from bank 2 row 0,
// every bitmap starting a new row.
struct BitmapPlan
{
    int rows = 0;     // rows from bank 2 row 0 to the cursor after the last bitmap
    int lastRow = -1; // the last row holding a bitmap byte
    bool fits() const { return lastRow < BitmapRows; }
};

BitmapPlan planBitmaps(const Page &page)
{
    BitmapPlan plan;
    auto add = [&plan](int width, int height) {
        const int n = bitmapBytes(width, height);
        for (int look = 0; look < 2; ++look) {
            if (n > 0)
                plan.lastRow = plan.rows + (n - 1) / RowBytes;
            plan.rows += n / RowBytes + 1;
        }
    };
    for (int i = 1; i <= std::min<int>(page.PictureNum, MaxComponents); ++i)
        add(page.Pictures[i].Width, page.Pictures[i].Height);
    for (int i = 1; i <= std::min<int>(page.ButtonNum, MaxComponents); ++i)
        add(page.Buttons[i].Width, page.Buttons[i].Height);
    return plan;
}

int keyOffset(int key)
{
    return table::FirstKey + (key - 1) * table::KeyBytes;
}

template <typename Rec> void writeKey(ImageBanks &banks, int key, const Rec &r)
{
    const int at = keyOffset(key);
    banks.setWord(at + table::KeyLeft, quint16(r.Left));
    banks.setWord(at + table::KeyTop, quint16(r.Top));
    banks.setWord(at + table::KeyWidth, quint16(r.Width));
    banks.setWord(at + table::KeyHeight, quint16(r.Height));
    if (const auto f = keyFunctionBytes(r)) {
        banks.setByte(at + table::KeyFunction, f->code);
        for (int i = 0; i < 4; ++i)
            banks.setByte(at + table::KeyParams + i, f->params[i]);
    }
    const int size = bitmapBytes(r.Width, r.Height);
    banks.setByte(at + table::KeySizeRows, quint8(size / RowBytes));
    banks.setWord(at + table::KeySizeRest, quint16(size % RowBytes));
    banks.setByte(at + table::KeyIr, IrCode(r.IRCode));
    banks.setByte(at + table::KeyTouch + 0, touchX(r.Left));
    banks.setByte(at + table::KeyTouch + 1, touchY(r.Top));
    banks.setByte(at + table::KeyTouch + 2, touchX(r.Left + r.Width));
    banks.setByte(at + table::KeyTouch + 3, touchY(r.Top + r.Height));
}

// A key's two bitmaps from the cursor on, their addresses into its record.
void writeBitmaps(ImageBanks &banks, BankCursor &c, int key, const Component *comp,
                  const Page &page, int index)
{
    for (const bool active : {false, true}) {
        const int field = active ? table::KeyActiveBitmap : table::KeyNormalBitmap;
        banks.setWord(keyOffset(key) + field, quint16(c.bitmapAddress()));
        if (comp)
            banks.putPixels(c, componentImage(*comp, page, index, Look::Panel, active));
        c.nextRowStart();
    }
}

void writeRecords(ImageBanks &banks, const Page &page, const PageComponents &comps)
{
    const int pictures = comps.loaded(Kind::Picture);
    const int buttons = comps.loaded(Kind::Button);
    for (int i = 1; i <= pictures; ++i)
        writeKey(banks, i, page.Pictures[i]);
    for (int b = 1; b <= buttons; ++b)
        writeKey(banks, pictures + b, page.Buttons[b]);
    banks.setByte(table::KeyCount, quint8(pictures + buttons));

    const int values = comps.loaded(Kind::Value);
    for (int v = 1; v <= values; ++v) {
        const int at = table::FirstValue + (v - 1) * table::RecordBytes;
        banks.setWord(at, quint16(page.Values[v].Left));
        banks.setWord(at + 2, quint16(page.Values[v].Top));
        banks.setWord(at + 5, quint16(page.Values[v].DmxChannel));
    }
    banks.setByte(table::ValueCount, quint8(values));

    // A clock's place is where its component stands, not what its record says.
    const int clocks = comps.loaded(Kind::Clock);
    for (int k = 1; k <= clocks; ++k) {
        const Component *c = comps.component(Kind::Clock, k);
        const int at = table::FirstClock + (k - 1) * table::RecordBytes;
        banks.setWord(at, quint16(c->Left()));
        banks.setWord(at + 2, quint16(c->Top()));
    }
    banks.setByte(table::ClockCount, quint8(clocks));

    const int bars = comps.loaded(Kind::Bar);
    for (int r = 1; r <= bars; ++r) {
        const BarRec &bar = page.Bars[r];
        const int at = table::FirstBar + (r - 1) * table::RecordBytes;
        banks.setWord(at, quint16(bar.Left));
        banks.setWord(at + 2, quint16(bar.Top));
        banks.setWord(at + 4, quint16(bar.Width));
        banks.setWord(at + 6, quint16(bar.Height));
        banks.setWord(at + 8, quint16(bar.DmxChannel));
    }
    banks.setByte(table::BarCount, quint8(bars));
}

} // namespace

void BankCursor::advance(qsizetype bytes)
{
    const qsizetype to = offset() + bytes;
    bank = int(to / BankBytes);
    row = int(to % BankBytes / RowBytes);
    column = int(to % RowBytes);
}

void BankCursor::nextRowStart()
{
    column = 0;
    if (++row == BankRows) {
        row = 0;
        ++bank;
    }
}

ImageBanks::ImageBanks() : m_bytes(qsizetype(ImageBankCount) * BankBytes, '\0') {}

void ImageBanks::putPixels(BankCursor &c, const QImage &img)
{
    if (img.isNull())
        return;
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
    c.advance(bytes);
}

void ImageBanks::setByte(int offset, quint8 v)
{
    m_bytes[offset] = char(v);
}

void ImageBanks::setWord(int offset, quint16 v)
{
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
    return touchByte(px / 2.0 * 215 / 160 + 10);
}

quint8 touchY(int px)
{
    return touchByte(px / 2.0 * 205 / 120 + 15);
}

std::optional<KeyFunctionBytes> keyFunctionBytes(const ButtonRec &r)
{
    return functionOf(r);
}

std::optional<KeyFunctionBytes> keyFunctionBytes(const PictureRec &r)
{
    return functionOf(r);
}

QStringList pageImageProblems(const Page &page)
{
    QStringList out;
    auto over = [&out](int count, int most, const QString &what) {
        if (count > most)
            out << QStringLiteral("%1 %2 (the panel takes %3)").arg(count).arg(what).arg(most);
    };
    over(page.PictureNum + page.ButtonNum, table::MaxKeys, QStringLiteral("buttons and pictures"));
    over(page.ValueNum, table::MaxValues, QStringLiteral("values"));
    over(page.ClockNum, table::MaxClocks, QStringLiteral("clocks"));
    over(page.BarNum, table::MaxBars, QStringLiteral("bars"));
    const BitmapPlan plan = planBitmaps(page);
    if (!plan.fits())
        out << QStringLiteral("button and picture bitmaps of %1 rows (banks 2 to 7 hold %2)")
                   .arg(plan.lastRow + 1)
                   .arg(BitmapRows);
    return out;
}

int pageImageLastBank(const Page &page)
{
    return std::min(FirstBitmapBank + planBitmaps(page).rows / BankRows, ImageBankCount - 1);
}

std::optional<int> encodePage(ImageBanks &banks, const Page &page)
{
    if (!pageImageProblems(page).isEmpty())
        return std::nullopt;
    PageComponents comps;
    comps.build(page);
    BankCursor c = BankCursor::at(0, BackgroundRow);
    banks.putPixels(c, renderPage(comps, &page, RenderOptions{Look::Panel, false}));
    writeRecords(banks, page, comps);

    c = BankCursor::at(FirstBitmapBank, 0);
    const int pictures = comps.loaded(Kind::Picture);
    for (int i = 1; i <= pictures; ++i)
        writeBitmaps(banks, c, i, comps.component(Kind::Picture, i), page, i);
    for (int b = 1; b <= comps.loaded(Kind::Button); ++b)
        writeBitmaps(banks, c, pictures + b, comps.component(Kind::Button, b), page, b);
    // Bitmaps that end in the last row of bank 7 leave the cursor at the start of a bank that
    // belongs to the next page; nothing of this page is there.
    return std::min(c.bank, ImageBankCount - 1);
}

int encodeAlbumPicture(ImageBanks &banks, const QImage &picture, int count)
{
    PageComponents empty;
    empty.setBackground(picture);
    BankCursor c = BankCursor::at(0, BackgroundRow);
    banks.putPixels(c, renderPage(empty, nullptr, RenderOptions{Look::Panel, false}));
    banks.setByte(0, quint8(count));
    for (int i = table::BarCount; i <= table::ClockCount; ++i)
        banks.setByte(i, 0);
    return c.bank;
}

QList<QImage> albumPictures(const Project &project)
{
    QList<QImage> out;
    for (int slot = 0; slot < AlbumDownloadSlots; ++slot) {
        const QString &path = project.Album[slot];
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
    QByteArray row(RowBytes, '\0');
    for (int k = 0; k < SceneRowLevels; ++k) {
        row[k] = char(previewLevel(scene, k));
        row[SceneRowLevels + k] = char(RampCode(scene.Ramp[k]));
    }
    return row;
}

} // namespace k26
