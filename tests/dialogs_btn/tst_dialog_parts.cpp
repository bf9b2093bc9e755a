/*
 * Exercises the shared dialog parts in isolation: code lists that keep codes they do not list,
 * colour swatches, the alignment grid, whole-number boxes and the position frame built on them,
 * and the caption font setter. Parts that prompt are given a ScriptedPrompter, whose queued
 * answers drive the choosers and whose record of what was asked lets the tests read the messages.
 * Each test builds fresh widgets, so no state carries over between tests.
 */
#include "tst_dialog_parts.h"

#include "dialogs/dialog_parts.h"
#include "scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace k26::test {

void TestDialogParts::codeListKeepsUnlistedCode()
{
    QComboBox list;
    // As filled, index 0 holds code 1, as the setCurrentIndex(0) check further down confirms.
    fillCodeList(&list, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 1);
    selectCode(&list, 2);
    QCOMPARE(list.currentText(), QStringLiteral("2"));
    QCOMPARE(selectedCode(&list), std::optional<int>(2));

    // A code with no entry appends a single "(stored N)" entry, making four, and selectedCode
    // still returns that code.
    selectCode(&list, 130);
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.currentText(), QStringLiteral("(stored 130)"));
    QCOMPARE(selectedCode(&list), std::optional<int>(130));
    // Choosing a real entry stores its code; the stored entry can be chosen again.
    list.setCurrentIndex(0);
    QCOMPARE(selectedCode(&list), std::optional<int>(1));
    // Selecting 130 again reuses the stored entry instead of adding a fifth one.
    selectCode(&list, 130);
    QCOMPARE(list.count(), 4);

    // With no current entry, selectedCode gives nullopt rather than any code.
    list.setCurrentIndex(-1);
    QCOMPARE(selectedCode(&list), std::nullopt);
}

void TestDialogParts::swatchChooser()
{
    ScriptedPrompter prompter;
    ColorSwatch swatch(QStringLiteral("Set Color"), prompter);
    QCOMPARE(swatch.button()->text(), QStringLiteral("Set Color"));
    // A stored text colour is kept as it came until a colour is picked.
    swatch.setValue(ValueSlot(QStringLiteral("255")));
    // Stored colours keep red in the low byte: the value 255 (0x0000FF) paints the swatch pure
    // red.
    QCOMPARE(swatch.color(), quint32(0x0000FF));
    QCOMPARE(swatch.swatch()->palette().color(QPalette::Window), QColor(255, 0, 0));

    // A nullopt answer acts as a cancelled chooser; the chooser still receives the current colour
    // as its starting value.
    prompter.colors.push_back(std::nullopt);
    QTest::mouseClick(swatch.button(), Qt::LeftButton);
    QCOMPARE(prompter.colorInitial, quint32(0x0000FF));
    // After the cancel, the value is still the text slot "255" and has not been converted to a
    // number.
    QCOMPARE(swatch.value(), ValueSlot(QStringLiteral("255")));
    QVERIFY(swatch.value().text());

    prompter.colors.push_back(quint32(0x00FF8000));
    QTest::mouseClick(swatch.button(), Qt::LeftButton);
    // The picked 0x00FF8000 becomes a number slot; read from the low byte up, its bytes are red
    // 0x00, green 0x80 and blue 0xFF, which matches the swatch colour.
    QCOMPARE(swatch.value().toNumber(), qint64(0x00FF8000));
    QCOMPARE(swatch.swatch()->palette().color(QPalette::Window), QColor(0, 0x80, 0xFF));
}

void TestDialogParts::alignmentGridClicks()
{
    AlignmentGrid grid;
    grid.setCell(12); // a stored anchor the grid cannot show stays until a click
    QCOMPARE(grid.cell(), 12);
    // Clicking each cell's centre must select exactly that cell, and the first click replaces the
    // unshowable 12.
    for (int cell : {0, 4, 8, 5}) {
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(cell).center());
        QCOMPARE(grid.cell(), cell);
    }
    // Cells 3 and 5 lie on one row, and cell 7 lies on a lower row than cell 4.
    QCOMPARE(grid.cellRect(5).center().y(), grid.cellRect(3).center().y());
    QVERIFY(grid.cellRect(7).center().y() > grid.cellRect(4).center().y());
}

// The accepted range is that of a signed 16-bit value, -32768 to 32767. Surrounding blanks and a
// leading plus are allowed; fractions, units, hex, empty text and numbers too large for any
// integer are refused.
void TestDialogParts::numberBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "120" << true << 120;
    QTest::newRow("blanks around") << " 7 " << true << 7;
    QTest::newRow("negative") << "-32768" << true << -32768;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("top of range") << "32767" << true << 32767;
    QTest::newRow("past the top") << "32768" << false << 0;
    QTest::newRow("below the bottom") << "-32769" << false << 0;
    QTest::newRow("fraction") << "12.5" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("letters") << "12px" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("huge") << "99999999999999999999" << false << 0;
}

void TestDialogParts::numberBoxes()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    ScriptedPrompter prompter;
    QLineEdit box(text);
    const auto n = readWholeNumber(&box, QStringLiteral("Width"), prompter);
    QCOMPARE(n.has_value(), accepted);
    // An accepted value must not prompt at all; a refused one gives exactly one message, naming
    // the box's label and shown under the fixed dialog title.
    if (accepted) {
        QCOMPARE(int(*n), value);
        QVERIFY(prompter.asked.isEmpty());
        return;
    }
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("Width must be a whole number from -32768 to 32767.")});
    QCOMPARE(prompter.asked[0].title, QStringLiteral("HVN-K26"));
}

void TestDialogParts::positionFrameStopsAtFirstBadBox()
{
    ScriptedPrompter prompter;
    // Only Left and Top get boxes, so box(Width) is null.
    PositionFrame frame({PositionField::Left, PositionField::Top});
    QVERIFY(!frame.box(PositionField::Width));
    // setValues takes left, top, width and height in that order, as the read below confirms.
    frame.setValues({3, 4, 5, 6});
    QCOMPARE(frame.box(PositionField::Top)->text(), QStringLiteral("4"));
    QCOMPARE(frame.box(PositionField::Left)->objectName(), QStringLiteral("txtLeft"));
    // Fields without a box keep the base values.
    auto v = frame.read(prompter, {0, 0, 50, 60});
    QVERIFY(v);
    QCOMPARE(v->left, qint16(3));
    QCOMPARE(v->top, qint16(4));
    QCOMPARE(v->width, qint16(50));
    QCOMPARE(v->height, qint16(60));

    // Both boxes now hold bad text, but reading stops at the first bad box, so only Left's message
    // appears and read returns nothing.
    frame.box(PositionField::Left)->setText(QStringLiteral("x"));
    frame.box(PositionField::Top)->setText(QStringLiteral("y"));
    QVERIFY(!frame.read(prompter));
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("Left must be a whole number from -32768 to 32767.")});
}

void TestDialogParts::fontSetter()
{
    ScriptedPrompter prompter;
    CaptionFontSetter setter(prompter);
    QLineEdit a, b;
    // setFont applies to every box that was added, so both edits follow it.
    setter.addBox(&a);
    setter.addBox(&b);
    setter.setFont({ValueSlot(QStringLiteral("DejaVu Serif")), 9.5, true, false});
    QVERIFY(a.font().bold());
    QCOMPARE(b.font().family(), QStringLiteral("DejaVu Serif"));

    // Cancelled: nothing changes; the chooser was preset from the caption font.
    setter.choose();
    QCOMPARE(prompter.fontInitial.name, QStringLiteral("DejaVu Serif"));
    QCOMPARE(prompter.fontInitial.size, 9.5);
    QVERIFY(prompter.fontInitial.bold);
    QCOMPARE(setter.font().size, 9.5);

    // A 12 point italic, non-bold choice must reach the stored font and both boxes, turning bold
    // off and italic on.
    prompter.fonts.push_back(Prompter::FontChoice{QStringLiteral("DejaVu Sans"), 12, false, true});
    setter.choose();
    QCOMPARE(setter.font().name, ValueSlot(QStringLiteral("DejaVu Sans")));
    QCOMPARE(setter.font().storedSize(), qint16(12));
    for (QLineEdit *box : {&a, &b}) {
        QVERIFY(box->font().italic());
        QVERIFY(!box->font().bold());
        QCOMPARE(box->font().family(), QStringLiteral("DejaVu Sans"));
    }
}

// storedSize rounds halves to the even neighbour (8.5 → 8, 9.5 → 10, 10.5 → 10, 11.5 → 12), and
// other fractions to the nearest whole number (8.25 → 8, 11.6 → 12).
void TestDialogParts::fontSizeRounding_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("stored");
    QTest::newRow("8.25") << 8.25 << 8;
    QTest::newRow("8.5") << 8.5 << 8;
    QTest::newRow("9.5") << 9.5 << 10;
    QTest::newRow("10.5") << 10.5 << 10;
    QTest::newRow("11.5") << 11.5 << 12;
    QTest::newRow("11.6") << 11.6 << 12;
}

void TestDialogParts::fontSizeRounding()
{
    QFETCH(double, size);
    QFETCH(int, stored);
    CaptionFont f;
    f.size = size;
    QCOMPARE(int(f.storedSize()), stored);
}

} // namespace k26::test
