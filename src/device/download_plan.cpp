#include "device/download_plan.h"

namespace k26 {

namespace {

// An album picture fills the background from bank 0 row 2: banks 0 and 1.
constexpr int AlbumBanks =
    (BackgroundRow * RowBytes + PanelWidth * PanelHeight * 2 + BankBytes - 1) / BankBytes;

} // namespace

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
    const auto pageRows = [this](int p) {
        int last = 0;
        m_project.visitPage(p, [&](const Page &pg) { last = pageImageLastBank(pg); });
        return (last + 1) * BankRows;
    };
    const bool all = what == DownloadWhat::All;
    if (all || what == DownloadWhat::Pages) {
        const int count = m_project.MaxPageIndex + 1;
        for (int p = 0; p < count; ++p) {
            Piece piece{Kind::Page, p, pageRows(p), p, QStringLiteral("Page %1 of %2").arg(p + 1).arg(count)};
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
        add(Piece{Kind::Time, 0, 0, -1, QStringLiteral("Time")});
    if (all || what == DownloadWhat::Album) {
        m_album = albumPictures(m_project);
        const int count = int(m_album.size());
        for (int u = 0; u < count; ++u) {
            Piece piece{Kind::AlbumPicture, u, AlbumBanks * BankRows, -1,
                        QStringLiteral("Album picture %1 of %2").arg(u + 1).arg(count)};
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
            Piece piece{Kind::SceneBlock, i, BankRows, -1,
                        QStringLiteral("Scenes %1 to %2").arg(i * BankRows).arg(i * BankRows + BankRows - 1)};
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

bool DownloadPlan::encodeThrough(int piece)
{
    while (m_encoded < piece) {
        const int i = ++m_encoded;
        const Piece &p = m_pieces[i];
        if (m_takers[i] <= 0 && i < piece)
            continue; // every panel gave up before it
        std::optional<int> last;
        switch (p.kind) {
        case Kind::Page:
            m_project.visitPage(p.index, [&](const Page &pg) { last = encodePage(*m_banks, pg); });
            break;
        case Kind::AlbumPicture:
            if (p.index >= 0)
                last = encodeAlbumPicture(*m_banks, m_album[p.index], int(m_album.size()));
            break;
        case Kind::SceneBlock: {
            QByteArray block;
            block.reserve(BankBytes);
            for (int j = 0; j < BankRows; ++j)
                block += sceneRow(m_project.Scenes(p.index * BankRows + j));
            m_bytes[i] = block;
            m_encodable[i] = true;
            break;
        }
        case Kind::Time:
        case Kind::Block:
            m_encodable[i] = true;
            break;
        }
        if (last) {
            m_bytes[i] = m_banks->bytes().left(qsizetype(*last + 1) * BankBytes);
            m_encodable[i] = true;
        }
    }
    return m_encodable[piece];
}

std::optional<QByteArray> DownloadPlan::row(int piece, int r)
{
    if (piece < 0 || piece >= m_pieces.size() || !encodeThrough(piece))
        return std::nullopt;
    return m_bytes[piece].mid(qsizetype(r) * RowBytes, RowBytes);
}

void DownloadPlan::release(int piece)
{
    if (piece < 0 || piece >= m_pieces.size())
        return;
    if (--m_takers[piece] <= 0)
        m_bytes[piece] = QByteArray();
}

} // namespace k26
