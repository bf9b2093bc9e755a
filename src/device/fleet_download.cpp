/*
 * Sends one encoded plan to many panels through a shared datagram port. Each panel moves from
 * Waiting through Linking and, if it has a password, CheckingPassword, then to Sending and an
 * ended state. start() launches panels through startNext() up to the jobs limit. check() sends the
 * link datagram and listens, answer() moves a panel on, and checkTimedOut() resends or gives up.
 * beginDownload() hands the panel to a DownloadJob with its own LanRowSender. Every ending goes
 * through end(), which frees the panel's listener and pieces and queues startNext().
 */
#include "device/fleet_download.h"

#include "device/datagram_port.h"
#include "device/download_job.h"
#include "device/lan_datagrams.h"
#include "device/lan_row_sender.h"
#include "device/panel_access.h"
#include "device/wire_codes.h"

namespace k26 {

using namespace wire::lan;

// Holds each panel's check and download state at the same index as m_panels: the retry timer and
// its attempt count, the clock behind Panel::ms, whether a check listener is registered, and the
// sender and job once sending begins.
struct FleetDownload::Session
{
    QTimer timer;
    int attempts = 0;
    QElapsedTimer clock;
    bool listening = false;
    std::unique_ptr<LanRowSender> sender;
    std::unique_ptr<DownloadJob> job;
};

FleetDownload::FleetDownload(DatagramPort &port, quint16 panelPort, const Project &project,
                             DownloadWhat what, int page, QList<FleetTarget> targets,
                             QObject *parent)
    : QObject(parent), m_port(port), m_panelPort(panelPort)
{
    // The plan is encoded once, from the banks this object owns, and every panel's job shares it.
    m_plan = std::make_shared<DownloadPlan>(project, what, page, m_banks);
    // Every panel may take every piece; the bytes of a piece go once all are past it.
    m_plan->setTakers(int(targets.size()));
    for (const FleetTarget &t : targets) {
        Panel p;
        p.target = t;
        p.rowsTotal = m_plan->totalRows();
        m_panels << p;
        auto session = std::make_unique<Session>();
        session->timer.setSingleShot(true);
        // Sessions and panels are appended together, so this index names the same panel in both
        // lists.
        const int index = int(m_sessions.size());
        connect(&session->timer, &QTimer::timeout, this, [this, index] { checkTimedOut(index); });
        m_sessions.push_back(std::move(session));
    }
}

FleetDownload::~FleetDownload()
{
    for (int i = 0; i < m_panels.size(); ++i) {
        Session &s = *m_sessions[size_t(i)];
        // Job signals are cut off and check listeners removed, so nothing calls back into this
        // object while its members are destroyed.
        if (s.job)
            s.job->disconnect(this);
        if (s.listening)
            m_port.unlisten(m_panels[i].target.address, m_panelPort);
    }
}

QString FleetDownload::stateName(State state)
{
    switch (state) {
    case State::Waiting:
        return QStringLiteral("waiting");
    case State::Linking:
        return QStringLiteral("linking");
    case State::CheckingPassword:
        return QStringLiteral("checking the password");
    case State::Sending:
        return QStringLiteral("sending");
    case State::Done:
        return QStringLiteral("done");
    case State::Failed:
        return QStringLiteral("failed");
    case State::NoAnswer:
        return QStringLiteral("no answer");
    case State::PasswordRefused:
        return QStringLiteral("password refused");
    case State::PasswordUnanswered:
        return QStringLiteral("password not answered");
    case State::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

void FleetDownload::start()
{
    if (m_started)
        return;
    m_started = true;
    startNext();
}

void FleetDownload::cancel()
{
    if (!running())
        return;
    m_next = int(m_panels.size()); // nothing more starts
    for (int i = 0; i < m_panels.size(); ++i) {
        if (ended(m_panels[i].state))
            continue;
        Session &s = *m_sessions[size_t(i)];
        // A sending panel ends through its job's finished signal, which maps to Cancelled. A
        // waiting or checking panel ends here directly.
        if (s.job && s.job->outcome() == DownloadJob::Outcome::Running)
            s.job->cancel(); // ends it through its finished signal
        else
            end(i, State::Cancelled);
    }
}

void FleetDownload::startNext()
{
    // A limit of 0 or less starts every panel at once. With five panels and a limit of 2, panels 0
    // and 1 start here, and each end() queues another call that starts the next panel.
    while (m_next < m_panels.size() && (m_jobs <= 0 || m_active < m_jobs)) {
        ++m_active;
        check(m_next++);
    }
    // finished is emitted once, when no panel is active and none is left. With no targets, this
    // happens inside start().
    if (m_active == 0 && !m_finished) {
        m_finished = true;
        emit finished();
    }
}

void FleetDownload::setState(int index, State state)
{
    m_panels[index].state = state;
    emit panelChanged(index);
}

void FleetDownload::check(int index)
{
    Session &s = *m_sessions[size_t(index)];
    const Panel &p = m_panels[index];
    // The clock starts at the first datagram, so Panel::ms includes the checks.
    s.clock.start();
    s.attempts = 0;
    // The flag is set before listening, so end() removes the listener even if the panel never
    // answers.
    s.listening = true;
    m_port.listen(p.target.address, m_panelPort,
                  [this, index](const QByteArray &d) { return answer(index, d); });
    setState(index, State::Linking);
    m_port.send(lan::linkDatagram(), p.target.address, m_panelPort);
    s.timer.start(m_ackTimeoutMs);
}

bool FleetDownload::answer(int index, const QByteArray &d)
{
    if (d.size() < 3 || quint8(d[0]) != wire::Mark1 || quint8(d[1]) != wire::Mark2)
        return true;
    Panel &p = m_panels[index];
    Session &s = *m_sessions[size_t(index)];
    const quint8 group = quint8(d[2]);
    // An answer counts only in the state that asked for it; for example, a late link answer that
    // arrives during the password check is dropped.
    if (p.state == State::Linking && group == GroupLink) {
        s.timer.stop();
        if (!p.target.password) {
            beginDownload(index);
            return true;
        }
        s.attempts = 0;
        setState(index, State::CheckingPassword);
        m_port.send(lan::readPasswordDatagram(), p.target.address, m_panelPort);
        s.timer.start(m_ackTimeoutMs);
        return true;
    }
    // The six stored password bytes are bytes 5 through 10 of the answer, which is why at least 11
    // bytes are required.
    if (p.state == State::CheckingPassword && group == GroupSettings && d.size() >= 11 &&
        quint8(d[3]) == Password) {
        s.timer.stop();
        std::array<quint8, 6> stored{};
        for (int i = 0; i < 6; ++i)
            stored[size_t(i)] = quint8(d[5 + i]);
        if (passwordAccepted(*p.target.password, stored, m_master))
            beginDownload(index);
        else
            end(index, State::PasswordRefused);
    }
    return true;
}

void FleetDownload::checkTimedOut(int index)
{
    Panel &p = m_panels[index];
    Session &s = *m_sessions[size_t(index)];
    if (p.state != State::Linking && p.state != State::CheckingPassword)
        return;
    // Each timeout counts one attempt, so a check sends its datagram CheckAttempts times in all
    // before the panel ends unanswered.
    if (++s.attempts < CheckAttempts) {
        m_port.send(p.state == State::Linking ? lan::linkDatagram() : lan::readPasswordDatagram(),
                    p.target.address, m_panelPort);
        s.timer.start(m_ackTimeoutMs);
        return;
    }
    end(index, p.state == State::Linking ? State::NoAnswer : State::PasswordUnanswered);
}

void FleetDownload::beginDownload(int index)
{
    Session &s = *m_sessions[size_t(index)];
    Panel &p = m_panels[index];
    // The check listener is removed first, because the sender then registers its own listener for
    // the same address and port.
    m_port.unlisten(p.target.address, m_panelPort);
    s.listening = false;
    s.sender = std::make_unique<LanRowSender>(m_port, p.target.address, m_panelPort);
    s.sender->setAckTimeoutMs(m_ackTimeoutMs);
    s.job = std::make_unique<DownloadJob>(m_plan, *s.sender);
    connect(s.job.get(), &DownloadJob::rowsChanged, this, [this, index](int sent, int) {
        m_panels[index].rowsSent = sent;
        emit panelChanged(index);
    });
    connect(s.job.get(), &DownloadJob::stepChanged, this, [this, index](const QString &step) {
        m_panels[index].step = step;
        emit panelChanged(index);
    });
    connect(s.job.get(), &DownloadJob::finished, this, [this, index](DownloadJob::Outcome o) {
        end(index, o == DownloadJob::Outcome::Done        ? State::Done
                   : o == DownloadJob::Outcome::Cancelled ? State::Cancelled
                                                          : State::Failed);
    });
    setState(index, State::Sending);
    s.job->start();
}

void FleetDownload::end(int index, State state)
{
    Panel &p = m_panels[index];
    if (ended(p.state))
        return;
    Session &s = *m_sessions[size_t(index)];
    s.timer.stop();
    if (s.listening) {
        m_port.unlisten(p.target.address, m_panelPort);
        s.listening = false;
    }
    // A panel without a job never took a piece, so each piece is released for it here. Otherwise
    // the plan would keep those bytes waiting for this taker.
    if (!s.job) // it never took a piece
        for (int i = 0; i < m_plan->pieces().size(); ++i)
            m_plan->release(i);
    p.ms = s.clock.isValid() ? s.clock.elapsed() : 0;
    // A panel that is still waiting, for example one ended by cancel(), was never counted in
    // m_active.
    const bool wasActive = p.state != State::Waiting;
    setState(index, state);
    emit panelFinished(index);
    if (wasActive)
        --m_active;
    // The next panel starts from the event loop, not from inside this one's job.
    QTimer::singleShot(0, this, &FleetDownload::startNext);
}

} // namespace k26
