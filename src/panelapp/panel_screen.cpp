#include "panelapp/panel_screen.h"

#include "model/project.h"

#include <QMouseEvent>
#include <QPainter>

namespace k26 {

PanelScreen::PanelScreen(PanelEngine &engine, QWidget *parent) : QWidget(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("screen"));
    setFixedSize(sizeHint());
}

void PanelScreen::setZoom(int zoom)
{
    m_zoom = std::clamp(zoom, 1, 4);
    setFixedSize(sizeHint());
    update();
}

QSize PanelScreen::sizeHint() const
{
    return QSize(PanelWidth, PanelHeight) * m_zoom;
}

void PanelScreen::reload()
{
    m_page.reset();
    m_album = QImage();
    m_pageIndex = -1;
    m_pressed = -1;
    showPage(0);
    update();
    emit shownChanged();
}

bool PanelScreen::showPage(int page)
{
    std::optional<ReceivedPage> decoded = decodePage(m_engine, page);
    if (!decoded)
        return false;
    m_page = std::move(decoded);
    m_album = QImage();
    m_pageIndex = page;
    m_pressed = -1;
    update();
    emit shownChanged();
    return true;
}

bool PanelScreen::showAlbumPicture(int position)
{
    const std::optional<QImage> img = decodeAlbumPicture(m_engine, position);
    if (!img)
        return false;
    m_page.reset();
    m_album = *img;
    m_pageIndex = -1;
    m_pressed = -1;
    update();
    emit shownChanged();
    return true;
}

QImage PanelScreen::screen() const
{
    if (m_page)
        return m_page->look(m_pressed);
    return m_album;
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

int PanelScreen::keyUnder(QPointF pos) const
{
    if (!m_page)
        return -1;
    return m_page->keyAt(QPoint(int(pos.x()) / m_zoom, int(pos.y()) / m_zoom));
}

void PanelScreen::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_pressed = keyUnder(e->position());
    update();
}

void PanelScreen::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || m_pressed < 0)
        return;
    const int key = m_pressed;
    m_pressed = -1;
    update();
    // A press that slid off the key is no click.
    if (keyUnder(e->position()) != key)
        return;
    const int target = m_page->keys[key].linkedPage();
    if (target >= 0)
        showPage(target);
}

} // namespace k26
