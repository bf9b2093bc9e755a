#pragma once

#include <QScrollArea>

namespace k26 {

class PageCanvas;

// The canvas area: holds the canvas, centred while the zoomed page fits and scrolled when it is
// larger. Ctrl+wheel zooms about the pointer; a zoom from the box or the keys keeps the panel
// pixel in the middle of the view where it was.
class CanvasView : public QScrollArea
{
    Q_OBJECT
public:
    CanvasView(PageCanvas *canvas, QWidget *parent = nullptr);

    PageCanvas *canvas() const { return m_canvas; }
    // Zooms so that the panel point under `viewportPos` stays under it.
    void zoomAbout(int zoom, QPoint viewportPos);
    // Zooms about the middle of the view.
    void zoomTo(int zoom);
    // The next larger or smaller factor (steps = +1 or -1), about `viewportPos`.
    void zoomStep(int steps, QPoint viewportPos);
    void zoomStep(int steps);

protected:
    void wheelEvent(QWheelEvent *e) override;

private:
    PageCanvas *m_canvas;
    int m_wheelAngle = 0;
};

} // namespace k26
