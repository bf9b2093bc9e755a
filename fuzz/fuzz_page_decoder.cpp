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

// Page 0's background and bitmap rows, all there except row 40 of bank 2 (a missing row).
PanelEngine &filledPanel()
{
    static PanelEngine panel;
    static bool filled = false;
    if (!filled) {
        QByteArray row(RowBytes, '\0');
        for (int r = BackgroundRow; r < ImageBankCount * BankRows; ++r) {
            for (int i = 0; i < RowBytes; ++i)
                row[i] = char(r * 7 + i);
            if (r != FirstBitmapBank * BankRows + 40)
                storeRow(panel, quint32(r), row);
        }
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
    storeRow(panel, 0, table.left(RowBytes));
    storeRow(panel, 1, table.mid(RowBytes));
    // More input overwrites the first bitmap row.
    if (!in.empty())
        storeRow(panel, FirstBitmapBank * BankRows, in.rest().leftJustified(RowBytes, '\0', true));
    const std::optional<ReceivedPage> page = decodePage(panel, 0);
    if (!page)
        std::abort(); // table and background are there: the page must decode
    page->look(pressed % 80 - 5);
    page->activeLook();
    page->keyAt(QPoint(pressed, pressed));
    for (const ReceivedKey &k : page->keys)
        k.linkedPage();
    return 0;
}
