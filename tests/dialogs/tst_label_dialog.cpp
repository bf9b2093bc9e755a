/*
 * Tests the Label dialog frmSetLbl on a LabelRec, with a ScriptedPrompter answering its font and
 * colour prompts and recording every message. The tests check five things: an untouched dialog
 * gives the record back unchanged; opening shows each field in its control; each control's change
 * reaches the record on OK; Cancel keeps the record; and a bad position box is refused with one
 * message. The toString overload in namespace k26 is found by argument lookup, so QCOMPARE prints
 * whole records when they differ. Q_DECLARE_METATYPE lets LabelRec serve as a data column.
 */
#include "tst_label_dialog.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/frm_set_lbl.h"
#include "model/records.h"
#include "scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace k26 {
// Readable failures for whole-record comparisons.
char *toString(const LabelRec &r)
{
    // Builds one line holding every field. The two colours go through a single arg call, which
    // fills %14 and %15 together.
    const QString s =
        QStringLiteral("{%1,%2 %3x%4 \"%5\" pos %6 border %7/%8/%9 font %10 %11 b%12 i%13 "
                       "colours %14/%15}")
            .arg(r.Left)
            .arg(r.Top)
            .arg(r.Width)
            .arg(r.Height)
            .arg(r.Caption)
            .arg(r.TextPosition)
            .arg(r.BorderShape)
            .arg(r.BorderWidth)
            .arg(r.BorderStyle)
            .arg(r.FontName.toText())
            .arg(r.FontSize)
            .arg(r.FontBold)
            .arg(r.FontItalic)
            .arg(r.BackColor.toText(), r.ForeColor.toText());
    // QTest frees the returned text with delete[], so it is copied with qstrdup, which allocates
    // with new[].
    return qstrdup(qPrintable(s));
}
} // namespace k26

// Needed for QTest::addColumn<LabelRec> and QFETCH on whole records.
Q_DECLARE_METATYPE(k26::LabelRec)

namespace k26::test {

namespace {

// A label unlike the default in every field.
LabelRec sampleLabel()
{
    // Starts from defaultLabel(3), so any field not set below keeps that default's value.
    LabelRec r = defaultLabel(3);
    r.Left = 12;
    r.Top = 40;
    r.Width = 120;
    r.Height = 36;
    r.Caption = QStringLiteral("Hall");
    r.TextPosition = 2;
    r.BorderShape = 1;
    r.BorderWidth = 1;
    r.BorderStyle = 2;
    r.FontBold = true;
    r.FontName = QStringLiteral("MS Sans Serif");
    r.FontSize = 9;
    // Colours are given here as numbers; the "read from a file" row gives the same slots as texts.
    r.BackColor = qint64(0x00C0FFEE);
    r.ForeColor = qint64(0x00102030);
    return r;
}

void selectText(QComboBox *list, const QString &text)
{
    const int at = list->findText(text);
    // If the list lacks the text, the check fails with that text as its message; otherwise the
    // matching entry becomes current.
    QVERIFY2(at >= 0, qPrintable(text));
    list->setCurrentIndex(at);
}

} // namespace

void TestLabelDialog::untouchedRoundTrip_data()
{
    QTest::addColumn<LabelRec>("rec");
    QTest::newRow("inserted label") << defaultLabel(1);
    QTest::newRow("every field set") << sampleLabel();

    // As a project file gives them back: slots hold texts, a caption holds CR LF line breaks.
    LabelRec read = sampleLabel();
    read.BackColor = QStringLiteral("16777215");
    read.ForeColor = QStringLiteral("255");
    read.FontName = QStringLiteral("WenQuanYi Micro Hei");
    read.Caption = QStringLiteral("东厅\r\nEast hall");
    read.FontItalic = true;
    // Left -5 and Top 32767 sit at the edge of the signed 16-bit range. BorderShape 5 is the last
    // of the six shapes and BorderWidth 20 the last of the twenty widths.
    read.Left = -5;
    read.Top = 32767;
    read.BorderShape = 5;
    read.BorderWidth = 20;
    read.BorderStyle = 0;
    read.TextPosition = 8;
    QTest::newRow("read from a file") << read;

    // Codes no list or cell offers, and lone CR and LF breaks, come back as they were.
    LabelRec odd = sampleLabel();
    odd.BorderShape = 7;
    odd.BorderWidth = 0;
    odd.BorderStyle = 9;
    odd.TextPosition = 12;
    odd.Caption = QStringLiteral("a\nb\rc");
    // An empty ValueSlot font name and a size of 0 check that an unset font survives unchanged.
    odd.FontName = ValueSlot();
    odd.FontSize = 0;
    odd.BackColor = qint64(0x8000000F);
    QTest::newRow("codes the lists cannot show") << odd;
}

void TestLabelDialog::untouchedRoundTrip()
{
    QFETCH(LabelRec, rec);
    ScriptedPrompter prompter;
    frmSetLbl dialog(rec, prompter);
    // Accepted straight away with no control touched, so record() must equal the input in every
    // field, compared through LabelRec's ==.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.record(), rec);
    // Nothing in an untouched record raises a prompt.
    QVERIFY(prompter.asked.isEmpty());
}

void TestLabelDialog::opening()
{
    ScriptedPrompter prompter;
    const LabelRec rec = sampleLabel();
    frmSetLbl dialog(rec, prompter);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Label Property"));
    QCOMPARE(dialog.tabs()->count(), 2);
    QCOMPARE(dialog.tabs()->tabText(0), QStringLiteral("Position/Border"));
    QCOMPARE(dialog.tabs()->tabText(1), QStringLiteral("Text"));
    QCOMPARE(dialog.tabs()->currentIndex(), 0);

    PositionFrame *pos = dialog.positionFrame();
    QCOMPARE(pos->box(PositionField::Left)->text(), QStringLiteral("12"));
    QCOMPARE(pos->box(PositionField::Top)->text(), QStringLiteral("40"));
    QCOMPARE(pos->box(PositionField::Width)->text(), QStringLiteral("120"));
    QCOMPARE(pos->box(PositionField::Height)->text(), QStringLiteral("36"));

    QComboBox *shapes = dialog.borderFrame()->shapeList();
    const QStringList expectedShapes = {"Rectangle",         "Square",        "Oval", "Circle",
                                        "Rounded Rectangle", "Rounded Square"};
    QCOMPARE(shapes->count(), expectedShapes.size());
    for (int i = 0; i < shapes->count(); ++i)
        QCOMPARE(shapes->itemText(i), expectedShapes[i]);
    // BorderShape 1 shows "Square", the second entry, so a shape's code is its index in the list.
    QCOMPARE(shapes->currentText(), QStringLiteral("Square"));
    // BorderStyle 2 shows as "Dash".
    QCOMPARE(dialog.borderFrame()->styleList()->currentText(), QStringLiteral("Dash"));

    // The caption box shows the caption in the label's own font.
    QCOMPARE(dialog.captionBox()->toPlainText(), QStringLiteral("Hall"));
    QCOMPARE(dialog.captionBox()->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(dialog.captionBox()->font().bold());
    QVERIFY(!dialog.captionBox()->font().italic());
    QCOMPARE(dialog.captionBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(dialog.captionBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // TextPosition 2 selects cell 2 of the grid.
    QCOMPARE(dialog.alignmentGrid()->cell(), 2);
    // The swatches show the stored numbers unchanged.
    QCOMPARE(dialog.backColorSwatch()->color(), quint32(0x00C0FFEE));
    QCOMPARE(dialog.fontColorSwatch()->color(), quint32(0x00102030));
}

void TestLabelDialog::borderWidthChoice()
{
    ScriptedPrompter prompter;
    frmSetLbl dialog(sampleLabel(), prompter);
    QComboBox *widths = dialog.borderFrame()->widthList();
    QCOMPARE(widths->currentText(), QStringLiteral("1"));
    // BorderWidth 1 shows "1" among twenty entries. Choosing "20" stores 20, so here the text, not
    // the index, matches the stored value.
    QCOMPARE(widths->count(), 20);
    selectText(widths, QStringLiteral("20"));
    dialog.accept();
    QCOMPARE(dialog.record().BorderWidth, qint16(20));
}

void TestLabelDialog::fontChoice_data()
{
    QTest::addColumn<double>("chosen");
    QTest::addColumn<int>("stored");
    // Chosen sizes are rounded to a whole number with halves going to the even one: 10.5 gives 10
    // and 11.5 gives 12. Others go to the nearest: 8.25 gives 8 and 14.75 gives 15.
    QTest::newRow("10.5 to the even 10") << 10.5 << 10;
    QTest::newRow("11.5 to the even 12") << 11.5 << 12;
    QTest::newRow("8.25 to 8") << 8.25 << 8;
    QTest::newRow("14.75 to 15") << 14.75 << 15;
}

void TestLabelDialog::fontChoice()
{
    QFETCH(double, chosen);
    QFETCH(int, stored);
    ScriptedPrompter prompter;
    const LabelRec rec = sampleLabel();
    frmSetLbl dialog(rec, prompter);
    // One queued answer: a font name, the size under test, not bold, italic.
    prompter.fonts.push_back(
        Prompter::FontChoice{QStringLiteral("DejaVu Serif"), chosen, false, true});
    QTest::mouseClick(dialog.setFontButton(), Qt::LeftButton);
    // The chooser opens at the label's font.
    QCOMPARE(prompter.fontInitial.name, QStringLiteral("MS Sans Serif"));
    QCOMPARE(prompter.fontInitial.size, 9.0);
    QVERIFY(prompter.fontInitial.bold);
    QVERIFY(!prompter.fontInitial.italic);
    // The caption box follows the new font at once, before OK.
    QCOMPARE(dialog.captionBox()->font().family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(dialog.captionBox()->font().italic());

    // A cancelled chooser afterwards keeps the choice.
    prompter.fonts.push_back(std::nullopt);
    QTest::mouseClick(dialog.setFontButton(), Qt::LeftButton);
    dialog.accept();
    // Only the four font fields may differ from the input.
    LabelRec expected = rec;
    expected.FontName = QStringLiteral("DejaVu Serif");
    expected.FontSize = qint16(stored);
    expected.FontBold = false;
    expected.FontItalic = true;
    QCOMPARE(dialog.record(), expected);
}

void TestLabelDialog::everyControlStored()
{
    ScriptedPrompter prompter;
    const LabelRec rec = sampleLabel();
    frmSetLbl dialog(rec, prompter);
    dialog.show();
    PositionFrame *pos = dialog.positionFrame();
    pos->box(PositionField::Left)->setText(QStringLiteral("5"));
    pos->box(PositionField::Top)->setText(QStringLiteral("-6"));
    pos->box(PositionField::Width)->setText(QStringLiteral("200"));
    pos->box(PositionField::Height)->setText(QStringLiteral("30"));
    selectText(dialog.borderFrame()->shapeList(), QStringLiteral("Circle"));
    selectText(dialog.borderFrame()->widthList(), QStringLiteral("4"));
    selectText(dialog.borderFrame()->styleList(), QStringLiteral("Dash Dot"));

    // The Text tab is made current so the caption box can take typed keys.
    dialog.tabs()->setCurrentIndex(1);
    dialog.captionBox()->setFocus();
    // Selecting all first makes the typing replace the old caption "Hall".
    dialog.captionBox()->selectAll();
    QTest::keyClicks(dialog.captionBox(), QStringLiteral("Hall"));
    // Return inside the caption box starts a new line rather than pressing OK.
    QTest::keyClick(dialog.captionBox(), Qt::Key_Return);
    QTest::keyClicks(dialog.captionBox(), QStringLiteral("East"));
    // Clicking the centre of cell 6 sets TextPosition to 6.
    QTest::mouseClick(dialog.alignmentGrid(), Qt::LeftButton, {},
                      dialog.alignmentGrid()->cellRect(6).center());
    // The colour answers are used in click order: blue for the back colour, then green for the
    // font colour.
    prompter.colors = {quint32(0x000000FF), quint32(0x0000FF00)};
    QTest::mouseClick(dialog.backColorSwatch()->button(), Qt::LeftButton);
    QTest::mouseClick(dialog.fontColorSwatch()->button(), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);

    LabelRec expected = rec;
    expected.Left = 5;
    expected.Top = -6;
    expected.Width = 200;
    expected.Height = 30;
    // "Circle" is the fourth shape, so its code is 3. "Dash Dot" stores style 4.
    expected.BorderShape = 3;
    expected.BorderWidth = 4;
    expected.BorderStyle = 4;
    // An edited caption breaks its lines with CR LF, as the panel's files do.
    expected.Caption = QStringLiteral("Hall\r\nEast");
    expected.TextPosition = 6;
    expected.BackColor = qint64(0x0000FF);
    expected.ForeColor = qint64(0x00FF00);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.record(), expected);
}

void TestLabelDialog::cancelKeepsRecord()
{
    ScriptedPrompter prompter;
    const LabelRec rec = sampleLabel();
    frmSetLbl dialog(rec, prompter);
    dialog.show();
    // Changes in several controls, including a colour picked through the prompter, must all be
    // dropped by Cancel.
    dialog.positionFrame()->box(PositionField::Left)->setText(QStringLiteral("99"));
    selectText(dialog.borderFrame()->shapeList(), QStringLiteral("Oval"));
    dialog.captionBox()->setPlainText(QStringLiteral("changed"));
    prompter.colors = {quint32(0x000000FF)};
    QTest::mouseClick(dialog.backColorSwatch()->button(), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // After Cancel, record() still equals the input exactly.
    QCOMPARE(dialog.record(), rec);
}

void TestLabelDialog::badBoxRefused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    // Rows cover a word, 40000 (past the largest qint16), a fraction, an empty box, and -32769
    // (one below the smallest qint16).
    QTest::newRow("Left not a number") << int(PositionField::Left) << "abc";
    QTest::newRow("Width past 16 bits") << int(PositionField::Width) << "40000";
    QTest::newRow("Top with a fraction") << int(PositionField::Top) << "1.5";
    QTest::newRow("Height empty") << int(PositionField::Height) << "";
    QTest::newRow("Left below 16 bits") << int(PositionField::Left) << "-32769";
}

void TestLabelDialog::badBoxRefused()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    // The field index from the row is turned back into the PositionField it was built from.
    const auto f = PositionField(field);
    ScriptedPrompter prompter;
    const LabelRec rec = sampleLabel();
    frmSetLbl dialog(rec, prompter);
    dialog.show();
    dialog.positionFrame()->box(f)->setText(text);
    // OK pressed on the Text tab brings the refused box into view.
    dialog.tabs()->setCurrentIndex(1);
    dialog.captionBox()->setPlainText(QStringLiteral("Front"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.record(), rec);
    // The refusal switches back to tab 0, where the position boxes are.
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
    QCOMPARE(prompter.messages().size(), 1);
    // The message begins with the refused field's name as positionFieldName gives it.
    QVERIFY(prompter.messages().at(0).startsWith(positionFieldName(f)));
    QCOMPARE(prompter.asked.at(0).title, QStringLiteral("HVN-K26"));

    // Put right, OK stores everything.
    dialog.positionFrame()->box(f)->setText(QStringLiteral("7"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.record().Caption, QStringLiteral("Front"));
}

} // namespace k26::test
