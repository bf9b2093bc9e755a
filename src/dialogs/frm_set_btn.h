#pragma once

#include "model/project.h"
#include "model/prompter.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace k26 {

class AlignmentGrid;
class BorderFrame;
class CaptionFontSetter;
class ColorSwatch;
class FunctionPanel;
class PositionFrame;
class uxShowWd;

// The Button property dialog `frmSetBtn`: place, border, colours, captions and font, image and
// the panel function of one button. record() is the button as OK stored it; until OK it is the
// record the dialog opened with.
class frmSetBtn : public QDialog
{
    Q_OBJECT
public:
    enum Swatch { BackColor, ActiveBackColor, BorderColor, FillColor, FontColor, ActiveFontColor };
    static constexpr int TileCount = 48;

    frmSetBtn(const ButtonRec &rec, const QStringList &pageNames, Prompter &prompter,
              QWidget *parent = nullptr);

    ButtonRec record() const { return m_record; }

    QTabWidget *tabs() const { return m_tabs; }
    PositionFrame *positionFrame() const { return m_position; }
    BorderFrame *borderFrame() const { return m_border; }
    ColorSwatch *swatch(Swatch s) const { return m_swatches[s]; }
    QLineEdit *captionBox() const { return m_caption; }
    QLineEdit *activeCaptionBox() const { return m_activeCaption; }
    const CaptionFontSetter *fontSetter() const { return m_font; }
    AlignmentGrid *textGrid() const { return m_textGrid; }
    AlignmentGrid *imageGrid() const { return m_imageGrid; }
    QCheckBox *showImageBox() const { return m_showImage; }
    uxShowWd *tile(int i) const { return m_tiles[i]; }
    int selectedTile() const { return m_selectedTile; }
    FunctionPanel *functionPanel() const { return m_function; }

public slots:
    void accept() override;
    // Marks tile i as the chosen image; other tiles lose their mark.
    void selectTile(int i);
    // "==>": the active face colour becomes the inactive one.
    void copyBackColor();
    // "| |": the active caption and font colour become the inactive ones.
    void copyText();

private:
    QWidget *makePositionTab();
    QWidget *makeTextTab();
    QWidget *makeImagesTab();
    ColorSwatch *makeSwatch(Swatch s, const QString &buttonText, QWidget *parent);
    void showRecord(const ButtonRec &r);

    Prompter &m_prompter;
    ButtonRec m_record;
    QTabWidget *m_tabs = nullptr;
    PositionFrame *m_position = nullptr;
    BorderFrame *m_border = nullptr;
    std::array<ColorSwatch *, 6> m_swatches{};
    QLineEdit *m_caption = nullptr;
    QLineEdit *m_activeCaption = nullptr;
    CaptionFontSetter *m_font = nullptr;
    AlignmentGrid *m_textGrid = nullptr;
    AlignmentGrid *m_imageGrid = nullptr;
    QCheckBox *m_showImage = nullptr;
    std::array<uxShowWd *, TileCount> m_tiles{};
    int m_selectedTile = 0;
    FunctionPanel *m_function = nullptr;
};

} // namespace k26
