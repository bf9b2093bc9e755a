// The page image: page table, touch records, bitmaps and their rows, RGB565, album pictures and
// scene rows, as the encoder lays them into the banks.

#include "tst_page_image.h"

#include "components/page_renderer.h"
#include "download_fixture.h"

#include <QTemporaryDir>
#include <QTest>

// Registered so that ButtonRec can be a QTest data column and be read back with QFETCH in
// keyFunction.
Q_DECLARE_METATYPE(k26::ButtonRec)

using namespace k26;
using namespace k26::test;

namespace {

// Offsets are absolute, counted from the first byte of bank 0, not from any table or bitmap start.
int byteAt(const ImageBanks &banks, qsizetype offset)
{
    return banks.byte(offset);
}

// Key records are numbered from 1, so key 1 starts at table::FirstKey and key n lies (n - 1) ×
// table::KeyBytes further on.
int keyByte(const ImageBanks &banks, int key, int offset)
{
    return banks.byte(table::FirstKey + (key - 1) * table::KeyBytes + offset);
}

// Two-byte fields are stored high byte first: bytes 0x01 and 0x2C read back as 300.
int keyWord(const ImageBanks &banks, int key, int offset)
{
    return keyByte(banks, key, offset) << 8 | keyByte(banks, key, offset + 1);
}

// Reads width × height pixels row by row, two bytes each with the high byte first, so the result
// can be compared exactly with an image quantised by as565.
QImage bankImage(const ImageBanks &banks, qsizetype offset, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, offset += 2)
            img.setPixel(x, y,
                         fromRgb565(quint16(banks.byte(offset) << 8 | banks.byte(offset + 1))));
    return img;
}

// Bitmap addresses count whole rows from the start of FirstBitmapBank, so address 2 starts two
// rows into that bank.
qsizetype bitmapOffset(int address)
{
    return qsizetype(FirstBitmapBank) * BankBytes + qsizetype(address) * RowBytes;
}

// Buttons are indexed from 1 and start as the default button of their number, so only width and
// height differ from case to case.
Page buttonsOnly(const QList<QSize> &sizes)
{
    Page page;
    page.ButtonNum = qint16(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        page.Buttons[i + 1] = defaultButton(i + 1);
        page.Buttons[i + 1].Width = qint16(sizes[i].width());
        page.Buttons[i + 1].Height = qint16(sizes[i].height());
    }
    return page;
}

} // namespace

// With no components the encoder still reports bank 2 as the last one, and every count byte from
// table::BarCount to table::ClockCount is left at zero.
void TestPageImage::emptyPageEndsInBankTwo()
{
    ImageBanks banks;
    Page page;
    QCOMPARE(encodePage(banks, page), std::optional<int>(2));
    for (int at = table::BarCount; at <= table::ClockCount; ++at)
        QCOMPARE(byteAt(banks, at), 0);
}

// Each button has a normal and an active bitmap of width × height × 2 bytes. A bitmap that fills
// its last row exactly, such as 32 × 32 = 2048 bytes, is followed by one empty row, so the next
// bitmap starts at row 2.
void TestPageImage::bitmapRows_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<int>>("addresses"); // normal, active of each button in turn
    QTest::addColumn<QList<int>>("sizeBytes"); // bytes 17, 18, 19 of the first button
    QTest::addColumn<int>("lastBank");

    QTest::newRow("40 x 20: consecutive rows")
        << QList<QSize>{{40, 20}, {40, 20}} << QList<int>{0, 1, 2, 3} << QList<int>{0, 6, 64} << 2;
    QTest::newRow("exactly 2048 bytes: the next row stays empty")
        << QList<QSize>{{32, 32}, {10, 10}} << QList<int>{0, 2, 4, 5} << QList<int>{1, 0, 0} << 2;
    QTest::newRow("a row and a byte more")
        << QList<QSize>{{1025, 1}} << QList<int>{0, 2} << QList<int>{1, 0, 2} << 2;
    QTest::newRow("no pixels still moves on a row")
        << QList<QSize>{{0, 20}, {10, 10}} << QList<int>{0, 1, 2, 3} << QList<int>{0, 0, 0} << 2;
    // 320 × 240 is 153600 bytes, exactly 75 rows, so the active bitmap starts at 76. It ends at
    // row 151, and at 64 rows a bank (banks 2 to 7 hold 384 rows) that row is in bank 2 + 151 / 64
    // = 4.
    QTest::newRow("full screen: 75 rows and the empty one")
        << QList<QSize>{{320, 240}} << QList<int>{0, 76} << QList<int>{75, 0, 0} << 4;
    // Four bitmaps of 96 rows end in the last row of bank 7; the cursor then stands in the next
    // page's bank 0, which is not sent.
    QTest::newRow("filling banks 2 to 7")
        << QList<QSize>{{320, 305}, {320, 305}} << QList<int>{0, 96, 192, 288}
        << QList<int>{95, 0x02, 0x80} << 7;
}

// The last bank is checked two ways: from what encodePage returns and from pageImageLastBank,
// which computes it without encoding.
void TestPageImage::bitmapRows()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<int>, addresses);
    QFETCH(QList<int>, sizeBytes);
    QFETCH(int, lastBank);
    const Page page = buttonsOnly(sizes);
    // Every case must fit, because a page with problems makes encodePage return nothing and leaves
    // the banks untouched.
    QVERIFY(pageImageProblems(page).isEmpty());
    ImageBanks banks;
    QCOMPARE(encodePage(banks, page), std::optional<int>(lastBank));
    QCOMPARE(pageImageLastBank(page), lastBank);
    for (int b = 0; b < sizes.size(); ++b) {
        QCOMPARE(keyWord(banks, b + 1, table::KeyNormalBitmap), addresses[2 * b]);
        QCOMPARE(keyWord(banks, b + 1, table::KeyActiveBitmap), addresses[2 * b + 1]);
    }
    // The first byte holds the number of full rows and the next two hold the leftover bytes, high
    // byte first. For example, 40 × 20 is 1600 bytes: 0 full rows and 6 × 256 + 64 left over.
    QCOMPARE(keyByte(banks, 1, table::KeySizeRows), sizeBytes[0]);
    QCOMPARE(keyByte(banks, 1, table::KeySizeRest), sizeBytes[1]);
    QCOMPARE(keyByte(banks, 1, table::KeySizeRest + 1), sizeBytes[2]);
}

// The bitmaps are the component's own pixels, normal and active, each from its address on.
void TestPageImage::bitmapsAreTheComponentLooks()
{
    // The odd 33 × 17 size catches row-stride errors. Button 1's own active colour and caption
    // make its two looks differ, and the check at the end confirms that they do.
    Page page = buttonsOnly({{40, 20}, {33, 17}});
    page.Buttons[1].ActiveBackColor = qint64(0x0000FF);
    page.Buttons[1].ActiveCaption = QStringLiteral("On");
    ImageBanks banks;
    QVERIFY(encodePage(banks, page));
    PageComponents comps;
    // Builds the same components the encoder draws, so that each look can be rendered here and
    // compared with the stored pixels.
    comps.build(page);
    for (int b = 1; b <= 2; ++b) {
        const Component &c = *comps.component(Kind::Button, b);
        const QSize size(c.Width(), c.Height());
        for (const bool active : {false, true}) {
            const int address =
                keyWord(banks, b, active ? table::KeyActiveBitmap : table::KeyNormalBitmap);
            // Both sides are quantised to RGB565, so the comparison can be exact even though the
            // stored format loses colour depth.
            QCOMPARE(bankImage(banks, bitmapOffset(address), size.width(), size.height()),
                     as565(componentImage(c, page, b, Look::Panel, active)));
        }
    }
    // Without this check, an encoder that stored the normal look in both places would pass,
    // because the two looks would be identical.
    QVERIFY(as565(componentImage(*comps.component(Kind::Button, 1), page, 1, Look::Panel, true)) !=
            as565(componentImage(*comps.component(Kind::Button, 1), page, 1, Look::Panel, false)));
}

// The cases place the rectangle inside the screen, partly off its left and top, and past its right
// and bottom edges. The four touch bytes are single bytes, so the last case stops at 255.
void TestPageImage::touchRecord_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<int>>("touch"); // X1, Y1, X2, Y2

    QTest::newRow("full screen") << QRect(0, 0, 320, 240) << QList<int>{10, 15, 225, 220};
    QTest::newRow("inside, truncated") << QRect(100, 50, 40, 20) << QList<int>{77, 57, 104, 74};
    QTest::newRow("partly left of the screen")
        << QRect(-10, -30, 40, 20) << QList<int>{3, 0, 30, 6};
    QTest::newRow("past the right edge")
        << QRect(300, 200, 200, 100) << QList<int>{211, 185, 255, 255};
}

void TestPageImage::touchRecord()
{
    QFETCH(QRect, rect);
    QFETCH(QList<int>, touch);
    Page page = buttonsOnly({rect.size()});
    page.Buttons[1].Left = qint16(rect.left());
    page.Buttons[1].Top = qint16(rect.top());
    ImageBanks banks;
    QVERIFY(encodePage(banks, page));
    QCOMPARE(byteAt(banks, table::KeyCount), 1);
    // Left and top are signed words, so reading them through qint16 gives back negative positions
    // such as -10.
    QCOMPARE(qint16(keyWord(banks, 1, table::KeyLeft)), qint16(rect.left()));
    QCOMPARE(qint16(keyWord(banks, 1, table::KeyTop)), qint16(rect.top()));
    QCOMPARE(keyWord(banks, 1, table::KeyWidth), rect.width());
    QCOMPARE(keyWord(banks, 1, table::KeyHeight), rect.height());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(keyByte(banks, 1, table::KeyTouch + i), touch[i]);
}

void TestPageImage::keyFunction_data()
{
    QTest::addColumn<ButtonRec>("rec");
    QTest::addColumn<QList<int>>("expected"); // byte 8, bytes 13..16

    // Each record starts from default button 1, takes the function code, and then lets the lambda
    // set the fields that function uses.
    auto rec = [](int function, std::function<void(ButtonRec &)> set) {
        ButtonRec r = defaultButton(1);
        r.KeyFunction = qint16(function);
        set(r);
        return r;
    };
    QTest::newRow("Unused") << rec(0, [](ButtonRec &r) { r.DmxChannel = 9; })
                            << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("Page Link to the first page")
        << rec(1, [](ButtonRec &r) { r.LinkPage = 1; }) << QList<int>{1, 0, 0, 0, 0};
    QTest::newRow("Page Link to none")
        << rec(1, [](ButtonRec &r) { r.LinkPage = 0; }) << QList<int>{0, 0, 0, 0, 0};
    // A page link is stored as the page number minus one, high byte first: 105 gives 0, 104 and
    // 300 gives 299 = 0x012B, so 1, 43. A link to page 0 writes function 0 instead.
    QTest::newRow("Page Link to special page 105")
        << rec(1, [](ButtonRec &r) { r.LinkPage = 105; }) << QList<int>{1, 0, 104, 0, 0};
    QTest::newRow("Page Link past 256")
        << rec(1, [](ButtonRec &r) { r.LinkPage = 300; }) << QList<int>{1, 1, 43, 0, 0};
    QTest::newRow("Scene") << rec(2, [](ButtonRec &r) {
        r.SceneZone = 39;
        r.SceneNumber = 12;
    }) << QList<int>{2, 39, 12, 0, 0};
    // DMX channels are stored high byte first: 511 gives 1, 255, 256 gives 1, 0 and 258 gives 1,
    // 2.
    QTest::newRow("Up/Down") << rec(3, [](ButtonRec &r) {
        r.DmxChannel = 511;
        r.UpDown = 1;
    }) << QList<int>{3, 1, 255, 1, 0};
    // The fade time becomes a code in the last parameter byte: 14 gives 224 and 0 gives 255.
    // sceneRows expects the same codes for its ramps.
    QTest::newRow("Dimmer over 15 minutes") << rec(4, [](ButtonRec &r) {
        r.DmxChannel = 256;
        r.Level = 255;
        r.FadeTime = 14;
    }) << QList<int>{4, 1, 0, 255, 224};
    QTest::newRow("Dimmer instantaneously") << rec(4, [](ButtonRec &r) {
        r.Level = 10;
        r.FadeTime = 0;
    }) << QList<int>{4, 0, 0, 10, 255};
    QTest::newRow("On/Off") << rec(5, [](ButtonRec &r) { r.DmxChannel = 3; })
                            << QList<int>{5, 0, 3, 0, 0};
    QTest::newRow("Bell Press") << rec(6, [](ButtonRec &r) { r.DmxChannel = 258; })
                                << QList<int>{6, 1, 2, 0, 0};
    // Code 7 still writes its function byte, with all parameters zero. This differs from code 9 in
    // unknownFunctionWritesNothing, which writes neither.
    QTest::newRow("code 7") << rec(7, [](ButtonRec &r) { r.DmxChannel = 258; })
                            << QList<int>{7, 0, 0, 0, 0};
}

void TestPageImage::keyFunction()
{
    QFETCH(ButtonRec, rec);
    QFETCH(QList<int>, expected);
    ImageBanks banks;
    // Left-overs of an earlier page must not show through a function that is written.
    Page before = buttonsOnly({{10, 10}});
    before.Buttons[1].KeyFunction = 4;
    // Channel 0x7777, level 99 and fade 5 put non-zero bytes into every parameter slot, so any
    // slot the tested function fails to clear shows up.
    before.Buttons[1].DmxChannel = 0x7777;
    before.Buttons[1].Level = 99;
    before.Buttons[1].FadeTime = 5;
    QVERIFY(encodePage(banks, before));
    Page page = buttonsOnly({{10, 10}});
    page.Buttons[1] = rec;
    // The size is set again after copying rec so that the bitmap layout matches the page encoded
    // first.
    page.Buttons[1].Width = page.Buttons[1].Height = 10;
    QVERIFY(encodePage(banks, page));
    QCOMPARE(keyByte(banks, 1, table::KeyFunction), expected[0]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(keyByte(banks, 1, table::KeyParams + i), expected[1 + i]);
}

// A code the panel does not know leaves byte 8 and the parameters as they were.
void TestPageImage::unknownFunctionWritesNothing()
{
    ImageBanks banks;
    Page before = buttonsOnly({{10, 10}});
    before.Buttons[1].KeyFunction = 3;
    before.Buttons[1].DmxChannel = 0x0102;
    before.Buttons[1].UpDown = 1;
    QVERIFY(encodePage(banks, before));
    Page page = before;
    page.Buttons[1].KeyFunction = 9;
    page.Buttons[1].DmxChannel = 0;
    QVERIFY(encodePage(banks, page));
    // The first page's Up/Down record stays: function 3, channel 0x0102 as 1, 2, and up/down 1,
    // even though the second page changed the channel to 0.
    QCOMPARE(keyByte(banks, 1, table::KeyFunction), 3);
    QCOMPARE(keyByte(banks, 1, table::KeyParams), 1);
    QCOMPARE(keyByte(banks, 1, table::KeyParams + 1), 2);
    QCOMPARE(keyByte(banks, 1, table::KeyParams + 2), 1);
}

// Pictures are written before buttons: pictures 1 and 2 become keys 1 and 2 (lefts 100 and 200),
// the button becomes key 3, and one key count of 3 covers both kinds.
void TestPageImage::keysPicturesFirstThenRecords()
{
    Page page = buttonsOnly({{20, 10}});
    page.Buttons[1].IRCode = 2;
    page.PictureNum = 2;
    for (int i = 1; i <= 2; ++i) {
        page.Pictures[i] = defaultPicture();
        page.Pictures[i].Left = qint16(100 * i);
        page.Pictures[i].Width = qint16(10 * i);
        page.Pictures[i].Height = 8;
    }
    page.ValueNum = 2;
    page.Values[2] = defaultValue();
    page.Values[2].Left = 300;
    page.Values[2].Top = 0x0102;
    page.Values[2].DmxChannel = 0x0304;
    page.ClockNum = 1;
    page.Clocks[1] = ClockRec{0x0506, 0x0708};
    page.BarNum = 1;
    page.Bars[1] = BarRec{1, 2, 3, 4, 0, 0x01FF, 0};
    ImageBanks banks;
    QVERIFY(encodePage(banks, page));
    QCOMPARE(byteAt(banks, table::KeyCount), 3);
    QCOMPARE(keyWord(banks, 1, table::KeyLeft), 100);
    QCOMPARE(keyWord(banks, 2, table::KeyLeft), 200);
    QCOMPARE(keyWord(banks, 3, table::KeyLeft), 16);
    QCOMPARE(keyByte(banks, 3, table::KeyIr), 23);
    // Pictures take the first bitmaps: 160 and 320 bytes, a row each.
    QCOMPARE(keyWord(banks, 1, table::KeyNormalBitmap), 0);
    QCOMPARE(keyWord(banks, 2, table::KeyNormalBitmap), 2);
    QCOMPARE(keyWord(banks, 3, table::KeyActiveBitmap), 5);

    QCOMPARE(byteAt(banks, table::ValueCount), 2);
    // Only Values[2] is filled, and with ValueNum 2 it is written as the second record, one
    // table::RecordBytes after table::FirstValue.
    const int value2 = table::FirstValue + table::RecordBytes;
    // Left 300 as 0x01 0x2C, top 0x0102, an unchecked byte, then channel 0x0304.
    const QList<int> value = {0x01, 0x2C, 0x01, 0x02, 0, 0x03, 0x04};
    for (int i = 0; i < value.size(); ++i)
        if (i != 4) // byte 4 is not written
            QCOMPARE(byteAt(banks, value2 + i), value[i]);
    QCOMPARE(byteAt(banks, table::ClockCount), 1);
    const QList<int> clock = {0x07, 0x08, 0x05, 0x06}; // left first, then top
    for (int i = 0; i < clock.size(); ++i)
        QCOMPARE(byteAt(banks, table::FirstClock + i), clock[i]);
    QCOMPARE(byteAt(banks, table::BarCount), 1);
    // The bar record is written as high-first words in this order: the second field, the first,
    // the third, the fourth, and then 0x01FF.
    const QList<int> bar = {0, 2, 0, 1, 0, 3, 0, 4, 0x01, 0xFF};
    for (int i = 0; i < bar.size(); ++i)
        QCOMPARE(byteAt(banks, table::FirstBar + i), bar[i]);
}

// The records of a larger page stay behind the counts of a smaller one encoded after it.
void TestPageImage::staleRecordsStay()
{
    ImageBanks banks;
    Page big = buttonsOnly({{10, 10}, {10, 10}, {10, 10}});
    big.Buttons[3].Left = 222;
    QVERIFY(encodePage(banks, big));
    // Takes a copy of the first two rows before the smaller page is encoded over them; the key
    // records compared below lie in those rows.
    const QByteArray tableBefore = banks.bytes().left(2 * RowBytes);
    QVERIFY(encodePage(banks, buttonsOnly({{10, 10}})));
    // The count falls to 1, yet key records 2 and 3, including record 3's left of 222, are byte
    // for byte as before: only counted records are rewritten.
    QCOMPARE(byteAt(banks, table::KeyCount), 1);
    QCOMPARE(keyWord(banks, 3, table::KeyLeft), 222);
    const int second = table::FirstKey + table::KeyBytes;
    QCOMPARE(banks.bytes().mid(second, 2 * table::KeyBytes),
             tableBefore.mid(second, 2 * table::KeyBytes));
}

// The sample project's first page is rendered in the panel look and quantised to RGB565. The
// background rows starting at BackgroundRow must match it pixel for pixel.
void TestPageImage::backgroundIsThePanelLook()
{
    QTemporaryDir dir;
    SampleDownload sample(dir.path());
    const Page &page = sample.project.Pages(0);
    ImageBanks banks;
    QVERIFY(encodePage(banks, page));
    const qsizetype start = qsizetype(BackgroundRow) * RowBytes;
    const QImage expected = as565(renderPage(page, RenderOptions{Look::Panel, false}));
    QCOMPARE(bankImage(banks, start, PanelWidth, PanelHeight), expected);
    // Values and clocks are left out: the panel draws them itself.
    QVERIFY(expected != as565(renderPage(page, RenderOptions{Look::Editor, false})));
}

void TestPageImage::rgb565HighByteFirst()
{
    QTemporaryDir dir;
    Page page;
    QImage bg(2, 1, QImage::Format_RGB32);
    bg.setPixel(0, 0, qRgb(255, 0, 0));
    bg.setPixel(1, 0, qRgb(8, 4, 15)); // 1, 1, 1 after the cut
    page.Picture = dir.filePath(QStringLiteral("bg.bmp"));
    QVERIFY(bg.save(page.Picture));
    ImageBanks banks;
    QVERIFY(encodePage(banks, page));
    const qsizetype at = qsizetype(BackgroundRow) * RowBytes;
    // Pure red is 0xF800, stored as 0xF8 then 0x00. The second pixel (8, 4, 15) cut to 5, 6 and 5
    // bits gives 1, 1, 1, which is 0x0821, stored as 0x08 then 0x21.
    QCOMPARE(byteAt(banks, at), 0xF8);
    QCOMPARE(byteAt(banks, at + 1), 0x00);
    QCOMPARE(byteAt(banks, at + 2), 0x08);
    QCOMPARE(byteAt(banks, at + 3), 0x21);
    // White beyond the picture; the last pixel ends bank 1 row 12.
    const qsizetype last = BankBytes + 13 * RowBytes - 2;
    // The 2 × 1 picture covers only the first two pixels; the rest of the background, up to its
    // last pixel, is white, 0xFFFF.
    QCOMPARE(byteAt(banks, last), 0xFF);
    QCOMPARE(byteAt(banks, last + 1), 0xFF);
}

// The problem text is matched by its ending. "All at capacity" sits exactly at each limit: 40 + 30
// = 70 keys, 100 values, 4 clocks and 94 bars.
void TestPageImage::capacity_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("clocks");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<QString>("problem"); // empty: the page fits

    QTest::newRow("all at capacity") << 40 << 30 << 100 << 4 << 94 << QSize(8, 8) << QString();
    QTest::newRow("71 keys") << 41 << 30 << 0 << 0 << 0 << QSize(8, 8)
                             << "71 buttons and pictures (the panel takes 70)";
    // A count below zero (a damaged file) holds no pictures; it must not make room for more
    // buttons than the page table takes.
    QTest::newRow("75 buttons beside -5 pictures")
        << 75 << -5 << 0 << 0 << 0 << QSize(8, 8) << "75 buttons and pictures (the panel takes 70)";
    QTest::newRow("101 values") << 0 << 0 << 101 << 0 << 0 << QSize(8, 8)
                                << "101 values (the panel takes 100)";
    QTest::newRow("5 clocks") << 0 << 0 << 0 << 5 << 0 << QSize(8, 8)
                              << "5 clocks (the panel takes 4)";
    QTest::newRow("95 bars") << 0 << 0 << 0 << 0 << 95 << QSize(8, 8)
                             << "95 bars (the panel takes 94)";
    // 320 × 308 is 197120 bytes, 96 full rows plus 512 bytes, so each bitmap takes 97 rows. Two
    // buttons need 4 × 97 = 388 rows, four more than banks 2 to 7 hold.
    QTest::newRow("bitmaps past bank 7") << 3 << 0 << 0 << 0 << 0 << QSize(320, 240)
                                         << "bitmaps of 455 rows (banks 2 to 7 hold 384)";
    QTest::newRow("one row too many") << 2 << 0 << 0 << 0 << 0 << QSize(320, 308)
                                      << "bitmaps of 388 rows (banks 2 to 7 hold 384)";
}

void TestPageImage::capacity()
{
    QFETCH(int, buttons);
    QFETCH(int, pictures);
    QFETCH(int, values);
    QFETCH(int, clocks);
    QFETCH(int, bars);
    QFETCH(QSize, buttonSize);
    QFETCH(QString, problem);
    Page page = buttonsOnly(QList<QSize>(buttons, buttonSize));
    page.PictureNum = qint16(pictures);
    // For a negative count this loop does not run, so no picture record is filled in.
    for (int i = 1; i <= pictures; ++i) {
        page.Pictures[i] = defaultPicture();
        page.Pictures[i].Width = page.Pictures[i].Height = 8;
    }
    page.ValueNum = qint16(values);
    page.ClockNum = qint16(clocks);
    page.BarNum = qint16(bars);
    const QStringList problems = pageImageProblems(page);
    ImageBanks banks;
    // A page that does not fit must leave every byte of the banks as it was, not a partly written
    // image.
    const QByteArray before = banks.bytes();
    const std::optional<int> last = encodePage(banks, page);
    if (problem.isEmpty()) {
        QCOMPARE(problems, QStringList());
        QVERIFY(last);
        return;
    }
    // Each failing case must produce exactly one problem, so one overflow cannot be reported along
    // with a side effect of another.
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().endsWith(problem), qPrintable(problems.first()));
    QVERIFY(!last);
    QCOMPARE(banks.bytes(), before);
}

// 400 × 300 is larger than the panel and is cut to its top-left part; 100 × 80 leaves white to its
// right and below.
void TestPageImage::albumPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger: cut to the top-left 320 x 240") << QSize(400, 300);
    QTest::newRow("smaller: white around it") << QSize(100, 80);
}

void TestPageImage::albumPicture()
{
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QImage picture(writePicture(dir.path(), QStringLiteral("a.bmp"), size, Qt::blue));
    ImageBanks banks;
    // A page first: the album picture keeps what it does not write.
    QVERIFY(encodePage(banks, buttonsOnly({{10, 10}, {10, 10}})));
    QCOMPARE(encodeAlbumPicture(banks, picture, 3), 1);
    // Byte 0 takes the album number 3 passed to encodeAlbumPicture, and the count bytes are
    // zeroed. Key record 2 still holds the earlier page's width of 10.
    QCOMPARE(byteAt(banks, 0), 3);
    for (int at = table::BarCount; at <= table::ClockCount; ++at)
        QCOMPARE(byteAt(banks, at), 0);
    QCOMPARE(keyWord(banks, 2, table::KeyWidth), 10);
    // The expected image is built the same way: a white panel-sized image with the picture painted
    // at 0, 0 and clipped, then quantised.
    QImage expected(PanelWidth, PanelHeight, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter(&expected).drawImage(0, 0, picture);
    QCOMPARE(bankImage(banks, qsizetype(BackgroundRow) * RowBytes, PanelWidth, PanelHeight),
             as565(expected));
}

// A scene row holds one level per channel in bytes 0 to 511 and one ramp code per channel in bytes
// 512 to 1023. The rest of the row is zero.
void TestPageImage::sceneRows()
{
    SceneRec s;
    s.Used[0] = 1;
    s.Level[0] = 0; // in the scene at 0: sent as 1
    s.Ramp[0] = 0;  // instantly
    s.Used[1] = 0;
    s.Level[1] = 99; // not in the scene: 0, its ramp code still sent
    s.Ramp[1] = 7;
    // The last channel, 511, puts its level at byte 511 and its ramp 14 at byte 1023 as code 224.
    s.Used[511] = 1;
    s.Level[511] = 200;
    s.Ramp[511] = 14;
    const QByteArray row = sceneRow(s);
    QCOMPARE(row.size(), RowBytes);
    QCOMPARE(quint8(row[0]), quint8(1));
    QCOMPARE(quint8(row[1]), quint8(0));
    QCOMPARE(quint8(row[511]), quint8(200));
    // Ramp codes start at byte 512: channel 0's instant ramp is 255, and channel 1 gets a code at
    // 513 even though it is not in the scene.
    QCOMPARE(quint8(row[512]), quint8(255));
    QCOMPARE(quint8(row[513]), quint8(14));
    QCOMPARE(quint8(row[1023]), quint8(224));
    QCOMPARE(row.mid(1024), QByteArray(1024, '\0'));
}
