/*
 * Provides the widgets that the property dialogs share: lists whose entries carry integer codes, a
 * colour swatch with its chooser, a 3 x 3 anchor grid, the border lists, the position number boxes
 * and the caption font setter. Values come in through setters and go back through readers. A
 * stored value that a widget cannot show, such as an unknown code or an out-of-range anchor, is
 * kept and returned as it came, so an untouched record is written back the same. Number errors and
 * the colour and font choosers all go through the Prompter passed in.
 */
#include "dialogs/dialog_parts.h"

#include "components/paint_helpers.h"
#include "model/helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace k26 {

// PNG reads as well as the others, so it is listed with them; "All files" finds a picture whose
// name does not end the usual way.
const QString PictureFilter = QStringLiteral(
    "All Picture (*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|(*.bmp)|*.bmp|(*.jpg)|*.jpg|"
    "(*.gif)|*.gif|(*.png)|*.png|All files (*)|*");

// ---- Lists that store codes ------------------------------------------------------------------

void fillCodeList(QComboBox *list, const QStringList &entries, int firstCode)
{
    // Clearing first lets a list be refilled without keeping stale entries and codes.
    list->clear();
    for (int i = 0; i < entries.size(); ++i)
        list->addItem(entries[i], firstCode + i);
}

void selectCode(QComboBox *list, int code)
{
    // findData gives -1 when no entry carries this code.
    int at = list->findData(code);
    if (at < 0) {
        // The extra entry goes at the end, so a later call with the same code finds it instead of
        // adding another.
        list->addItem(QStringLiteral("(stored %1)").arg(code), code);
        at = list->count() - 1;
    }
    list->setCurrentIndex(at);
}

std::optional<int> selectedCode(const QComboBox *list)
{
    // The index is -1 on an empty list or when no entry has been selected.
    if (list->currentIndex() < 0)
        return std::nullopt;
    return list->currentData().toInt();
}

// ---- Colour swatch ---------------------------------------------------------------------------

ColorSwatch::ColorSwatch(const QString &buttonText, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_prompter(prompter)
{
    m_swatch = new QFrame(this);
    m_swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_swatch->setLineWidth(1);
    m_swatch->setFixedSize(44, 22);
    // Auto-filled background makes the palette's Window colour, set in paintSwatch, fill the
    // frame.
    m_swatch->setAutoFillBackground(true);
    m_button = new QPushButton(buttonText, this);
    m_button->setAutoDefault(false); // Enter after the chooser presses the dialog's OK
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_swatch);
    layout->addWidget(m_button);
    layout->addStretch();
    connect(m_button, &QPushButton::clicked, this, &ColorSwatch::choose);
    // Paints the default number value before any setValue call.
    paintSwatch();
}

void ColorSwatch::setValue(const ValueSlot &value)
{
    m_value = value;
    paintSwatch();
    // Emitted on every set, including an unchanged value, and after each colour the user picks.
    emit changed();
}

quint32 ColorSwatch::color() const
{
    // System colours (top bit set) show as the fixed colour they are drawn with.
    return quint32(winColorValue(winColor(m_value.toNumber())));
}

void ColorSwatch::choose()
{
    // The chooser opens at the colour shown; a cancel gives nothing, so the value is kept as it
    // was.
    if (const auto picked = m_prompter.chooseColor(color()))
        setValue(ValueSlot(qint64(*picked)));
}

void ColorSwatch::paintSwatch()
{
    // The palette is copied, changed and set back, so only the Window colour changes.
    QPalette pal = m_swatch->palette();
    pal.setColor(QPalette::Window, winColor(m_value.toNumber()));
    m_swatch->setPalette(pal);
}

// ---- Alignment grid --------------------------------------------------------------------------

namespace {
// The grid measures 2*3 + 3*26 = 84 by 2*3 + 3*20 = 66 pixels, as sizeHint computes.
constexpr int CellW = 26;
constexpr int CellH = 20;
constexpr int GridMargin = 3;
} // namespace

AlignmentGrid::AlignmentGrid(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Fixed at its hint so layouts never stretch the cells away from where clicks are tested.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void AlignmentGrid::setCell(int cell)
{
    m_cell = cell;
    update();
}

QRect AlignmentGrid::cellRect(int cell) const
{
    // Cell 5 is column 5 % 3 = 2 and row 5 / 3 = 1, so its rectangle starts at (3 + 52, 3 + 20) =
    // (55, 23).
    return QRect(GridMargin + (cell % 3) * CellW, GridMargin + (cell / 3) * CellH, CellW, CellH);
}

QSize AlignmentGrid::sizeHint() const
{
    return QSize(2 * GridMargin + 3 * CellW, 2 * GridMargin + 3 * CellH);
}

void AlignmentGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect(), Qt::white);
    p.setPen(QColor(160, 160, 160));
    for (int i = 0; i < 9; ++i)
        p.drawRect(cellRect(i).adjusted(1, 1, -2, -2));
    // An anchor outside 0..8 leaves the grid drawn with no marker.
    if (m_cell < 0 || m_cell > 8)
        return;
    // For cell 0, (3, 3, 26, 20) is inset to a 15 x 11 marker starting at (8, 7).
    const QRect r = cellRect(m_cell).adjusted(5, 4, -6, -5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(41, 104, 207));
    p.drawRect(r);
}

void AlignmentGrid::mousePressEvent(QMouseEvent *event)
{
    // A click in the margin hits no cell and changes nothing.
    for (int i = 0; i < 9; ++i) {
        if (cellRect(i).contains(event->position().toPoint())) {
            // The cell is set before the signal, so a listener reading cell() sees the new one.
            setCell(i);
            emit cellClicked(i);
            return;
        }
    }
}

// ---- Border lists ----------------------------------------------------------------------------

BorderFrame::BorderFrame(const QStringList &shapes, QWidget *parent)
    : QGroupBox(QStringLiteral("Border"), parent)
{
    m_shape = new QComboBox(this);
    m_shape->setObjectName(QStringLiteral("cmbBorderShape"));
    m_width = new QComboBox(this);
    m_width->setObjectName(QStringLiteral("cmbBorderWidth"));
    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("cmbBorderStyle"));
    // Shape codes start at 0 in the order the caller gives the entries.
    fillCodeList(m_shape, shapes);
    QStringList widths;
    for (int w = 1; w <= 20; ++w)
        widths << QString::number(w);
    fillCodeList(m_width, widths, 1);
    // Style codes run from 0 for "Transparent" to 5 for "Dash-Dot-Dot".
    fillCodeList(m_style, {QStringLiteral("Transparent"), QStringLiteral("Solid"),
                           QStringLiteral("Dash"), QStringLiteral("Dot"),
                           QStringLiteral("Dash Dot"), QStringLiteral("Dash-Dot-Dot")});
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Border Shape"), this), 0, 0);
    grid->addWidget(m_shape, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Border Width"), this), 1, 0);
    grid->addWidget(m_width, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Border Style"), this), 2, 0);
    grid->addWidget(m_style, 2, 1);
    grid->setColumnStretch(1, 1);
}

void BorderFrame::setBorder(int shape, int width, int style)
{
    // Each unknown code gets its own "(stored N)" entry, so shape, width and style are each kept
    // separately.
    selectCode(m_shape, shape);
    selectCode(m_width, width);
    selectCode(m_style, style);
}

int BorderFrame::shape(int fallback) const
{
    return selectedCode(m_shape).value_or(fallback);
}

int BorderFrame::width(int fallback) const
{
    return selectedCode(m_width).value_or(fallback);
}

int BorderFrame::style(int fallback) const
{
    return selectedCode(m_style).value_or(fallback);
}

// ---- Position boxes --------------------------------------------------------------------------

QString positionFieldName(PositionField f)
{
    switch (f) {
    case PositionField::Left:
        return QStringLiteral("Left");
    case PositionField::Top:
        return QStringLiteral("Top");
    case PositionField::Width:
        return QStringLiteral("Width");
    case PositionField::Height:
        return QStringLiteral("Height");
    }
    // Reached only for a value outside the four enumerators; the name is then empty.
    return {};
}

std::optional<qint16> readWholeNumber(const QLineEdit *box, const QString &name, Prompter &prompter)
{
    // Only an optional sign followed by digits passes, so "", "1.5", "1e3" and "1 2" are refused;
    // surrounding spaces are trimmed first.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = box->text().trimmed();
    bool ok = false;
    const qlonglong n = whole.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    // Too many digits for qlonglong leaves ok false; "40000" parses but fails the range test; both
    // give the message.
    if (ok && n >= -32768 && n <= 32767)
        return qint16(n);
    prompter.message(QStringLiteral("%1 must be a whole number from -32768 to 32767.").arg(name),
                     QStringLiteral("HVN-K26"), Prompter::Icon::Warning);
    return std::nullopt;
}

PositionFrame::PositionFrame(const QList<PositionField> &fields, QWidget *parent)
    : QGroupBox(QStringLiteral("Position"), parent), m_fields(fields)
{
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = positionFieldName(fields[i]);
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt") + name);
        box->setMaximumWidth(70);
        auto *label = new QLabel(name, this);
        label->setBuddy(box);
        // Two fields to a row: the fourth field (i = 3) goes in row 1, label in column 2 and box
        // in column 3.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(box, i / 2, (i % 2) * 2 + 1);
        m_boxes << box;
    }
    // The empty fifth column takes the spare width, keeping the boxes to the left.
    grid->setColumnStretch(4, 1);
}

QLineEdit *PositionFrame::box(PositionField f) const
{
    const int at = int(m_fields.indexOf(f));
    // Nothing when this frame was not built with the field.
    return at < 0 ? nullptr : m_boxes[at];
}

void PositionFrame::setValues(const PositionValues &v)
{
    // Fields without a box are skipped, so a Left/Top frame ignores width and height.
    const auto put = [this](PositionField f, qint16 n) {
        if (QLineEdit *b = box(f))
            b->setText(QString::number(n));
    };
    put(PositionField::Left, v.left);
    put(PositionField::Top, v.top);
    put(PositionField::Width, v.width);
    put(PositionField::Height, v.height);
}

std::optional<PositionValues> PositionFrame::read(Prompter &prompter, PositionValues base) const
{
    // Read in the order the records are stored: Left, Width, Top, Height.
    const std::pair<PositionField, qint16 PositionValues::*> order[] = {
        {PositionField::Left, &PositionValues::left},
        {PositionField::Width, &PositionValues::width},
        {PositionField::Top, &PositionValues::top},
        {PositionField::Height, &PositionValues::height}};
    // A missing box leaves base's value in place.
    for (const auto &[field, member] : order) {
        QLineEdit *b = box(field);
        if (!b)
            continue;
        const auto n = readWholeNumber(b, positionFieldName(field), prompter);
        if (!n) {
            // Focus and selection put the user straight onto the bad text to retype it.
            b->setFocus();
            b->selectAll();
            // Values read before the failure are dropped, because only the local copy of base held
            // them.
            return std::nullopt;
        }
        base.*member = *n;
    }
    return base;
}

// ---- Caption font ----------------------------------------------------------------------------

qint16 CaptionFont::storedSize() const
{
    // Clamped before the cast so an extreme size cannot overflow qint16; 8.25 is kept as 8.
    return qint16(std::clamp(roundHalfEven(size), -32768.0, 32767.0));
}

CaptionFontSetter::CaptionFontSetter(Prompter &prompter, QObject *parent)
    : QObject(parent), m_prompter(prompter)
{
}

void CaptionFontSetter::addBox(QWidget *box)
{
    m_boxes << box;
    // Showing the font at once means a box added after setFont still gets the current face.
    showFont();
}

void CaptionFontSetter::setFont(const CaptionFont &font)
{
    m_font = font;
    showFont();
}

void CaptionFontSetter::choose()
{
    const Prompter::FontChoice initial{m_font.name.toText(), m_font.size, m_font.bold,
                                       m_font.italic};
    const auto picked = m_prompter.chooseFont(initial);
    // A cancelled chooser returns nothing, so the stored face, size and style stay as they were.
    if (!picked)
        return;
    m_font.name = picked->name;
    m_font.size = picked->size;
    m_font.bold = picked->bold;
    m_font.italic = picked->italic;
    showFont();
}

void CaptionFontSetter::showFont()
{
    // The boxes show the face and style; the size is kept within what a one-line box can show.
    QFont f;
    // An empty face leaves QFont's default family.
    if (!m_font.name.toText().isEmpty())
        f.setFamily(m_font.name.toText());
    // Only the display is clamped: 36 points shows at 20 and 4 at 6, while m_font.size keeps the
    // chosen size.
    f.setPointSizeF(std::clamp(m_font.size, 6.0, 20.0));
    f.setBold(m_font.bold);
    f.setItalic(m_font.italic);
    for (QWidget *box : std::as_const(m_boxes))
        box->setFont(f);
}

} // namespace k26
