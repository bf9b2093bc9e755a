#pragma once

#include "model/key_functions.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <array>
#include <optional>

namespace k26 {

class PanelEngine;

// A key (button or picture) of a received page, as its touch record and bitmaps arrived.
struct ReceivedKey
{
    QRect rect; // left, top, width, height in screen pixels
    quint8 function = 0;
    std::array<quint8, 4> params{};
    quint8 ir = 0;
    std::array<quint8, 4> touch{}; // sensor X1, Y1, X2, Y2
    int normalAddress = 0;
    int activeAddress = 0;
    int bitmapBytes = 0;
    QImage normal; // null when its rows did not all arrive
    QImage active;

    // What the key does when touched, read through the key-function table.
    KeyReading reading() const;
    // The page a "Page Link" key goes to, or -1.
    int linkedPage() const;
};

struct ReceivedRecord
{
    QRect rect; // values and clocks: position only
    int channel = 0;
};

// A page as the panel rebuilds it from its image memory.
struct ReceivedPage
{
    QImage background;
    QList<ReceivedKey> keys; // the page's pictures, then its buttons
    QList<ReceivedRecord> values;
    QList<ReceivedRecord> clocks;
    QList<ReceivedRecord> bars;

    // The screen with key `pressed` (an index into keys, -1 for none) in its active bitmap.
    QImage look(int pressed = -1) const;
    // Every key in its active bitmap.
    QImage activeLook() const;
    // The topmost key under a screen pixel, or -1.
    int keyAt(QPoint px) const;
};

// Page p, when its page table and background have arrived.
std::optional<ReceivedPage> decodePage(const PanelEngine &engine, int page);
// The keys and records of page p's table (its first two rows, 4096 bytes; nothing from fewer),
// with the key bitmaps that arrived; no background.
ReceivedPage decodePageTable(const PanelEngine &engine, int page, const QByteArray &tableBytes);
// The album picture at list position u; `count` gets the number of pictures sent with it.
std::optional<QImage> decodeAlbumPicture(const PanelEngine &engine, int position,
                                         int *count = nullptr);
// Scene s as its row arrived (2048 bytes); empty when it did not.
QByteArray receivedSceneRow(const PanelEngine &engine, int scene);

// A scene row the panel holds and how many channels it sets (a channel in the scene arrives
// with a level of at least 1, one outside it as 0).
struct HeldScene
{
    int scene = 0; // 0..575
    int channels = 0;
};
// Every scene whose row arrived, in scene order.
QList<HeldScene> receivedScenes(const PanelEngine &engine);

// Pages and album positions whose first row arrived. Memory that the scene table or the album
// shares with page numbers is not counted as a page.
QList<int> receivedPages(const PanelEngine &engine);
QList<int> receivedAlbumPictures(const PanelEngine &engine);

// Writes page-NNN.png and page-NNN-active.png for every received page and album-UU.png for
// every album picture into `folder`; returns the files written, or an empty list with `error`
// set when one could not be written.
QStringList dumpReceived(const PanelEngine &engine, const QString &folder, QString *error);

} // namespace k26
