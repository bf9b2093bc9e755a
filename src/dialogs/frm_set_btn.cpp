/*
 * Builds a four-tab property dialog for one button record and writes the edits back into a copy of
 * that record on OK. The constructor builds every tab, then showRecord loads the widgets from the
 * record. accept reads the same widgets back into a copy of m_record. The pieces share two kinds
 * of state. m_swatches is indexed by the Swatch enum and filled by makeSwatch. m_selectedTile is
 * set by selectTile, either from the record or from a tile click. The copy slots only move values
 * between widgets; nothing reaches m_record before accept.
 */
#include "dialogs/frm_set_btn.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/function_panel.h"
#include "widgets/ux_show_wd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace k26 {

namespace {

// Tiles are laid out eight to a row, so the 48 tiles make 6 rows in a 320 x 240 pixel panel.
constexpr int TileColumns = 8;
constexpr int TileSize = 37;  // 555 twips
// A pitch of 40 against a size of 37 leaves a 3-pixel gap between neighbouring tiles.
constexpr int TilePitch = 40; // 600 twips

// An empty name leaves the object name unset, so only frames that need to be found by name get
// one.
QGroupBox *frame(const QString &title, QWidget *parent, const QString &name = {})
{
    auto *f = new QGroupBox(title, parent);
    if (!name.isEmpty())
        f->setObjectName(name);
    return f;
}

// Each button gets an object name so it can be found by name.
QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter presses OK, also right after a chooser this button opened gives the focus back.
    b->setAutoDefault(false);
    return b;
}

// The shape list shows 0 rectangle, 1 oval, and every other code as the rounded rectangle the
// button draws for it.
int shownShape(int code)
{
    // For example, a stored code 3 is shown as 2, the rounded rectangle. accept passes the shown
    // form back, so the list is never given an index beyond its three entries.
    return code == 0 || code == 1 ? code : 2;
}

} // namespace

frmSetBtn::frmSetBtn(const ButtonRec &rec, const QStringList &pageNames, Prompter &prompter,
                     QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_record(rec)
{
    setObjectName(QStringLiteral("frmSetBtn"));
    setWindowTitle(QStringLiteral("Button Property"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    // The font setter must exist before makeTextTab runs, because that tab registers its caption
    // boxes with it.
    m_font = new CaptionFontSetter(prompter, this);
    // The function panel is itself the Function tab's page, added directly to the tab widget.
    m_function = new FunctionPanel(SpecialPageList::Button, pageNames, this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabStrip"));
    m_tabs->setMinimumSize(PropertyTabsSize);
    m_tabs->addTab(makePositionTab(), QStringLiteral("Position/Border"));
    m_tabs->addTab(m_function, QStringLiteral("Function"));
    m_tabs->addTab(makeTextTab(), QStringLiteral("Text"));
    m_tabs->addTab(makeImagesTab(), QStringLiteral("Images"));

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
    // The fixed-size constraint sizes the dialog to its layout's size hint and keeps it from being
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &frmSetBtn::accept);
    connect(cancel, &QPushButton::clicked, this, &frmSetBtn::reject);

    // Loading comes last because showRecord dereferences every widget the tab builders created.
    showRecord(rec);
}

ColorSwatch *frmSetBtn::makeSwatch(Swatch s, const QString &buttonText, QWidget *parent)
{
    // The order here must match the Swatch enum, since the entries are indexed by s. BackColor
    // yields the names swBackColor, picBackColor and cmdBackColor.
    static const char *const names[] = {"BackColor", "ActiveBackColor", "BorderColor",
                                        "FillColor", "FontColor",       "ActiveFontColor"};
    const QString name = QString::fromLatin1(names[s]);
    auto *w = new ColorSwatch(buttonText, m_prompter, parent);
    w->setObjectName(QStringLiteral("sw") + name);
    w->swatch()->setObjectName(QStringLiteral("pic") + name);
    w->button()->setObjectName(QStringLiteral("cmd") + name);
    // Registering the swatch lets showRecord, accept and the copy slots reach it by its enum
    // value.
    m_swatches[s] = w;
    return w;
}

QWidget *frmSetBtn::makePositionTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picPosition"));
    m_position = new PositionFrame(
        {PositionField::Left, PositionField::Top, PositionField::Width, PositionField::Height},
        page);
    m_border = new BorderFrame(
        {QStringLiteral("Rectangle"), QStringLiteral("Oval"), QStringLiteral("Rounded Rectangle")},
        page);

    auto *back = frame(QStringLiteral("Back colour set "), page, QStringLiteral("fraBackColor"));
    auto *inactive = frame(QStringLiteral("Inactive"), back);
    (new QHBoxLayout(inactive))
        ->addWidget(makeSwatch(BackColor, QStringLiteral("Set Color"), inactive));
    auto *active = frame(QStringLiteral("Active"), back);
    (new QHBoxLayout(active))
        ->addWidget(makeSwatch(ActiveBackColor, QStringLiteral("Set Color"), active));
    // The copy button sits between the inactive and active frames and copies from left to right.
    auto *copy = button(QStringLiteral("==>"), QStringLiteral("cmdCopyBack"), back);
    copy->setFixedWidth(44);
    auto *backRow = new QHBoxLayout(back);
    backRow->addWidget(inactive);
    backRow->addWidget(copy);
    backRow->addWidget(active);
    backRow->addStretch();

    auto *border = frame(QStringLiteral("Border color"), page, QStringLiteral("fraBorderColor"));
    (new QHBoxLayout(border))->addWidget(makeSwatch(BorderColor, QStringLiteral("Color"), border));
    auto *fill = frame(QStringLiteral("Background"), page, QStringLiteral("fraFillColor"));
    (new QHBoxLayout(fill))->addWidget(makeSwatch(FillColor, QStringLiteral("Color"), fill));

    auto *grid = new QGridLayout(page);
    grid->addWidget(m_position, 0, 0);
    grid->addWidget(m_border, 0, 1);
    grid->addWidget(back, 1, 0, 1, 2);
    grid->addWidget(border, 2, 0);
    grid->addWidget(fill, 2, 1);
    // The empty row 3 takes all spare height, so the frames stay packed at the top.
    grid->setRowStretch(3, 1);
    connect(copy, &QPushButton::clicked, this, &frmSetBtn::copyBackColor);
    return page;
}

QWidget *frmSetBtn::makeTextTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picText"));
    auto *inactive = frame(QStringLiteral("Inactive"), page, QStringLiteral("fraInactiveText"));
    m_caption = new QLineEdit(inactive);
    m_caption->setObjectName(QStringLiteral("txtCaption"));
    auto *setFont = button(QStringLiteral("Set Font"), QStringLiteral("cmdSetFont"), inactive);
    auto *fontColor = frame(QStringLiteral("Font color"), inactive);
    (new QHBoxLayout(fontColor))
        ->addWidget(makeSwatch(FontColor, QStringLiteral("Color"), fontColor));
    auto *in = new QGridLayout(inactive);
    in->addWidget(m_caption, 0, 0, 1, 2);
    in->addWidget(setFont, 1, 0, Qt::AlignLeft);
    in->addWidget(fontColor, 2, 0, 1, 2);

    auto *active = frame(QStringLiteral("Active"), page, QStringLiteral("fraActiveText"));
    m_activeCaption = new QLineEdit(active);
    m_activeCaption->setObjectName(QStringLiteral("txtActiveCaption"));
    // The captions share one font; the active frame's own font button stays hidden.
    auto *setFont2 = button(QStringLiteral("Set Font"), QStringLiteral("cmdSetFont2"), active);
    setFont2->setVisible(false);
    auto *activeColor = frame(QStringLiteral("Font color"), active);
    (new QHBoxLayout(activeColor))
        ->addWidget(makeSwatch(ActiveFontColor, QStringLiteral("Color"), activeColor));
    auto *ac = new QGridLayout(active);
    ac->addWidget(m_activeCaption, 0, 0, 1, 2);
    ac->addWidget(setFont2, 1, 0, Qt::AlignLeft);
    // The empty row is held at the visible font button's height, so the two caption frames line up
    // with each other.
    ac->setRowMinimumHeight(1, setFont->sizeHint().height());
    ac->addWidget(activeColor, 2, 0, 1, 2);

    auto *copy = button(QStringLiteral("| |"), QStringLiteral("cmdCopyText"), page);
    copy->setFixedWidth(44);
    auto *align = frame(QStringLiteral("Text Alignment"), page, QStringLiteral("fraTextAlign"));
    m_textGrid = new AlignmentGrid(align);
    m_textGrid->setObjectName(QStringLiteral("picTextAlign"));
    (new QHBoxLayout(align))->addWidget(m_textGrid, 0, Qt::AlignLeft);

    auto *grid = new QGridLayout(page);
    grid->addWidget(inactive, 0, 0);
    grid->addWidget(copy, 0, 1);
    grid->addWidget(active, 0, 2);
    grid->addWidget(align, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(2, 1);

    // Both caption boxes are registered with one setter, so a font chosen from either button
    // applies to both.
    m_font->addBox(m_caption);
    m_font->addBox(m_activeCaption);
    connect(setFont, &QPushButton::clicked, m_font, &CaptionFontSetter::choose);
    connect(setFont2, &QPushButton::clicked, m_font, &CaptionFontSetter::choose);
    connect(copy, &QPushButton::clicked, this, &frmSetBtn::copyText);
    return page;
}

QWidget *frmSetBtn::makeImagesTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picImages"));
    m_showImage = new QCheckBox(QStringLiteral("Show Image"), page);
    m_showImage->setObjectName(QStringLiteral("chkShowImage"));

    auto *tiles = new QWidget(page);
    tiles->setObjectName(QStringLiteral("picTiles"));
    // With 48 tiles and 8 columns, rows is 6.
    const int rows = TileCount / TileColumns;
    tiles->setFixedSize(TileColumns * TilePitch, rows * TilePitch);
    for (int i = 0; i < TileCount; ++i) {
        auto *t = new uxShowWd(tiles);
        t->setObjectName(QStringLiteral("uxShowWd%1").arg(i));
        // For example, tile 9 lands in column 1, row 1, at (40, 40), and is 37 pixels square.
        t->setGeometry((i % TileColumns) * TilePitch, (i / TileColumns) * TilePitch, TileSize,
                       TileSize);
        // The blank first image and the last slot are not offered.
        t->setVisible(i != 0 && i != TileCount - 1);
        // The last slot gets no picture; tiles 0 to 46 show the image of their own index.
        if (i < TileCount - 1)
            t->setPic(qint16(i));
        // i is captured by value, so each tile reports its own index.
        connect(t, &uxShowWd::clicked, this, [this, i] { selectTile(i); });
        m_tiles[i] = t;
    }

    auto *align = frame(QStringLiteral("Image Alignment"), page, QStringLiteral("fraImageAlign"));
    m_imageGrid = new AlignmentGrid(align);
    m_imageGrid->setObjectName(QStringLiteral("picImageAlign"));
    (new QHBoxLayout(align))->addWidget(m_imageGrid);

    auto *grid = new QGridLayout(page);
    grid->addWidget(m_showImage, 0, 0);
    grid->addWidget(tiles, 1, 0);
    grid->addWidget(align, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

void frmSetBtn::showRecord(const ButtonRec &r)
{
    m_position->setValues({r.Left, r.Top, r.Width, r.Height});
    m_border->setBorder(shownShape(r.BorderShape), r.BorderWidth, r.BorderStyle);
    m_caption->setText(r.Caption);
    m_activeCaption->setText(r.ActiveCaption);
    // The record's image number goes through selectTile, so the tile mark and m_selectedTile agree
    // from the start.
    selectTile(r.pic);
    m_imageGrid->setCell(r.picPosition);
    m_textGrid->setCell(r.TextPosition);
    // Any non-zero visibility code ticks the box.
    m_showImage->setChecked(r.ViewPart != 0);
    // The stored size is widened to double for the font setter; accept writes back
    // font.storedSize().
    m_font->setFont({r.FontName, double(r.FontSize), r.FontBold, r.FontItalic});
    m_swatches[BackColor]->setValue(r.BackColor);
    m_swatches[ActiveBackColor]->setValue(r.ActiveBackColor);
    m_swatches[BorderColor]->setValue(r.BorderColor);
    m_swatches[FillColor]->setValue(r.FillColor);
    m_swatches[FontColor]->setValue(r.FontColor);
    m_swatches[ActiveFontColor]->setValue(r.ActiveFontColor);
    // The function fields are extracted into the panel here, and storeKeyParams puts them back on
    // OK.
    m_function->setValues(keyParamsOf(r));
}

void frmSetBtn::selectTile(int i)
{
    // A stored image the tiles do not offer stays chosen, with no tile marked.
    for (int t = 0; t < TileCount; ++t)
        m_tiles[t]->setSel(t == i);
    // The index is kept even when no tile matched, so accept writes the stored image back
    // unchanged.
    m_selectedTile = i;
}

void frmSetBtn::copyBackColor()
{
    // The value is copied once; later changes to the inactive colour do not follow.
    m_swatches[ActiveBackColor]->setValue(m_swatches[BackColor]->value());
}

void frmSetBtn::copyText()
{
    m_swatches[ActiveFontColor]->setValue(m_swatches[FontColor]->value());
    m_activeCaption->setText(m_caption->text());
}

void frmSetBtn::accept()
{
    // When read yields nothing, accept returns at once: the dialog stays open and m_record is
    // untouched.
    const auto pos = m_position->read(m_prompter);
    if (!pos)
        return;
    // Starting from the kept record preserves every field the dialog does not show.
    ButtonRec r = m_record;
    r.Left = pos->left;
    r.Width = pos->width;
    r.Top = pos->top;
    r.Height = pos->height;
    // The stored shape goes in in its shown form, so a code such as 3 is passed as 2.
    r.BorderShape = qint16(m_border->shape(shownShape(r.BorderShape)));
    r.BorderWidth = qint16(m_border->width(r.BorderWidth));
    r.BorderStyle = qint16(m_border->style(r.BorderStyle));
    r.Caption = m_caption->text();
    r.ActiveCaption = m_activeCaption->text();
    // The image number comes from m_selectedTile, not from the tile marks.
    r.pic = qint16(m_selectedTile);
    r.picPosition = qint16(m_imageGrid->cell());
    r.TextPosition = qint16(m_textGrid->cell());
    // A visibility code other than 0 or 1 is kept while the box is left as it opened.
    if (m_showImage->isChecked() != (m_record.ViewPart != 0))
        r.ViewPart = m_showImage->isChecked() ? 1 : 0;
    const CaptionFont &font = m_font->font();
    r.FontBold = font.bold;
    r.FontItalic = font.italic;
    r.FontName = font.name;
    r.FontSize = font.storedSize();
    r.BackColor = m_swatches[BackColor]->value();
    r.ActiveBackColor = m_swatches[ActiveBackColor]->value();
    r.BorderColor = m_swatches[BorderColor]->value();
    r.FillColor = m_swatches[FillColor]->value();
    r.FontColor = m_swatches[FontColor]->value();
    r.ActiveFontColor = m_swatches[ActiveFontColor]->value();
    storeKeyParams(r, m_function->values());
    // m_record changes only here, so after Cancel, record() still returns the record the dialog
    // opened with.
    m_record = r;
    QDialog::accept();
}

} // namespace k26
