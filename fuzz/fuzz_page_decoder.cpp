// The virtual panel's page-image decoder: a page table of any content over a stored
// background and bitmap memory, decoded, drawn pressed and hit-tested.

#include "device/page_image.h"
#include "fuzz_input.h"
#include "panel/page_decoder.h"
#include "panel/panel_engine.h"

using namespace k26;

namespace {

QByteArray quarterDatagram(quint32 address, int q, const QByteArray &bytes)
{
    QByteArray d(526, '\0');
    d[0] = char(85);
    d[1] = char(170);
    d[2] = 4;
    d[6] = char(q == 3);
    d[9] = char(address & 0xFF);
    d[10] = char((address >> 8) & 0xFF);
    d[11] = char(address >> 16);
    d[12] = char(q);
    d.replace(13, 512, bytes.mid(q * 512, 512).leftJustified(512, '\0', true));
    return d;
}

void storeRow(PanelEngine &panel, quint32 address, const QByteArray &row)
{
    for (int q = 0; q < 4; ++q)
        panel.handleDatagram(quarterDatagram(address, q, row));
}

// Page 0's bitmap memory: rows 0 and 1 of bank 2 (so short bitmaps decode and long ones find
// a row missing: 70 keys with long bitmaps would make each run slow without reaching new code), and
// one full page's background for the complete decode.
PanelEngine &filledPanel()
{
    static PanelEngine panel;
    static bool filled = false;
    if (!filled) {
        QByteArray row(RowBytes, '\0');
        for (int r = BackgroundRow; r < FirstBitmapBank * BankRows + 2; ++r) {
            for (int i = 0; i < RowBytes; ++i)
                row[i] = char(r * 7 + i);
            if (r < BackgroundRow + 75 || r >= FirstBitmapBank * BankRows)
                storeRow(panel, quint32(r), row);
        }
        storeRow(panel, 0, QByteArray(RowBytes, '\0'));
        storeRow(panel, 1, QByteArray(RowBytes, '\0'));
        filled = true;
    }
    return panel;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::startApplication(true);
    PanelEngine &panel = filledPanel();
    fuzz::Input in(data, size);
    const quint8 pressed = in.byte();
    const QByteArray table = in.take(2 * RowBytes).leftJustified(2 * RowBytes, '\0');
    // More input overwrites the first bitmap row.
    if (!in.empty())
        storeRow(panel, FirstBitmapBank * BankRows, in.rest().leftJustified(RowBytes, '\0', true));
    ReceivedPage page = decodePageTable(panel, 0, table);
    // Drawing the keys, pressed and all active, and hit tests. A small screen keeps each run
    // cheap; keys off its edges are clipped as they would be on the panel's.
    page.background = QImage(32, 24, QImage::Format_RGB32);
    page.background.fill(Qt::black);
    page.look(pressed % 80 - 5);
    page.activeLook();
    page.keyAt(QPoint(pressed, pressed));
    for (const ReceivedKey &k : page.keys)
        k.linkedPage();
    // Now and then the whole page as the panel decodes it, background included.
    if (pressed == 0 && !decodePage(panel, 0))
        std::abort();
    return 0;
}
