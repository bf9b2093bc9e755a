/*
 * Builds a three-tab property dialog for one picture record and writes the edits back into a copy
 * of that record on OK. The constructor creates the font setter and function panel, builds the
 * tabs, then showRecord fills the widgets. The browse, copy and fit slots change only widget text.
 * accept reads the position boxes through PositionFrame::read, which can refuse, then the paths,
 * caption, alignment, font, colour and function values. m_record is replaced only when every step
 * succeeds.
 */
#include "dialogs/frm_set_pic.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/function_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace k26 {

namespace {

// Each button gets an object name so it can be found by name.
QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter presses OK, also right after a chooser this button opened gives the focus back.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmSetPic::frmSetPic(const PictureRec &rec, const QStringList &pageNames, Prompter &prompter,
                     QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_record(rec)
{
    setObjectName(QStringLiteral("frmSetPic"));
    setWindowTitle(QStringLiteral("Picture Property"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    // The font setter must exist before makeTextTab, which registers the caption box with it.
    m_font = new CaptionFontSetter(prompter, this);
    // The panel is built with the Picture variant of the special page list and becomes the
    // Function tab directly.
    m_function = new FunctionPanel(SpecialPageList::Picture, pageNames, this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabStrip"));
    m_tabs->setMinimumSize(PropertyTabsSize);
    m_tabs->addTab(makePositionTab(), QStringLiteral("Position/Picture"));
    m_tabs->addTab(m_function, QStringLiteral("Function"));
    m_tabs->addTab(makeTextTab(), QStringLiteral("Text"));

    auto *ok = button(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    ok->setDefault(true);
    auto *cancel = button(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // The fixed-size constraint sizes the dialog to its layout and stops it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &frmSetPic::accept);
    connect(cancel, &QPushButton::clicked, this, &frmSetPic::reject);

    // Loading comes last because showRecord uses widgets created by both tab builders.
    showRecord(rec);
}

QWidget *frmSetPic::makePositionTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picPosition"));
    m_position = new PositionFrame(
        {PositionField::Left, PositionField::Top, PositionField::Width, PositionField::Height},
        page);

    auto *files = new QGroupBox(QStringLiteral("Picture"), page);
    files->setObjectName(QStringLiteral("fraPicture"));
    m_picture = new QLineEdit(files);
    m_picture->setObjectName(QStringLiteral("txtPicture"));
    m_picture->setMinimumWidth(340);
    m_activePicture = new QLineEdit(files);
    m_activePicture->setObjectName(QStringLiteral("txtActivePicture"));
    auto *browse = button(QStringLiteral("..."), QStringLiteral("cmdBrowse"), files);
    auto *browseActive = button(QStringLiteral("..."), QStringLiteral("cmdBrowseActive"), files);
    // Both browse buttons are fixed at 32 pixels wide.
    for (QPushButton *b : {browse, browseActive})
        b->setFixedWidth(32);
    auto *copy = button(QStringLiteral("| |"), QStringLiteral("cmdCopyPath"), files);
    copy->setFixedWidth(44);
    auto *fit = button(QStringLiteral("Fit Picture"), QStringLiteral("cmdFit"), files);

    auto *grid = new QGridLayout(files);
    grid->addWidget(new QLabel(QStringLiteral("Inactive Picture Path"), files), 0, 0, 1, 2);
    grid->addWidget(m_picture, 1, 0);
    grid->addWidget(browse, 1, 1);
    // The copy button sits between the two paths and copies the inactive path down into the active
    // one.
    grid->addWidget(copy, 2, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Active Picture Path"), files), 3, 0, 1, 2);
    grid->addWidget(m_activePicture, 4, 0);
    grid->addWidget(browseActive, 4, 1);
    grid->addWidget(fit, 5, 0, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_position, 0, Qt::AlignLeft);
    layout->addWidget(files);
    layout->addStretch();
    connect(browse, &QPushButton::clicked, this, &frmSetPic::browsePicture);
    connect(browseActive, &QPushButton::clicked, this, &frmSetPic::browseActivePicture);
    connect(copy, &QPushButton::clicked, this, &frmSetPic::copyPath);
    connect(fit, &QPushButton::clicked, this, &frmSetPic::fitPicture);
    return page;
}

QWidget *frmSetPic::makeTextTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picText"));
    auto *inactive = new QGroupBox(QStringLiteral("Inactive"), page);
    inactive->setObjectName(QStringLiteral("fraInactiveText"));
    m_caption = new QLineEdit(inactive);
    m_caption->setObjectName(QStringLiteral("txtCaption"));
    auto *setFont = button(QStringLiteral("Set Font"), QStringLiteral("cmdSetFont"), inactive);
    auto *colorFrame = new QGroupBox(QStringLiteral("Font color"), inactive);
    m_fontColor = new ColorSwatch(QStringLiteral("Color"), m_prompter, colorFrame);
    m_fontColor->setObjectName(QStringLiteral("swFontColor"));
    m_fontColor->swatch()->setObjectName(QStringLiteral("picFontColor"));
    m_fontColor->button()->setObjectName(QStringLiteral("cmdFontColor"));
    (new QHBoxLayout(colorFrame))->addWidget(m_fontColor);
    auto *in = new QGridLayout(inactive);
    in->addWidget(m_caption, 0, 0, 1, 2);
    in->addWidget(setFont, 1, 0, Qt::AlignLeft);
    in->addWidget(colorFrame, 2, 0, 1, 2);
    // The minimum width on the empty column keeps the inactive frame wide enough for its font
    // colour row.
    in->setColumnMinimumWidth(1, 120);

    auto *align = new QGroupBox(QStringLiteral("Text Alignment"), page);
    align->setObjectName(QStringLiteral("fraTextAlign"));
    m_textGrid = new AlignmentGrid(align);
    m_textGrid->setObjectName(QStringLiteral("picTextAlign"));
    (new QHBoxLayout(align))->addWidget(m_textGrid);

    auto *grid = new QGridLayout(page);
    grid->addWidget(inactive, 0, 0);
    grid->addWidget(align, 0, 1, Qt::AlignTop);
    // Column 2 and row 1 take the spare space, so the groups stay at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    // Only the one caption box is registered, so the chosen font applies to it alone.
    m_font->addBox(m_caption);
    connect(setFont, &QPushButton::clicked, m_font, &CaptionFontSetter::choose);
    return page;
}

void frmSetPic::showRecord(const PictureRec &r)
{
    m_position->setValues({r.Left, r.Top, r.Width, r.Height});
    m_picture->setText(r.Picture);
    m_activePicture->setText(r.ActivePicture);
    m_caption->setText(r.Caption);
    m_textGrid->setCell(r.TextPosition);
    // The stored size is widened to double for the font setter; accept writes back
    // font.storedSize().
    m_font->setFont({r.FontName, double(r.FontSize), r.FontBold, r.FontItalic});
    m_fontColor->setValue(r.FontColor);
    // The function fields are extracted into the panel here, and storeKeyParams puts them back on
    // OK.
    m_function->setValues(keyParamsOf(r));
}

// Both browse buttons share this routine; a cancelled chooser or an empty path leaves the box
// unchanged.
void frmSetPic::browse(QLineEdit *box)
{
    const auto choice = m_prompter.openFile(QStringLiteral("Open"), PictureFilter, QString());
    if (choice && !choice->path.isEmpty())
        box->setText(choice->path);
}

void frmSetPic::browsePicture()
{
    browse(m_picture);
}

void frmSetPic::browseActivePicture()
{
    browse(m_activePicture);
}

void frmSetPic::copyPath()
{
    // The copy happens once; later edits to the inactive path do not follow.
    m_activePicture->setText(m_picture->text());
}

void frmSetPic::fitPicture()
{
    // The whole file is read: a damaged picture would not show either.
    QImage image;
    // An empty path or a load failure leaves both size boxes as they were.
    if (m_picture->text().isEmpty() || !image.load(m_picture->text()))
        return;
    // For example, a 640 x 480 image fills Width with 640 and Height with 480. Only the boxes
    // change; accept validates them like typed values.
    m_position->box(PositionField::Width)->setText(QString::number(image.width()));
    m_position->box(PositionField::Height)->setText(QString::number(image.height()));
}

void frmSetPic::accept()
{
    // When read yields nothing, accept returns and the dialog stays open with m_record untouched.
    const auto pos = m_position->read(m_prompter);
    if (!pos)
        return;
    // Starting from the kept record preserves the fields this dialog does not show.
    PictureRec r = m_record;
    r.Left = pos->left;
    r.Width = pos->width;
    r.Top = pos->top;
    r.Height = pos->height;
    r.Picture = m_picture->text();
    r.ActivePicture = m_activePicture->text();
    r.Caption = m_caption->text();
    r.TextPosition = qint16(m_textGrid->cell());
    const CaptionFont &font = m_font->font();
    r.FontBold = font.bold;
    r.FontItalic = font.italic;
    r.FontName = font.name;
    r.FontSize = font.storedSize();
    r.FontColor = m_fontColor->value();
    // The function tab's values are merged into the copy by storeKeyParams.
    storeKeyParams(r, m_function->values());
    // m_record changes only here, so record() returns the opening record after Cancel.
    m_record = r;
    QDialog::accept();
}

} // namespace k26
