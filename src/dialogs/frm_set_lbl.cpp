/*
 * Builds a two-tab property dialog for one label record and writes the edits back on OK. The
 * constructor builds both tabs and fixes the dialog size, then showRecord fills the widgets from
 * m_rec. accept validates the position boxes, copies the widget values into a copy of m_rec and
 * replaces m_rec only on success. The caption goes through boxText on the way in. On the way out,
 * caption() either restores the original text or converts the edited text to CR LF breaks.
 */
#include "dialogs/frm_set_lbl.h"

#include "dialogs/dialog_flags.h"
#include "dialogs/dialog_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace k26 {

namespace {

// The dialog as designed: 8475 x 7245 twips.
constexpr QSize DialogSize(565, 483);

// The list index is the stored shape code: setBorder gets BorderShape directly, so code 4 shows as
// Rounded Rectangle.
const QStringList LabelShapes = {QStringLiteral("Rectangle"),
                                 QStringLiteral("Square"),
                                 QStringLiteral("Oval"),
                                 QStringLiteral("Circle"),
                                 QStringLiteral("Rounded Rectangle"),
                                 QStringLiteral("Rounded Square")};

// A caption as the box shows it: one line break character.
QString boxText(const QString &caption)
{
    QString t = caption;
    // CR LF must be replaced before lone CR, or each CR LF pair would become two breaks. For
    // example, "A\r\nB\rC" becomes "A\nB\nC".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QGroupBox *colorFrame(const QString &title, ColorSwatch *swatch, QWidget *parent)
{
    auto *frame = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(swatch);
    // The trailing stretch keeps the swatch at the frame's left edge.
    row->addStretch();
    return frame;
}

} // namespace

frmSetLbl::frmSetLbl(const LabelRec &rec, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_rec(rec)
{
    setObjectName(QStringLiteral("frmSetLbl"));
    setWindowTitle(QStringLiteral("Label Property"));
    // The label dialog takes its window flags from the shared propertyDialogFlags helper.
    setWindowFlags(propertyDialogFlags());

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabStrip"));
    m_tabs->addTab(buildPositionTab(), QStringLiteral("Position/Border"));
    m_tabs->addTab(buildTextTab(), QStringLiteral("Text"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // The size is fixed at DialogSize rather than taken from the layout.
    setFixedSize(DialogSize);

    connect(ok, &QPushButton::clicked, this, &frmSetLbl::accept);
    connect(cancel, &QPushButton::clicked, this, &frmSetLbl::reject);
    // showRecord runs last, because it needs every widget and the font setter created by the tab
    // builders.
    showRecord();
}

QWidget *frmSetLbl::buildPositionTab()
{
    auto *panel = new QWidget;
    m_position = new PositionFrame(
        {PositionField::Left, PositionField::Top, PositionField::Width, PositionField::Height},
        panel);
    m_border = new BorderFrame(LabelShapes, panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(m_position);
    layout->addWidget(m_border);
    layout->addStretch();
    return panel;
}

QWidget *frmSetLbl::buildTextTab()
{
    auto *panel = new QWidget;

    auto *active = new QGroupBox(QStringLiteral("Active"), panel);
    m_txtCaption = new QPlainTextEdit(active);
    m_txtCaption->setObjectName(QStringLiteral("txtCaption"));
    // With wrapping off, the caption box breaks lines only where the caption text has breaks.
    m_txtCaption->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtCaption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtCaption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cmdSetFont = new QPushButton(QStringLiteral("Set Font"), active);
    m_cmdSetFont->setObjectName(QStringLiteral("cmdSetFont"));
    m_cmdSetFont->setAutoDefault(false); // Enter after the chooser presses OK
    // The font setter is created here, so it exists only after buildTextTab has run.
    m_font = new CaptionFontSetter(m_prompter, this);
    m_font->addBox(m_txtCaption);
    auto *activeLayout = new QVBoxLayout(active);
    activeLayout->addWidget(m_txtCaption);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(m_cmdSetFont);
    fontRow->addStretch();
    activeLayout->addLayout(fontRow);

    auto *alignFrame = new QGroupBox(QStringLiteral("Text Alignment"), panel);
    m_align = new AlignmentGrid(alignFrame);
    m_align->setObjectName(QStringLiteral("gridTextAlign"));
    auto *alignLayout = new QHBoxLayout(alignFrame);
    alignLayout->addStretch();
    alignLayout->addWidget(m_align);
    alignLayout->addStretch();

    m_backColor = new ColorSwatch(QStringLiteral("Color"), m_prompter, panel);
    m_backColor->setObjectName(QStringLiteral("swBackColor"));
    m_backColor->button()->setObjectName(QStringLiteral("cmdBackColor"));
    m_foreColor = new ColorSwatch(QStringLiteral("Color"), m_prompter, panel);
    m_foreColor->setObjectName(QStringLiteral("swForeColor"));
    m_foreColor->button()->setObjectName(QStringLiteral("cmdForeColor"));

    auto *side = new QVBoxLayout;
    side->addWidget(alignFrame);
    side->addWidget(colorFrame(QStringLiteral("Background color"), m_backColor, panel));
    side->addWidget(colorFrame(QStringLiteral("Font color"), m_foreColor, panel));
    side->addStretch();
    auto *layout = new QHBoxLayout(panel);
    // Stretch factor 1 gives the caption group all the extra width; the side column keeps its
    // natural width.
    layout->addWidget(active, 1);
    layout->addLayout(side);

    connect(m_cmdSetFont, &QPushButton::clicked, m_font, &CaptionFontSetter::choose);
    return panel;
}

void frmSetLbl::showRecord()
{
    PositionValues v;
    v.left = m_rec.Left;
    v.top = m_rec.Top;
    v.width = m_rec.Width;
    v.height = m_rec.Height;
    m_position->setValues(v);
    // The stored shape, width and style go straight to the border frame, with no mapping.
    m_border->setBorder(m_rec.BorderShape, m_rec.BorderWidth, m_rec.BorderStyle);
    m_txtCaption->setPlainText(boxText(m_rec.Caption));
    m_align->setCell(m_rec.TextPosition);
    CaptionFont font;
    font.name = m_rec.FontName;
    font.size = m_rec.FontSize;
    font.bold = m_rec.FontBold;
    font.italic = m_rec.FontItalic;
    m_font->setFont(font);
    m_backColor->setValue(m_rec.BackColor);
    m_foreColor->setValue(m_rec.ForeColor);
}

QString frmSetLbl::caption() const
{
    // An untouched caption keeps its own line breaks; an edited one breaks lines as the panel's
    // text boxes do, with CR LF.
    const QString text = m_txtCaption->toPlainText();
    // For example, a stored "A\rB" is shown as "A\nB". If left unchanged, it is returned as
    // "A\rB"; if edited to "A\nC", it becomes "A\r\nC".
    if (text == boxText(m_rec.Caption))
        return m_rec.Caption;
    QString out = text;
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

void frmSetLbl::accept()
{
    const auto pos = m_position->read(m_prompter);
    if (!pos) {
        // The refused box is on the first tab: bring it into view.
        m_tabs->setCurrentIndex(0);
        return;
    }
    LabelRec r = m_rec;
    r.Left = pos->left;
    r.Width = pos->width;
    r.Top = pos->top;
    r.Height = pos->height;
    // The border values read back are each given the stored value as their argument.
    r.BorderShape = qint16(m_border->shape(m_rec.BorderShape));
    r.BorderWidth = qint16(m_border->width(m_rec.BorderWidth));
    r.BorderStyle = qint16(m_border->style(m_rec.BorderStyle));
    // caption() compares the box text against m_rec, so it must run before m_rec is replaced.
    r.Caption = caption();
    r.TextPosition = qint16(m_align->cell());
    const CaptionFont &font = m_font->font();
    r.FontBold = font.bold;
    r.FontItalic = font.italic;
    r.FontName = font.name;
    r.FontSize = font.storedSize();
    r.BackColor = m_backColor->value();
    r.ForeColor = m_foreColor->value();
    // m_rec changes only here, so record() keeps the opening record after Cancel.
    m_rec = r;
    QDialog::accept();
}

} // namespace k26
