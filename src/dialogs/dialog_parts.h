#pragma once

#include "model/prompter.h"
#include "model/value_slot.h"

#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace k26 {

// The filter every picture chooser offers (the property dialogs and the album).
extern const QString PictureFilter;

// The tab area of the Button and Picture dialogs, so both open at the same size.
inline constexpr QSize PropertyTabsSize{540, 380};

// ---- Lists that store codes ------------------------------------------------------------------

// Fills `list` with `entries`; entry i stores the code firstCode + i.
void fillCodeList(QComboBox *list, const QStringList &entries, int firstCode = 0);
// Selects the entry that stores `code`. A code no entry stores gets an extra entry
// "(stored N)" that gives the code back unchanged while it stays selected.
void selectCode(QComboBox *list, int code);
// The code of the selected entry; nothing when no entry is selected.
std::optional<int> selectedCode(const QComboBox *list);

// ---- Colour swatch ---------------------------------------------------------------------------

// A colour swatch and its chooser button ("Color" or "Set Color"). The swatch keeps the stored
// value as it came (number or text) until the user picks a colour, so an untouched colour is
// stored back exactly.
class ColorSwatch : public QWidget
{
    Q_OBJECT
public:
    ColorSwatch(const QString &buttonText, Prompter &prompter, QWidget *parent = nullptr);

    void setValue(const ValueSlot &value);
    ValueSlot value() const { return m_value; }
    // The colour shown, as 0x00BBGGRR.
    quint32 color() const;
    QPushButton *button() const { return m_button; }
    QFrame *swatch() const { return m_swatch; }

public slots:
    // Opens the colour chooser at the swatch's colour; a cancelled chooser keeps the colour.
    void choose();

signals:
    void changed();

private:
    void paintSwatch();

    Prompter &m_prompter;
    ValueSlot m_value = ValueSlot(qint64(0));
    QFrame *m_swatch = nullptr;
    QPushButton *m_button = nullptr;
};

// ---- Alignment grid --------------------------------------------------------------------------

// A 3 x 3 grid of anchor cells, 0..8 row by row, with a marker on the selected cell. A stored
// anchor outside 0..8 shows no marker and is given back unchanged until a cell is clicked.
class AlignmentGrid : public QFrame
{
    Q_OBJECT
public:
    explicit AlignmentGrid(QWidget *parent = nullptr);

    int cell() const { return m_cell; }
    void setCell(int cell);
    // Where cell `cell` lies, for clicks in tests.
    QRect cellRect(int cell) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void cellClicked(int cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_cell = 0;
};

// ---- Border lists ----------------------------------------------------------------------------

// Frame "Border": "Border Shape" (entries given by the caller, codes 0..), "Border Width"
// ("1".."20", the code is the number) and "Border Style" (codes 0..5).
class BorderFrame : public QGroupBox
{
    Q_OBJECT
public:
    BorderFrame(const QStringList &shapes, QWidget *parent = nullptr);

    void setBorder(int shape, int width, int style);
    QComboBox *shapeList() const { return m_shape; }
    QComboBox *widthList() const { return m_width; }
    QComboBox *styleList() const { return m_style; }
    // The codes selected; a list without a selection gives `fallback`.
    int shape(int fallback = 0) const;
    int width(int fallback = 1) const;
    int style(int fallback = 0) const;

private:
    QComboBox *m_shape = nullptr;
    QComboBox *m_width = nullptr;
    QComboBox *m_style = nullptr;
};

// ---- Position boxes --------------------------------------------------------------------------

enum class PositionField { Left, Top, Width, Height };

struct PositionValues
{
    qint16 left = 0;
    qint16 top = 0;
    qint16 width = 0;
    qint16 height = 0;
};

// Frame "Position": number boxes for any of Left, Top, Width and Height, two to a row in the
// order given. Boxes are named txtLeft, txtTop, txtWidth, txtHeight.
class PositionFrame : public QGroupBox
{
    Q_OBJECT
public:
    PositionFrame(const QList<PositionField> &fields, QWidget *parent = nullptr);

    void setValues(const PositionValues &v);
    QLineEdit *box(PositionField f) const;
    // Reads every box as a whole number in -32768..32767. The first box that holds anything else
    // is named to the user through the prompter, gets the focus, and nothing is returned.
    // Fields without a box keep what `base` holds.
    std::optional<PositionValues> read(Prompter &prompter, PositionValues base = {}) const;

private:
    QList<PositionField> m_fields;
    QList<QLineEdit *> m_boxes;
};

QString positionFieldName(PositionField f);
// One number box read as a 16-bit whole number; a refusal is told through the prompter.
std::optional<qint16> readWholeNumber(const QLineEdit *box, const QString &name,
                                      Prompter &prompter);

// ---- Caption font ----------------------------------------------------------------------------

// The caption font the dialogs edit. The face stays as stored (number or text) until the user
// picks another, so an untouched record is stored back exactly.
struct CaptionFont
{
    ValueSlot name;
    double size = 8.25;
    bool bold = false;
    bool italic = false;

    // The size as records keep it: the nearest whole point, halves to even.
    qint16 storedSize() const;
};

// "Set Font": opens the font chooser preset from the caption font and gives the choice to every
// caption box it shows the font in. A cancelled chooser changes nothing.
class CaptionFontSetter : public QObject
{
    Q_OBJECT
public:
    CaptionFontSetter(Prompter &prompter, QObject *parent = nullptr);

    void addBox(QWidget *box);
    void setFont(const CaptionFont &font);
    const CaptionFont &font() const { return m_font; }

public slots:
    void choose();

private:
    void showFont();

    Prompter &m_prompter;
    CaptionFont m_font;
    QList<QWidget *> m_boxes;
};

} // namespace k26
