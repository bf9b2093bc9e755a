#pragma once

#include "model/project.h"
#include "model/prompter.h"

#include <QDialog>

class QLineEdit;
class QTabWidget;

namespace k26 {

class AlignmentGrid;
class CaptionFontSetter;
class ColorSwatch;
class FunctionPanel;
class PositionFrame;

// The Picture property dialog `frmSetPic`: place, the inactive and active picture files, the
// caption and its font, and the panel function of one picture. record() is the picture as OK
// stored it; until OK it is the record the dialog opened with.
class frmSetPic : public QDialog
{
    Q_OBJECT
public:
    frmSetPic(const PictureRec &rec, const QStringList &pageNames, Prompter &prompter,
              QWidget *parent = nullptr);

    PictureRec record() const { return m_record; }

    QTabWidget *tabs() const { return m_tabs; }
    PositionFrame *positionFrame() const { return m_position; }
    QLineEdit *pictureBox() const { return m_picture; }
    QLineEdit *activePictureBox() const { return m_activePicture; }
    QLineEdit *captionBox() const { return m_caption; }
    const CaptionFontSetter *fontSetter() const { return m_font; }
    ColorSwatch *fontColorSwatch() const { return m_fontColor; }
    AlignmentGrid *textGrid() const { return m_textGrid; }
    FunctionPanel *functionPanel() const { return m_function; }

public slots:
    void accept() override;
    void browsePicture();
    void browseActivePicture();
    // "| |": the active path becomes the inactive one.
    void copyPath();
    // "Fit Picture": Width and Height become the inactive picture's size; a file that does not
    // load changes nothing.
    void fitPicture();

private:
    QWidget *makePositionTab();
    QWidget *makeTextTab();
    void browse(QLineEdit *box);
    void showRecord(const PictureRec &r);

    Prompter &m_prompter;
    PictureRec m_record;
    QTabWidget *m_tabs = nullptr;
    PositionFrame *m_position = nullptr;
    QLineEdit *m_picture = nullptr;
    QLineEdit *m_activePicture = nullptr;
    QLineEdit *m_caption = nullptr;
    CaptionFontSetter *m_font = nullptr;
    ColorSwatch *m_fontColor = nullptr;
    AlignmentGrid *m_textGrid = nullptr;
    FunctionPanel *m_function = nullptr;
};

} // namespace k26
