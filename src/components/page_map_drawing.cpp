/*
 * Draws a page link map as one image: each node in a grid cell by its column and row, as a page
 * thumbnail, a panel-page tile or a missing-page box, then each link as a curve with an arrow
 * head. Forward links run between facing box sides, a link to itself loops off the top-right
 * corner, and links back or within a column arc over the boxes. The node rectangles come back with
 * the image, so pageMapNodeAt can turn a click into a node index.
 */
#include "components/page_map_drawing.h"

#include "components/page_renderer.h"
#include "model/project.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace k26 {

namespace {

using Kind = PageMapNode::Kind;

constexpr int Margin = 24;
constexpr int TopMargin = 72; // room for the arcs of the links back
constexpr int ColumnGap = 90; // room for the arrows between columns
constexpr int RowGap = 20;
constexpr int LabelHeight = 40; // two lines under a node: number and name, then its marks
// Each cell is a thumbnail plus the gap after it; drawPageMap takes the last column's gap and the
// last row's gap off the image size.
constexpr int CellWidth = MapThumbWidth + ColumnGap;
constexpr int CellHeight = MapThumbHeight + LabelHeight + RowGap;

const QColor Ink(0x30, 0x30, 0x30);
const QColor Start(0x1B, 0x8A, 0x2E);
const QColor Warning(0xC6, 0x28, 0x28);
const QColor PanelPageFill(0xDD, 0xE8, 0xF6);
const QColor MissingFill(0xFD, 0xE4, 0xE4);

// A node at column 2, row 1 has its box at x = 24 + 2 * CellWidth, y = 72 + CellHeight.
QRect boxOf(const PageMapNode &n)
{
    return QRect(Margin + n.column * CellWidth, TopMargin + n.row * CellHeight, MapThumbWidth,
                 MapThumbHeight);
}

QFont mapFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void drawArrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QLineF back(tip, from);
    // QLineF angles grow counter-clockwise with y pointing up, hence the minus on the sine to get
    // screen y.
    const double angle = qDegreesToRadians(back.angle());
    // The two back corners sit 25 degrees either side of the line back towards `from`, 10 pixels
    // from the tip.
    const double spread = qDegreesToRadians(25.0);
    const double length = 10;
    QPolygonF head;
    head << tip
         << tip + QPointF(std::cos(angle + spread) * length, -std::sin(angle + spread) * length)
         << tip + QPointF(std::cos(angle - spread) * length, -std::sin(angle - spread) * length);
    p.drawPolygon(head);
}

void drawEdge(QPainter &p, const PageLinkMap &m, const PageMapEdge &e)
{
    const PageMapNode &from = m.nodes[size_t(e.from)];
    const PageMapNode &to = m.nodes[size_t(e.to)];
    const QRectF a = boxOf(from);
    const QRectF b = boxOf(to);
    const QColor colour = to.kind == Kind::Missing ? Warning : Ink;
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    QPointF tip;
    QPointF towards;
    if (to.column > from.column) {
        const QPointF start(a.right(), a.center().y());
        tip = QPointF(b.left(), b.center().y());
        // Both control points sit halfway across, so the curve leaves and enters its boxes level.
        const double bend = (tip.x() - start.x()) / 2;
        path.moveTo(start);
        towards = tip - QPointF(bend, 0);
        path.cubicTo(start + QPointF(bend, 0), towards, tip);
    } else if (e.from == e.to) {
        // The loop starts 30 pixels left of the top-right corner and ends 30 pixels below it.
        const QPointF start(a.right() - 30, a.top());
        tip = QPointF(a.right(), a.top() + 30);
        towards = tip + QPointF(30, -30);
        path.moveTo(start);
        path.cubicTo(start + QPointF(0, -30), towards, tip);
    } else {
        // Back, or within the column: over the top of both boxes, higher the further it goes.
        const QPointF start(a.center().x() + 12, a.top());
        tip = QPointF(b.center().x() - 12, b.top());
        // Two boxes on one row whose anchor points are 200 pixels apart: lift = 24 + 25 + 0 = 49
        // pixels above the box tops.
        const double lift =
            24 + std::abs(start.x() - tip.x()) / 8 + std::abs(a.top() - b.top()) / 8;
        const double top = std::min(start.y(), tip.y()) - lift;
        // The head opens towards this control point, so it points down onto the target's top.
        towards = QPointF(tip.x(), top);
        path.moveTo(start);
        path.cubicTo(QPointF(start.x(), top), towards, tip);
    }
    p.drawPath(path);
    p.setBrush(colour);
    drawArrowHead(p, tip, towards);
    // Several keys on one link share a single curve, with the count drawn at its midpoint.
    if (e.keys > 1) {
        p.setFont(mapFont(11, true));
        p.drawText(path.pointAtPercent(0.5) + QPointF(4, -4), QStringLiteral("×%1").arg(e.keys));
    }
}

void drawNode(QPainter &p, const PageMapNode &n, const PageShot &shotOf, const OwnTexts &t)
{
    const QRect box = boxOf(n);
    // The label runs half a gap past the box, giving longer names room before they are cut.
    const QRect label(box.left(), box.bottom() + 4, MapThumbWidth + ColumnGap / 2, LabelHeight);
    QString line1;
    QString line2;
    QColor frame = Ink;
    qreal frameWidth = 1;
    switch (n.kind) {
    case Kind::Page: {
        p.drawImage(box, shotOf(n.page).scaled(box.size(), Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation));
        // Shown from 1, though n.page counts from 0.
        line1 = QStringLiteral("%1 \"%2\"").arg(n.page + 1).arg(n.name);
        // Page 0 is the start page; its frame and mark take precedence over the unreachable ones.
        if (n.page == 0) {
            frame = Start;
            frameWidth = 4;
            line2 = t.text(u"txtMapStart");
        } else if (!n.reachable) {
            frame = Warning;
            frameWidth = 4;
            line2 = t.text(u"txtMapUnreachable");
        }
        break;
    }
    case Kind::PanelPage:
        p.setPen(Qt::NoPen);
        p.setBrush(PanelPageFill);
        p.drawRoundedRect(box, 14, 14);
        p.setPen(Ink);
        p.setFont(mapFont(14, true));
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, n.name);
        line1 = t.text(u"txtMapPanelPage");
        break;
    case Kind::Missing:
        p.setPen(Qt::NoPen);
        p.setBrush(MissingFill);
        p.drawRect(box);
        p.setPen(Warning);
        p.setFont(mapFont(14, true));
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, t.text(u"txtMapMissing").arg(n.page));
        frame = Warning;
        frameWidth = 3;
        break;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(frame, frameWidth, n.kind == Kind::Missing ? Qt::DashLine : Qt::SolidLine));
    if (n.kind == Kind::PanelPage)
        p.drawRoundedRect(box, 14, 14);
    else
        p.drawRect(
            QRectF(box).adjusted(-frameWidth / 2, -frameWidth / 2, frameWidth / 2, frameWidth / 2));
    p.setPen(Ink);
    p.setFont(mapFont(12));
    const QFontMetrics fm(p.font());
    // Line one is cut with an ellipsis at the label width; line two is drawn in full, in the frame
    // colour.
    p.drawText(label.left(), label.top() + fm.ascent(),
               fm.elidedText(line1, Qt::ElideRight, label.width()));
    if (!line2.isEmpty()) {
        p.setPen(frame);
        p.setFont(mapFont(12, true));
        p.drawText(label.left(), label.top() + fm.height() + fm.ascent(), line2);
    }
}

} // namespace

PageMapDrawing drawPageMap(const PageLinkMap &map, const Project &project, const OwnTexts &texts)
{
    return drawPageMap(
        map,
        [&project](int page) {
            // Each Page node drawn reads its page and renders it in the editor look.
            return project.readPage(
                page, [](const Page &pg) { return renderPage(pg, RenderOptions{Look::Editor}); });
        },
        texts);
}

PageMapDrawing drawPageMap(const PageLinkMap &map, const PageShot &shotOf, const OwnTexts &texts)
{
    PageMapDrawing d;
    // At least one column and row, so an empty map still gives a valid white image of one cell.
    const QSize size(2 * Margin + std::max(1, map.columns) * CellWidth - ColumnGap,
                     TopMargin + Margin + std::max(1, map.rows) * CellHeight - RowGap);
    d.image = QImage(size, QImage::Format_RGB32);
    d.image.fill(Qt::white);
    QPainter p(&d.image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const PageMapNode &n : map.nodes) {
        drawNode(p, n, shotOf, texts);
        // nodeRects matches map.nodes index for index.
        d.nodeRects.push_back(boxOf(n));
    }
    // Arrows over the nodes, so a link back across a column stays visible.
    for (const PageMapEdge &e : map.edges)
        drawEdge(p, map, e);
    return d;
}

int pageMapNodeAt(const PageMapDrawing &drawing, QPoint at)
{
    // The first box in node order that holds the point; -1 for a gap or a label.
    for (size_t i = 0; i < drawing.nodeRects.size(); ++i)
        if (drawing.nodeRects[i].contains(at))
            return int(i);
    return -1;
}

} // namespace k26
