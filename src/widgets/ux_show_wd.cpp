/*
 * A frameless square tile that paints one built-in image centred and emits clicked when a
 * left-button release lands inside it. setPic stores the number, loads built-in image number plus
 * one and repaints. paintEvent draws the frame first, then the image, and then the word "Custom"
 * only while the number is 0. setSel switches between a raised panel on a pink window colour and
 * no frame on the button-face colour, changing the palette only together with the border. sizeHint
 * asks for a 555-twip square.
 */
#include "widgets/ux_show_wd.h"

#include "components/builtin_images.h"
#include "components/paint_helpers.h"

#include <QMouseEvent>
#include <QPainter>

namespace k26 {

namespace {
const QColor SelectedFace(255, 192, 192);
constexpr qint64 ButtonFace = 0x8000000FLL; // the system button-face colour
// "Custom" sits 5 twips from the left and 195 twips from the top.
constexpr double CustomLeftTwips = 5;
constexpr double CustomTopTwips = 195;
constexpr int TileTwips = 555;
} // namespace

uxShowWd::uxShowWd(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, winColor(ButtonFace));
    setPalette(pal);
    // Starts on number 0, so a new tile shows built-in image 1 with "Custom" beneath it.
    setPic(0);
}

void uxShowWd::setPic(qint16 v)
{
    m_pic = v;
    m_image = builtinImage(v + 1);
    update();
}

void uxShowWd::setSel(bool v)
{
    m_sel = v;
    // Both branches are ints, so the result compares directly with frameStyle().
    const int wanted = v ? (QFrame::Panel | QFrame::Raised) : int(QFrame::NoFrame);
    // The look changes only when the border style does.
    if (frameStyle() == wanted)
        return;
    setFrameStyle(wanted);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, v ? SelectedFace : winColor(ButtonFace));
    setPalette(pal);
}

QRect uxShowWd::pictureRect() const
{
    // Centres by halving the spare room, e.g. a 37-pixel tile and a 16-pixel image give an offset
    // of (37 - 16) / 2 = 10; an image larger than the tile gets a negative offset.
    return QRect(QPoint((width() - m_image.width()) / 2, (height() - m_image.height()) / 2),
                 m_image.size());
}

QSize uxShowWd::sizeHint() const
{
    const int px = twipsToPx(TileTwips);
    return QSize(px, px);
}

void uxShowWd::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.drawImage(pictureRect().topLeft(), m_image);
    if (!customShown())
        return;
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    // The text box runs from this point to the tile's right and bottom edges.
    const QPoint at = twipsToPx(QPointF(CustomLeftTwips, CustomTopTwips));
    p.drawText(QRect(at, QSize(width() - at.x(), height() - at.y())), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Custom"));
}

void uxShowWd::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tile emits nothing, so dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace k26
