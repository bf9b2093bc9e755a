/*
 * Drives the Button property dialog, frmSetBtn, through its four tabs and checks the ButtonRec
 * that record() returns after OK or Cancel. BtnFixture opens a shown dialog over a record and
 * offers the OK click and tab switching. The tests change controls, press OK, then compare the
 * record, often through recordLines so that a mismatch names its field. The record is rewritten
 * only by a successful OK: Cancel and a refused number box leave it as it came, and untouched
 * fields must survive even when no control can show their stored value.
 */
#include "tst_frm_set_btn.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/frm_set_btn.h"
#include "dialogs/function_panel.h"
#include "model/records.h"
#include "record_text.h"
#include "scripted_prompter.h"
#include "widgets/remote_picture.h"
#include "widgets/ux_show_wd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace k26::test {

namespace {

// These names fill the user page list after its "none" entry, so link 2 shows "Kitchen" and link 3
// shows "Garden".
const QStringList Pages = {QStringLiteral("Hall"), QStringLiteral("Kitchen"),
                           QStringLiteral("Garden")};

// A shown Button dialog over a record, with its prompter.
struct BtnFixture
{
    // rec keeps a copy of the input for later comparison, while dlg is built from the parameter.
    // Members are built in declaration order, so prompter exists before dlg's constructor receives
    // it. The dialog is shown because the tests check isVisible, which stays false for the
    // children of a hidden window.
    explicit BtnFixture(const ButtonRec &r = defaultButton(1)) : rec(r), dlg(r, Pages, prompter)
    {
        dlg.show();
    }

    QPushButton *button(const char *name) const
    {
        // The lookup is by object name, and a name that matches nothing gives null.
        return dlg.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    FunctionPanel *fn() const { return dlg.functionPanel(); }
    // The click goes through the button as a user's would, so OK's checks of the number boxes run.
    void ok() { QTest::mouseClick(button("cmdOK"), Qt::LeftButton); }
    void tab(int i) { dlg.tabs()->setCurrentIndex(i); }

    ButtonRec rec;
    ScriptedPrompter prompter;
    frmSetBtn dlg;
};

// Every field set here lies outside what its control lists, or holds text where a number is usual,
// and roundTrip requires OK to store each one unchanged. For example, Level 1 shows as 0 percent
// yet must come back as 1, so an untouched level is not recomputed from the percent list.
ButtonRec unusualButton()
{
    // Values no control can show, and stored texts where numbers are usual.
    ButtonRec r = defaultButton(2);
    r.Reserved1 = 9;
    r.pic = 60;
    r.ViewPart = 5;
    r.TextPosition = 11;
    r.picPosition = -1;
    r.BorderWidth = 25;
    r.BorderStyle = 9;
    r.FontName = QStringLiteral("");
    r.FontSize = 0;
    r.BackColor = QStringLiteral("255");
    r.FillColor = QStringLiteral("-2147483633");
    r.KeyFunction = 7;
    r.LinkPage = 50;
    r.SceneZone = 45;
    r.SceneNumber = -1;
    r.DmxChannel = 600;
    r.Level = 1;
    r.FadeTime = 20;
    r.IRCode = 30;
    return r;
}

} // namespace

// rec opens the dialog and stored is what OK must leave behind; rows without edits therefore
// expect the input back.
void TestFrmSetBtn::roundTrip_data()
{
    QTest::addColumn<ButtonRec>("rec");
    QTest::addColumn<ButtonRec>("stored");
    QTest::newRow("new button") << defaultButton(1) << defaultButton(1);
    QTest::newRow("return button") << returnButton() << returnButton();
    QTest::newRow("empty record") << ButtonRec{} << ButtonRec{};
    QTest::newRow("unlisted values") << unusualButton() << unusualButton();

    // Each list-backed field is set to its last entry, for example SceneZone 39 of 40 zones,
    // DmxChannel 511 of 512 channels and FadeTime 14 of 15, and Top is set to the 16-bit maximum.
    ButtonRec full = defaultButton(3);
    // A caption with non-ASCII characters must come through unchanged.
    full.Caption = QStringLiteral("客厅 On");
    full.ActiveCaption = QStringLiteral("Off");
    full.Left = -5;
    full.Top = 32767;
    full.BorderShape = 1;
    full.BorderWidth = 20;
    full.BorderStyle = 5;
    full.FontBold = true;
    full.FontItalic = true;
    full.FontSize = 14;
    full.KeyFunction = KeyDimmer;
    full.LinkPage = 107;
    full.SceneZone = 39;
    full.SceneNumber = 12;
    full.DmxChannel = 511;
    full.UpDown = 1;
    full.Level = 255;
    full.FadeTime = 14;
    full.IRCode = 17;
    QTest::newRow("last entries") << full << full;

    // These two fields are normalised on OK instead of kept: UpDown 7 becomes 1, and a BorderShape
    // of 5 or of -3 becomes 2.
    ButtonRec in = defaultButton(4);
    in.UpDown = 7;
    in.BorderShape = 5;
    ButtonRec out = in;
    out.UpDown = 1;
    out.BorderShape = 2;
    QTest::newRow("normalised") << in << out;
    in.BorderShape = -3;
    out.BorderShape = 2;
    QTest::newRow("negative shape") << in << out;
}

void TestFrmSetBtn::roundTrip()
{
    QFETCH(ButtonRec, rec);
    QFETCH(ButtonRec, stored);
    BtnFixture f(rec);
    // Before OK, record() must still equal the input; after OK with no edits it must equal stored,
    // and no message may have been shown.
    QCOMPARE(recordLines(f.dlg.record()), recordLines(rec));
    f.ok();
    QCOMPARE(f.dlg.result(), int(QDialog::Accepted));
    QCOMPARE(recordLines(f.dlg.record()), recordLines(stored));
    QVERIFY(f.prompter.asked.isEmpty());
}

// special says which list opens. 100 is not a listed special page, yet it opens on the special
// list as a stored entry, while 4 and -2 open on the user list as stored entries.
void TestFrmSetBtn::pageLink_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0 << false << "none";
    QTest::newRow("second page") << 2 << false << "Kitchen";
    QTest::newRow("last page") << 3 << false << "Garden";
    QTest::newRow("beyond the pages") << 4 << false << "(stored 4)";
    QTest::newRow("BackLight Set") << 102 << true << "BackLight Set";
    QTest::newRow("Time set") << 105 << true << "Time set";
    QTest::newRow("Album") << 106 << true << "Album";
    QTest::newRow("Schedule") << 107 << true << "Schedule";
    QTest::newRow("100") << 100 << true << "(stored 100)";
    QTest::newRow("negative") << -2 << false << "(stored -2)";
}

void TestFrmSetBtn::pageLink()
{
    QFETCH(int, link);
    QFETCH(bool, special);
    QFETCH(QString, shown);
    ButtonRec r = defaultButton(1);
    r.KeyFunction = KeyPageLink;
    r.LinkPage = qint16(link);
    BtnFixture f(r);
    f.tab(1);
    QCOMPARE(f.fn()->specialPageOption()->isChecked(), special);
    QCOMPARE(f.fn()->userPageOption()->isChecked(), !special);
    // The option that is not chosen hides its list, so only the matching list may be visible.
    QComboBox *list = special ? f.fn()->specialPageList() : f.fn()->userPageList();
    QComboBox *other = special ? f.fn()->userPageList() : f.fn()->specialPageList();
    QVERIFY(list->isVisible());
    QVERIFY(!other->isVisible());
    QCOMPARE(list->currentText(), shown);
    f.ok();
    // Whichever list showed it, an unedited link is stored back unchanged.
    QCOMPARE(int(f.dlg.record().LinkPage), link);
}

void TestFrmSetBtn::userPageWithoutChoiceStoresNone()
{
    ButtonRec r = defaultButton(1);
    r.KeyFunction = KeyPageLink;
    // 105 is a special page, so the user list opens with no current entry; switching to the user
    // option with nothing chosen stores 0.
    r.LinkPage = 105;
    BtnFixture f(r);
    f.tab(1);
    QCOMPARE(f.fn()->userPageList()->currentIndex(), -1);
    f.fn()->userPageOption()->click();
    QVERIFY(f.fn()->userPageList()->isVisible());
    QVERIFY(!f.fn()->specialPageList()->isVisible());
    f.ok();
    QCOMPARE(f.dlg.record().LinkPage, qint16(0));

    // Choosing a special page stores its code.
    BtnFixture g(r);
    // g is never switched to the Function tab, so the choice is made on a hidden list and still
    // reaches the record.
    g.fn()->specialPageList()->setCurrentIndex(5);
    g.ok();
    QCOMPARE(g.dlg.record().LinkPage, qint16(107));
}

// frame is the object name of the single frame expected to be visible, or empty when none should
// be. Bell Press reuses the On/Off frame, and Unused and code 7 show no frame.
void TestFrmSetBtn::functionFrames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("title");
    QTest::newRow("Unused") << 0 << ""
                            << "";
    QTest::newRow("Page Link") << 1 << "fraPageLink"
                               << "Page Link";
    QTest::newRow("Scene") << 2 << "fraScene"
                           << "Edit Scene";
    QTest::newRow("Up/Down") << 3 << "fraUpDown"
                             << "Channle Level";
    QTest::newRow("Dimmer") << 4 << "fraDimmer"
                            << "Channle Level";
    QTest::newRow("On/Off") << 5 << "fraOnOff"
                            << "Channle Level";
    QTest::newRow("Bell Press") << 6 << "fraOnOff"
                                << "Channle Level";
    QTest::newRow("unlisted 7") << 7 << ""
                                << "";
}

void TestFrmSetBtn::functionFrames()
{
    QFETCH(int, code);
    QFETCH(QString, frame);
    QFETCH(QString, title);
    // Collects the names of the visible frames in frame order, so an extra visible frame makes the
    // list differ.
    const auto shownFrames = [](const FunctionPanel *fn) {
        QStringList shown;
        for (int i = 0; i < FunctionPanel::FrameCount; ++i)
            if (fn->frame(FunctionPanel::Frame(i))->isVisible())
                shown << fn->frame(FunctionPanel::Frame(i))->objectName();
        return shown;
    };
    const QStringList want = frame.isEmpty() ? QStringList{} : QStringList{frame};

    // Opening with the code, and choosing it in the list, show the same single frame.
    ButtonRec r = defaultButton(1);
    r.KeyFunction = qint16(code);
    BtnFixture f(r);
    f.tab(1);
    QCOMPARE(shownFrames(f.fn()), want);
    if (!frame.isEmpty())
        QCOMPARE(f.fn()->frameFor(code)->title(), title);

    // Every frame is shown in the place of the "Page Link" frame.
    BtnFixture g;
    g.tab(1);
    // Page Link is selected first to learn where its frame sits; activate() lays the panel out at
    // once, so that pos() is current without waiting for a later event.
    g.fn()->functionList()->setCurrentIndex(KeyPageLink);
    g.fn()->layout()->activate();
    const QPoint place = g.fn()->frame(FunctionPanel::PageFrame)->pos();
    // The function list has entries only up to KeyBellPress, so an unlisted code such as 7 can
    // only arrive from a record and is skipped here.
    if (code <= KeyBellPress) {
        g.fn()->functionList()->setCurrentIndex(code);
        g.fn()->layout()->activate();
        QCOMPARE(shownFrames(g.fn()), want);
        if (!frame.isEmpty())
            QCOMPARE(g.fn()->frameFor(code)->pos(), place);
        g.ok();
        QCOMPARE(int(g.dlg.record().KeyFunction), code);
    }
}

void TestFrmSetBtn::channelListsFollowEachOther()
{
    BtnFixture f;
    f.tab(1);
    // Switching functions carries the chosen channel over, so all three channel lists show "300"
    // after it was picked in the On/Off list.
    f.fn()->functionList()->setCurrentIndex(KeyOnOff);
    QComboBox *onOff = f.fn()->channelList(FunctionPanel::OnOffChannel);
    QVERIFY(onOff->isVisible());
    onOff->setCurrentIndex(onOff->findText(QStringLiteral("300")));
    f.fn()->functionList()->setCurrentIndex(KeyUpDown);
    QComboBox *upDown = f.fn()->channelList(FunctionPanel::UpDownChannel);
    QVERIFY(upDown->isVisible());
    QCOMPARE(upDown->currentText(), QStringLiteral("300"));
    QCOMPARE(f.fn()->channelList(FunctionPanel::DimmerChannel)->currentText(),
             QStringLiteral("300"));
    f.ok();
    // The stored channel is the list index, one less than the shown number: "300" stores 299.
    QCOMPARE(f.dlg.record().DmxChannel, qint16(299));
    QCOMPARE(f.dlg.record().KeyFunction, qint16(KeyUpDown));

    // A stored channel beyond 512 shows in all three lists and survives a round trip.
    ButtonRec r = defaultButton(1);
    r.DmxChannel = 700;
    BtnFixture g(r);
    for (auto c :
         {FunctionPanel::UpDownChannel, FunctionPanel::DimmerChannel, FunctionPanel::OnOffChannel})
        QCOMPARE(g.fn()->channelList(c)->currentText(), QStringLiteral("(stored 700)"));
    // Choosing the first entry in one list moves the other lists too and stores 0, dropping the
    // stored 700.
    g.fn()->channelList(FunctionPanel::DimmerChannel)->setCurrentIndex(0);
    QCOMPARE(g.fn()->channelList(FunctionPanel::UpDownChannel)->currentText(), QStringLiteral("1"));
    g.ok();
    QCOMPARE(g.dlg.record().DmxChannel, qint16(0));
}

void TestFrmSetBtn::levelAndSlider()
{
    ButtonRec r = defaultButton(1);
    r.KeyFunction = KeyDimmer;
    r.Level = 128;
    BtnFixture f(r);
    f.tab(1);
    QSlider *slider = f.fn()->levelSlider();
    QComboBox *percent = f.fn()->percentList();
    // Level 128 shows as 50 in both the slider and the list, and OK stores 128 again.
    QCOMPARE(slider->value(), 50);
    QCOMPARE(percent->currentText(), QStringLiteral("50"));
    f.ok();
    QCOMPARE(f.dlg.record().Level, qint16(128));

    // The slider moves the list while it is dragged, and the list moves the slider.
    BtnFixture g(r);
    g.tab(1);
    // While the slider is down, setSliderPosition reports a move as a drag would. 75 percent is
    // stored as level 191, in line with rounding 75 × 255 / 100 = 191.25.
    g.fn()->levelSlider()->setSliderDown(true);
    g.fn()->levelSlider()->setSliderPosition(75);
    QCOMPARE(g.fn()->percentList()->currentText(), QStringLiteral("75"));
    g.fn()->levelSlider()->setSliderDown(false);
    g.ok();
    QCOMPARE(g.dlg.record().Level, qint16(191));

    BtnFixture h(r);
    // h stays on its first tab, so the list and the slider follow each other without being
    // visible. The right arrow steps the slider by one to 21, which is stored as 54 (21 × 2.55 =
    // 53.55).
    h.fn()->percentList()->setCurrentIndex(h.fn()->percentList()->findText(QStringLiteral("20")));
    QCOMPARE(h.fn()->levelSlider()->value(), 20);
    QTest::keyClick(h.fn()->levelSlider(), Qt::Key_Right);
    QCOMPARE(h.fn()->percentList()->currentText(), QStringLiteral("21"));
    h.ok();
    QCOMPARE(h.dlg.record().Level, qint16(54));
}

// Each row spoils one box; the test finds it by the object name "txt" plus the box label.
void TestFrmSetBtn::badNumberBoxRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("Width letters") << "Width"
                                   << "wide";
    QTest::newRow("Left too big") << "Left"
                                  << "40000";
    QTest::newRow("Height fraction") << "Height"
                                     << "2.5";
    QTest::newRow("Top empty") << "Top"
                               << "";
}

void TestFrmSetBtn::badNumberBoxRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    BtnFixture f;
    // The caption is changed first, so the test can tell that a refused OK wrote none of the
    // record, not even part of it.
    f.dlg.captionBox()->setText(QStringLiteral("changed"));
    auto *edit = f.dlg.findChild<QLineEdit *>(QStringLiteral("txt") + box);
    edit->setText(text);
    f.ok();
    QCOMPARE(f.prompter.messages(),
             QStringList{box + QStringLiteral(" must be a whole number from -32768 to 32767.")});
    QCOMPARE(f.prompter.asked[0].title, QStringLiteral("HVN-K26"));
    // After the message the dialog stays open, and its result stays Rejected, QDialog's value
    // before any accept.
    QVERIFY(f.dlg.isVisible());
    QCOMPARE(f.dlg.result(), int(QDialog::Rejected));
    QCOMPARE(recordLines(f.dlg.record()), recordLines(f.rec));
    // Put right, OK goes through.
    edit->setText(QStringLiteral("40"));
    f.ok();
    QVERIFY(!f.dlg.isVisible());
    // Once the box is corrected, OK closes the dialog and the earlier caption edit is stored.
    QCOMPARE(f.dlg.record().Caption, QStringLiteral("changed"));
}

void TestFrmSetBtn::colours()
{
    ButtonRec r = defaultButton(1);
    r.BackColor = 0x0000FF;
    BtnFixture f(r);
    QCOMPARE(f.dlg.swatch(frmSetBtn::BackColor)->swatch()->palette().color(QPalette::Window),
             QColor(255, 0, 0));
    // The answers are expected in click order: the cancel goes to the back colour, which keeps
    // 0x0000FF, and the border, fill and active font colours get the three picks.
    f.prompter.colors = {std::nullopt, quint32(0x123456), quint32(0x00FF00), quint32(0x0000AA)};
    QTest::mouseClick(f.button("cmdBackColor"), Qt::LeftButton);
    // The chooser starts from the colour being edited.
    QCOMPARE(f.prompter.colorInitial, quint32(0x0000FF));
    QTest::mouseClick(f.button("cmdBorderColor"), Qt::LeftButton);
    QTest::mouseClick(f.button("cmdFillColor"), Qt::LeftButton);
    QTest::mouseClick(f.button("cmdActiveFontColor"), Qt::LeftButton);
    QCOMPARE(f.button("cmdBackColor")->text(), QStringLiteral("Set Color"));
    QCOMPARE(f.button("cmdBorderColor")->text(), QStringLiteral("Color"));
    // "==>" gives the active face the inactive face's colour.
    QTest::mouseClick(f.button("cmdCopyBack"), Qt::LeftButton);
    f.ok();
    const ButtonRec got = f.dlg.record();
    QCOMPARE(got.BackColor.toNumber(), qint64(0x0000FF));
    QCOMPARE(got.ActiveBackColor.toNumber(), qint64(0x0000FF));
    QCOMPARE(got.BorderColor.toNumber(), qint64(0x123456));
    QCOMPARE(got.FillColor.toNumber(), qint64(0x00FF00));
    QCOMPARE(got.ActiveFontColor.toNumber(), qint64(0x0000AA));
    // FontColor was never clicked, so it keeps defaultButton's value, which the test expects to be
    // 0.
    QCOMPARE(got.FontColor.toNumber(), qint64(0));
}

void TestFrmSetBtn::textCopyAndFont()
{
    ButtonRec r = defaultButton(1);
    r.FontSize = 12;
    r.FontColor = 0x00FF00;
    BtnFixture f(r);
    f.tab(2);
    // On the Text tab, only the first of the two font buttons is visible.
    QVERIFY(f.button("cmdSetFont")->isVisible());
    QVERIFY(!f.button("cmdSetFont2")->isVisible());
    f.dlg.captionBox()->setText(QStringLiteral("Lights"));
    // cmdCopyText copies the caption to the active caption and, as the stored record shows, the
    // font colour 0x00FF00 to the active font colour.
    QTest::mouseClick(f.button("cmdCopyText"), Qt::LeftButton);
    QCOMPARE(f.dlg.activeCaptionBox()->text(), QStringLiteral("Lights"));

    // A cancelled chooser keeps the font; the chooser starts from the caption's font.
    QTest::mouseClick(f.button("cmdSetFont"), Qt::LeftButton);
    // With no answer queued, this first click is a cancel; the chooser starts from defaultButton's
    // font name and the record's size of 12.
    QCOMPARE(f.prompter.fontInitial.name, QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.prompter.fontInitial.size, 12.0);
    f.prompter.fonts.push_back(
        Prompter::FontChoice{QStringLiteral("DejaVu Serif"), 9.5, true, true});
    // The one queued answer applies bold italic 9.5 point to both caption boxes.
    QTest::mouseClick(f.button("cmdSetFont"), Qt::LeftButton);
    for (QLineEdit *box : {f.dlg.captionBox(), f.dlg.activeCaptionBox()}) {
        QCOMPARE(box->font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(box->font().bold() && box->font().italic());
    }
    f.ok();
    const ButtonRec got = f.dlg.record();
    QCOMPARE(got.ActiveCaption, QStringLiteral("Lights"));
    QCOMPARE(got.ActiveFontColor.toNumber(), qint64(0x00FF00));
    QCOMPARE(got.FontName.toText(), QStringLiteral("DejaVu Serif"));
    // The chosen 9.5 is stored as 10, by the half-to-even rounding that TestDialogParts checks.
    QCOMPARE(got.FontSize, qint16(10));
    QVERIFY(got.FontBold && got.FontItalic);
}

// entry is the IR list text that each spot selects.
void TestFrmSetBtn::remoteSpotsChooseKeys_data()
{
    QTest::addColumn<int>("spot");
    QTest::addColumn<QString>("entry");
    QTest::newRow("Off") << 0 << "Off";
    QTest::newRow("Sc1") << 1 << "Sc1";
    QTest::newRow("Sc6") << 6 << "Sc6";
    QTest::newRow("Zone") << 11 << "Zone";
    QTest::newRow("Left") << 14 << "Left";
    QTest::newRow("Set") << 16 << "Set";
}

void TestFrmSetBtn::remoteSpotsChooseKeys()
{
    QFETCH(int, spot);
    QFETCH(QString, entry);
    BtnFixture f;
    f.tab(1);
    RemotePicture *remote = f.fn()->remote();
    QVERIFY(remote->isVisible());
    QTest::mouseClick(remote, Qt::LeftButton, {}, RemotePicture::spotRect(spot).center());
    QCOMPARE(f.fn()->irList()->currentText(), entry);
    f.ok();
    // Each spot selects the entry one past its own number, so spot n is stored as IRCode n + 1.
    QCOMPARE(int(f.dlg.record().IRCode), spot + 1);
}

void TestFrmSetBtn::imageTiles()
{
    BtnFixture f;
    f.tab(3);
    // Tiles 0 and 47 exist but are hidden, which leaves tiles 1 to 46 to choose from; tile i shows
    // image i, as the check on tile 46 confirms.
    QVERIFY(!f.dlg.tile(0)->isVisible());
    QVERIFY(!f.dlg.tile(47)->isVisible());
    for (int i = 1; i < 47; ++i)
        QVERIFY(f.dlg.tile(i)->isVisible());
    QCOMPARE(f.dlg.tile(9)->pos(), QPoint(40, 40));
    QCOMPARE(f.dlg.tile(46)->pic(), qint16(46));
    QVERIFY(f.dlg.tile(14)->Sel()); // the record's image
    // A click selects tile 31 and clears all the others, including the record's tile 14, and OK
    // stores 31.
    QTest::mouseClick(f.dlg.tile(31), Qt::LeftButton);
    for (int i = 0; i < frmSetBtn::TileCount; ++i)
        QCOMPARE(f.dlg.tile(i)->Sel(), i == 31);
    f.ok();
    QCOMPARE(f.dlg.record().pic, qint16(31));

    // An image number no tile offers marks no tile and is kept.
    ButtonRec r = defaultButton(1);
    // No tile offers image 52, so none is marked, and OK must keep 52 rather than store an
    // unselected value.
    r.pic = 52;
    BtnFixture g(r);
    for (int i = 0; i < frmSetBtn::TileCount; ++i)
        QVERIFY(!g.dlg.tile(i)->Sel());
    g.ok();
    QCOMPARE(g.dlg.record().pic, qint16(52));
}

void TestFrmSetBtn::alignmentAndShowImage()
{
    BtnFixture f;
    f.tab(2);
    AlignmentGrid *text = f.dlg.textGrid();
    // defaultButton's text position opens as cell 5 and its picture position as cell 3; the clicks
    // set them to 6 and 2.
    QCOMPARE(text->cell(), 5);
    QTest::mouseClick(text, Qt::LeftButton, {}, text->cellRect(6).center());
    f.tab(3);
    AlignmentGrid *image = f.dlg.imageGrid();
    QCOMPARE(image->cell(), 3);
    QTest::mouseClick(image, Qt::LeftButton, {}, image->cellRect(2).center());
    QVERIFY(f.dlg.showImageBox()->isChecked());
    // Unchecking the show-image box stores ViewPart 0.
    f.dlg.showImageBox()->click();
    f.ok();
    QCOMPARE(f.dlg.record().TextPosition, qint16(6));
    QCOMPARE(f.dlg.record().picPosition, qint16(2));
    QCOMPARE(f.dlg.record().ViewPart, qint16(0));
}

void TestFrmSetBtn::listsAndCodes()
{
    ButtonRec r = defaultButton(1);
    r.SceneZone = 4;
    r.SceneNumber = 0;
    r.FadeTime = 8;
    BtnFixture f(r);
    // Zones show one more than the stored index, so SceneZone 4 reads "5" and index 39 stores 39.
    // Scene "Off" is code 0 and "07" is code 7. Fade "over 1.5 minute" is code 8, and "over 20
    // seconds" stores 4. IR "Mem" stores 11.
    QCOMPARE(f.fn()->zoneList()->currentText(), QStringLiteral("5"));
    QCOMPARE(f.fn()->sceneList()->currentText(), QStringLiteral("Off"));
    QCOMPARE(f.fn()->fadeList()->currentText(), QStringLiteral("over 1.5 minute"));
    QCOMPARE(f.fn()->irList()->currentText(), QStringLiteral("None"));
    QVERIFY(f.fn()->upOption()->isChecked());
    QCOMPARE(f.dlg.borderFrame()->shapeList()->currentText(), QStringLiteral("Rounded Rectangle"));
    QCOMPARE(f.dlg.borderFrame()->widthList()->currentText(), QStringLiteral("1"));
    QCOMPARE(f.dlg.borderFrame()->styleList()->currentText(), QStringLiteral("Solid"));

    f.fn()->zoneList()->setCurrentIndex(39);
    f.fn()->sceneList()->setCurrentIndex(f.fn()->sceneList()->findText(QStringLiteral("07")));
    f.fn()->fadeList()->setCurrentIndex(
        f.fn()->fadeList()->findText(QStringLiteral("over 20 seconds")));
    f.fn()->irList()->setCurrentIndex(f.fn()->irList()->findText(QStringLiteral("Mem")));
    // The up option was checked at open; clicking the down option stores UpDown 1.
    f.fn()->downOption()->click();
    f.dlg.borderFrame()->shapeList()->setCurrentIndex(1);
    f.dlg.borderFrame()->widthList()->setCurrentIndex(
        f.dlg.borderFrame()->widthList()->findText(QStringLiteral("20")));
    f.dlg.borderFrame()->styleList()->setCurrentIndex(
        f.dlg.borderFrame()->styleList()->findText(QStringLiteral("Dash Dot")));
    f.ok();
    const ButtonRec got = f.dlg.record();
    QCOMPARE(got.SceneZone, qint16(39));
    QCOMPARE(got.SceneNumber, qint16(7));
    QCOMPARE(got.FadeTime, qint16(4));
    QCOMPARE(got.IRCode, qint16(11));
    QCOMPARE(got.UpDown, qint16(1));
    QCOMPARE(got.BorderShape, qint16(1));
    QCOMPARE(got.BorderWidth, qint16(20));
    QCOMPARE(got.BorderStyle, qint16(4));
}

void TestFrmSetBtn::cancelKeepsRecord()
{
    BtnFixture f(returnButton());
    QCOMPARE(f.dlg.windowTitle(), QStringLiteral("Button Property"));
    QStringList tabs;
    for (int i = 0; i < f.dlg.tabs()->count(); ++i)
        tabs << f.dlg.tabs()->tabText(i);
    QCOMPARE(tabs, (QStringList{"Position/Border", "Function", "Text", "Images"}));
    // The dialog opens on its first tab, "Position/Border".
    QCOMPARE(f.dlg.tabs()->currentIndex(), 0);

    // Edits on every tab, including a valid width, a picked colour and a tile click, must all be
    // dropped by Cancel, since only OK writes the record.
    f.dlg.captionBox()->setText(QStringLiteral("Other"));
    f.dlg.positionFrame()->box(PositionField::Width)->setText(QStringLiteral("10"));
    f.fn()->functionList()->setCurrentIndex(KeyScene);
    f.prompter.colors.push_back(quint32(0x00FF00));
    QTest::mouseClick(f.button("cmdBackColor"), Qt::LeftButton);
    QTest::mouseClick(f.dlg.tile(3), Qt::LeftButton);
    QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
    QCOMPARE(f.dlg.result(), int(QDialog::Rejected));
    QVERIFY(!f.dlg.isVisible());
    QCOMPARE(recordLines(f.dlg.record()), recordLines(returnButton()));
}

} // namespace k26::test
