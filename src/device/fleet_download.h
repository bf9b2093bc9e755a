#pragma once

#include "device/download_plan.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

namespace k26 {

class DatagramPort;
class DownloadJob;
class LanRowSender;

// One panel of a fleet download: where it is and the password it is opened with.
struct FleetTarget
{
    QHostAddress address;
    std::optional<std::array<quint8, 6>> password;
};

// One project to many panels on the network at once, through one local socket. Each panel goes
// through the checks of a single download (the link datagram answered; with a password, the
// panel's password read and compared) and then gets the download; a panel that fails a check
// gets nothing, not even the time, and a panel that stops answering fails alone. Answers are
// told apart by their sender's address and port; anyone else is not heard. The page images are
// encoded once for all panels.
class FleetDownload : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Waiting,
        Linking,
        CheckingPassword,
        Sending,
        Done,
        Failed,
        NoAnswer,
        PasswordRefused,
        PasswordUnanswered,
        Cancelled
    };

    struct Panel
    {
        FleetTarget target;
        State state = State::Waiting;
        int rowsSent = 0;
        int rowsTotal = 0;
        QString step;
        qint64 ms = 0; // from its first datagram to its end
    };

    FleetDownload(DatagramPort &port, quint16 panelPort, const Project &project, DownloadWhat what,
                  int page, QList<FleetTarget> targets, QObject *parent = nullptr);
    ~FleetDownload() override;

    // At most this many panels at a time (0: all at once).
    void setJobs(int jobs) { m_jobs = jobs; }
    void setAckTimeoutMs(int ms) { m_ackTimeoutMs = ms; }
    void setMasterPassword(const std::optional<std::array<quint8, 6>> &master)
    {
        m_master = master;
    }

    void start();
    // Every panel still waiting or running ends as cancelled; nothing more is sent.
    void cancel();
    bool running() const { return m_started && !m_finished; }

    const QList<Panel> &panels() const { return m_panels; }
    int rowsTotal() const { return m_plan->totalRows(); }
    static bool ended(State state) { return state >= State::Done; }
    static bool succeeded(State state) { return state == State::Done; }
    // "done", "failed", "no answer", "password refused", ...
    static QString stateName(State state);

signals:
    void panelChanged(int index);
    void panelFinished(int index);
    void finished();

private:
    struct Session;

    void startNext();
    void check(int index);
    bool answer(int index, const QByteArray &data);
    void checkTimedOut(int index);
    void beginDownload(int index);
    void end(int index, State state);
    void setState(int index, State state);

    DatagramPort &m_port;
    quint16 m_panelPort;
    std::shared_ptr<DownloadPlan> m_plan;
    ImageBanks m_banks;
    QList<Panel> m_panels;
    std::vector<std::unique_ptr<Session>> m_sessions;
    int m_jobs = 0;
    int m_ackTimeoutMs = 3000;
    std::optional<std::array<quint8, 6>> m_master;
    int m_next = 0;
    int m_active = 0;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace k26
