#include "editor/page_canvas.h"

#include "components/page_renderer.h"
#include "widgets/tool_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace k26 {

namespace {

const QColor GripFill(255, 255, 255);
const QColor GripLine(41, 104, 207);
const QColor EdgeBarColor(0x80, 0x80, 0x80);
constexpr int EdgeBarThickness = 2;

// The pointer over each grip says which way it resizes.
constexpr std::array<Qt::CursorShape, PageCanvas::GripCount> GripCursors = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};

} // namespace

int mouseButtonsCode(Qt::MouseButtons b)
{
    int code = 0;
    if (b & Qt::LeftButton)
        code |= 1;
    if (b & Qt::RightButton)
        code |= 2;
    if (b & Qt::MiddleButton)
        code |= 4;
    return code;
}

PageCanvas::PageCanvas(PageComponents &components, QWidget *parent)
    : QWidget(parent), m_components(components)
{
    setObjectName(QStringLiteral("picDraw"));
    setFixedSize(BoxWidth, BoxHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering a grip changes the pointer.
    setMouseTracking(true);
}

PageCanvas::~PageCanvas() = default;

Component &PageCanvas::load(Kind k)
{
    Component &c = m_components.load(k);
    update();
    return c;
}

void PageCanvas::unload(Kind k)
{
    const ComponentRef last{k, m_components.loaded(k)};
    if (m_target == Target::Component && m_targetRef == last)
        m_target = Target::None;
    m_components.unload(k);
    update();
}

void PageCanvas::build(const Page &page)
{
    if (m_target == Target::Component)
        m_target = Target::None;
    m_components.build(page);
    update();
}

void PageCanvas::showGrips(const QRect &anchor)
{
    m_anchorRect = anchor;
    m_gripsShown = true;
    update();
}

void PageCanvas::hideGrips()
{
    m_gripsShown = false;
    update();
}

QRect PageCanvas::gripRect(int i) const
{
    // Grips sit just outside the anchor; the top-left one is a pixel larger.
    const int l = m_anchorRect.left();
    const int t = m_anchorRect.top();
    const int w = m_anchorRect.width();
    const int h = m_anchorRect.height();
    const int midX = int(l + w / 2.0 - 3);
    const int midY = int(t + h / 2.0 - 3);
    switch (i) {
    case 0:
        return QRect(l - 7, t - 7, 8, 8);
    case 1:
        return QRect(midX, t - 7, 7, 7);
    case 2:
        return QRect(l + w, t - 7, 7, 7);
    case 3:
        return QRect(l - 7, midY, 7, 7);
    case 4:
        return QRect(l + w, midY, 7, 7);
    case 5:
        return QRect(l - 7, t + h, 7, 7);
    case 6:
        return QRect(midX, t + h, 7, 7);
    case 7:
        return QRect(l + w, t + h, 7, 7);
    default:
        return {};
    }
}

void PageCanvas::placeEdgeBars(const QRect &box)
{
    m_edgeBox = box;
    update();
}

void PageCanvas::showEdgeBars(bool visible)
{
    m_edgeBarsShown = visible;
    update();
}

void PageCanvas::showBand(QPointF from, QPointF to)
{
    m_bandFrom = from;
    m_bandTo = to;
    m_bandShown = true;
    update();
}

void PageCanvas::hideBand()
{
    if (!m_bandShown)
        return;
    m_bandShown = false;
    update();
}

QImage PageCanvas::grabPage() const
{
    QImage img(PanelWidth, PanelHeight, QImage::Format_RGB32);
    QPainter p(&img);
    paintPage(p);
    return img;
}

void PageCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPage(p);
}

void PageCanvas::paintPage(QPainter &p) const
{
    // The box is a pixel larger than the page; the page itself comes from the renderer.
    p.fillRect(QRect(0, 0, BoxWidth, BoxHeight), Qt::white);
    k26::paintPage(p, m_components, nullptr, RenderOptions{});
    paintOverlay(p);
}

void PageCanvas::paintOverlay(QPainter &p) const
{
    // Each selected component that shows its own marks gets its eight squares.
    for (const ComponentRef &r : m_components.zorder()) {
        const Component *c = component(r);
        if (!c || !c->Visible() || !c->handlesShown())
            continue;
        for (int i = 0; i < GripCount; ++i) {
            const QRect g = c->handleRectPx(i).translated(c->geometry().topLeft());
            p.fillRect(g, GripLine);
            p.fillRect(g.adjusted(1, 1, -1, -1), GripFill);
        }
    }
    if (m_edgeBarsShown) {
        const QRect b = m_edgeBox;
        p.fillRect(QRect(b.left(), b.top(), EdgeBarThickness, b.height()), EdgeBarColor);
        p.fillRect(QRect(b.left() + b.width(), b.top(), EdgeBarThickness, b.height()),
                   EdgeBarColor);
        p.fillRect(QRect(b.left(), b.top(), b.width(), EdgeBarThickness), EdgeBarColor);
        p.fillRect(QRect(b.left(), b.top() + b.height(), b.width(), EdgeBarThickness),
                   EdgeBarColor);
    }
    if (m_gripsShown) {
        for (int i = 0; i < GripCount; ++i) {
            const QRect g = gripRect(i);
            p.fillRect(g, GripLine);
            p.fillRect(g.adjusted(1, 1, -1, -1), GripFill);
        }
    }
    if (m_bandShown) {
        // Inverting keeps the band visible on any background, dark or light.
        p.save();
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        const QRect band = QRectF(m_bandFrom, m_bandTo).normalized().toRect();
        p.drawRect(band);
        p.restore();
    }
}

void PageCanvas::updateCursor(QPoint px)
{
    const int g = gripAt(px);
    if (g >= 0)
        setCursor(GripCursors[g]);
    else
        unsetCursor();
}

int PageCanvas::gripAt(QPoint px) const
{
    if (!m_gripsShown)
        return -1;
    for (int i = GripCount - 1; i >= 0; --i)
        if (gripRect(i).contains(px))
            return i;
    return -1;
}

ComponentMouse PageCanvas::componentMouse(const QMouseEvent *e, int button) const
{
    const Component *c = component(m_targetRef);
    ComponentMouse m;
    m.button = button;
    m.shift = mouseShiftCode(e->modifiers());
    if (c) {
        const QPointF rel = e->position() - QPointF(c->Left(), c->Top());
        m.x = float(rel.x() * tpp - m_partOrigin.x());
        m.y = float(rel.y() * tpp - m_partOrigin.y());
    }
    return m;
}

void PageCanvas::beginPress(QMouseEvent *e)
{
    const QPoint px = e->position().toPoint();
    m_targetGrip = gripAt(px);
    if (m_targetGrip >= 0) {
        m_target = Target::Grip;
        return;
    }
    if (const auto hit = componentAt(px)) {
        m_target = Target::Component;
        m_targetRef = *hit;
        const Component *c = component(*hit);
        const ComponentPart part = c->partAt(px - c->geometry().topLeft());
        m_partOrigin = c->partOriginTwips(part);
        return;
    }
    m_target = Target::Canvas;
}

void PageCanvas::mousePressEvent(QMouseEvent *e)
{
    m_pressGlobal = e->globalPosition().toPoint();
    // A press with no other button held starts a new capture, also when the last release
    // never came (a modal window opened on the double click took it).
    if (m_target == Target::None || e->buttons() == e->button())
        beginPress(e);
    const int button = mouseButtonCode(e->button());
    const int shift = mouseShiftCode(e->modifiers());
    switch (m_target) {
    case Target::Grip:
        emit gripMouseDown(m_targetGrip, button, shift, e->position());
        break;
    case Target::Component:
        emit componentMouseDown(m_targetRef, componentMouse(e, button));
        break;
    case Target::Canvas:
        emit canvasMouseDown(button, shift, e->position());
        break;
    case Target::None:
        break;
    }
}

void PageCanvas::mouseMoveEvent(QMouseEvent *e)
{
    const int buttons = mouseButtonsCode(e->buttons());
    const int shift = mouseShiftCode(e->modifiers());
    switch (m_target) {
    case Target::Grip:
        emit gripMouseMove(m_targetGrip, buttons, shift, e->position());
        break;
    case Target::Component:
        emit componentMouseMove(m_targetRef, componentMouse(e, buttons));
        break;
    case Target::Canvas:
        emit canvasMouseMove(buttons, shift, e->position());
        break;
    case Target::None:
        updateCursor(e->position().toPoint());
        emit canvasMouseMove(buttons, shift, e->position());
        break;
    }
}

void PageCanvas::mouseReleaseEvent(QMouseEvent *e)
{
    const Target target = m_target;
    // The capture ends when the last button goes up.
    if (e->buttons() == Qt::NoButton)
        m_target = Target::None;
    const int button = mouseButtonCode(e->button());
    const int shift = mouseShiftCode(e->modifiers());
    switch (target) {
    case Target::Grip:
        emit gripMouseUp(m_targetGrip, button, shift, e->position());
        break;
    case Target::Component:
        emit componentMouseUp(m_targetRef, componentMouse(e, button));
        break;
    case Target::Canvas:
        emit canvasMouseUp(button, shift, e->position());
        break;
    case Target::None:
        break;
    }
}

void PageCanvas::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double click is reported as the double click alone; the release
    // that follows still goes to the same target.
    beginPress(e);
    switch (m_target) {
    case Target::Component:
        emit componentDoubleClick(m_targetRef);
        break;
    case Target::Canvas:
        emit canvasDoubleClick();
        break;
    case Target::Grip:
    case Target::None:
        break;
    }
}

} // namespace k26
