#pragma once

#include "components/component.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace k26 {

// One component of the current page: its kind and its number (1..count) on the page.
struct ComponentRef
{
    Kind kind = Kind::Button;
    int index = 0;
    bool operator==(const ComponentRef &) const = default;
};

// The canvas `picDraw`: shows the current page at panel resolution. It owns the components per
// kind (index 0 is the hidden template), paints them in z-order over the page's background with
// the editor's overlays, and turns mouse input into component and canvas events. A press is
// captured by what it hit, so the move and release events go to the same target.
class PageCanvas : public QWidget
{
    Q_OBJECT
public:
    // The picture box is one pixel larger than the panel in each direction.
    static constexpr int BoxWidth = PanelWidth + 1;
    static constexpr int BoxHeight = PanelHeight + 1;
    static constexpr int GripCount = 8;

    explicit PageCanvas(QWidget *parent = nullptr);
    ~PageCanvas() override;

    Component &templ(Kind k) { return *m_items[int(k)][0]; }
    // Number of instances of a kind on the canvas (the template not counted).
    int loaded(Kind k) const { return int(m_items[int(k)].size()) - 1; }
    // Instance 1..loaded(k), or nullptr.
    Component *component(Kind k, int index) const;
    Component *component(const ComponentRef &r) const { return component(r.kind, r.index); }
    // Makes instance loaded(k) + 1 from the kind's template and puts it in front of all others.
    Component &load(Kind k);
    // Removes the kind's last instance.
    void unload(Kind k);

    void setBackground(const QImage &img);
    const QImage &background() const { return m_background; }

    // The editor's resize grips around a component rectangle (canvas pixels).
    void showGrips(const QRect &anchor);
    void hideGrips();
    bool gripsShown() const { return m_gripsShown; }
    QRect gripRect(int i) const;

    // The four grey bars outlining a drag box.
    void placeEdgeBars(const QRect &box);
    void showEdgeBars(bool visible);
    bool edgeBarsShown() const { return m_edgeBarsShown; }

    // The topmost visible component under a canvas pixel.
    std::optional<ComponentRef> componentAt(QPoint px) const;
    // What the canvas shows, at panel size.
    QImage grabPage() const;
    // Widget position of a canvas pixel (tests and tools press there).
    QPoint widgetPos(QPoint canvasPx) const { return canvasPx; }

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
    int gripAt(QPoint px) const;
    ComponentMouse componentMouse(const QMouseEvent *e, int button) const;
    void beginPress(QMouseEvent *e);

    std::array<std::vector<std::unique_ptr<Component>>, 6> m_items;
    std::vector<ComponentRef> m_zorder; // back to front
    QImage m_background;
    bool m_gripsShown = false;
    QRect m_anchorRect;
    bool m_edgeBarsShown = false;
    QRect m_edgeBox;

    // The captured press.
    Target m_target = Target::None;
    ComponentRef m_targetRef;
    int m_targetGrip = -1;
    QPointF m_partOrigin; // twips, relative to the component
};

// The buttons held during a move, as the component events carry them (1 left, 2 right, 4 middle).
int mouseButtonsCode(Qt::MouseButtons b);

} // namespace k26
