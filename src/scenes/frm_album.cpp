/*
 * Draws and runs the album window. It shows twenty thumbnails in a five-column grid, each with a
 * name label, plus a red selection frame, an emblem over the last slot and four tool buttons.
 * thumbRect turns a slot index into its grid rectangle, and the frame, the names and the emblem
 * are all placed from that rectangle. Each edit writes Project::Album at once, redraws through
 * showSlot or refresh and emits albumChanged. The buttons and the Delete key act on the single
 * selected index, m_selected.
 */
#include "scenes/frm_album.h"

#include "components/picture_surface.h"
#include "dialogs/dialog_parts.h"
#include "model/own_texts.h"
#include "model/project.h"
#include "model/prompter.h"
#include "widgets/tool_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace k26 {

namespace {

// Divides the window's twip size into pixels.
constexpr int TwipsPerPixel = 15;
constexpr int Columns = 5;
constexpr QPoint GridOrigin(40, 56);
constexpr int ColumnStep = 172;
constexpr int RowStep = 134;
constexpr int NameHeight = 18;
constexpr int FrameWidth = 3;
constexpr int ButtonTop = 600;
constexpr int ButtonStep = 103;

const QString OpenTitle = QStringLiteral("Open");

// For example, slot 7 sits in column 2 and row 1, so its top-left corner is (40 + 344, 56 + 134) =
// (384, 190).
QRect thumbRect(int slot)
{
    return QRect(GridOrigin + QPoint(slot % Columns * ColumnStep, slot / Columns * RowStep),
                 QSize(AlbumThumb::Width, AlbumThumb::Height));
}

// The small images of the four tool buttons, drawn here like the editor's.
QImage buttonImage(int index)
{
    // Each image is 16x16 and transparent, with shapes in one light grey. Index 3 and any higher
    // index draw the return arrow.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    switch (index) {
    case 0: // move left
        p.drawPolygon(QPolygonF({{8, 3}, {8, 13}, {2, 8}}));
        p.drawPolygon(QPolygonF({{14, 3}, {14, 13}, {8, 8}}));
        break;
    case 1: // move right
        p.drawPolygon(QPolygonF({{2, 3}, {2, 13}, {8, 8}}));
        p.drawPolygon(QPolygonF({{8, 3}, {8, 13}, {14, 8}}));
        break;
    case 2: // tidy: the gaps close
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(2 + i * 4.5, 4, 3.5, 8));
        break;
    default: { // return
        // The return arrow is a stroked elbow plus a filled head, so the pen and the brush are
        // swapped and then swapped back.
        QPainterPath path;
        path.moveTo(13, 3);
        path.lineTo(13, 10);
        path.lineTo(5, 10);
        p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawPolygon(QPolygonF({{6, 6}, {6, 14}, {1.5, 10}}));
        break;
    }
    }
    return img;
}

// The red frame around the selected thumbnail; clicks pass through it.
class SelectionFrame : public QWidget
{
public:
    explicit SelectionFrame(QWidget *parent) : QWidget(parent)
    {
        // Presses and double clicks reach the thumbnail underneath, so the selected slot stays
        // clickable.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        const QRect r = rect();
        // Four bars FrameWidth thick run along the edges, and the middle stays unpainted.
        // QRect::bottom() and right() are one less than the far edge, hence the +1.
        p.drawRect(r.left(), r.top(), r.width(), FrameWidth);
        p.drawRect(r.left(), r.bottom() - FrameWidth + 1, r.width(), FrameWidth);
        p.drawRect(r.left(), r.top(), FrameWidth, r.height());
        p.drawRect(r.right() - FrameWidth + 1, r.top(), FrameWidth, r.height());
    }
};

// The fixed picture over the twentieth slot.
class AlbumEmblem : public QWidget
{
public:
    explicit AlbumEmblem(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Inset by 1.5 px so the 2 px border pen stays inside the widget.
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0x2B, 0x4C, 0x7E));
        g.setColorAt(1, QColor(0x10, 0x1C, 0x33));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x8A, 0xA4, 0xC8), 2));
        p.drawRoundedRect(r, 8, 8);
        // A small stack of frames.
        p.setPen(QPen(QColor(0xDD, 0xE6, 0xF2), 2));
        p.setBrush(Qt::NoBrush);
        // Both rectangles are 44x32, the second 8 px right and down, so they overlap as a stack.
        const QPointF c(r.center().x(), r.top() + 42);
        p.drawRect(QRectF(c.x() - 26, c.y() - 20, 44, 32));
        p.setBrush(QColor(0x3E, 0x6A, 0xA8));
        p.drawRect(QRectF(c.x() - 18, c.y() - 12, 44, 32));
        p.setPen(QColor(0xDD, 0xE6, 0xF2));
        QFont f = font();
        f.setBold(true);
        f.setPointSize(10);
        p.setFont(f);
        p.drawText(QRectF(r.left(), r.bottom() - 34, r.width(), 22), Qt::AlignCenter,
                   ownText(u"txtAlbumEmblem"));
    }
};

} // namespace

AlbumThumb::AlbumThumb(QWidget *parent) : QWidget(parent)
{
    // The fixed size matches the size thumbRect uses, so the grid arithmetic holds.
    setFixedSize(Width, Height);
}

void AlbumThumb::setPicture(const QImage &img)
{
    // Kept at thumbnail size: twenty full pictures are not needed to draw twenty thumbnails.
    m_picture = img.isNull() ? QImage()
                             : img.scaled(Width - 2, Height - 2, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
    update();
}

void AlbumThumb::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // An empty slot shows only the dark fill and the border.
    p.fillRect(rect(), QColor(0x20, 0x24, 0x2C));
    if (!m_picture.isNull())
        p.drawImage(1, 1, m_picture);
    p.setPen(QColor(0xA0, 0xA4, 0xAB));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AlbumThumb::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed();
}

void AlbumThumb::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

frmAlbum::frmAlbum(Project &project, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_project(project), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmAlbum"));
    // 13520 / 15 = 901 and 9630 / 15 = 642 pixels.
    setFixedSize(WidthTwips / TwipsPerPixel, HeightTwips / TwipsPerPixel);
    // The window takes the keys itself (Delete); none of its controls takes the focus.
    setFocusPolicy(Qt::StrongFocus);

    for (int i = 0; i < Slots; ++i) {
        auto *thumb = new AlbumThumb(this);
        thumb->setObjectName(QStringLiteral("imgPic_%1").arg(i));
        thumb->move(thumbRect(i).topLeft());
        // Each lambda captures its own slot index i by value.
        connect(thumb, &AlbumThumb::pressed, this, [this, i] { select(i); });
        // Selecting first makes choosePicture write into the slot that was double-clicked.
        connect(thumb, &AlbumThumb::doubleClicked, this, [this, i] {
            select(i);
            choosePicture();
        });
        m_thumbs[i] = thumb;

        auto *name = new QLabel(this);
        name->setObjectName(QStringLiteral("lblName_%1").arg(i));
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setStyleSheet(QStringLiteral("color: white;"));
        const QRect t = thumbRect(i);
        // The label is ColumnStep - 4 = 168 px wide and starts 17 px left of the thumbnail, since
        // (172 - 133) / 2 = 19, minus 2. That roughly centres it under the picture.
        name->setGeometry(t.left() - (ColumnStep - t.width()) / 2 + 2, t.bottom() + 3,
                          ColumnStep - 4, NameHeight);
        m_names[i] = name;
    }
    auto *emblem = new AlbumEmblem(this);
    emblem->setObjectName(QStringLiteral("imgCover"));
    const QRect last = thumbRect(Slots - 1);
    // Covers the last thumbnail and its name with a 6 px margin. raise puts it above both, so slot
    // 19's thumbnail receives no clicks.
    emblem->setGeometry(last.adjusted(-6, -6, 6, NameHeight + 8));
    emblem->raise();

    // Created after the thumbnails and raised again on each select, so it always draws over them.
    m_frame = new SelectionFrame(this);
    m_frame->setObjectName(QStringLiteral("shpFrame"));
    buildButtons();

    // select places the frame before refresh loads every slot.
    select(0);
    refresh();
}

void frmAlbum::buildButtons()
{
    static const char *const captions[] = {"   <<", "   >>", "Tidy up", "Return"};
    // The width of the button row is three steps plus 73 px for the last button, centred: (901 -
    // 382) / 2 = 259 for the first x.
    const int total = 3 * ButtonStep + 73;
    for (int i = 0; i < 4; ++i) {
        auto *b = new frmAlignBtn(this);
        b->setObjectName(QStringLiteral("cmdTool_%1").arg(i));
        b->setCaption(QString::fromLatin1(captions[i]));
        b->setPicture(buttonImage(i));
        b->move((width() - total) / 2 + i * ButtonStep, ButtonTop);
        // Pressed look: the button sinks 2 px while held.
        connect(b, &frmAlignBtn::mouseDown, this, [b] { b->move(b->pos() + QPoint(2, 2)); });
        connect(b, &frmAlignBtn::mouseUp, this, [b] { b->move(b->pos() - QPoint(2, 2)); });
        m_buttons[i] = b;
    }
    connect(m_buttons[0], &frmAlignBtn::click, this, &frmAlbum::moveLeft);
    connect(m_buttons[1], &frmAlignBtn::click, this, &frmAlbum::moveRight);
    connect(m_buttons[2], &frmAlignBtn::click, this, &frmAlbum::tidyUp);
    // Queued: the holder deletes this window, and the button's own release is not done yet.
    connect(m_buttons[3], &frmAlignBtn::click, this, &frmAlbum::returnToEditor,
            Qt::QueuedConnection);
}

void frmAlbum::select(int slot)
{
    // Out-of-range slots are ignored, so m_selected stays within 0..19.
    if (slot < 0 || slot >= Slots)
        return;
    m_selected = slot;
    // The frame is FrameWidth + 1 = 4 px larger than the thumbnail on every side.
    m_frame->setGeometry(
        thumbRect(slot).adjusted(-FrameWidth - 1, -FrameWidth - 1, FrameWidth + 1, FrameWidth + 1));
    m_frame->raise();
    // Takes the focus back, so Delete reaches keyPressEvent after any click.
    setFocus();
}

void frmAlbum::showSlot(int slot)
{
    const QString &path = m_project.Album[slot];
    QLabel *name = m_names[slot];
    // An empty path clears the picture, the name and the tooltip.
    if (path.isEmpty()) {
        m_thumbs[slot]->clear();
        name->clear();
        name->setToolTip(QString());
        return;
    }
    const QImage img = readPictureFile(path);
    // A picture that fails to load keeps the old thumbnail, yet the name and the tooltip still
    // change to the new path.
    if (!img.isNull())
        m_thumbs[slot]->setPicture(img);
    const QString title = TitleOf(path);
    // Middle elision keeps the start and the end of a long title; the full path stays in the
    // tooltip.
    name->setText(name->fontMetrics().elidedText(title, Qt::ElideMiddle, name->width()));
    name->setToolTip(path);
}

void frmAlbum::refresh()
{
    for (int i = 0; i < Slots; ++i)
        showSlot(i);
}

void frmAlbum::choosePicture()
{
    // A cancelled dialog or an empty path leaves the album unchanged and emits nothing.
    const std::optional<Prompter::FileChoice> chosen =
        m_prompter.openFile(OpenTitle, PictureFilter, QString());
    if (!chosen || chosen->path.isEmpty())
        return;
    m_project.Album[m_selected] = chosen->path;
    refresh();
    emit albumChanged();
}

void frmAlbum::deleteSelected()
{
    // Deleting an empty slot does nothing and emits nothing.
    if (m_project.Album[m_selected].isEmpty())
        return;
    m_project.Album[m_selected].clear();
    showSlot(m_selected);
    emit albumChanged();
}

void frmAlbum::swapSelectedWith(int other)
{
    // Swaps first and then selects the other slot, so the frame follows the moved picture.
    std::swap(m_project.Album[m_selected], m_project.Album[other]);
    select(other);
    refresh();
    emit albumChanged();
}

void frmAlbum::moveLeft()
{
    // From slot 0 nothing moves.
    if (m_selected > 0)
        swapSelectedWith(m_selected - 1);
}

void frmAlbum::moveRight()
{
    // Stops at LastMovable, so moveRight never swaps anything into slot 19 under the emblem.
    if (m_selected < LastMovable)
        swapSelectedWith(m_selected + 1);
}

void frmAlbum::tidyUp()
{
    // Covers 21 slots, one more than are shown. For example, {0:"a", 2:"b", 20:"c"} becomes
    // {0:"a", 1:"b", 2:"c"}, and every later slot up to 20 is cleared.
    QStringList kept;
    for (int i = 0; i < TidySlots; ++i)
        if (!m_project.Album[i].isEmpty())
            kept << m_project.Album[i];
    for (int i = 0; i < TidySlots; ++i)
        m_project.Album[i] = i < kept.size() ? kept[i] : QString();
    refresh();
    emit albumChanged();
}

void frmAlbum::returnToEditor()
{
    emit returned();
}

void frmAlbum::keyPressEvent(QKeyEvent *e)
{
    // Delete is handled here; every other key goes on to QWidget.
    if (e->key() == Qt::Key_Delete) {
        deleteSelected();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmAlbum::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A vertical gradient behind everything, then the heading and two separator lines at y = 44
    // and 14 px above the buttons.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x3A, 0x41, 0x4D));
    g.setColorAt(1, QColor(0x1B, 0x1F, 0x26));
    p.fillRect(rect(), g);
    p.setPen(QColor(0xA0, 0xA4, 0xAB));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(true);
    f.setPointSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(GridOrigin.x(), 14, 300, 26), Qt::AlignLeft | Qt::AlignVCenter,
               ownText(u"txtAlbumHeading"));
    p.setPen(QColor(0x60, 0x66, 0x70));
    p.drawLine(GridOrigin.x(), 44, width() - GridOrigin.x(), 44);
    p.drawLine(GridOrigin.x(), ButtonTop - 14, width() - GridOrigin.x(), ButtonTop - 14);
}

} // namespace k26
