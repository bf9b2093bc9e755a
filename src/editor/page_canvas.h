#pragma once

#include "components/page_components.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace k26 {

// The canvas `picDraw`: shows the current page at panel resolution. It shows the page's
// components, paints the page through the page renderer and then its own overlay (grips, the
// selected components' marks, edge bars), and turns mouse input into component and canvas
// events. A press is captured by what it hit, so the move and release events go to the same
// target.
class PageCanvas : public QWidget
{
    Q_OBJECT
public:
    // The picture box is one pixel larger than the panel in each direction.
    static constexpr int BoxWidth = PanelWidth + 1;
    static constexpr int BoxHeight = PanelHeight + 1;
    static constexpr int GripCount = 8;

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

    // The editor's resize grips around a component rectangle (canvas pixels).
    void showGrips(const QRect &anchor);
    void hideGrips();
    bool gripsShown() const { return m_gripsShown; }
    QRect gripRect(int i) const;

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
    // What the canvas shows, overlays included, at panel size.
    QImage grabPage() const;
    // Forgets the captured press: a modal window opened on it takes its release.
    void endCapture() { m_target = Target::None; }
    // Widget position of a canvas pixel (tests and tools press there).
    QPoint widgetPos(QPoint canvasPx) const { return canvasPx; }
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

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    enum class Target { None, Canvas, Component, Grip };

    void paintPage(QPainter &p) const;
    void paintOverlay(QPainter &p) const;
    int gripAt(QPoint px) const;
    void updateCursor(QPoint px);
    ComponentMouse componentMouse(const QMouseEvent *e, int button) const;
    void beginPress(QMouseEvent *e);

    PageComponents &m_components;
    bool m_gripsShown = false;
    QRect m_anchorRect;
    bool m_edgeBarsShown = false;
    QRect m_edgeBox;
    bool m_bandShown = false;
    QPointF m_bandFrom;
    QPointF m_bandTo;
    QPoint m_pressGlobal;

    // The captured press.
    Target m_target = Target::None;
    ComponentRef m_targetRef;
    int m_targetGrip = -1;
    QPointF m_partOrigin; // twips, relative to the component
};

// The buttons held during a move, as the component events carry them (1 left, 2 right, 4 middle).
int mouseButtonsCode(Qt::MouseButtons b);

} // namespace k26
