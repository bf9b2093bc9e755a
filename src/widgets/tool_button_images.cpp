/*
 * Paints the small icons of the two button lists on demand: each icon is a function drawing on a
 * 16 x 16 grid, MainImages and AlignImages hold them in index order, and mainCommandImage and
 * alignImage render one into a fresh transparent image through draw. Nothing is cached, so every
 * call paints again. The helpers pen, line, head and box set up strokes and shapes several icons
 * share, and the light palette at the top keeps the drawings visible on the dark button faces.
 */
#include "widgets/tool_button_images.h"

#include "components/paint_helpers.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <array>

namespace k26 {

namespace {

// Light drawings for dark button faces, on a 16 x 16 grid.
const QColor Ink(240, 243, 250);
const QColor Sky(140, 200, 255);
const QColor Sun(255, 214, 102);
const QColor Warn(255, 130, 120);
const QColor Leaf(140, 230, 150);

using Draw = void (*)(QPainter &);

// Clears the brush too, so shapes drawn after it are outlines unless the caller sets a fill.
void pen(QPainter &p, const QColor &c, qreal w = 1.3)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void line(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2)
{
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// A filled arrow head at (x, y) pointing in direction (dx, dy) (one of the four axes).
void head(QPainter &p, qreal x, qreal y, int dx, int dy, const QColor &c, qreal s = 3)
{
    const QPointF tip(x, y);
    const QPointF back(x - dx * s, y - dy * s);
    // Swapping dx and dy gives a vector across the direction for the four axes. Worked: head(p,
    // 11.5, 12.5, 0, 1, c, 3.5) gives tip (11.5, 12.5), back (11.5, 9) and corners (15, 9) and (8,
    // 9).
    const QPointF side(dy * s, dx * s);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({tip, back + side, back - side}));
}

void box(QPainter &p, const QRectF &r, const QColor &fill)
{
    // A 1-px Ink outline goes round every fill, including translucent ones.
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawRect(r);
}

// --- main command row ---

void openFolder(QPainter &p)
{
    pen(p, Ink);
    // A translucent back (alpha 90) behind the solid front flap drawn next.
    p.setBrush(QColor(255, 214, 102, 90));
    p.drawPolygon(
        QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(Sun);
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {15, 7.5}, {13, 13.5}, {1.5, 13.5}}));
}

void saveDisk(QPainter &p)
{
    pen(p, Ink);
    p.setBrush(QColor(140, 200, 255, 110));
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(Ink);
    p.drawRect(QRectF(4.5, 1.5, 6, 4));
    // The brush is cleared so the label area below the filled shutter is only outlined.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 9, 8, 5.5));
}

void sheet(QPainter &p)
{
    pen(p, Ink);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10, 1.5}, {13, 4.5}, {13, 14.5}, {3.5, 14.5}}));
    // These two lines draw the folded top-right corner.
    line(p, 10, 1.5, 10, 4.5);
    line(p, 10, 4.5, 13, 4.5);
}

void newPage(QPainter &p)
{
    sheet(p);
    // newPage and deletePage share the sheet and add a 2-px plus or cross on it.
    pen(p, Leaf, 2);
    line(p, 8.25, 7, 8.25, 13);
    line(p, 5.25, 10, 11.25, 10);
}

void deletePage(QPainter &p)
{
    sheet(p);
    pen(p, Warn, 2);
    line(p, 5.5, 7.5, 11, 13);
    line(p, 11, 7.5, 5.5, 13);
}

void magnifier(QPainter &p)
{
    pen(p, Ink, 1.6);
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    pen(p, Ink, 2.6);
    line(p, 10, 10, 14.5, 14.5);
}

void gear(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPath(gearPath(QPointF(8, 8), 7, 5, 2.2));
}

// A download arrow into a tray, with `pages` stacked sheets beside it.
void download(QPainter &p, int pages, const QColor &arrow)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(60, 62, 68));
    // Each sheet sits 1.5 px down and right of the one before: three pages start at (1.5, 1.5),
    // (3, 3) and (4.5, 4.5).
    for (int i = 0; i < pages; ++i)
        p.drawRect(QRectF(1.5 + i * 1.5, 1.5 + i * 1.5, 5, 6));
    pen(p, Ink);
    p.drawPolyline(QPolygonF({{1.5, 11}, {1.5, 14.5}, {14.5, 14.5}, {14.5, 11}}));
    pen(p, arrow, 2);
    // With its 2-px round cap the shaft reaches y 9, the back of the 3.5-size head whose tip is at
    // 12.5.
    line(p, 11.5, 1.5, 11.5, 8);
    head(p, 11.5, 12.5, 0, 1, arrow, 3.5);
}

void downloadAllPages(QPainter &p)
{
    // The three download icons differ only in page count and arrow colour.
    download(p, 3, Sky);
}
void downloadThisPage(QPainter &p)
{
    download(p, 1, Sky);
}
void downloadAll(QPainter &p)
{
    download(p, 3, Sun);
}

// The panel's screen with a play mark: the project tried on the virtual panel.
void previewPanel(QPainter &p)
{
    pen(p, Ink);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Leaf);
    p.drawPolygon(QPolygonF({{6, 5}, {11, 8}, {6, 11}}));
}

void clockImage(QPainter &p)
{
    pen(p, Ink, 1.4);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    pen(p, Sun, 1.5);
    line(p, 8, 8, 8, 3.8);
    line(p, 8, 8, 11, 9.5);
}

void album(QPainter &p)
{
    pen(p, Ink);
    p.drawRect(QRectF(3.5, 1.5, 11, 9));
    p.setBrush(QColor(40, 44, 50));
    p.drawRect(QRectF(1.5, 4.5, 11, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(Leaf);
    p.drawPolygon(QPolygonF({{2.5, 13.5}, {6, 8.5}, {8.5, 11.5}, {10, 10}, {11.5, 13.5}}));
    p.setBrush(Sun);
    p.drawEllipse(QPointF(9.5, 7), 1.3, 1.3);
}

void sceneLights(QPainter &p)
{
    const QColor c[3] = {Warn, Leaf, Sky};
    for (int i = 0; i < 3; ++i) {
        // Lamps stand at x 3, 8 and 13, each with a translucent beam (alpha 110) widening from 2
        // px to 5 px downward.
        const qreal x = 3 + i * 5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(c[i].red(), c[i].green(), c[i].blue(), 110));
        p.drawPolygon(QPolygonF({{x - 1, 6}, {x + 1, 6}, {x + 2.5, 15}, {x - 2.5, 15}}));
        pen(p, Ink, 1);
        p.setBrush(c[i]);
        p.drawRect(QRectF(x - 1.5, 1.5, 3, 4));
    }
}

// --- editing column ---

// Three bars of different lengths lined up along one edge or centre line.
void alignBars(QPainter &p, bool vertical, int where)
{
    const qreal lengths[2] = {10, 6};
    pen(p, Sky, 1.4);
    // where 0, 1 or 2 puts the guide at the near edge 1.5, the centre 8 or the far edge 14.5;
    // vertical makes the guide run across and the bars stand upright.
    const qreal guide = where == 0 ? 1.5 : where == 1 ? 8 : 14.5;
    if (vertical)
        line(p, 1, guide, 15, guide);
    else
        line(p, guide, 1, guide, 15);
    for (int i = 0; i < 2; ++i) {
        const qreal len = lengths[i];
        // Worked for where 2: the 10-long bar runs 3.5 to 13.5, one pixel short of the guide at
        // 14.5; for where 1 it runs 3 to 13, centred on 8.
        const qreal start = where == 0 ? 2.5 : where == 1 ? 8 - len / 2 : 13.5 - len;
        const qreal across = 3 + i * 6;
        box(p, vertical ? QRectF(across, start, 4, len) : QRectF(start, across, len, 4),
            QColor(240, 243, 250, 90));
    }
}

void alignLefts(QPainter &p)
{
    alignBars(p, false, 0);
}
void alignCenters(QPainter &p)
{
    alignBars(p, false, 1);
}
void alignRights(QPainter &p)
{
    alignBars(p, false, 2);
}
void alignTops(QPainter &p)
{
    alignBars(p, true, 0);
}
void alignMiddles(QPainter &p)
{
    alignBars(p, true, 1);
}
void alignBottoms(QPainter &p)
{
    alignBars(p, true, 2);
}

// A two-headed arrow across (horizontal) or along (vertical) the image.
void twoHeaded(QPainter &p, bool vertical, qreal at)
{
    pen(p, Sun, 1.4);
    // The 2.5-size heads with tips at 1 and 15 have their backs at 3.5 and 12.5, so they cover the
    // shaft ends at 3 and 13.
    if (vertical) {
        line(p, at, 3, at, 13);
        head(p, at, 1, 0, -1, Sun, 2.5);
        head(p, at, 15, 0, 1, Sun, 2.5);
    } else {
        line(p, 3, at, 13, at);
        head(p, 1, at, -1, 0, Sun, 2.5);
        head(p, 15, at, 1, 0, Sun, 2.5);
    }
}

void sameWidth(QPainter &p)
{
    box(p, QRectF(1.5, 1.5, 13, 4), QColor(240, 243, 250, 90));
    box(p, QRectF(1.5, 10.5, 13, 4), QColor(240, 243, 250, 90));
    twoHeaded(p, false, 8);
}

void sameHeight(QPainter &p)
{
    box(p, QRectF(1.5, 1.5, 4, 13), QColor(240, 243, 250, 90));
    box(p, QRectF(10.5, 1.5, 4, 13), QColor(240, 243, 250, 90));
    twoHeaded(p, true, 8);
}

void sameBoth(QPainter &p)
{
    box(p, QRectF(1.5, 1.5, 9, 9), QColor(240, 243, 250, 60));
    box(p, QRectF(5.5, 5.5, 9, 9), QColor(240, 243, 250, 120));
    pen(p, Sun, 1.4);
    line(p, 1.5, 14.5, 4, 12);
    head(p, 1, 15, -1, 0, Sun, 2);
}

void equalSpacing(QPainter &p, bool vertical)
{
    for (int i = 0; i < 3; ++i) {
        // Blocks start at 1.5, 7 and 12.5, each 2.5 thick, leaving gaps from 4 to 7 and 9.5 to
        // 12.5; the marks at 4.5–6.5 and 10–12 sit inside those gaps.
        const qreal at = 1.5 + i * 5.5;
        box(p, vertical ? QRectF(3.5, at, 9, 2.5) : QRectF(at, 3.5, 2.5, 9),
            QColor(240, 243, 250, 120));
    }
    pen(p, Sun, 1.2);
    if (vertical) {
        line(p, 14.5, 4.5, 14.5, 6.5);
        line(p, 14.5, 10, 14.5, 12);
    } else {
        line(p, 4.5, 14.5, 6.5, 14.5);
        line(p, 10, 14.5, 12, 14.5);
    }
}

void hEqual(QPainter &p)
{
    equalSpacing(p, false);
}
void vEqual(QPainter &p)
{
    equalSpacing(p, true);
}

void buttonKind(QPainter &p)
{
    pen(p, Ink, 1.2);
    p.setBrush(QColor(140, 200, 255, 110));
    p.drawRoundedRect(QRectF(1.5, 4, 13, 8), 2.5, 2.5);
    pen(p, Ink, 1);
    line(p, 5, 8, 11, 8);
}

void labelKind(QPainter &p)
{
    QFont f;
    // Qt substitutes another family if this one is not installed.
    f.setFamilies({QStringLiteral("DejaVu Sans")});
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
    pen(p, Sky, 1);
    line(p, 2, 14.5, 14, 14.5);
}

void barKind(QPainter &p)
{
    pen(p, Ink, 1);
    p.drawRect(QRectF(5.5, 1.5, 5, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Leaf);
    p.drawRect(QRectF(6.5, 7, 3, 7));
}

void valueKind(QPainter &p)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans")});
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    pen(p, Ink, 1);
    p.drawRect(QRectF(0.5, 3.5, 15, 9));
    p.setPen(Sun);
    p.drawText(QRectF(0, 3, 16, 10), Qt::AlignCenter, QStringLiteral("%"));
}

void pictureKind(QPainter &p)
{
    pen(p, Ink, 1);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(Leaf);
    p.drawPolygon(QPolygonF({{2.5, 12.5}, {6.5, 7}, {9, 10}, {10.5, 8.5}, {13.5, 12.5}}));
    p.setBrush(Sun);
    p.drawEllipse(QPointF(10.5, 5.5), 1.4, 1.4);
}

// A curved arrow turning back (undo) or forward (redo).
void turn(QPainter &p, bool forward)
{
    if (forward) {
        // Mirroring about x = 8 turns the undo drawing into redo; the transform stays on the
        // painter, which draw creates anew for every image.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(4, 6);
    path.lineTo(10, 6);
    path.cubicTo(15, 6, 15, 14, 10, 14);
    path.lineTo(6, 14);
    pen(p, Ink, 1.8);
    p.drawPath(path);
    head(p, 1, 6, -1, 0, Ink, 3.5);
}

void undo(QPainter &p)
{
    turn(p, false);
}
void redo(QPainter &p)
{
    turn(p, true);
}

QImage draw(Draw d)
{
    // The transparent fill lets the button face show around the strokes.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    d(p);
    return img;
}

// The index into this array is the image number a button passes in; clockImage appears in both
// lists.
const std::array<Draw, MainCommandImageCount> MainImages = {
    openFolder,       saveDisk,   newPage, deletePage,  magnifier,   gear,        downloadAllPages,
    downloadThisPage, clockImage, album,   sceneLights, downloadAll, previewPanel};

const std::array<Draw, AlignImageCount> AlignImages = {
    alignLefts, alignCenters, alignRights, alignTops, alignMiddles, alignBottoms, sameWidth,
    sameHeight, sameBoth,     hEqual,      vEqual,    buttonKind,   labelKind,    barKind,
    clockImage, pictureKind,  valueKind,   undo,      redo};

} // namespace

QImage mainCommandImage(int index)
{
    // Out-of-range indexes give a null image instead of reading outside the array.
    if (index < 0 || index >= MainCommandImageCount)
        return QImage();
    return draw(MainImages[index]);
}

QImage alignImage(int index)
{
    if (index < 0 || index >= AlignImageCount)
        return QImage();
    return draw(AlignImages[index]);
}

} // namespace k26
