/*
 * Runs k26panel's panels once their options are parsed: listen binds the fleet's sockets, and
 * setUp gives each panel a player, a ticker unless it plays a script, a throttled dmx.csv writer
 * and a watch. A watch's settled signal reloads the player and window, dumps the received pictures
 * and then emits downloadEnded. Every per-panel vector is indexed by the fleet index and filled by
 * setUp in that order. showWindow builds a single-panel window or a chooser over the same players.
 */
#include "panelapp/panel_host.h"

#include "panel/page_decoder.h"
#include "panel/panel_player.h"
#include "panelapp/dmx_dump.h"
#include "panelapp/fleet_window.h"
#include "panelapp/panel_screen.h"
#include "panelapp/panel_window.h"
#include "panelapp/received_watch.h"

namespace k26 {

// m_panels is declared before m_dmxErrors, so its size is already set here; the result is one
// empty last-error per panel.
PanelHost::PanelHost(std::vector<PanelOptions> panels, QObject *parent)
    : QObject(parent), m_panels(std::move(panels)), m_dmxErrors(m_panels.size())
{
}

PanelHost::~PanelHost() = default;

bool PanelHost::listen(quint16 port, QString *error)
{
    QList<QHostAddress> addresses;
    for (const PanelOptions &o : m_panels)
        addresses << o.bind;
    if (!m_fleet.listen(addresses, port)) {
        if (error)
            *error = m_fleet.errorString();
        return false;
    }
    // setUp pairs the i-th options with the fleet's i-th engine and server, so the fleet is taken
    // to keep the order of the addresses passed. Calling it for i = 0, 1, 2… also fills the
    // per-panel vectors in index order.
    for (int i = 0; i < m_fleet.size(); ++i) {
        setUp(i);
        emit told(QStringLiteral("k26panel listening on %1:%2")
                      .arg(m_fleet.server(i).address().toString())
                      .arg(m_fleet.port()));
    }
    if (!m_fleet.searchError().isEmpty())
        emit warned(
            QStringLiteral("k26panel: the search goes unanswered: %1").arg(m_fleet.searchError()));
    return true;
}

void PanelHost::setUp(int i)
{
    const PanelOptions &o = m_panels[size_t(i)];
    PanelEngine &engine = m_fleet.engine(i);
    o.applyTo(engine);
    // The player, dump and watch sit behind unique_ptr, so the references captured by the lambdas
    // below keep their address when the vectors grow.
    m_players.push_back(std::make_unique<PanelPlayer>(engine));
    PanelPlayer &player = *m_players.back();
    // A script keeps the time itself, so that what it samples is exact.
    if (o.script.isEmpty())
        m_tickers.push_back(std::make_unique<PlayerTicker>(player));
    engine.previewArrived = [&player] { player.syncPreview(); };
    m_dumps.push_back(std::make_unique<LevelsDump>());
    LevelsDump &dump = *m_dumps.back();
    dump.quiet.setSingleShot(true);
    dump.quiet.setInterval(DumpIntervalMs);
    connect(&dump.quiet, &QTimer::timeout, this, [this, i, &dump] {
        if (dump.pending)
            writeLevels(i);
    });
    if (!o.dumpFolder.isEmpty())
        connect(&player, &PanelPlayer::levelsChanged, this, [this, i] { levelsChanged(i); });
    m_watches.push_back(std::make_unique<ReceivedWatch>(engine, m_fleet.server(i)));
    connect(m_watches.back().get(), &ReceivedWatch::settled, this, [this, i] { settled(i); });
}

// Throttles the writes. A change while the timer runs only marks the dump pending. With changes at
// 0, 30 and 60 ms, the first writes at once and starts the timer; the other two mark it pending;
// the 100 ms timeout writes once and restarts the timer. At 200 ms nothing is pending, so nothing
// is written.
void PanelHost::levelsChanged(int i)
{
    LevelsDump &dump = *m_dumps[size_t(i)];
    if (dump.quiet.isActive())
        dump.pending = true;
    else
        writeLevels(i);
}

void PanelHost::flushDumps()
{
    // Ignores the timer, so the last pending levels reach the disk even within the quiet interval.
    for (int i = 0; i < int(m_dumps.size()); ++i)
        if (m_dumps[size_t(i)]->pending)
            writeLevels(i);
}

// A failure is told once until the writing works again.
void PanelHost::writeLevels(int i)
{
    LevelsDump &dump = *m_dumps[size_t(i)];
    dump.pending = false;
    dump.quiet.start();
    QString error;
    writeDmxCsv(player(i).levels(), m_panels[size_t(i)].dumpFolder, &error);
    QString &last = m_dmxErrors[size_t(i)];
    // The same error again stays silent, and success stores an empty error, so the next failure is
    // told anew.
    if (!error.isEmpty() && error != last)
        emit warned(QStringLiteral("k26panel: ") + error);
    last = error;
}

void PanelHost::settled(int i)
{
    player(i).reload();
    if (auto *single = qobject_cast<PanelWindow *>(m_window.get()))
        single->reload();
    else if (auto *many = qobject_cast<FleetWindow *>(m_window.get()))
        many->reload(i);
    // Runs after the player is reloaded, but it reads the engine, so the pictures are those
    // received regardless of what is shown.
    const QString &folder = m_panels[size_t(i)].dumpFolder;
    if (!folder.isEmpty()) {
        QString error;
        const QStringList files = dumpReceived(m_fleet.engine(i), folder, &error);
        if (!error.isEmpty())
            emit warned(QStringLiteral("k26panel: ") + error);
        else
            emit told(
                QStringLiteral("k26panel wrote %1 pictures to %2").arg(files.size()).arg(folder));
    }
    // Emitted last, so a listener sees the reloaded panel and any dump already written.
    emit downloadEnded(i);
}

QWidget *PanelHost::showWindow(int zoom)
{
    // Assigning m_window deletes any window shown before.
    if (m_fleet.size() == 1) {
        auto window =
            std::make_unique<PanelWindow>(m_fleet.engine(0), m_fleet.server(0), player(0));
        window->screen()->setZoom(zoom);
        m_window = std::move(window);
    } else {
        m_window =
            std::make_unique<FleetWindow>(m_fleet, zoom, [this](int i) { return &player(i); });
    }
    m_window->show();
    return m_window.get();
}

} // namespace k26
