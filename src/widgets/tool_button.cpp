/*
 * Implements the tool-row button: paintEvent draws a fixed face, then the picture and caption at
 * rectangles each subclass chooses, and the mouse handlers turn Qt events into mouseDown, mouseUp,
 * click and mouseMove with codes from mouseButtonCode and mouseShiftCode and positions in twips.
 * m_pressPending ties the press, double-click and release handlers together so a press is ended
 * once by mouseUp and click. The two subclasses at the end fix the size, the image list and where
 * image and caption go.
 */
#include "widgets/tool_button.h"

#include "widgets/tool_button_images.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace k26 {

namespace {
// Pixel positions are multiplied by this: a press at pixel (10, 4) is reported as (150, 60).
constexpr int Tpp = 15;
const QColor CaptionWhite(255, 255, 255);
const QColor CaptionGrey(128, 128, 128);
} // namespace

int mouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        // Any other button reports 0.
        return 0;
    }
}

int mouseShiftCode(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Shift with Alt gives 5, Ctrl alone 2.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

ToolButton::ToolButton(QSize size, QImage (*imageSource)(int), QWidget *parent)
    : QWidget(parent), m_imageSource(imageSource)
{
    resize(size);
    // paintEvent fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ToolButton::setCaption(const QString &text)
{
    m_caption = text;
    update();
}

void ToolButton::setPic(qint16 v)
{
    m_pic = v;
    // v goes straight to the image source; an index the list does not have yields a null image,
    // which paintEvent skips.
    setPicture(m_imageSource(v));
}

void ToolButton::setPicture(const QImage &img)
{
    m_picture = img;
    update();
}

QColor ToolButton::captionColor() const
{
    return isEnabled() ? CaptionWhite : CaptionGrey;
}

QFont ToolButton::captionFont() const
{
    QFont f = font();
    f.setPixelSize(11);
    return f;
}

void ToolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The half-pixel inset puts the 1-px rim on pixel centres so it is neither blurred nor
    // clipped.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The white shows in the corners left outside the rounded face.
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The face: a dark grey gradient with a faint light rim.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(96, 98, 104));
    g.setColorAt(0.5, QColor(62, 64, 70));
    g.setColorAt(1, QColor(40, 41, 46));
    p.setPen(QPen(QColor(140, 144, 152), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!m_picture.isNull())
        p.drawImage(imageRect(), m_picture);
    p.setFont(captionFont());
    p.setPen(captionColor());
    p.drawText(captionRect(), captionFlags(), m_caption);
}

void ToolButton::mousePressEvent(QMouseEvent *e)
{
    m_lastButton = mouseButtonCode(e->button());
    m_lastShift = mouseShiftCode(e->modifiers());
    m_lastPos = e->position() * Tpp;
    m_pressPending = true;
    // A slot connected to mouseDown may delete this button; the QPointer is null then, and the
    // code after the emit leaves the object alone.
    const QPointer<ToolButton> self(this);
    // Read before the emit: held then, no longer down afterwards and still pending means the
    // release went elsewhere.
    const bool held = QGuiApplication::mouseButtons() & e->button();
    emit mouseDown(m_lastButton, m_lastShift, float(m_lastPos.x()), float(m_lastPos.y()));
    // A modal window the holder opened on the press takes the release with it; end the press
    // here so the holder's pressed look does not stay behind.
    if (self && m_pressPending && held && !(QGuiApplication::mouseButtons() & e->button()))
        endPress(m_lastButton, m_lastShift, m_lastPos);
}

void ToolButton::endPress(int button, int shift, QPointF twips)
{
    m_pressPending = false;
    emit mouseUp(button, shift, float(twips.x()), float(twips.y()));
    emit click();
}

void ToolButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click counts as a press of its own. Where the platform has
    // already delivered it as a press, it is not raised twice.
    if (m_pressPending)
        return;
    // Qt delivers the second press of a double click as this event after the first release has
    // cleared m_pressPending; the following release ends it through mouseReleaseEvent.
    m_pressPending = true;
    emit mouseDown(m_lastButton, m_lastShift, float(m_lastPos.x()), float(m_lastPos.y()));
}

void ToolButton::mouseReleaseEvent(QMouseEvent *e)
{
    // Runs even when the pointer has left the button.
    endPress(mouseButtonCode(e->button()), mouseShiftCode(e->modifiers()), e->position() * Tpp);
}

void ToolButton::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position() * Tpp;
    int buttons = 0;
    // Held buttons are summed, so left and right together give 3.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (e->buttons() & b)
            buttons |= mouseButtonCode(b);
    emit mouseMove(buttons, mouseShiftCode(e->modifiers()), float(pos.x()), float(pos.y()));
}

void ToolButton::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    emit resized();
}

void ToolButton::changeEvent(QEvent *e)
{
    // The caption colour depends on isEnabled, so the button repaints when that changes.
    if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

// --- the two layouts ------------------------------------------------------------------------

uxrNewBtn::uxrNewBtn(QWidget *parent) : ToolButton(QSize(53, 53), mainCommandImage, parent) {}

QRect uxrNewBtn::imageRect() const
{
    // The 16 x 16 image near the top, with the caption below from y 29.
    return QRect(20, 8, 16, 16);
}
QRect uxrNewBtn::captionRect() const
{
    return QRect(0, 29, 53, 22);
}
int uxrNewBtn::captionFlags() const
{
    return Qt::AlignHCenter | Qt::AlignTop;
}

frmAlignBtn::frmAlignBtn(QWidget *parent) : ToolButton(QSize(73, 25), alignImage, parent) {}

QRect frmAlignBtn::imageRect() const
{
    return QRect(5, 5, 16, 16);
}
QRect frmAlignBtn::captionRect() const
{
    // The caption starts at x 23, two pixels right of the image's end at x 21, and takes the rest
    // of the button.
    return QRect(23, 6, width() - 23, height() - 6);
}
int frmAlignBtn::captionFlags() const
{
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace k26
