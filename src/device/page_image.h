#pragma once

#include "components/panel_colours.h"
#include "model/key_functions.h"
#include "model/project.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>

namespace k26 {

// The panel's image memory is written in rows of 2048 bytes, 64 rows to a bank. A page image
// fills up to eight banks: the page table (bank 0 rows 0 and 1), the 320 x 240 background
// (bank 0 row 2 to bank 1 row 12) and, from bank 2 on, two bitmaps for every key.
inline constexpr int RowBytes = 2048;
inline constexpr int BankRows = 64;
inline constexpr int BankBytes = RowBytes * BankRows;
inline constexpr int ImageBankCount = 8;
inline constexpr int BackgroundRow = 2;
inline constexpr int FirstBitmapBank = 2;
inline constexpr int BitmapRows = (ImageBankCount - FirstBitmapBank) * BankRows;

// Bank numbers on the wire (row address = bank number * 64 + row).
inline int pageBankNumber(int page, int bank)
{
    return page * ImageBankCount + bank;
}
inline int albumBankNumber(int position, int bank)
{
    return (109 + position) * ImageBankCount + bank;
}
inline int sceneBankNumber(int block)
{
    return 500 + block;
}
inline constexpr int AlbumDownloadSlots = 21; // album slots 0..20 go to the panel
inline constexpr int SceneBlocks = 9;         // 9 blocks of 64 scenes: scenes 0..575
inline constexpr int SceneRowLevels = 512;    // bytes 0..511 levels, 512..1023 ramp codes

// Byte offsets of the page table in bank 0. Keys are the page's pictures, then its buttons.
namespace table {
inline constexpr int BarCount = 4;
inline constexpr int KeyCount = 5;
inline constexpr int ValueCount = 6;
inline constexpr int ClockCount = 7;
inline constexpr int FirstKey = 8;
inline constexpr int KeyBytes = 30;
inline constexpr int FirstValue = 2108;
inline constexpr int FirstClock = 3108;
inline constexpr int FirstBar = 3148;
inline constexpr int RecordBytes = 10;
// What the fixed regions hold.
inline constexpr int MaxKeys = 70;
inline constexpr int MaxValues = 100;
inline constexpr int MaxClocks = 4;
inline constexpr int MaxBars = 94;

// Offsets inside a key (touch) record.
inline constexpr int KeyLeft = 0;
inline constexpr int KeyTop = 2;
inline constexpr int KeyWidth = 4;
inline constexpr int KeyHeight = 6;
inline constexpr int KeyFunction = 8;
inline constexpr int KeyNormalBitmap = 9;
inline constexpr int KeyActiveBitmap = 11;
inline constexpr int KeyParams = 13;
inline constexpr int KeySizeRows = 17;
inline constexpr int KeySizeRest = 18;
inline constexpr int KeyIr = 20;
inline constexpr int KeyTouch = 21;
} // namespace table

// The write position in ImageBanks. Bytes run along a row, rows along a bank, banks one after
// another, so the position is one offset into the banks.
struct BankCursor
{
    int bank = 0;
    int row = 0;
    int column = 0;

    static BankCursor at(int bank, int row) { return {bank, row, 0}; }
    qsizetype offset() const
    {
        return qsizetype(bank) * BankBytes + qsizetype(row) * RowBytes + column;
    }
    void advance(qsizetype bytes);
    // Where a bitmap starts whose address in a key record is `address`: rows counted from bank 2
    // row 0.
    static BankCursor atBitmap(int address)
    {
        return at(FirstBitmapBank + address / BankRows, address % BankRows);
    }
};

// Eight banks of panel image memory. Zero at start and never cleared: what an encoding does not
// write keeps what an earlier page or album picture left there, as on the panel's side.
class ImageBanks
{
public:
    ImageBanks();

    // Width x height pixels as RGB565, high byte first, lines top to bottom without padding,
    // from the cursor on; the cursor moves past them. Bytes past bank 7 are dropped.
    void putPixels(BankCursor &c, const QImage &img);
    // Bank 0 bytes (the page table); 16-bit values high byte first.
    void setByte(int offset, quint8 v);
    void setWord(int offset, quint16 v);
    quint8 byte(qsizetype offset) const { return quint8(m_bytes[offset]); }

    QByteArray bank(int b) const { return m_bytes.mid(qsizetype(b) * BankBytes, BankBytes); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A fade time or ramp rate list index as the panel's ramp code, and a remote key list index as
// the key code the panel's remote sends, as bytes (the tables are the model's).
quint8 RampCode(int index);
quint8 IrCode(int index);

// A canvas position as the touch sensor's 8-bit coordinate (X 10..225, Y 15..220 across the
// screen). Positions off the screen are held to 0..255.
quint8 touchX(int px);
quint8 touchY(int px);

// A key's function bytes (the key-function table's encoding); empty for a function code the
// panel does not know: those bytes are then not written.
std::optional<KeyFunctionBytes> keyFunctionBytes(const ButtonRec &r);
std::optional<KeyFunctionBytes> keyFunctionBytes(const PictureRec &r);

// One key's place in the page image: its record (a picture or a button), the size of each of
// its two bitmaps and their addresses (rows counted from bank 2 row 0).
struct KeyPlan
{
    Kind kind = Kind::Button;
    int index = 0;
    int bitmapBytes = 0;
    int normalRow = 0;
    int activeRow = 0;
};

// Where a page's image puts everything, worked out from its records alone: what the page table
// counts, each key's bitmap addresses (each key's normal and active bitmap in turn from bank 2
// row 0, pictures first, every bitmap starting a new row), the last bank, and why the page
// cannot go to the panel. The check, the last bank a download sends and the encoder all read
// this one plan, so they cannot disagree.
struct PagePlan
{
    // The components of each kind the page holds (a negative count holds none).
    int pictures = 0;
    int buttons = 0;
    int values = 0;
    int clocks = 0;
    int bars = 0;
    QList<KeyPlan> keys;    // pictures, then buttons
    int bitmapRows = 0;     // rows from bank 2 row 0 to the row after the last bitmap
    int lastBitmapRow = -1; // the last row holding a bitmap byte
    int lastBank = FirstBitmapBank;
    // One phrase each ("75 buttons and pictures (the panel takes 70)"); empty when the page fits
    // the page table and its bitmaps fit banks 2..7.
    QStringList problems;
};
PagePlan pagePlan(const Page &page);

// Why the page cannot go to the panel (the plan's problems).
QStringList pageImageProblems(const Page &page);

// The last bank of the page's image (the image fills banks 0 to this one), from its records.
int pageImageLastBank(const Page &page);

// Encodes the page into the banks: page table, background (the page drawn as the panel shows
// it, without values, clocks and picture frames), and the normal and active bitmap of every
// picture and button, all drawn by the page renderer. Returns the last bank to send, or nothing
// (banks untouched) for a page that pageImageProblems refuses.
// Encoding may run on a worker thread while other threads draw (a download encodes the next
// page while it sends this one): what drawing remembers (fonts, sizes, captions, shapes,
// pictures, templates) is kept per thread, and the rest is only read.
std::optional<int> encodePage(ImageBanks &banks, const Page &page);

// An album picture: drawn from the top-left corner on the empty page as a background, with the
// number of pictures being sent in byte 0 and the counts zero. Returns the last bank to send.
int encodeAlbumPicture(ImageBanks &banks, const QImage &picture, int count);
// The album pictures the panel receives: slots 0..20 whose file loads as a picture, in order.
QList<QImage> albumPictures(const Project &project);

// One scene row: the levels of channels 0..511 (0 for a channel not in the scene, a level of 0
// sent as 1), their ramp codes, zeros after.
QByteArray sceneRow(const SceneRec &scene);

} // namespace k26
