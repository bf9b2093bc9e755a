/*
 * Draws the remote control as a fixed-size widget and reports which key a press lands on. Key
 * positions come from remoteSpotsTwips() and go through twipsToPx in spotRect, so painting and hit
 * testing in spotAt share one geometry. KeyTexts and keyColor give each spot its label and colour
 * by index, and paintEvent layers body, window, ring and keys in that order.
 */
#include "widgets/remote_picture.h"

#include "components/paint_helpers.h"
#include "model/key_functions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace k26 {

namespace {

// What each key wears, in spot order.
const char *const KeyTexts[RemoteSpotCount] = {"OFF", "1", "2", "3", "4", "5", "6", "+",  "-",
                                               "F",   "M", "Z", "",  "",  "",  "",  "SET"};

// Order matters: spots 12 to 16 are caught before the spot >= 9 test, so only 9, 10 and 11 get
// green, and 1 to 8 get the light grey.
QColor keyColor(int spot)
{
    if (spot == 0)
        return QColor(200, 45, 40); // Off
    if (spot >= 12 && spot <= 15)
        return QColor(90, 100, 120); // the cursor ring
    if (spot == 16)
        return QColor(45, 120, 215); // Set
    if (spot >= 9)
        return QColor(70, 150, 90); // Fcn, Mem, Zone
    return QColor(225, 225, 230);
}

// Arrow heads on the four cursor keys.
void drawArrow(QPainter &p, QRectF r, int spot)
{
    const QPointF c = r.center();
    // The arrow reaches 28% of the key's width from its centre.
    const qreal s = r.width() * 0.28;
    QPolygonF tri;
    // Spot 12 points up, 13 down, 14 left, 15 right; any other spot returns before drawing, so the
    // caller can pass every key.
    switch (spot) {
    case 12:
        tri << c + QPointF(0, -s) << c + QPointF(s, s * 0.7) << c + QPointF(-s, s * 0.7);
        break;
    case 13:
        tri << c + QPointF(0, s) << c + QPointF(s, -s * 0.7) << c + QPointF(-s, -s * 0.7);
        break;
    case 14:
        tri << c + QPointF(-s, 0) << c + QPointF(s * 0.7, s) << c + QPointF(s * 0.7, -s);
        break;
    case 15:
        tri << c + QPointF(s, 0) << c + QPointF(-s * 0.7, s) << c + QPointF(-s * 0.7, -s);
        break;
    default:
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(tri);
}

} // namespace

RemotePicture::RemotePicture(QWidget *parent) : QWidget(parent)
{
    // Fixed to sizeHint, so a layout cannot stretch the picture away from the key geometry.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Click a key to choose it"));
}

QRect RemotePicture::spotRect(int spot)
{
    // An out-of-range spot gives an empty rectangle, which contains no point.
    if (spot < 0 || spot >= RemoteSpotCount)
        return {};
    const QPoint at = remoteSpotsTwips()[spot];
    return twipsToPx(QRectF(at, QSizeF(RemoteSpotTwips, RemoteSpotTwips)));
}

int RemotePicture::spotAt(QPoint px)
{
    // The first spot containing the point wins, so overlapping keys resolve in spot order.
    for (int s = 0; s < RemoteSpotCount; ++s)
        if (spotRect(s).contains(px))
            return s;
    return -1;
}

QSize RemotePicture::sizeHint() const
{
    return twipsToPx(QRectF(QPointF(0, 0), QSizeF(RemoteSizeTwips))).size();
}

void RemotePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 px so the 1.5-px outline is not clipped at the widget edge.
    const QRectF body = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(70, 74, 82));
    shade.setColorAt(0.5, QColor(45, 48, 55));
    shade.setColorAt(1, QColor(30, 32, 38));
    p.setPen(QPen(QColor(15, 15, 20), 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(body, 14, 14);

    // The infrared window at the top edge and the cursor ring behind the arrow keys.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 20, 25));
    p.drawRoundedRect(QRectF(width() / 2.0 - 12, 4, 24, 6), 3, 3);
    // The ring is the Set key's rectangle grown by 17 px on each side, drawn before the keys so
    // they sit on top of it.
    const QRectF ring = QRectF(spotRect(16)).adjusted(-17, -17, 17, 17);
    p.setBrush(QColor(60, 64, 72));
    p.drawEllipse(ring);

    QFont f = font();
    f.setBold(true);
    for (int s = 0; s < RemoteSpotCount; ++s) {
        const QRectF key = QRectF(spotRect(s)).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(10, 10, 12), 1));
        p.setBrush(keyColor(s));
        // Spots 12 to 16, the arrows and Set, are round; the others are rounded squares.
        if (s >= 12 && s <= 16)
            p.drawEllipse(key);
        else
            p.drawRoundedRect(key, 3, 3);
        drawArrow(p, key, s);
        // Light keys get dark text: the grey (225, 225, 230) has lightness 227, above 160, while
        // the red Off key (200, 45, 40) has lightness 120 and gets white.
        const QColor text = keyColor(s).lightness() > 160 ? QColor(20, 20, 25) : Qt::white;
        p.setPen(text);
        const QString label = QString::fromLatin1(KeyTexts[s]);
        // Labels longer than one character, such as "OFF" and "SET", drop to 5 px to fit; the
        // cursor keys have empty labels and show only their arrows.
        f.setPixelSize(label.size() > 1 ? 5 : 8);
        p.setFont(f);
        p.drawText(key, Qt::AlignCenter, label);
    }
}

void RemotePicture::mousePressEvent(QMouseEvent *event)
{
    // Only presses on a key emit; presses between keys are ignored.
    const int s = spotAt(event->position().toPoint());
    if (s >= 0)
        emit spotClicked(s);
}

} // namespace k26
