#pragma once

#include "components/page_components.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace k26 {

// The canvas `picDraw`: shows the current page, magnified by a whole zoom factor. It shows the
// page's components (the editing model's), renders the page once through the page renderer (again
// only when the page changes), shows that very image scaled by nearest neighbour, then draws its
// own overlay (grips, the selected components' marks, edge bars, the band, the pixel grid) at
// screen size, and turns mouse input into component and canvas events in panel pixels. A press is
// captured by what it hit, so the move and release events go to the same target.
class PageCanvas : public QWidget
{
    Q_OBJECT
public:
    // The picture box is one pixel larger than the panel in each direction.
    static constexpr int BoxWidth = PanelWidth + 1;
    static constexpr int BoxHeight = PanelHeight + 1;
    static constexpr int GripCount = 8;
    // The zoom factors offered, smallest first.
    static constexpr std::array<int, 6> Zooms = {1, 2, 3, 4, 6, 8};
    // The pixel grid is drawn from this zoom up.
    static constexpr int GridFromZoom = 4;

    explicit PageCanvas(PageComponents &components, QWidget *parent = nullptr);
    ~PageCanvas() override;

    PageComponents &components() { return m_components; }
    const PageComponents &components() const { return m_components; }
    Component &templ(Kind k) { return m_components.templ(k); }
    // Number of instances of a kind on the canvas (the template not counted).
    int loaded(Kind k) const { return m_components.loaded(k); }
    // Instance 1..loaded(k), or nullptr.
    Component *component(Kind k, int index) const { return m_components.component(k, index); }
    Component *component(const ComponentRef &r) const { return m_components.component(r); }
    // Makes instance loaded(k) + 1 from the kind's template and puts it in front of all others.
    Component &load(Kind k);
    // Removes the kind's last instance.
    void unload(Kind k);
    // Shows `page`: its components from their records and its background picture.
    void build(const Page &page);

    const QImage &background() const { return m_components.background(); }

    // Zoom: each panel pixel is shown as zoom x zoom screen pixels (whole device pixels on a
    // high-DPI screen). The widget resizes with it; the page is not rendered again.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    // Device pixels per panel pixel at the current zoom, and screen (device-independent) pixels
    // per panel pixel: fractional only on a high-DPI screen.
    int deviceScale() const;
    double viewScale() const;
    // Lines between the panel pixels, from GridFromZoom up.
    void setGridShown(bool shown);
    bool gridShown() const { return m_gridShown; }
    bool gridDrawn() const { return m_gridShown && m_zoom >= GridFromZoom; }
    // The page as the panel shows it (16-bit colour), the overlay as before.
    void setPanelColours(bool on);
    bool panelColours() const { return m_panelColours; }
    // The page as the renderer drew it, at panel size, overlay left out.
    const QImage &pageImage() const;

    // The editor's resize grips around a component rectangle (canvas pixels).
    void showGrips(const QRect &anchor);
    void hideGrips();
    bool gripsShown() const { return m_gripsShown; }
    QRect anchorRect() const { return m_anchorRect; }
    // Grip i in canvas pixels (what it covers at 1x), and as the widget shows it: the same size
    // on the screen at every zoom.
    QRect gripRect(int i) const;
    QRect gripViewRect(int i) const;

    // The four grey bars outlining a drag box.
    void placeEdgeBars(const QRect &box);
    void showEdgeBars(bool visible);
    bool edgeBarsShown() const { return m_edgeBarsShown; }
    QRect edgeBarBox() const { return m_edgeBox; }

    // The rubber band between two pointer positions (canvas pixels): four dotted lines that
    // invert what lies under them.
    void showBand(QPointF from, QPointF to);
    void hideBand();
    bool bandShown() const { return m_bandShown; }
    QRectF bandRect() const { return QRectF(m_bandFrom, m_bandTo).normalized(); }

    // The topmost visible component under a canvas pixel.
    std::optional<ComponentRef> componentAt(QPoint px) const
    {
        return m_components.componentAt(px);
    }
    // What the canvas shows at 1x, overlays included, at panel size.
    QImage grabPage() const;
    // Forgets the captured press: a modal window opened on it takes its release.
    void endCapture() { m_target = Target::None; }
    // Widget position of a canvas pixel's top-left at the zoom (tests and tools press there),
    // and the canvas pixel under a widget position.
    QPoint widgetPos(QPoint canvasPx) const;
    QPoint canvasPos(QPointF widgetPos) const;
    // Where on the screen the last press was (menus open there).
    QPoint pressGlobalPos() const { return m_pressGlobal; }

signals:
    void componentMouseDown(k26::ComponentRef ref, const k26::ComponentMouse &m);
    void componentMouseMove(k26::ComponentRef ref, const k26::ComponentMouse &m);
    void componentMouseUp(k26::ComponentRef ref, const k26::ComponentMouse &m);
    void componentDoubleClick(k26::ComponentRef ref);
    // Canvas events carry button, shift and the pointer in canvas pixels.
    void canvasMouseDown(int button, int shift, QPointF px);
    void canvasMouseMove(int button, int shift, QPointF px);
    void canvasMouseUp(int button, int shift, QPointF px);
    void canvasDoubleClick();
    void gripMouseDown(int grip, int button, int shift, QPointF px);
    void gripMouseMove(int grip, int button, int shift, QPointF px);
    void gripMouseUp(int grip, int button, int shift, QPointF px);
    // The pointer is over canvas pixel px (buttons held or not), or has left the canvas.
    void pointerMoved(QPoint px);
    void pointerLeft();
    void zoomChanged(int zoom);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    enum class Target { None, Canvas, Component, Grip };

    // The page and the overlay at `scale` view pixels per panel pixel, within `exposed`.
    void paintCanvas(QPainter &p, double scale, const QRect &exposed) const;
    void paintGrid(QPainter &p, double scale, const QRect &exposed) const;
    void paintOverlay(QPainter &p, double scale) const;
    QRect gripRectAt(int i, double scale) const;
    // The shown page scaled by `scale` device pixels, kept until the page or the scale changes.
    const QImage &shownImage(int scale) const;
    bool pageChanged() const;
    int gripAt(QPoint viewPos) const;
    void updateCursor(QPoint viewPos);
    // The panel pixel under a mouse event.
    QPointF eventPx(const QMouseEvent *e) const;
    ComponentMouse componentMouse(const QMouseEvent *e, int button) const;
    void beginPress(QMouseEvent *e);
    void updateSize();

    PageComponents &m_components;
    bool m_gripsShown = false;
    QRect m_anchorRect;
    bool m_edgeBarsShown = false;
    QRect m_edgeBox;
    bool m_bandShown = false;
    QPointF m_bandFrom;
    QPointF m_bandTo;
    QPoint m_pressGlobal;
    int m_zoom = 1;
    bool m_gridShown = true;
    bool m_panelColours = false;

    // The rendered page, what it was rendered from, and its scaled copy.
    mutable QImage m_page;
    mutable std::vector<qint64> m_pageKey;
    mutable QImage m_shown;
    mutable int m_shownScale = 0;
    mutable bool m_shownPanelColours = false;

    // The captured press.
    Target m_target = Target::None;
    ComponentRef m_targetRef;
    int m_targetGrip = -1;
    QPointF m_partOrigin; // twips, relative to the component
};

// The buttons held during a move, as the component events carry them (1 left, 2 right, 4 middle).
int mouseButtonsCode(Qt::MouseButtons b);

} // namespace k26
