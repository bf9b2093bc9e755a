#pragma once

#include "device/download_plan.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace k26 {

class RowSender;

// One download to one panel, driven by events: it hands the plan's rows to the transport one at
// a time, moves on when a row is acknowledged, pauses between pieces for the panel to store
// them, and reports progress and the outcome. It never waits in place, so any number of jobs
// can run side by side in one thread. The first row the panel does not acknowledge ends the
// job: nothing is sent after it. Cancel ends it at once, with nothing more sent.
class DownloadJob : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Running, Done, Failed, Cancelled };

    DownloadJob(std::shared_ptr<DownloadPlan> plan, RowSender &sender, QObject *parent = nullptr);
    ~DownloadJob() override;

    // Starts sending; a job with nothing to send ends before this returns.
    void start();
    void cancel();

    Outcome outcome() const { return m_outcome; }
    int rowsSent() const { return m_rowsSent; }
    int rowsTotal() const { return m_plan->totalRows(); }

signals:
    // The progress of the piece being sent, in its own units (rows; the clock counts 10).
    void progress(int value, int maximum);
    void stepChanged(const QString &step);
    void showPage(int page);
    // After every acknowledged row.
    void rowsChanged(int sent, int total);
    void finished(k26::DownloadJob::Outcome outcome);

private:
    void beginPiece();
    void startPiece();
    void sendNextRow();
    void rowDone(bool acknowledged);
    void endPiece();
    void nextPiece();
    void releaseThrough(int piece);
    void finish(Outcome outcome);
    void setProgress(int value, int maximum);

    std::shared_ptr<DownloadPlan> m_plan;
    RowSender &m_sender;
    QTimer m_pause;
    bool m_started = false;
    bool m_waiting = false; // for the plan to encode the piece
    Outcome m_outcome = Outcome::Running;
    int m_piece = 0;
    int m_released = -1; // the plan's pieces up to this one are released
    int m_row = 0;
    int m_rowsSent = 0;
    int m_value = 0;
    int m_max = 0;
};

} // namespace k26
