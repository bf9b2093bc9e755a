#pragma once

#include "model/project.h"
#include "model/prompter.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace k26 {

class AlignmentGrid;
class BorderFrame;
class CaptionFontSetter;
class ColorSwatch;
class PositionFrame;

// The Label dialog `frmSetLbl`: place, size and border of a label on one tab; its caption, font,
// text alignment and colours on the other.
class frmSetLbl : public QDialog
{
    Q_OBJECT
public:
    frmSetLbl(const LabelRec &rec, Prompter &prompter, QWidget *parent = nullptr);

    // The record as OK stored it; the record handed in until then.
    LabelRec record() const { return m_rec; }

    QTabWidget *tabs() const { return m_tabs; }
    PositionFrame *positionFrame() const { return m_position; }
    BorderFrame *borderFrame() const { return m_border; }
    QPlainTextEdit *captionBox() const { return m_txtCaption; }
    QPushButton *setFontButton() const { return m_cmdSetFont; }
    AlignmentGrid *alignmentGrid() const { return m_align; }
    ColorSwatch *backColorSwatch() const { return m_backColor; }
    ColorSwatch *fontColorSwatch() const { return m_foreColor; }

public slots:
    void accept() override;

private:
    QWidget *buildPositionTab();
    QWidget *buildTextTab();
    void showRecord();
    QString caption() const;

    Prompter &m_prompter;
    LabelRec m_rec;
    QTabWidget *m_tabs = nullptr;
    PositionFrame *m_position = nullptr;
    BorderFrame *m_border = nullptr;
    QPlainTextEdit *m_txtCaption = nullptr;
    QPushButton *m_cmdSetFont = nullptr;
    CaptionFontSetter *m_font = nullptr;
    AlignmentGrid *m_align = nullptr;
    ColorSwatch *m_backColor = nullptr;
    ColorSwatch *m_foreColor = nullptr;
};

} // namespace k26
