/*
 * Drives one download as a chain of callbacks. start begins piece 0. beginPiece announces the
 * piece, asks the plan for it, and waits for pieceReady if the worker has not finished it.
 * startPiece sends the clock or the piece's rows. Each row's acknowledgement calls rowDone, which
 * sends the next row. endPiece releases the plan's bytes and then either pauses on the single-shot
 * timer or moves on. Every entry point checks m_outcome first, because a listener to any signal
 * emitted along the way may cancel the job, and finish acts only once.
 */
#include "device/download_job.h"

#include "device/row_sender.h"

namespace k26 {

namespace {

// The pause between pages, album pictures and scene blocks, for the panel to store them.
constexpr int PauseMs = 30;
// The clock sends no rows. It reports 0 of 10 and then 10 of 10, so its progress bar fills in one
// step.
constexpr int TimeProgress = 10;

} // namespace

DownloadJob::DownloadJob(std::shared_ptr<DownloadPlan> plan, RowSender &sender, QObject *parent)
    : QObject(parent), m_plan(std::move(plan)), m_sender(sender)
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    connect(&m_pause, &QTimer::timeout, this, &DownloadJob::nextPiece);
    // Ignores a pieceReady for any other piece, or one arriving while the job is not waiting or
    // has already ended. The plan may be shared and encode pieces that other jobs asked for.
    connect(m_plan.get(), &DownloadPlan::pieceReady, this, [this](int piece) {
        if (m_waiting && piece == m_piece && m_outcome == Outcome::Running) {
            m_waiting = false;
            startPiece();
        }
    });
}

DownloadJob::~DownloadJob()
{
    // A job destroyed while running stops its sender, since the row callbacks capture this object.
    if (m_outcome == Outcome::Running)
        m_sender.stop();
}

void DownloadJob::start()
{
    if (m_started)
        return;
    m_started = true;
    m_piece = 0;
    beginPiece();
}

void DownloadJob::cancel()
{
    if (m_outcome != Outcome::Running)
        return;
    m_sender.stop();
    m_pause.stop();
    finish(Outcome::Cancelled);
}

void DownloadJob::beginPiece()
{
    if (m_outcome != Outcome::Running)
        return;
    const QList<DownloadPlan::Piece> &pieces = m_plan->pieces();
    if (m_piece >= pieces.size()) {
        finish(Outcome::Done);
        return;
    }
    const DownloadPlan::Piece &p = pieces[m_piece];
    if (p.showPageBefore >= 0)
        emit showPage(p.showPageBefore);
    if (!p.step.isEmpty()) {
        emit stepChanged(p.step);
    }
    if (m_outcome != Outcome::Running)
        return; // cancelled from a report
    m_plan->request(m_piece);
    if (!m_plan->ready(m_piece)) {
        m_waiting = true; // the worker is still encoding it
        return;
    }
    startPiece();
}

void DownloadJob::startPiece()
{
    const DownloadPlan::Piece &p = m_plan->pieces()[m_piece];
    if (p.kind == DownloadPlan::Kind::Time) {
        m_sender.sendTime();
        setProgress(0, TimeProgress);
        setProgress(TimeProgress, TimeProgress);
        endPiece();
        return;
    }
    if (p.drainFirst)
        m_sender.beginBanks();
    if (p.resetProgress >= 0)
        setProgress(0, p.resetProgress);
    m_row = 0;
    sendNextRow();
}

void DownloadJob::sendNextRow()
{
    const DownloadPlan::Piece &p = m_plan->pieces()[m_piece];
    if (m_row >= p.rows) {
        if (p.fillProgress)
            setProgress(m_max, m_max);
        endPiece();
        return;
    }
    const std::optional<QByteArray> row = m_plan->row(m_piece, m_row);
    if (!row) {
        finish(Outcome::Failed);
        return;
    }
    // Row m_row goes to bank m_row / BankRows of the piece, at offset m_row % BankRows, and the
    // flag marks the first row of each bank. With 64-row banks, row 130 is offset 2 in the piece's
    // third bank.
    m_sender.sendRow(*row, p.bankNumber(m_row / BankRows), m_row % BankRows, m_row % BankRows == 0,
                     [this](bool acknowledged) { rowDone(acknowledged); });
}

void DownloadJob::rowDone(bool acknowledged)
{
    if (m_outcome != Outcome::Running)
        return;
    if (!acknowledged) {
        finish(Outcome::Failed);
        return;
    }
    ++m_rowsSent;
    // Progress advances only while it is below its maximum. Scene blocks after the first keep
    // counting up the shared range without passing it.
    if (m_max > m_value)
        setProgress(m_value + 1, m_max);
    emit rowsChanged(m_rowsSent, rowsTotal());
    if (m_outcome != Outcome::Running)
        return; // cancelled from the progress report
    ++m_row;
    sendNextRow();
}

void DownloadJob::endPiece()
{
    // m_released only grows, so each piece up to and including this one is released exactly once.
    releaseThrough(m_piece);
    if (m_plan->pieces()[m_piece].pauseAfter)
        m_pause.start(PauseMs);
    else
        nextPiece();
}

void DownloadJob::nextPiece()
{
    if (m_outcome != Outcome::Running)
        return;
    // After the album's last piece, the editor is sent back to page 0 before the next piece
    // begins.
    if (m_plan->pieces()[m_piece].endsAlbum)
        emit showPage(0);
    ++m_piece;
    beginPiece();
}

void DownloadJob::releaseThrough(int piece)
{
    while (m_released < piece)
        m_plan->release(++m_released);
}

void DownloadJob::finish(Outcome outcome)
{
    if (m_outcome != Outcome::Running)
        return;
    // The pieces not sent are no longer wanted from this panel.
    const QList<DownloadPlan::Piece> &pieces = m_plan->pieces();
    // midAlbum is worked out before the state changes. It stands in for the page-0 report that
    // nextPiece would have made at the album's end.
    const bool midAlbum = m_piece < pieces.size() &&
                          pieces[m_piece].kind == DownloadPlan::Kind::AlbumPicture &&
                          outcome != Outcome::Done;
    // Drops this job's claim on every remaining piece, so a shared plan can free the bytes no
    // other panel still needs.
    releaseThrough(int(pieces.size()) - 1);
    m_outcome = outcome;
    // An album cut short still sends the editor back to the first page.
    if (midAlbum)
        emit showPage(0);
    emit finished(outcome);
}

void DownloadJob::setProgress(int value, int maximum)
{
    m_value = value;
    m_max = maximum;
    emit progress(value, maximum);
}

} // namespace k26
