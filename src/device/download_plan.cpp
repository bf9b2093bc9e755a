/*
 * Lays out a download as a list of pieces and produces their bytes. Scene blocks are built on the
 * calling thread. Pages and album pictures are encoded on a single worker thread, into a copy of
 * the image banks that is adopted back before the next piece starts. request raises the furthest
 * wanted piece, and pump encodes in order up to one piece past it; pieceReady tells a job when row
 * can read a piece. Per-piece taker counts let several panels share one plan, and release frees a
 * piece's bytes once every taker is past it.
 */
#include "device/download_plan.h"

#include "model/own_texts.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace k26 {

namespace {

// Pages are encoded on one thread that stays: the renderer keeps the fonts and pictures it has
// loaded per thread, so every download after the first finds them loaded.
QThreadPool &encoderThread()
{
    // Created once and parented to the application, so it is destroyed with it. One thread with no
    // expiry keeps the same thread alive between downloads.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

// An album picture fills the background from bank 0 row 2: banks 0 and 1.
constexpr int AlbumBanks =
    (BackgroundRow * RowBytes + PanelWidth * PanelHeight * 2 + BankBytes - 1) / BankBytes;

} // namespace

// A scene block is a single bank, so the bank argument is ignored. Blocks and the clock use their
// index directly.
int DownloadPlan::Piece::bankNumber(int bank) const
{
    switch (kind) {
    case Kind::Page:
        return pageBankNumber(index, bank);
    case Kind::AlbumPicture:
        return albumBankNumber(index, bank);
    case Kind::SceneBlock:
        return sceneBankNumber(index);
    case Kind::Block:
    case Kind::Time:
        return index;
    }
    return index;
}

DownloadPlan::DownloadPlan(const Project &project, DownloadWhat what, int page, ImageBanks &banks)
    : m_project(project), m_banks(&banks)
{
    // A page sends every bank from 0 through the last bank its image uses; an image ending in bank
    // 2 gives 3 * BankRows rows. If visitPage never calls back, last stays 0 and one bank is sent.
    const auto pageRows = [this](int p) {
        int last = 0;
        m_project.visitPage(p, [&](const Page &pg) { last = pageImageLastBank(pg); });
        return (last + 1) * BankRows;
    };
    const bool all = what == DownloadWhat::All;
    if (all || what == DownloadWhat::Pages) {
        const int count = m_project.MaxPageIndex + 1;
        for (int p = 0; p < count; ++p) {
            // In a full download each page shows itself in the editor first, then drains, fills
            // its progress and pauses. A single Page download does not show a page or pause.
            Piece piece{Kind::Page, p, pageRows(p), p,
                        ownText(u"txtStepPage").arg(p + 1).arg(count)};
            piece.resetProgress = piece.rows;
            piece.drainFirst = piece.fillProgress = piece.pauseAfter = true;
            add(piece);
        }
    }
    if (what == DownloadWhat::Page) {
        Piece piece{Kind::Page, page, pageRows(page)};
        piece.resetProgress = piece.rows;
        piece.drainFirst = piece.fillProgress = true;
        add(piece);
    }
    if (all || what == DownloadWhat::Time)
        add(Piece{Kind::Time, 0, 0, -1, ownText(u"txtStepTime")});
    if (all || what == DownloadWhat::Album) {
        m_album = albumPictures(m_project);
        const int count = int(m_album.size());
        for (int u = 0; u < count; ++u) {
            Piece piece{Kind::AlbumPicture, u, AlbumBanks * BankRows, -1,
                        ownText(u"txtStepAlbum").arg(u + 1).arg(count)};
            piece.resetProgress = piece.rows;
            piece.drainFirst = piece.fillProgress = piece.pauseAfter = true;
            add(piece);
        }
        // The editor goes back to the first page, also when there is no picture to send.
        if (m_pieces.isEmpty() || m_pieces.last().kind != Kind::AlbumPicture)
            add(Piece{Kind::AlbumPicture, -1, 0});
        m_pieces.last().endsAlbum = true;
    }
    if (all || what == DownloadWhat::Scenes) {
        for (int i = 0; i < SceneBlocks; ++i) {
            Piece piece{
                Kind::SceneBlock, i, BankRows, -1,
                ownText(u"txtStepScenes").arg(i * BankRows).arg(i * BankRows + BankRows - 1)};
            // Only the first block resets the progress, to the rows of all blocks, so one bar runs
            // across the whole scene table.
            piece.resetProgress = i == 0 ? SceneBlocks * BankRows : -1;
            piece.pauseAfter = true;
            add(piece);
        }
    }
    for (const Piece &p : std::as_const(m_pieces))
        m_totalRows += p.rows;
    m_bytes.resize(m_pieces.size());
    m_encodable = QList<bool>(m_pieces.size(), false);
    m_takers = QList<int>(m_pieces.size(), 1);
}

DownloadPlan::DownloadPlan(int bankNumber, int rowCount, const QByteArray &block)
{
    // This plan is ready at once: m_encoded 0 marks its only piece as encoded, with the given
    // block as its bytes.
    add(Piece{Kind::Block, bankNumber, std::clamp(rowCount, 0, BankRows)});
    m_totalRows = m_pieces.first().rows;
    m_bytes = {block};
    m_encodable = {true};
    m_takers = {1};
    m_encoded = 0;
}

void DownloadPlan::setTakers(int count)
{
    m_takers.fill(count);
}

// Disconnecting keeps the watcher's finished signal from reaching a plan that is gone.
DownloadPlan::~DownloadPlan()
{
    // A piece still being encoded finishes on its own copies; its result is dropped.
    m_worker.disconnect(this);
}

void DownloadPlan::request(int piece)
{
    if (piece < 0 || piece >= m_pieces.size())
        return;
    // m_wanted never decreases, so asking again for an earlier piece changes nothing.
    m_wanted = std::max(m_wanted, piece);
    pump();
}

// Encodes the next piece when it is wanted: in order, since an encoding starts from the image
// memory the one before it left behind.
void DownloadPlan::pump()
{
    // m_encoded may reach m_wanted + 1, one piece ahead. With m_wanted 2 and m_encoded 2 it
    // encodes piece 3 and then stops. It also stops while the worker is busy.
    while (!m_busy && m_encoded + 1 < m_pieces.size() && m_encoded + 1 <= m_wanted + 1) {
        const int i = m_encoded + 1;
        const Piece &p = m_pieces[i];
        // Once every taker has released this piece, encoding stops here; the pieces after it are
        // not encoded either.
        if (m_takers[i] <= 0)
            return; // every panel gave up before it
        if (p.kind == Kind::Page || (p.kind == Kind::AlbumPicture && p.index >= 0)) {
            Encoded work{*m_banks, std::nullopt};
            // Without an application object there is no event loop to deliver the watcher's
            // signal, so the piece is encoded inline and the loop goes on.
            if (!QCoreApplication::instance()) {
                if (p.kind == Kind::Page)
                    m_project.visitPage(
                        p.index, [&](const Page &pg) { work.last = encodePage(work.banks, pg); });
                else
                    work.last =
                        encodeAlbumPicture(work.banks, m_album[p.index], int(m_album.size()));
                adopt(i, work);
                continue;
            }
            m_busy = true;
            // The worker has its own copies: the project's pages are shared, not copied.
            const Project project = m_project;
            const QImage picture = p.kind == Kind::AlbumPicture ? m_album[p.index] : QImage();
            const int pictures = int(m_album.size());
            const Piece piece = p;
            // The connection is made for each piece and removed in its handler, so each finished
            // signal adopts exactly piece i and then pumps the next.
            connect(&m_worker, &QFutureWatcher<Encoded>::finished, this, [this, i] {
                m_worker.disconnect(this);
                m_busy = false;
                adopt(i, m_worker.result());
                pump();
            });
            m_worker.setFuture(QtConcurrent::run(
                &encoderThread(), [work, project, picture, pictures, piece]() mutable {
                    if (piece.kind == Kind::Page)
                        project.visitPage(piece.index, [&](const Page &pg) {
                            work.last = encodePage(work.banks, pg);
                        });
                    else
                        work.last = encodeAlbumPicture(work.banks, picture, pictures);
                    return work;
                }));
            return;
        }
        // A scene block concatenates the rows of scenes index*BankRows through
        // index*BankRows+BankRows-1. The clock falls through with no bytes.
        if (p.kind == Kind::SceneBlock) {
            QByteArray block;
            block.reserve(BankBytes);
            for (int j = 0; j < BankRows; ++j)
                block += sceneRow(m_project.Scenes(p.index * BankRows + j));
            m_bytes[i] = block;
        }
        m_encodable[i] = true;
        m_encoded = i;
        emit pieceReady(i);
    }
}

void DownloadPlan::adopt(int piece, const Encoded &e)
{
    *m_banks = e.banks;
    // An empty last means the piece cannot be encoded. It still counts as encoded, but row returns
    // nothing for it and the job fails there.
    if (e.last) {
        // Keeps banks 0 through last; last 1 gives 2 * BankBytes bytes.
        m_bytes[piece] = m_banks->bytes().left(qsizetype(*e.last + 1) * BankBytes);
        m_encodable[piece] = true;
    }
    m_encoded = piece;
    emit pieceReady(piece);
}

std::optional<QByteArray> DownloadPlan::row(int piece, int r)
{
    if (piece < 0 || piece >= m_pieces.size() || !ready(piece) || !m_encodable[piece])
        return std::nullopt;
    // mid returns a short or empty row past the end of the bytes.
    return m_bytes[piece].mid(qsizetype(r) * RowBytes, RowBytes);
}

void DownloadPlan::release(int piece)
{
    if (piece < 0 || piece >= m_pieces.size())
        return;
    // When the count reaches zero the bytes are dropped, and they are not encoded again.
    if (--m_takers[piece] <= 0)
        m_bytes[piece] = QByteArray();
}

} // namespace k26
