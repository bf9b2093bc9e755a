#pragma once

#include "panel/page_decoder.h"

#include <QWidget>
#include <memory>

namespace k26 {

class PanelEngine;
class PanelPlayer;

// The virtual panel's screen: what its player shows (a received page with its live Values,
// Bars and Clocks, a special page or an album picture) at 1:1 or zoomed (nearest neighbour).
// The mouse is the finger: a key shows its active bitmap while held and acts as on the panel.
class PanelScreen : public QWidget
{
    Q_OBJECT
public:
    // A screen with a player of its own, moved on in time only by whoever drives player().
    explicit PanelScreen(PanelEngine &engine, QWidget *parent = nullptr);
    // A screen showing a player that lives elsewhere.
    explicit PanelScreen(PanelPlayer &player, QWidget *parent = nullptr);
    ~PanelScreen() override;

    PanelPlayer &player() const { return m_player; }
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    // Decodes what arrived again and shows page 0, the page the panel starts on.
    void reload();
    // False (and nothing changes) when the page or picture has not arrived.
    bool showPage(int page);
    bool showAlbumPicture(int position);
    int shownPage() const; // -1 for none, a special page or an album picture
    int pressedKey() const;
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
    void follow();
    QPoint panelPixel(QPointF pos) const;

    std::unique_ptr<PanelPlayer> m_own;
    PanelPlayer &m_player;
    int m_zoom = 1;
    int m_lastShown = -2;
    int m_lastSpecial = -2;
    int m_lastAlbum = -2;
};

} // namespace k26
