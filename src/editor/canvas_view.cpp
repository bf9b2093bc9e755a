#include "editor/canvas_view.h"

#include "editor/page_canvas.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace k26 {

CanvasView::CanvasView(PageCanvas *canvas, QWidget *parent) : QScrollArea(parent), m_canvas(canvas)
{
    setObjectName(QStringLiteral("canvasView"));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setWidget(canvas);
    // The backdrop of the editor shows around a page smaller than the view.
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
}

void CanvasView::zoomAbout(int zoom, QPoint viewportPos)
{
    if (zoom == m_canvas->zoom())
        return;
    // The panel point under the pointer, in fractions of a panel pixel.
    const QPointF panelPt =
        QPointF(m_canvas->mapFrom(viewport(), viewportPos)) / m_canvas->viewScale();
    // The scroll area places the resized canvas at once (it watches its size).
    m_canvas->setZoom(zoom);
    const QPointF after = panelPt * m_canvas->viewScale();
    const QPoint canvasOrigin = m_canvas->mapTo(viewport(), QPoint(0, 0));
    horizontalScrollBar()->setValue(
        horizontalScrollBar()->value() +
        int(std::lround(after.x() + canvasOrigin.x() - viewportPos.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                  int(std::lround(after.y() + canvasOrigin.y() - viewportPos.y())));
}

void CanvasView::zoomTo(int zoom)
{
    zoomAbout(zoom, viewport()->rect().center());
}

void CanvasView::zoomStep(int steps, QPoint viewportPos)
{
    const auto &zooms = PageCanvas::Zooms;
    const auto at = std::find(zooms.begin(), zooms.end(), m_canvas->zoom());
    const int i = std::clamp(int(at - zooms.begin()) + steps, 0, int(zooms.size()) - 1);
    zoomAbout(zooms[i], viewportPos);
}

void CanvasView::zoomStep(int steps)
{
    zoomStep(steps, viewport()->rect().center());
}

void CanvasView::wheelEvent(QWheelEvent *e)
{
    if (!(e->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(e);
        return;
    }
    // One zoom step per notch; a touchpad's small steps add up to a notch first.
    m_wheelAngle += e->angleDelta().y();
    const int notches = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    m_wheelAngle -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        zoomStep(notches > 0 ? 1 : -1, e->position().toPoint());
    e->accept();
}

} // namespace k26
