#pragma once

#include "device/page_image.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace k26 {

// What a download sends: every page, one page, the panel clock, the album, the scene table, or
// everything (pages, clock, album, scenes in that order).
enum class DownloadWhat { All, Pages, Page, Time, Album, Scenes };

// A download laid out as the pieces it sends in order (a page image, an album picture, a block
// of scenes, the clock) with what each one shows on the way, and the bytes of every piece,
// encoded once however many panels take them. It works on its own copy of the project, so
// what it sends is the project as it stood when the download began. The pages and album
// pictures are encoded on a worker thread, one piece ahead of the furthest one asked for, so
// the next page is ready when the current one has been sent and the windows never wait for the
// renderer.
class DownloadPlan : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Page, AlbumPicture, Time, SceneBlock, Block };

    struct Piece
    {
        Kind kind = Kind::Page;
        int index = 0;             // page, album position, scene block
        int rows = 0;              // rows it sends
        int showPageBefore = -1;   // the page the editor should show before it (-1: none)
        QString step;              // "Page 2 of 5", "Time", ... (empty: none)
        int resetProgress = -1;    // the progress maximum it starts (-1: it goes on)
        bool drainFirst = false;   // answers still pending are dropped before its first row
        bool fillProgress = false; // the progress shows full after its last row
        bool pauseAfter = false;   // the panel is given time to store it
        bool endsAlbum = false;    // the editor goes back to the first page after it
        int bankNumber(int bank) const;
    };

    // `page` is the page DownloadWhat::Page sends. `banks` is the image memory the pages are
    // encoded in, kept from one download to the next like the panel's own.
    DownloadPlan(const Project &project, DownloadWhat what, int page, ImageBanks &banks);
    // Rows 0 .. min(rowCount, 64) - 1 of `block` as bank `bankNumber`.
    DownloadPlan(int bankNumber, int rowCount, const QByteArray &block);

    ~DownloadPlan() override;

    const QList<Piece> &pieces() const { return m_pieces; }
    int totalRows() const { return m_totalRows; }

    // Whether piece i is encoded (or found not to be encodable); pieceReady(i) says when.
    bool ready(int piece) const { return piece <= m_encoded; }
    // Piece i is wanted: it (and the one after it) is encoded when it is not yet.
    void request(int piece);

    // Row r of piece i, counted over its banks (short or empty past its bytes: the rest goes as
    // zeros); encodes the pieces up to i when they are not yet. Nothing when the piece cannot be
    // encoded.
    std::optional<QByteArray> row(int piece, int r);
    // The piece's bytes may go: every panel that takes it is past it.
    void release(int piece);
    // How many panels take each piece (1 unless the plan is shared).
    void setTakers(int count);

signals:
    void pieceReady(int piece);

private:
    struct Encoded
    {
        ImageBanks banks;
        std::optional<int> last;
    };
    void pump();
    void adopt(int piece, const Encoded &e);
    void add(const Piece &p) { m_pieces << p; }

    Project m_project;
    QList<QImage> m_album;
    ImageBanks *m_banks = nullptr;
    QList<Piece> m_pieces;
    QList<QByteArray> m_bytes; // per piece, once encoded
    QList<bool> m_encodable;   // per piece, once encoded
    QList<int> m_takers;       // per piece, panels not yet past it
    int m_encoded = -1;        // the last piece encoded
    int m_wanted = -1;         // the furthest piece asked for
    bool m_busy = false;       // the worker is encoding piece m_encoded + 1
    QFutureWatcher<Encoded> m_worker;
    int m_totalRows = 0;
};

} // namespace k26
