/*
 * Builds and updates the virtual panel's window. It holds a PanelScreen over a list of received
 * pages and album pictures, a form of labels showing the engine's state, and a DmxMonitor. The two
 * constructors differ only in who owns the player: the first creates one with a PlayerTicker, the
 * second uses the caller's. Both call build, which connects the server's traffic signal to
 * refresh, so every datagram rereads the engine into the labels. reload refills the list and
 * reloads the screen and the monitor. The list and the screen follow each other: choosing an item
 * shows it, and a page change on the screen selects its item.
 */
#include "panelapp/panel_window.h"

#include "model/helpers.h"
#include "panel/page_decoder.h"
#include "panel/panel_engine.h"
#include "panel/panel_player.h"
#include "panel/panel_server.h"
#include "panelapp/dmx_monitor.h"
#include "panelapp/panel_screen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace k26 {

// m_ticker is declared after m_ownPlayer, so the ticker is destroyed before the player it drives.
PanelWindow::PanelWindow(PanelEngine &engine, PanelServer &server, QWidget *parent)
    : QWidget(parent), m_engine(engine), m_server(server),
      m_ownPlayer(std::make_unique<PanelPlayer>(engine))
{
    m_ticker = std::make_unique<PlayerTicker>(*m_ownPlayer);
    build(*m_ownPlayer);
}

// m_ownPlayer and m_ticker stay null here. The caller keeps the player alive and moves it on in
// time.
PanelWindow::PanelWindow(PanelEngine &engine, PanelServer &server, PanelPlayer &player,
                         QWidget *parent)
    : QWidget(parent), m_engine(engine), m_server(server)
{
    build(player);
}

PanelWindow::~PanelWindow() = default;

// Answers through the screen, so both constructors return the player that was handed to build.
PanelPlayer &PanelWindow::player() const
{
    return m_screen->player();
}

void PanelWindow::build(PanelPlayer &player)
{
    setWindowTitle(QStringLiteral("HVN-K26 virtual panel"));
    auto *row = new QHBoxLayout(this);
    // Kept so stackNarrow can turn the row into a column later.
    m_row = row;
    auto *left = new QVBoxLayout;
    m_screen = new PanelScreen(player, this);
    m_shown = new QComboBox(this);
    m_shown->setObjectName(QStringLiteral("shown"));
    m_shown->setToolTip(QStringLiteral("The received page or album picture on the screen"));
    left->addWidget(m_screen);
    left->addWidget(m_shown);
    left->addStretch();
    row->addLayout(left);
    m_form = new QFormLayout;
    row->addLayout(m_form);
    // Each label gets an object name as well as a caption, so it can be found with findChild.
    m_address = addRow(QStringLiteral("Address"), QStringLiteral("address"));
    m_mac = addRow(QStringLiteral("MAC"), QStringLiteral("mac"));
    m_description = addRow(QStringLiteral("Description"), QStringLiteral("description"));
    m_password = addRow(QStringLiteral("Password set"), QStringLiteral("password"));
    m_link = addRow(QStringLiteral("Link seen"), QStringLiteral("link"));
    m_rows = addRow(QStringLiteral("Rows received"), QStringLiteral("rows"));
    m_clock = addRow(QStringLiteral("Clock"), QStringLiteral("clock"));
    m_preview = addRow(QStringLiteral("Last preview (1-16)"), QStringLiteral("preview"));
    m_preview->setWordWrap(true);
    m_dmx = new DmxMonitor(m_engine, this);
    m_dmx->follow(player);
    row->addWidget(m_dmx, 0, Qt::AlignTop);
    // Every traffic signal rewrites all the labels.
    connect(&m_server, &PanelServer::traffic, this, &PanelWindow::refresh);
    connect(m_shown, &QComboBox::activated, this, &PanelWindow::showChosen);
    // A "Page Link" key changes the page; the list follows.
    connect(m_screen, &PanelScreen::shownChanged, this, [this] {
        // Album pictures carry negative data, so shownPage() of -1 would match album picture 0.
        // The shownPage() >= 0 check lets only pages move the list, and findData gives -1 when no
        // item matches.
        const int at = m_shown->findData(m_screen->shownPage());
        if (m_screen->shownPage() >= 0 && at >= 0)
            m_shown->setCurrentIndex(at);
    });
    // The labels are filled first, then the list, the screen and the monitor are loaded.
    refresh();
    reload();
}

// The form rows are hidden, not removed, so refresh keeps filling labels that nobody sees.
// Top-to-bottom puts the DMX monitor under the screen, and adjustSize shrinks the window to fit.
void PanelWindow::stackNarrow()
{
    m_row->setDirection(QBoxLayout::TopToBottom);
    for (int i = 0; i < m_form->rowCount(); ++i)
        m_form->setRowVisible(i, false);
    adjustSize();
}

void PanelWindow::reload()
{
    fillShownList();
    m_screen->reload();
    m_dmx->reloadScenes();
}

// Pages carry their number as data, album pictures -1 - their position.
void PanelWindow::fillShownList()
{
    // For example, pages 0 and 3 store 0 and 3, while album pictures at positions 0 and 2 store -1
    // and -3 and show as 1 and 3. The sign tells the two kinds apart.
    m_shown->clear();
    for (int p : receivedPages(m_engine))
        m_shown->addItem(QStringLiteral("Page %1").arg(p), p);
    for (int u : receivedAlbumPictures(m_engine))
        m_shown->addItem(QStringLiteral("Album picture %1").arg(u + 1), -1 - u);
    // An empty list is disabled, so nothing can be chosen from it.
    m_shown->setEnabled(m_shown->count() > 0);
}

void PanelWindow::showChosen(int index)
{
    // Undoes the encoding: data -3 shows album picture 2.
    const int data = m_shown->itemData(index).toInt();
    if (data >= 0)
        m_screen->showPage(data);
    else
        m_screen->showAlbumPicture(-1 - data);
}

QLabel *PanelWindow::addRow(const QString &caption, const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    // Selectable, so values such as the MAC can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_form->addRow(caption + QLatin1Char(':'), label);
    return label;
}

void PanelWindow::refresh()
{
    // Port 0 means the server is not listening.
    m_address->setText(
        m_server.port() == 0
            ? QStringLiteral("not listening")
            : QStringLiteral("%1:%2").arg(m_server.address().toString()).arg(m_server.port()));
    QStringList mac;
    // Each MAC byte goes through HexByte, and the parts are joined with colons.
    for (quint8 b : m_engine.mac)
        mac << HexByte(b);
    m_mac->setText(mac.join(QLatin1Char(':')));
    m_description->setText(m_engine.description);
    m_password->setText(m_engine.passwordSet() ? QStringLiteral("yes") : QStringLiteral("no"));
    m_link->setText(m_engine.linkSeen ? QStringLiteral("yes (%1 checks)").arg(m_engine.linkChecks)
                                      : QStringLiteral("no"));
    m_rows->setText(QStringLiteral("%1 (%2 quarters)")
                        .arg(m_engine.rowsCompleted)
                        .arg(m_engine.quartersReceived));
    // Index 0 is empty, so weekday 1..7 indexes the array directly with 1 as Sun. Any other value
    // shows "?".
    static const char *const days[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const PanelEngine::Clock &c = m_engine.clock;
    m_clock->setText(
        c.set ? QStringLiteral("%1 %2:%3")
                    .arg(QLatin1String(c.weekday >= 1 && c.weekday <= 7 ? days[c.weekday] : "?"))
                    .arg(c.hour, 2, 10, QLatin1Char('0'))
                    .arg(c.minute, 2, 10, QLatin1Char('0'))
              : QStringLiteral("not set"));
    QStringList levels;
    // Always shows sixteen levels, matching the "1-16" caption.
    for (int i = 0; i < 16; ++i)
        levels << QString::number(m_engine.previewLevels[i]);
    // Until a preview has arrived, "none" replaces sixteen values that mean nothing yet.
    m_preview->setText(m_engine.previewsReceived ? levels.join(QLatin1Char(' '))
                                                 : QStringLiteral("none"));
    // The player and the monitor are updated from the same traffic signal as the labels.
    m_screen->player().syncPreview();
    m_dmx->refresh();
}

} // namespace k26
