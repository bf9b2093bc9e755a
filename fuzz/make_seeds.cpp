// Writes the seed corpora of the fuzz targets into FOLDER/<target>/: the projects, settings,
// language file, datagrams and packets the tests use, as bytes in each target's input layout.
//
//   make_seeds FOLDER SOURCE_DIR

#include "../tests/device/wire_bytes.h"
#include "../tests/model/sample_project.h"
#include "device/page_image.h"
#include "device/text_field.h"
#include "fuzz_input.h"
#include "model/mdu_save_data.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <cstdio>

using namespace k26;
using test::bytes;

namespace {

// Root folder of every seed, set by main() from the first argument before any seed function runs;
// seed() joins each target's folder onto it.
QString g_root;

// Writes one seed file as FOLDER/target/name. mkpath creates the folders on every call, even when
// they already exist. A file that cannot be opened is skipped without any message.
void seed(const char *target, const QString &name, const QByteArray &content)
{
    const QString dir = QDir(g_root).filePath(QLatin1String(target));
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// Length-prefixed pieces as fuzz::Input::piece() reads them.
QByteArray pieces(const QList<QByteArray> &list, bool tagged = false, quint8 tag = 0)
{
    QByteArray out;
    for (QByteArray p : list) {
        if (tagged)
            out += char(tag);
        // Pads each piece with zero bytes up to a multiple of four, then writes one length byte
        // that counts four-byte units. For example, a 526-byte quarter is padded to 528 bytes and
        // gets the length byte 132. With `tagged`, the same tag byte goes in front of every piece.
        p = p.leftJustified(((p.size() + 3) / 4) * 4, '\0');
        out += char(p.size() / 4);
        out += p;
    }
    return out;
}

// One quarter `q` (0 to 3) of a row datagram for the given address, 526 bytes long.
QByteArray quarter(quint32 address, int q)
{
    // Position 5 is set only for the first quarter and position 6 only for the last. The address
    // follows low byte first at positions 9 to 11, so 32005 gives 5, 125, 0. The quarter number
    // sits at position 12.
    QByteArray d = bytes({85, 170, 4, 0, 0, q == 0, q == 3, 0, 0, int(address & 0xFF),
                          int((address >> 8) & 0xFF), int(address >> 16), q},
                         526);
    // Fills the rest of the quarter with a pattern that differs from quarter to quarter and is cut
    // to 8 bits. For example, q = 1 at i = 13 gives 40, and q = 0 at i = 524 gives 1572 mod 256 =
    // 36.
    for (int i = 13; i < 525; ++i)
        d[i] = char(i * 3 + q);
    return d;
}

void projects()
{
    Project p;
    ResetProject(p);
    // The leading byte picks the reader's code page as value mod 3, so 0 reads as windows-1252 and
    // 1 reads as GBK. Each seed's leading byte matches the encoding the file was written in.
    seed("project_reader", "empty.hvp", QByteArray(1, 0) + projectBytes(p, "/f", "windows-1252"));
    fillProject(p, test::SampleSize{});
    seed("project_reader", "sample.hvp", QByteArray(1, 0) + projectBytes(p, "/f", "windows-1252"));
    ResetProject(p);
    test::SampleSize gbk;
    gbk.pages = 2;
    gbk.scenesUsed = 2;
    gbk.extra = QStringLiteral("灯光");
    fillProject(p, gbk);
    seed("project_reader", "gbk.hvp", QByteArray(1, 1) + projectBytes(p, "/f", "GBK"));
}

void settings()
{
    // The settings target reads its first byte as flags. 0 only reads the values, 3 also adds a
    // recent project and writes the CodePage option, and 1 only adds the recent project.
    seed("settings_reader", "recent.ini",
         QByteArray(1, 0) + "[Recent File]\r\nFile1=C:\\Projects\\lobby.hvp\r\nFile2=/home/a/"
                            "b.hvp\r\n[Options]\r\nLanguage=[Chinese]\r\nCodePage=GBK\r\n"
                            "RemotePort=56113\r\nLocalPort=57278\r\nBroadcastAddress="
                            "127.255.255.255\r\nMasterPassword=123456\r\nUsbLibrary=HVNK13\r\n");
    QStringEncoder gbk("GBK");
    // The recent path is stored as GBK bytes with plain LF line ends, unlike the CRLF seed above.
    seed("settings_reader", "gbk.ini",
         QByteArray(1, 3) + "[Recent File]\nFile1=" +
             QByteArray(gbk(QStringLiteral("/项目/大厅.hvp"))) + "\n[Options]\nCodePage=GBK\n");
    // Deliberately malformed lines: a comment, a padded section name, a key with no name, a line
    // with no '=', an unclosed section and an empty value.
    seed("settings_reader", "odd.ini",
         QByteArray(1, 1) + "; comment\n[ options ]\n =x\nLanguage\n[Recent File\nFile10=\n");
}

void languages(const QString &sourceDir)
{
    QFile f(QDir(sourceDir).filePath(QStringLiteral("resources/language.ini")));
    // Without the source tree's language file there are no language seeds, and the other targets
    // are still written.
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray utf8 = f.readAll();
    seed("language_file", "language-en.ini", QByteArray(1, 0) + utf8);
    seed("language_file", "language-zh.ini", QByteArray(1, 4) + utf8);
    QStringEncoder gbk("GBK");
    seed("language_file", "language-gbk.ini",
         QByteArray(1, 5) + QByteArray(gbk(QString::fromUtf8(utf8))));
    QStringEncoder big5("Big5");
    seed("language_file", "language-big5.ini",
         QByteArray(1, 10) + QByteArray(big5(QString::fromUtf8(utf8))));
}

void lanReceive()
{
    QByteArray description = bytes({85, 170, 2, 5, 0, 0, 0x1A, 1, 2, 3, 4}, 51);
    const TextField field = encodeTextField(QStringLiteral("Hall"));
    // Writes the encoded text field into the description answer starting at byte 11.
    std::copy(field.begin(), field.end(), description.begin() + 11);
    const QList<QByteArray> answers = {bytes({85, 170, 1}, 6),
                                       bytes({85, 170, 2, 2, 0, 0, 0x1A, 1, 2, 3, 4}, 21),
                                       bytes({85, 170, 2, 4, 0, 1, 0, 0, 0, 0, 0}, 21),
                                       bytes({85, 170, 2, 3}, 21),
                                       description,
                                       bytes({85, 170, 4}, 6)};
    seed("lan_receive", "answers", QByteArray(1, 5) + pieces(answers, true, 0));
    // Tag 1 in place of 0 on every piece, with a different leading byte, gives the search seed its
    // own path through the target.
    seed("lan_receive", "search", QByteArray(1, 3) + pieces({description, description}, true, 1));
}

void panelDatagrams()
{
    // The panel target reads leading byte 0 as "drop nothing", since only bit 0 turns on
    // dropFraction.
    QList<QByteArray> all = {bytes({85, 170, 1, 0, 5}, 6),
                             bytes({85, 170, 2, 5, 1}, 6),
                             bytes({85, 170, 2, 0, 10, 1, 2, 3}, 21),
                             bytes({85, 170, 2, 2, 0, 0, 0x1A, 1, 2, 3, 4}, 21),
                             bytes({85, 170, 2, 4, 1}, 21),
                             bytes({85, 170, 2, 6, 1, 23, 59}, 21),
                             bytes({85, 170, 5}, 526)};
    QByteArray text = bytes({85, 170, 2, 5, 0}, 46);
    const TextField field = encodeTextField(QStringLiteral("Stage"));
    std::copy(field.begin(), field.end(), text.begin() + 5);
    all << text;
    seed("panel_datagram", "settings", QByteArray(1, 0) + pieces(all));
    QList<QByteArray> row;
    // The four quarters of a single row at address 32005, sent in order.
    for (int q = 0; q < 4; ++q)
        row << quarter(32005, q);
    seed("panel_datagram", "row", QByteArray(1, 0) + pieces(row));
}

// One op byte, then the packet's entries high byte first as a piece.
QByteArray usbOp(int op, const QList<int> &entries)
{
    QByteArray p;
    // Each entry becomes two bytes, high byte first, which is how the USB target puts them back
    // together. For example, 500 gives 1, 244 and 85 gives 0, 85.
    for (int e : entries)
        p += char((e >> 8) & 0xFF), p += char(e & 0xFF);
    // The target maps the op by op % 5 onto WriteData, ReadData, OnlyWrite2, OnlyRead8 or
    // setPlugged(op & 8). An empty piece leaves the packet entries from the previous op in place.
    return char(op) + pieces({p});
}

void panelUsb()
{
    QByteArray row;
    for (int q = 0; q < 4; ++q) {
        QList<int> data;
        for (int i = 0; i < 512; ++i)
            data << (i + q) % 256;
        row += usbOp(0, data) + usbOp(3, {});
        // Each quarter is written as data first, then as a command whose bytes 5, 125, 0 carry the
        // same row address 32005 as the datagram seed. Every write is followed by an OnlyRead8.
        row += usbOp(2, {8, 85, 170, q == 0, q == 3, 0, 0, 5, 125, 0, q, 1, 244, 5}) + usbOp(3, {});
    }
    seed("panel_usb", "row", row);
    QByteArray settings = usbOp(1, {1, 85, 170}) + usbOp(1, {3, 85, 170, 0, 1, 1, 2, 3, 4, 5, 6}) +
                          usbOp(1, {4, 85, 170, 0, 0, 0x31, 0, 0x32, 0, 0x33, 0}) +
                          usbOp(1, {5, 85, 170, 0, 0}) + usbOp(1, {6, 85, 170, 0, 1, 10, 0, 0, 9}) +
                          usbOp(1, {7, 85, 170, 1, 23, 59}) + usbOp(4, {}) +
                          usbOp(1, {1, 85, 170}) + usbOp(12, {}) + usbOp(2, {9, 85, 170});
    seed("panel_usb", "settings", settings);
}

void pageImages()
{
    Project p;
    ResetProject(p);
    fillProject(p, test::SampleSize{});
    for (int page = 0; page < 3; ++page) {
        // Works on a copy of the page, so the project itself keeps its buttons.
        Page pg = p.Pages(page);
        for (auto *r : {&pg.Buttons[1], &pg.Buttons[2], &pg.Buttons[3]}) {
            // Buttons 1 to 3 are pulled near the top-left corner with the remainder and given a
            // 60×30 size. The remainder keeps the sign, so a negative Left stays negative.
            r->Left = qint16(r->Left % 200);
            r->Top = qint16(r->Top % 150);
            r->Width = 60;
            r->Height = 30;
        }
        pg.PictureNum = 0;
        pg.Picture.clear();
        ImageBanks banks;
        // A page that does not encode produces no seed, and the next page is tried.
        if (!encodePage(banks, pg))
            continue;
        // The seed is the leading byte 3, then the first two rows of bank 0, then the first row of
        // the first bitmap bank, each row being RowBytes long.
        seed("page_decoder", QStringLiteral("page%1").arg(page),
             QByteArray(1, 3) + banks.bank(0).left(2 * RowBytes) +
                 banks.bank(FirstBitmapBank).left(RowBytes));
    }
}

} // namespace

int main(int argc, char **argv)
{
    fuzz::startApplication(true);
    // Both folders are needed before anything is written; without them the program exits with
    // status 2.
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_seeds FOLDER SOURCE_DIR\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    projects();
    settings();
    languages(QString::fromLocal8Bit(argv[2]));
    lanReceive();
    panelDatagrams();
    panelUsb();
    pageImages();
    return 0;
}
