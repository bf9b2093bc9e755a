/*
 * Draws the built-in button pictures with QPainter and keeps every finished image for reuse. Each
 * picture is a Draw function working on a 24 x 24 grid. icons() pairs that function with a pixel
 * size, and drawImage scales the grid onto the size, so one drawing serves both the large and the
 * smaller versions. The helpers shape and stroke set the pen; outlined lines stroke the same path
 * twice, first wide in Outline and then narrower in colour. builtinImage draws every number once
 * into a static array and afterwards returns entries from it, with a 1 x 1 transparent image for
 * numbers that have no picture.
 */
#include "components/builtin_images.h"

#include "components/paint_helpers.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <array>
#include <functional>

namespace k26 {

namespace {

// Icons are drawn on a 24 x 24 grid and scaled for the few smaller ones.
using Draw = std::function<void(QPainter &)>;

// Outline is the edge colour of every shape() call and of the wide under-strokes; the others are
// fills shared between icons.
const QColor Outline(30, 40, 60);
const QColor ArrowBlue(45, 120, 215);
const QColor Go(40, 160, 70);
const QColor Stop(210, 50, 45);
const QColor Glass(250, 215, 60);
const QColor Metal(150, 155, 165);
const QColor Warm(245, 150, 30);

// Fills path with fill and outlines it in Outline. line is the pen width in grid units, 1.2 unless
// given. Round caps and joins keep thick outlines from growing pointed corners.
void shape(QPainter &p, const QPainterPath &path, const QColor &fill, qreal line = 1.2)
{
    p.setPen(QPen(Outline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// Draws path as a line only; NoBrush keeps open paths such as the tick from being filled between
// their ends.
void stroke(QPainter &p, const QPainterPath &path, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// closeSubpath joins the last point back to the first, so callers list each corner only once.
QPainterPath polygon(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(pts)));
    path.closeSubpath();
    return path;
}

// An arrow pointing up, rotated by `degrees` about the centre.
Draw arrow(int degrees, bool twin = false)
{
    // degrees and twin are captured by value because the closure stays in the icon table long
    // after arrow returns. Turning about (12, 12) keeps the arrow centred, and Qt turns clockwise
    // on screen, so 90 points right and 270 points left. The transform stays on the painter, which
    // drawImage makes for one image only.
    return [=](QPainter &p) {
        p.translate(12, 12);
        p.rotate(degrees);
        p.translate(-12, -12);
        // The twin form has no shaft; it is two stacked chevrons, the upper spanning y 2 to 11 and
        // the lower y 12 to 21.
        if (twin) {
            shape(p, polygon({{12, 2}, {21, 11}, {16, 11}, {12, 7}, {8, 11}, {3, 11}}), ArrowBlue);
            shape(p, polygon({{12, 12}, {21, 21}, {16, 21}, {12, 17}, {8, 21}, {3, 21}}),
                  ArrowBlue);
            return;
        }
        // A single arrow: the head runs from (12, 2) out to x 2 and 22 at y 12, then a shaft 8
        // wide goes down to y 22.
        shape(p, polygon({{12, 2}, {22, 12}, {16, 12}, {16, 22}, {8, 22}, {8, 12}, {2, 12}}),
              ArrowBlue);
    };
}

void plus(QPainter &p)
{
    shape(p,
          polygon({{9, 3},
                   {15, 3},
                   {15, 9},
                   {21, 9},
                   {21, 15},
                   {15, 15},
                   {15, 21},
                   {9, 21},
                   {9, 15},
                   {3, 15},
                   {3, 9},
                   {9, 9}}),
          Go);
}

void minus(QPainter &p)
{
    QPainterPath r;
    r.addRect(3, 9, 18, 6);
    shape(p, r, Stop);
}

void returnArrow(QPainter &p)
{
    // The hook bends through a quadratic curve at the corner (20, 17) and stops at x 8, inside the
    // head whose base stands at x 9, so the head hides the line's end.
    QPainterPath bend;
    bend.moveTo(20, 4);
    bend.lineTo(20, 13);
    bend.quadTo(20, 17, 16, 17);
    bend.lineTo(8, 17);
    // The dark stroke 5 wide goes first and the blue one 3 wide on top, leaving a dark edge of 1
    // unit on each side.
    stroke(p, bend, Outline, 5);
    stroke(p, bend, ArrowBlue, 3);
    shape(p, polygon({{2, 17}, {9, 11}, {9, 23}}), ArrowBlue);
}

void home(QPainter &p)
{
    // The wall is drawn before the roof, so the roof's outline lies over the top of the wall.
    shape(p, polygon({{4, 12}, {12, 4}, {20, 12}, {20, 21}, {4, 21}}), QColor(235, 235, 225));
    shape(p, polygon({{2, 13}, {12, 3}, {22, 13}, {20, 13}, {12, 5}, {4, 13}}), Stop);
    QPainterPath door;
    door.addRect(10, 14, 4, 7);
    shape(p, door, QColor(140, 90, 50));
}

void power(QPainter &p)
{
    QPainterPath ring;
    // Qt counts angles anticlockwise from 3 o'clock. Starting at 120°, the 300° sweep ends at 60°,
    // which leaves the gap between 60° and 120°.
    ring.arcMoveTo(4, 4, 16, 16, 120); // the ring opens at the top, where the bar is
    ring.arcTo(4, 4, 16, 16, 120, 300);
    // Both dark strokes go down before either green one, so the bar's dark edge never covers the
    // ring's green where the two cross.
    stroke(p, ring, Outline, 4.5);
    QPainterPath bar;
    bar.moveTo(12, 2.5);
    bar.lineTo(12, 11);
    stroke(p, bar, Outline, 4.5);
    stroke(p, ring, Go, 2.5);
    stroke(p, bar, Go, 2.5);
}

void bell(QPainter &p)
{
    QPainterPath b;
    b.moveTo(12, 3);
    // Two cubic curves form the dome, and straight lines flare the rim out to x 3 and 21 at y 18.
    b.cubicTo(18, 3, 18, 9, 18, 13);
    b.lineTo(21, 18);
    b.lineTo(3, 18);
    b.lineTo(6, 13);
    b.cubicTo(6, 9, 6, 3, 12, 3);
    shape(p, b, Glass);
    QPainterPath clapper;
    // The clapper at (12, 20) hangs below the rim at y 18 and is drawn after the bell, over it.
    clapper.addEllipse(QPointF(12, 20), 2.5, 2.5);
    shape(p, clapper, Warm);
}

void sceneDots(QPainter &p)
{
    const QColor colours[4] = {Stop, Go, ArrowBlue, Glass};
    for (int i = 0; i < 4; ++i) {
        QPainterPath d;
        // i % 2 picks the column and i / 2 the row, 10 units apart: i from 0 to 3 gives (7, 7),
        // (17, 7), (7, 17) and (17, 17).
        d.addEllipse(QPointF(7 + (i % 2) * 10, 7 + (i / 2) * 10), 4.5, 4.5);
        shape(p, d, colours[i]);
    }
}

void bulb(QPainter &p, bool lit)
{
    if (lit) {
        for (int i = 0; i < 8; ++i) {
            // Angles start at -90°, straight up on screen because y grows downwards. i = 3, 4 and
            // 5 give 45°, 90° and 135°, the three rays pointing down.
            const qreal a = qDegreesToRadians(i * 45.0 - 90);
            if (i == 4 || i == 3 || i == 5)
                continue; // no rays below, where the base is
            QPainterPath ray;
            // Each ray runs from radius 8.5 to 11 around the globe's centre (12, 10), clear of the
            // glass, whose radius is 6.5.
            ray.moveTo(12 + 8.5 * qCos(a), 10 + 8.5 * qSin(a));
            ray.lineTo(12 + 11 * qCos(a), 10 + 11 * qSin(a));
            stroke(p, ray, Warm, 1.6);
        }
    }
    QPainterPath glass;
    glass.addEllipse(QPointF(12, 10), 6.5, 6.5);
    glass.addRect(9, 14, 6, 4);
    // simplified() merges the circle and the neck into one outline, so no seam is drawn where they
    // overlap.
    shape(p, glass.simplified(), lit ? Glass : QColor(235, 235, 220));
    QPainterPath base;
    base.addRect(9, 18, 6, 4);
    shape(p, base, Metal);
    // A thin line at y 20 splits the base into two bands.
    stroke(
        p,
        [] {
            QPainterPath l;
            l.moveTo(9, 20);
            l.lineTo(15, 20);
            return l;
        }(),
        Outline, 0.8);
}

void sun(QPainter &p)
{
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0);
        QPainterPath ray;
        // Rays every 45° run from radius 7.5 to 10.5 about (12, 12), leaving a gap of 2 around the
        // disc of radius 5.5 that is drawn after them.
        ray.moveTo(12 + 7.5 * qCos(a), 12 + 7.5 * qSin(a));
        ray.lineTo(12 + 10.5 * qCos(a), 12 + 10.5 * qSin(a));
        stroke(p, ray, Warm, 2);
    }
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 5.5, 5.5);
    shape(p, disc, Glass);
}

void moon(QPainter &p)
{
    QPainterPath full, bite;
    full.addEllipse(QPointF(11, 12), 9, 9);
    bite.addEllipse(QPointF(16, 9), 8, 8);
    // The bite circle sits up and to the right of the full one, so the subtraction leaves a
    // crescent that opens that way.
    shape(p, full.subtracted(bite), QColor(240, 225, 130));
}

void play(QPainter &p)
{
    shape(p, polygon({{6, 3}, {21, 12}, {6, 21}}), Go);
}

void pause(QPainter &p)
{
    QPainterPath bars;
    bars.addRect(5, 4, 5, 16);
    // Both rectangles go into one path, so they get one fill and one outline in a single shape
    // call.
    bars.addRect(14, 4, 5, 16);
    shape(p, bars, ArrowBlue);
}

void stopSquare(QPainter &p)
{
    QPainterPath sq;
    sq.addRoundedRect(4, 4, 16, 16, 2, 2);
    shape(p, sq, Stop);
}

void check(QPainter &p)
{
    QPainterPath tick;
    tick.moveTo(4, 13);
    tick.lineTo(10, 19);
    tick.lineTo(20, 5);
    stroke(p, tick, Outline, 5);
    stroke(p, tick, Go, 3);
}

void cross(QPainter &p)
{
    QPainterPath x;
    x.moveTo(5, 5);
    // moveTo starts the second bar as its own subpath; without it the line would continue from
    // (19, 19) and the cross would become a Z.
    x.lineTo(19, 19);
    x.moveTo(19, 5);
    x.lineTo(5, 19);
    stroke(p, x, Outline, 5);
    stroke(p, x, Stop, 3);
}

void star(QPainter &p)
{
    QPolygonF pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36° apart, starting from the top, alternate between radius 10 for the five
        // tips and radius 4.2 for the inner corners; the centre at y 12.5 sits half a unit below
        // the grid's middle.
        const qreal a = qDegreesToRadians(i * 36.0 - 90);
        const qreal r = i % 2 ? 4.2 : 10;
        pts << QPointF(12 + r * qCos(a), 12.5 + r * qSin(a));
    }
    QPainterPath s;
    s.addPolygon(pts);
    s.closeSubpath();
    shape(p, s, Glass);
}

void clockFace(QPainter &p)
{
    QPainterPath face;
    face.addEllipse(QPointF(12, 12), 9.5, 9.5);
    shape(p, face, Qt::white, 1.6);
    QPainterPath hands;
    hands.moveTo(12, 12);
    hands.lineTo(12, 6);
    hands.moveTo(12, 12);
    hands.lineTo(16, 14);
    stroke(p, hands, Outline, 1.6);
}

void gear(QPainter &p)
{
    shape(p, gearPath(QPointF(12, 12), 10, 7.2, 3), Metal);
}

void lock(QPainter &p)
{
    QPainterPath shackle;
    shackle.moveTo(7.5, 11);
    shackle.lineTo(7.5, 7.5);
    // The arc on the circle centred at (12, 7.5) with radius 4.5 runs from the left side over the
    // top to the right, joining the legs at x 7.5 and 16.5.
    shackle.arcTo(7.5, 3, 9, 9, 180, -180);
    shackle.lineTo(16.5, 11);
    stroke(p, shackle, Outline, 2.5);
    QPainterPath body;
    body.addRoundedRect(4, 11, 16, 11, 2, 2);
    // The body is drawn after the shackle, so it covers the shackle's ends at y 11.
    shape(p, body, Glass);
}

void fan(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        // save and restore give each blade a fresh transform, so the turns are 0°, 120° and 240°
        // instead of adding up.
        p.save();
        p.translate(12, 12);
        p.rotate(i * 120);
        QPainterPath blade;
        blade.moveTo(0, 0);
        blade.cubicTo(-6, -4, -3, -11, 2, -10);
        blade.cubicTo(4, -7, 3, -3, 0, 0);
        shape(p, blade, ArrowBlue);
        p.restore();
    }
    QPainterPath hub;
    // The hub is drawn last, over the point where the three blades meet.
    hub.addEllipse(QPointF(12, 12), 2.5, 2.5);
    shape(p, hub, Metal);
}

void curtain(QPainter &p)
{
    QPainterPath rail;
    rail.addRect(2, 2, 20, 3);
    shape(p, rail, Metal);
    // Each drape is 7 wide under the rail and 4 wide at the bottom, so the gap between the two
    // widens downwards.
    shape(p, polygon({{3, 5}, {10, 5}, {7, 22}, {3, 22}}), QColor(180, 60, 90));
    shape(p, polygon({{14, 5}, {21, 5}, {21, 22}, {17, 22}}), QColor(180, 60, 90));
}

void door(QPainter &p)
{
    QPainterPath frame;
    frame.addRect(5, 2, 14, 20);
    shape(p, frame, QColor(160, 105, 60));
    QPainterPath knob;
    knob.addEllipse(QPointF(15.5, 12.5), 1.5, 1.5);
    // With a radius of only 1.5, the knob takes a pen of 0.8 instead of the default 1.2.
    shape(p, knob, Glass, 0.8);
}

void screen(QPainter &p)
{
    QPainterPath tv;
    tv.addRoundedRect(2, 4, 20, 13, 1.5, 1.5);
    shape(p, tv, QColor(60, 70, 90));
    QPainterPath glow;
    // The glowing glass sits 2 units inside the case on every side: x 4 to 20 inside x 2 to 22,
    // and y 6 to 15 inside y 4 to 17.
    glow.addRect(4, 6, 16, 9);
    shape(p, glow, QColor(120, 190, 240), 0.6);
    shape(p, polygon({{9, 17}, {15, 17}, {17, 21}, {7, 21}}), Metal);
}

void note(QPainter &p)
{
    QPainterPath n;
    n.addEllipse(QPointF(7, 18), 3.5, 2.8);
    n.addEllipse(QPointF(17, 16), 3.5, 2.8);
    shape(p, n, ArrowBlue);
    QPainterPath stems;
    // Each stem rises at the right side of a note head (x 10.3 for the head centred at x 7, x 20.3
    // for the one at x 17), and the top segment joins the two as a beam.
    stems.moveTo(10.3, 18);
    stems.lineTo(10.3, 5);
    stems.lineTo(20.3, 3);
    stems.lineTo(20.3, 16);
    stroke(p, stems, Outline, 1.8);
}

void thermometer(QPainter &p)
{
    QPainterPath t;
    t.addRoundedRect(9.5, 2, 5, 15, 2.5, 2.5);
    t.addEllipse(QPointF(12, 18), 4, 4);
    shape(p, t.simplified(), Qt::white);
    QPainterPath m;
    m.addRect(11, 8, 2, 9);
    m.addEllipse(QPointF(12, 18), 2.5, 2.5);
    // The mercury is filled with no pen and drawn inside the white tube, so only the tube carries
    // an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Stop);
    p.drawPath(m.simplified());
}

void snowflake(QPainter &p)
{
    QPainterPath s;
    for (int i = 0; i < 3; ++i) {
        const qreal a = qDegreesToRadians(i * 60.0 + 90);
        // Three diameters at 90°, 150° and 210° give six arms 60° apart, each 10 long from the
        // centre.
        s.moveTo(12 - 10 * qCos(a), 12 - 10 * qSin(a));
        s.lineTo(12 + 10 * qCos(a), 12 + 10 * qSin(a));
    }
    stroke(p, s, Outline, 3.5);
    stroke(p, s, QColor(120, 200, 245), 2);
}

void flame(QPainter &p)
{
    QPainterPath f;
    // The outline runs clockwise from the tip down the right side, round the base at y 22, up the
    // left side, and back in through an inner notch at (12, 13) to the tip.
    f.moveTo(12, 2);
    f.cubicTo(20, 10, 20, 14, 18, 18);
    f.cubicTo(16, 22, 8, 22, 6, 18);
    f.cubicTo(4, 14, 7, 10, 9, 9);
    f.cubicTo(9, 12, 11, 13, 12, 13);
    f.cubicTo(10, 8, 12, 5, 12, 2);
    shape(p, f, Warm);
}

void droplet(QPainter &p)
{
    QPainterPath d;
    d.moveTo(12, 2);
    // Four cubic curves, mirrored about x = 12, run from the point at (12, 2) down the right side,
    // round the bottom at y 22 and up the left side.
    d.cubicTo(16, 9, 19, 12, 19, 15);
    d.cubicTo(19, 19, 16, 22, 12, 22);
    d.cubicTo(8, 22, 5, 19, 5, 15);
    d.cubicTo(5, 12, 8, 9, 12, 2);
    shape(p, d, QColor(70, 150, 235));
}

void dimmer(QPainter &p)
{
    QPainterPath track;
    track.addRoundedRect(2, 10, 20, 4, 2, 2);
    shape(p, track, QColor(90, 95, 110));
    QPainterPath level;
    // The lit part of the track spans x 3 to 13, ending under the knob that spans x 11 to 16; it
    // is drawn with no pen, so only the track keeps an outline.
    level.addRect(3, 11, 10, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Glass);
    p.drawPath(level);
    QPainterPath knob;
    knob.addRoundedRect(11, 5, 5, 14, 1.5, 1.5);
    shape(p, knob, Qt::white);
}

void dot(QPainter &p)
{
    QPainterPath d;
    d.addEllipse(QPointF(12, 12), 7, 7);
    shape(p, d, Go, 1.6);
}

void threeDots(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        QPainterPath d;
        // The dots are centred at x 5, 12 and 19 with radius 3, which leaves a gap of 1 between
        // neighbours.
        d.addEllipse(QPointF(5 + i * 7, 12), 3, 3);
        shape(p, d, ArrowBlue);
    }
}

void spotlight(QPainter &p)
{
    // The beam is drawn first, so the lamp head (y 2 to 10) covers the beam's narrow top at y 9.
    shape(p, polygon({{9, 9}, {15, 9}, {22, 22}, {2, 22}}), QColor(255, 240, 170), 0.8);
    QPainterPath head;
    head.addRoundedRect(7, 2, 10, 8, 2, 2);
    shape(p, head, QColor(70, 75, 90));
}

void sunrise(QPainter &p)
{
    QPainterPath half;
    half.moveTo(5, 17);
    // This is the upper half of the circle centred at (12, 17) with radius 7; closeSubpath draws
    // the flat base back to (5, 17), one unit above the ground line at y 18.
    half.arcTo(5, 10, 14, 14, 180, -180);
    half.closeSubpath();
    shape(p, half, Warm);
    QPainterPath ground;
    ground.moveTo(2, 18);
    ground.lineTo(22, 18);
    stroke(p, ground, Outline, 1.6);
    QPainterPath up;
    // The small arrow above is a stem from y 8 up to 2 plus two strokes from (9, 5) and (15, 5)
    // meeting at its top.
    up.moveTo(12, 8);
    up.lineTo(12, 2);
    up.moveTo(9, 5);
    up.lineTo(12, 2);
    up.lineTo(15, 5);
    stroke(p, up, Outline, 1.6);
}

void bed(QPainter &p)
{
    QPainterPath frame;
    frame.addRect(2, 13, 20, 5);
    shape(p, frame, QColor(120, 140, 200));
    QPainterPath pillow;
    pillow.addRoundedRect(3, 9, 7, 4, 1.5, 1.5);
    shape(p, pillow, Qt::white);
    QPainterPath legs;
    legs.moveTo(3, 18);
    legs.lineTo(3, 21);
    legs.moveTo(21, 18);
    legs.lineTo(21, 21);
    // The last segment in legs is the headboard, a line up the left side from y 18 to y 6.
    legs.moveTo(2, 6);
    legs.lineTo(2, 18);
    stroke(p, legs, Outline, 1.8);
}

// Pairs a drawing in 24 x 24 grid units with the pixel size of the image it is drawn into, which
// may be smaller than the grid.
struct Icon
{
    Draw draw;
    QSize size;
};

// Mid is 16 wide and 17 high, so its grid is scaled unevenly: 16/24 across and 17/24 down. Small
// scales by 15/24 both ways.
const QSize Big(24, 24), Mid(16, 17), Small(15, 15);

// The table is built on the first call and kept. Entry k draws picture number k + 2, as the
// trailing comments count, so numbers 0 and 1 have no entry.
const std::array<Icon, BuiltinImageCount - 1> &icons()
{
    static const std::array<Icon, BuiltinImageCount - 1> table = {{
        {arrow(0), Big},                            // 2 up
        {arrow(180), Big},                          // 3 down
        {arrow(270), Big},                          // 4 left
        {arrow(90), Big},                           // 5 right
        {plus, Big},                                // 6
        {minus, Big},                               // 7
        {returnArrow, Big},                         // 8 return (the template's and Return's)
        {home, Big},                                // 9
        {power, Big},                               // 10
        {bell, Big},                                // 11
        {sceneDots, Big},                           // 12
        {sun, Big},                                 // 13 brighter
        {moon, Big},                                // 14 night
        {[](QPainter &p) { bulb(p, false); }, Big}, // 15 light (new buttons)
        {[](QPainter &p) { bulb(p, true); }, Big},  // 16 light on
        {play, Big},                                // 17
        {pause, Big},                               // 18
        {stopSquare, Big},                          // 19
        {check, Big},                               // 20
        {cross, Big},                               // 21
        {star, Big},                                // 22
        {clockFace, Big},                           // 23
        {gear, Big},                                // 24
        {lock, Big},                                // 25
        {fan, Big},                                 // 26
        {curtain, Big},                             // 27
        {door, Big},                                // 28
        {screen, Big},                              // 29
        {note, Big},                                // 30
        {thermometer, Big},                         // 31
        {snowflake, Big},                           // 32
        {flame, Big},                               // 33
        {droplet, Big},                             // 34
        {dimmer, Big},                              // 35
        {arrow(0, true), Big},                      // 36 fast up
        {arrow(180, true), Big},                    // 37 fast down
        {power, Mid},                               // 38 small power
        {arrow(0), Mid},                            // 39 small up
        {arrow(180), Mid},                          // 40 small down
        {plus, Small},                              // 41 small plus
        {minus, Small},                             // 42 small minus
        {dot, Small},                               // 43 indicator
        {threeDots, Big},                           // 44 more
        {spotlight, Big},                           // 45
        {sunrise, Big},                             // 46
        {bed, Big},                                 // 47 sleep
    }};
    return table;
}

} // namespace

namespace {

QImage drawImage(int number)
{
    // Numbers of 1 and below, and numbers past BuiltinImageCount, get a 1 x 1 transparent image
    // instead of an icon.
    if (number <= 1 || number > BuiltinImageCount) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    // The table starts at picture 2, so number 2 is entry 0 and BuiltinImageCount is the last
    // entry, at index BuiltinImageCount - 2.
    const Icon &icon = icons()[number - 2];
    QImage img(icon.size, QImage::Format_ARGB32);
    // A new QImage's pixels are not initialised, so the image is cleared to transparent before
    // anything is painted.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The scale maps the 24-unit grid onto the image, so every Draw works in the same coordinates;
    // for Small, 15 / 24 = 0.625, and pen widths shrink by the same factor.
    p.scale(icon.size.width() / 24.0, icon.size.height() / 24.0);
    icon.draw(p);
    return img;
}

} // namespace

QImage builtinImage(int number)
{
    // Drawn once each, for every thread (built once, then only read): every button built from
    // its record assigns its picture again.
    static const std::array<QImage, BuiltinImageCount + 1> drawn = [] {
        // Entries 0 and 1 hold the blank image from drawImage, so every index from 0 to
        // BuiltinImageCount has an image.
        std::array<QImage, BuiltinImageCount + 1> all;
        for (int n = 0; n <= BuiltinImageCount; ++n)
            all[n] = drawImage(n);
        return all;
    }();
    // Out-of-range numbers, negative ones included, read entry 0, the same blank image as number
    // 1.
    return drawn[number >= 1 && number <= BuiltinImageCount ? number : 0];
}

} // namespace k26
