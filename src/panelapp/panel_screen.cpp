/*
 * Draws a PanelPlayer's screen at a zoom of 1 to 4 and turns left-button presses and releases into
 * presses and releases of panel pixels on that player. The widget either owns its player or shows
 * one owned elsewhere, and the other queries pass straight through to it. Every screenChanged
 * repaints. shownChanged fires only when the shown page, special page or album position moves, and
 * on reload.
 */
#include "panelapp/panel_screen.h"

#include "model/project.h"
#include "panel/panel_player.h"

#include <QMouseEvent>
#include <QPainter>

namespace k26 {

// m_own is declared before m_player, so it exists when the reference is bound to *m_own.
PanelScreen::PanelScreen(PanelEngine &engine, QWidget *parent)
    : QWidget(parent), m_own(std::make_unique<PanelPlayer>(engine)), m_player(*m_own)
{
    follow();
}

PanelScreen::PanelScreen(PanelPlayer &player, QWidget *parent) : QWidget(parent), m_player(player)
{
    follow();
}

PanelScreen::~PanelScreen() = default;

void PanelScreen::follow()
{
    setObjectName(QStringLiteral("screen"));
    setFixedSize(sizeHint());
    connect(&m_player, &PanelPlayer::screenChanged, this, [this] {
        update();
        const int shown = m_player.shownPage();
        const int special = m_player.specialPage();
        const int album = m_player.albumPosition();
        // The -2 starting values differ from the -1 that shownPage gives for none, so the first
        // change after construction is reported.
        if (shown == m_lastShown && special == m_lastSpecial && album == m_lastAlbum)
            return;
        m_lastShown = shown;
        m_lastSpecial = special;
        m_lastAlbum = album;
        emit shownChanged();
    });
}

void PanelScreen::setZoom(int zoom)
{
    // Out-of-range values are pulled in: 0 gives 1 and 6 gives 4.
    m_zoom = std::clamp(zoom, 1, 4);
    // The fixed size follows the zoom, so the widget always matches the image drawn at that scale.
    setFixedSize(sizeHint());
    update();
}

QSize PanelScreen::sizeHint() const
{
    return QSize(PanelWidth, PanelHeight) * m_zoom;
}

void PanelScreen::reload()
{
    m_player.reload();
    update();
    // Emitted even when nothing shown has moved, since the content itself may be new.
    emit shownChanged();
}

bool PanelScreen::showPage(int page)
{
    return m_player.showPage(page);
}

bool PanelScreen::showAlbumPicture(int position)
{
    return m_player.showAlbumPicture(position);
}

int PanelScreen::shownPage() const
{
    return m_player.shownPage();
}

int PanelScreen::pressedKey() const
{
    return m_player.pressedKey();
}

QImage PanelScreen::screen() const
{
    return m_player.screen();
}

void PanelScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QImage img = screen();
    if (img.isNull()) {
        p.fillRect(rect(), QColor(0x20, 0x22, 0x26));
        p.setPen(QColor(0xc0, 0xc4, 0xcc));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("No page received yet"));
        return;
    }
    // Nearest neighbour, so each panel pixel stays a sharp square when zoomed.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(QPoint(0, 0), img.size() * m_zoom), img);
}

QPoint PanelScreen::panelPixel(QPointF pos) const
{
    // Truncates to whole panel pixels: at zoom 3, x = 8.7 becomes 8 and then panel column 2.
    return QPoint(int(pos.x()) / m_zoom, int(pos.y()) / m_zoom);
}

void PanelScreen::mousePressEvent(QMouseEvent *e)
{
    // Other buttons are ignored, so only the left button acts as the finger.
    if (e->button() == Qt::LeftButton)
        m_player.press(panelPixel(e->position()));
}

void PanelScreen::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_player.release(panelPixel(e->position()));
}

} // namespace k26
