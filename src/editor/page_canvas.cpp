/*
 * Shows the page as one cached rendering: pageChanged builds a key of everything the pixels depend
 * on, pageImage renders again only when that key differs, and shownImage keeps a nearest-neighbour
 * enlargement at the device scale, rebuilt when the page, the scale or the panel-colour switch
 * changes. Painting draws only the exposed part: white, then the enlarged page, the grid from
 * GridFromZoom up, and last the overlay, whose marks keep their screen size while their positions
 * scale. A press picks a target (grip, component or bare canvas) in beginPress, and every move and
 * release goes to that target until no button is held. Each event is reported in panel pixels, or
 * in twips relative to the pressed part for components.
 */
#include "editor/page_canvas.h"

#include "components/page_renderer.h"
#include "components/panel_colours.h"
#include "widgets/tool_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace k26 {

namespace {

// A grip or mark is filled with GripLine, then GripFill one pixel inside it, so a 7x7 grip shows a
// one-pixel blue border around a 5x5 white square.
const QColor GripFill(255, 255, 255);
const QColor GripLine(41, 104, 207);
const QColor EdgeBarColor(0x80, 0x80, 0x80);
// Screen pixels at every zoom: paintOverlay places the bars by scale but never scales their
// thickness.
constexpr int EdgeBarThickness = 2;
// The low alpha lets the page show through the grid lines.
const QColor GridColour(0x80, 0x80, 0x80, 0x60);

// The pointer over each grip says which way it resizes.
constexpr std::array<Qt::CursorShape, PageCanvas::GripCount> GripCursors = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};

// `img` with every pixel repeated `s` times in each direction: nearest neighbour, exactly.
QImage scaledNearest(const QImage &img, int s)
{
    // In RGB32 each scan line is an array of QRgb, which the loops below read and write directly;
    // at s == 1 the converted image is the result.
    const QImage src = img.convertToFormat(QImage::Format_RGB32);
    if (s == 1)
        return src;
    // Each source row fills the first of its s output rows pixel by pixel, and the other s - 1
    // rows are byte copies of it. At s = 4 a 3x2 image becomes 12x8; source row 1 is written to
    // row 4 and copied to rows 5, 6 and 7.
    QImage out(src.width() * s, src.height() * s, QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype(out.width()) * 4;
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *first = reinterpret_cast<QRgb *>(out.scanLine(y * s));
        for (int x = 0; x < src.width(); ++x)
            std::fill_n(first + x * s, s, in[x]);
        for (int k = 1; k < s; ++k)
            std::memcpy(out.scanLine(y * s + k), first, rowBytes);
    }
    return out;
}

// Rounds to the nearest whole pixel, halves away from zero: 5 at scale 1.5 gives 7.5, then 8.
int scaled(int v, double scale)
{
    return int(std::lround(v * scale));
}

} // namespace

// A bit mask of the held buttons, so left and right together give 3; any other button adds
// nothing.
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
    // paintEvent fills the exposed part with white itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering a grip changes the pointer.
    setMouseTracking(true);
}

PageCanvas::~PageCanvas() = default;

void PageCanvas::setZoom(int zoom)
{
    // Only a factor from Zooms is taken; any other value (5, say) or the current zoom changes
    // nothing and emits no zoomChanged.
    if (std::find(Zooms.begin(), Zooms.end(), zoom) == Zooms.end() || zoom == m_zoom)
        return;
    m_zoom = zoom;
    updateSize();
    update();
    emit zoomChanged(zoom);
}

int PageCanvas::deviceScale() const
{
    // Whole device pixels per panel pixel, at least 1: zoom 3 at a ratio of 1.25 gives 3.75,
    // rounded to 4.
    return std::max(1, int(std::lround(m_zoom * devicePixelRatioF())));
}

double PageCanvas::viewScale() const
{
    // With deviceScale 4 at ratio 1.25 this is 3.2 screen pixels per panel pixel.
    return deviceScale() / devicePixelRatioF();
}

void PageCanvas::updateSize()
{
    const double s = viewScale();
    // Rounding up lets the widget take in the last, partly covered panel pixel of the box.
    setFixedSize(int(std::ceil(BoxWidth * s)), int(std::ceil(BoxHeight * s)));
}

void PageCanvas::showEvent(QShowEvent *e)
{
    // The screen, and so the device pixel ratio, is known once the canvas is shown.
    updateSize();
    QWidget::showEvent(e);
}

void PageCanvas::setGridShown(bool shown)
{
    m_gridShown = shown;
    update();
}

void PageCanvas::setPanelColours(bool on)
{
    m_panelColours = on;
    update();
}

QPoint PageCanvas::widgetPos(QPoint canvasPx) const
{
    const double s = viewScale();
    // The first widget pixel inside the canvas pixel; the tiny offset keeps a product such as 5 x
    // 3.2 = 16 that lands a hair above a whole number from rounding up to 17. At 3.2, pixel 1
    // gives 4, and canvasPos(4) = floor(1.25) = 1 again.
    return QPoint(int(std::ceil(canvasPx.x() * s - 1e-9)), int(std::ceil(canvasPx.y() * s - 1e-9)));
}

QPoint PageCanvas::canvasPos(QPointF widgetPos) const
{
    const double s = viewScale();
    // Positions left of or above the widget give negative canvas pixels.
    return QPoint(int(std::floor(widgetPos.x() / s)), int(std::floor(widgetPos.y() / s)));
}

QPointF PageCanvas::eventPx(const QMouseEvent *e) const
{
    return QPointF(canvasPos(e->position()));
}

bool PageCanvas::pageChanged() const
{
    // What the page's pixels depend on: the background and, back to front, each component's
    // place, visibility and kept image (a changed property makes a new image).
    std::vector<qint64> key;
    // One entry for the background and four for each component, in front-to-back order, so
    // reordering or adding a component also changes the key.
    key.reserve(m_components.zorder().size() * 4 + 1);
    key.push_back(m_components.background().cacheKey());
    for (const ComponentRef &r : m_components.zorder()) {
        const Component *c = component(r);
        if (!c)
            continue;
        const QRect g = c->geometry();
        // The four entries: kind and index, left and top, width and height (bit 62 flipped while
        // hidden), and the image's cache key only when the component is visible and not empty, so
        // a hidden component's image changes do not cause a new rendering.
        key.push_back(qint64(r.kind) << 32 | quint32(r.index));
        key.push_back(qint64(quint32(g.left())) << 32 | quint32(g.top()));
        key.push_back((qint64(quint32(g.width())) << 32 | quint32(g.height())) ^
                      (c->Visible() ? 0 : qint64(1) << 62));
        key.push_back(c->Visible() && !g.isEmpty() ? c->image().cacheKey() : 0);
    }
    // A null page forces a rendering on the first call even if the key matches. The new key is
    // stored here, so a second call with nothing changed returns false: only a caller that renders
    // on true may call this.
    if (key == m_pageKey && !m_page.isNull())
        return false;
    m_pageKey = std::move(key);
    return true;
}

const QImage &PageCanvas::pageImage() const
{
    if (pageChanged()) {
        m_page = renderPage(m_components, nullptr, RenderOptions{});
        // 0 never equals a device scale, which is at least 1, so the next shownImage call enlarges
        // the new page.
        m_shownScale = 0;
    }
    return m_page;
}

const QImage &PageCanvas::shownImage(int scale) const
{
    // pageImage must run before the comparison below, because a new rendering resets m_shownScale.
    const QImage &page = pageImage();
    if (m_shownScale != scale || m_shownPanelColours != m_panelColours) {
        m_shown = scaledNearest(m_panelColours ? k26::panelColours(page) : page, scale);
        // With scale equal to deviceScale this ratio is the screen's own, so the image's
        // device-independent size is the page times viewScale: 100 pixels at scale 4 and ratio
        // 1.25 are 400 device pixels shown 320 wide.
        m_shown.setDevicePixelRatio(scale / viewScale());
        m_shownScale = scale;
        m_shownPanelColours = m_panelColours;
    }
    return m_shown;
}

Component &PageCanvas::load(Kind k)
{
    Component &c = m_components.load(k);
    update();
    return c;
}

void PageCanvas::unload(Kind k)
{
    // Index loaded(k) is the instance about to go; a press captured on it is dropped so its later
    // moves and release reach no removed component.
    const ComponentRef last{k, m_components.loaded(k)};
    if (m_target == Target::Component && m_targetRef == last)
        m_target = Target::None;
    m_components.unload(k);
    update();
}

void PageCanvas::build(const Page &page)
{
    // Every component is replaced, so a component capture is dropped; grip and canvas captures
    // stay.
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
    return gripRectAt(i, 1.0);
}

QRect PageCanvas::gripViewRect(int i) const
{
    return gripRectAt(i, viewScale());
}

QRect PageCanvas::gripRectAt(int i, double scale) const
{
    // Grips sit just outside the anchor as the screen shows it, at the same size at every zoom;
    // the top-left one is a pixel larger.
    const int l = scaled(m_anchorRect.left(), scale);
    const int t = scaled(m_anchorRect.top(), scale);
    const int w = scaled(m_anchorRect.left() + m_anchorRect.width(), scale) - l;
    const int h = scaled(m_anchorRect.top() + m_anchorRect.height(), scale) - t;
    const int midX = int(l + w / 2.0 - 3);
    const int midY = int(t + h / 2.0 - 3);
    // The order, top-left clockwise by rows (top, middle, bottom), matches GripCursors.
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
    // Hiding an already hidden band asks for no repaint.
    if (!m_bandShown)
        return;
    m_bandShown = false;
    update();
}

QImage PageCanvas::grabPage() const
{
    // At scale 1.0 the overlay lands on panel pixels; the copy keeps it out of the cached page.
    QImage img = m_panelColours ? k26::panelColours(pageImage()) : pageImage().copy();
    QPainter p(&img);
    paintOverlay(p, 1.0);
    return img;
}

void PageCanvas::paintEvent(QPaintEvent *e)
{
    // Zoomed in, the canvas is far larger than the view it scrolls in: only what shows is drawn.
    const QRect exposed = e->rect() & visibleRegion().boundingRect();
    if (exposed.isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(exposed);
    // The box is a pixel larger than the page; the page itself is the renderer's image, scaled.
    p.fillRect(exposed, Qt::white);
    const QImage &shown = shownImage(deviceScale());
    const double dpr = shown.devicePixelRatio();
    // The image stops at the page; the rest of the box stays white. The source rectangle is the
    // same part in device pixels.
    const QRectF part = QRectF(exposed) & QRectF(QPointF(0, 0), shown.deviceIndependentSize());
    if (!part.isEmpty())
        p.drawImage(part, shown, QRectF(part.topLeft() * dpr, part.size() * dpr));
    const double s = viewScale();
    if (gridDrawn())
        paintGrid(p, s, exposed);
    // Last, so marks and grips lie over the page and the grid.
    paintOverlay(p, s);
}

void PageCanvas::paintGrid(QPainter &p, double scale, const QRect &exposed) const
{
    // Only the lines in the exposed part: at 8x the whole grid is far larger than the view.
    const QRect page = QRect(0, 0, int(PanelWidth * scale), int(PanelHeight * scale)) & exposed;
    if (page.isEmpty())
        return;
    p.save();
    p.setPen(QPen(GridColour, 0));
    // Line x lies on the left edge of panel pixel x; lines start at 1 and end at PanelWidth, so
    // the panel's left edge gets none and its right edge does. At scale 4 with exposed x from 0 to
    // 99: x0 = 0, x1 = 25, lines at x = 1..25, the last at 100 clipped away.
    const int x0 = int(page.left() / scale), x1 = int(page.right() / scale) + 1;
    const int y0 = int(page.top() / scale), y1 = int(page.bottom() / scale) + 1;
    for (int x = std::max(x0, 1); x <= std::min(x1, PanelWidth); ++x)
        p.drawLine(QPointF(x * scale, page.top()), QPointF(x * scale, page.bottom() + 1));
    for (int y = std::max(y0, 1); y <= std::min(y1, PanelHeight); ++y)
        p.drawLine(QPointF(page.left(), y * scale), QPointF(page.right() + 1, y * scale));
    p.restore();
}

void PageCanvas::paintOverlay(QPainter &p, double scale) const
{
    // Marks and bars keep their screen size at every zoom; only where they sit scales.
    const auto along = [scale](int at, int extent, int side) {
        // A mark flush with the far edge stays flush with it, one in the middle in the middle.
        return extent > side
                   ? int(std::lround(double(at) * (extent * scale - side) / (extent - side)))
                   : scaled(at, scale);
    };
    // Each selected component that shows its own marks gets its eight squares.
    for (const ComponentRef &r : m_components.zorder()) {
        const Component *c = component(r);
        if (!c || !c->Visible() || !c->handlesShown())
            continue;
        for (int i = 0; i < GripCount; ++i) {
            const QRect h = c->handleRectPx(i);
            // along keeps a mark's screen size while its offset scales so that offset 0 stays at
            // the near edge and offset extent - side lands flush with the scaled far edge. Width
            // 20, a 5-wide mark at 15, scale 4: 15 x 75 / 15 = 75, and 75 + 5 = 80, flush.
            const QRect g(scaled(c->Left(), scale) + along(h.left(), c->Width(), h.width()),
                          scaled(c->Top(), scale) + along(h.top(), c->Height(), h.height()),
                          h.width(), h.height());
            p.fillRect(g, GripLine);
            p.fillRect(g.adjusted(1, 1, -1, -1), GripFill);
        }
    }
    if (m_edgeBarsShown) {
        const int l = scaled(m_edgeBox.left(), scale);
        const int t = scaled(m_edgeBox.top(), scale);
        // The box's edges are scaled separately, as for the grips.
        const QRect b(l, t, scaled(m_edgeBox.left() + m_edgeBox.width(), scale) - l,
                      scaled(m_edgeBox.top() + m_edgeBox.height(), scale) - t);
        // Left and top bars lie on the box's edges; right and bottom bars start just past its
        // width and height.
        p.fillRect(QRect(b.left(), b.top(), EdgeBarThickness, b.height()), EdgeBarColor);
        p.fillRect(QRect(b.left() + b.width(), b.top(), EdgeBarThickness, b.height()),
                   EdgeBarColor);
        p.fillRect(QRect(b.left(), b.top(), b.width(), EdgeBarThickness), EdgeBarColor);
        p.fillRect(QRect(b.left(), b.top() + b.height(), b.width(), EdgeBarThickness),
                   EdgeBarColor);
    }
    if (m_gripsShown) {
        for (int i = 0; i < GripCount; ++i) {
            const QRect g = gripRectAt(i, scale);
            p.fillRect(g, GripLine);
            p.fillRect(g.adjusted(1, 1, -1, -1), GripFill);
        }
    }
    if (m_bandShown) {
        // Inverting keeps the band visible on any background, dark or light.
        p.save();
        // Each pixel under the line is inverted; without antialiasing whole pixels flip.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Normalized so a drag up or to the left still draws a positive rectangle.
        const QRect band = QRectF(m_bandFrom * scale, m_bandTo * scale).normalized().toRect();
        p.drawRect(band);
        p.restore();
    }
}

void PageCanvas::updateCursor(QPoint viewPos)
{
    const int g = gripAt(viewPos);
    if (g >= 0)
        setCursor(GripCursors[g]);
    else
        unsetCursor();
}

int PageCanvas::gripAt(QPoint viewPos) const
{
    if (!m_gripsShown)
        return -1;
    // From the last grip back, so where grips overlap around a tiny anchor the later one wins.
    for (int i = GripCount - 1; i >= 0; --i)
        if (gripViewRect(i).contains(viewPos))
            return i;
    return -1;
}

ComponentMouse PageCanvas::componentMouse(const QMouseEvent *e, int button) const
{
    // Panel pixels relative to the component, times tpp, less the origin of the part hit at the
    // press; if the component is gone, x and y keep their defaults.
    const Component *c = component(m_targetRef);
    ComponentMouse m;
    m.button = button;
    m.shift = mouseShiftCode(e->modifiers());
    if (c) {
        const QPointF rel = eventPx(e) - QPointF(c->Left(), c->Top());
        m.x = float(rel.x() * tpp - m_partOrigin.x());
        m.y = float(rel.y() * tpp - m_partOrigin.y());
    }
    return m;
}

void PageCanvas::beginPress(QMouseEvent *e)
{
    // Grips first, in widget coordinates since they keep screen size; then the topmost component
    // under the pixel; else the bare canvas.
    m_targetGrip = gripAt(e->position().toPoint());
    if (m_targetGrip >= 0) {
        m_target = Target::Grip;
        return;
    }
    const QPoint px = canvasPos(e->position());
    if (const auto hit = componentAt(px)) {
        m_target = Target::Component;
        m_targetRef = *hit;
        const Component *c = component(*hit);
        const ComponentPart part = c->partAt(px - c->geometry().topLeft());
        // The part origin is fixed for the whole press, so every move of a drag measures from the
        // same point.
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
        emit gripMouseDown(m_targetGrip, button, shift, eventPx(e));
        break;
    case Target::Component:
        emit componentMouseDown(m_targetRef, componentMouse(e, button));
        break;
    case Target::Canvas:
        emit canvasMouseDown(button, shift, eventPx(e));
        break;
    case Target::None:
        break;
    }
}

void PageCanvas::mouseMoveEvent(QMouseEvent *e)
{
    // Moves carry all held buttons; component events take the mask in their button field.
    const int buttons = mouseButtonsCode(e->buttons());
    const int shift = mouseShiftCode(e->modifiers());
    switch (m_target) {
    case Target::Grip:
        emit gripMouseMove(m_targetGrip, buttons, shift, eventPx(e));
        break;
    case Target::Component:
        emit componentMouseMove(m_targetRef, componentMouse(e, buttons));
        break;
    case Target::Canvas:
        emit canvasMouseMove(buttons, shift, eventPx(e));
        break;
    case Target::None:
        // With nothing captured the move is a hover: the cursor follows the grips and the canvas
        // still hears it.
        updateCursor(e->position().toPoint());
        emit canvasMouseMove(buttons, shift, eventPx(e));
        break;
    }
    // Sent for every move, whatever the target.
    emit pointerMoved(canvasPos(e->position()));
}

void PageCanvas::mouseReleaseEvent(QMouseEvent *e)
{
    // The release still goes to the captured target although the capture may end here.
    const Target target = m_target;
    // The capture ends when the last button goes up.
    if (e->buttons() == Qt::NoButton)
        m_target = Target::None;
    const int button = mouseButtonCode(e->button());
    const int shift = mouseShiftCode(e->modifiers());
    switch (target) {
    case Target::Grip:
        emit gripMouseUp(m_targetGrip, button, shift, eventPx(e));
        break;
    case Target::Component:
        emit componentMouseUp(m_targetRef, componentMouse(e, button));
        break;
    case Target::Canvas:
        emit canvasMouseUp(button, shift, eventPx(e));
        break;
    case Target::None:
        break;
    }
}

void PageCanvas::leaveEvent(QEvent *e)
{
    emit pointerLeft();
    QWidget::leaveEvent(e);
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
