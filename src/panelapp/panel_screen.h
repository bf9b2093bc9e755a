#pragma once

#include "panel/page_decoder.h"

#include <QWidget>
#include <optional>

namespace k26 {

class PanelEngine;

// The virtual panel's screen: a received page or album picture at 1:1 or zoomed (nearest
// neighbour). A key shows its active bitmap while the mouse holds it; releasing a "Page Link"
// key goes to the linked page, as on the panel.
class PanelScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PanelScreen(PanelEngine &engine, QWidget *parent = nullptr);

    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    // Decodes what arrived again and shows page 0, the page the panel starts on.
    void reload();
    // False (and nothing changes) when the page or picture has not arrived.
    bool showPage(int page);
    bool showAlbumPicture(int position);
    int shownPage() const { return m_pageIndex; } // -1 for none or an album picture
    int pressedKey() const { return m_pressed; }
    // What the screen shows, at 1:1.
    QImage screen() const;

    QSize sizeHint() const override;

signals:
    void shownChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int keyUnder(QPointF pos) const;

    PanelEngine &m_engine;
    std::optional<ReceivedPage> m_page;
    QImage m_album;
    int m_pageIndex = -1;
    int m_pressed = -1;
    int m_zoom = 1;
};

} // namespace k26
