/*
 * Tests the Picture property dialog by building it around a record, driving its widgets and
 * buttons, and reading back the stored record after OK or Cancel. Each test makes a PicFixture,
 * which shows a frmSetPic over a given PictureRec with two user page names and a ScriptedPrompter
 * that supplies file, font and colour answers and records each question asked. initTestCase writes
 * one readable 120 by 80 bitmap and one damaged file into a temporary folder kept for the whole
 * run, and the fit and cancel tests load them. Records are compared through recordLines.
 */
#include "tst_frm_set_pic.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/frm_set_pic.h"
#include "dialogs/function_panel.h"
#include "model/records.h"
#include "record_text.h"
#include "scripted_prompter.h"
#include "widgets/remote_picture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace k26::test {

namespace {

// Page names passed to the dialog; the user page list shows them after one leading entry, so
// "Kitchen" lands at index 2 of three.
const QStringList Pages = {QStringLiteral("Hall"), QStringLiteral("Kitchen")};

struct PicFixture
{
    // rec and prompter are declared before dlg, so both are already built when dlg is constructed
    // with prompter. Showing the dialog lets the frame visibility checks mean something.
    explicit PicFixture(const PictureRec &r = defaultPicture()) : rec(r), dlg(r, Pages, prompter)
    {
        dlg.show();
    }

    QPushButton *button(const char *name) const
    {
        // Yields null when no button has that object name, which captionFontAndColour uses to
        // prove cmdCopyText is absent.
        return dlg.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void ok() { click("cmdOK"); }

    PictureRec rec;
    ScriptedPrompter prompter;
    frmSetPic dlg;
};

// A record with most fields set, a non-ASCII caption and a path containing a space, so a round
// trip shows any field the dialog drops or alters.
PictureRec samplePicture()
{
    PictureRec r = defaultPicture();
    r.Left = 10;
    r.Top = 20;
    r.Width = 64;
    r.Height = 48;
    r.Reserved1 = 3;
    r.Picture = QStringLiteral("/pictures/lamp.bmp");
    r.ActivePicture = QStringLiteral("/pictures/lamp on.bmp");
    r.Caption = QStringLiteral("灯");
    r.TextPosition = 7;
    r.FontBold = true;
    r.FontSize = 11;
    // 65280 is 0x00FF00, the colour the font colour dialog is expected to open with.
    r.FontColor = QStringLiteral("65280");
    r.Reserved2 = QStringLiteral("x");
    r.KeyFunction = KeyScene;
    // LinkPage 106 shows as the "KRn Alumb" special page and must come back as 106.
    r.LinkPage = 106;
    r.SceneZone = 3;
    r.SceneNumber = 9;
    r.DmxChannel = 42;
    r.UpDown = 1;
    r.Level = 200;
    r.FadeTime = 2;
    r.IRCode = 5;
    return r;
}

} // namespace

void TestFrmSetPic::initTestCase()
{
    // Static so the folder and its files outlive initTestCase; m_dir only holds the path.
    static QTemporaryDir dir;
    QVERIFY(dir.isValid());
    m_dir = dir.path();
    QImage bmp(120, 80, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    QVERIFY(bmp.save(m_dir + QStringLiteral("/wide.bmp")));
    // Starts like a bitmap but holds no image, so the damaged-file row checks that an unreadable
    // image leaves the size alone.
    QFile bad(m_dir + QStringLiteral("/broken.bmp"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("BM not a bitmap");
}

void TestFrmSetPic::roundTrip_data()
{
    QTest::addColumn<PictureRec>("rec");
    QTest::addColumn<PictureRec>("stored");
    // Each row pairs the record going in with the one expected after OK; only the last row
    // differs, where UpDown -1 comes back as 1.
    QTest::newRow("new picture") << defaultPicture() << defaultPicture();
    QTest::newRow("empty record") << PictureRec{} << PictureRec{};
    QTest::newRow("everything set") << samplePicture() << samplePicture();
    // Values outside the dialog's lists, such as a negative fade time, zone 40 or text position 9,
    // must still survive when nothing is changed.
    PictureRec odd = samplePicture();
    odd.LinkPage = 9;
    odd.FadeTime = -4;
    odd.IRCode = 18;
    odd.SceneZone = 40;
    odd.SceneNumber = 13;
    odd.TextPosition = 9;
    odd.Level = 1000;
    QTest::newRow("unlisted values") << odd << odd;
    PictureRec in = samplePicture();
    in.UpDown = -1;
    PictureRec out = in;
    out.UpDown = 1;
    QTest::newRow("down normalised") << in << out;
}

void TestFrmSetPic::roundTrip()
{
    QFETCH(PictureRec, rec);
    QFETCH(PictureRec, stored);
    PicFixture f(rec);
    f.ok();
    QCOMPARE(f.dlg.result(), int(QDialog::Accepted));
    QCOMPARE(recordLines(f.dlg.record()), recordLines(stored));
    // A valid record accepted with OK must raise no prompt at all.
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestFrmSetPic::specialPages()
{
    PicFixture f(samplePicture());
    f.dlg.tabs()->setCurrentIndex(1);
    FunctionPanel *fn = f.dlg.functionPanel();
    // LinkPage 106 selects the special-page option and the fifth of its six entries.
    QVERIFY(fn->specialPageOption()->isChecked());
    QCOMPARE(fn->specialPageList()->currentText(), QStringLiteral("KRn Alumb"));
    QStringList entries;
    for (int i = 0; i < fn->specialPageList()->count(); ++i)
        entries << fn->specialPageList()->itemText(i);
    QCOMPARE(entries, (QStringList{"BackLight Set", "Voice Set", "Log in", "Time set", "KRn Alumb",
                                   "Schedule"}));
    QCOMPARE(fn->userPageList()->count(), 3);
    QCOMPARE(fn->userPageList()->itemText(2), QStringLiteral("Kitchen"));
    f.ok();
    QCOMPARE(f.dlg.record().LinkPage, qint16(106));
}

void TestFrmSetPic::fitPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // Only a readable image resizes; missing, damaged or empty paths keep the sample's 64 by 48,
    // and none of them prompts.
    QTest::newRow("120 x 80 bitmap") << "wide.bmp"
                                     << "120"
                                     << "80";
    QTest::newRow("missing file") << "gone.bmp"
                                  << "64"
                                  << "48";
    QTest::newRow("damaged file") << "broken.bmp"
                                  << "64"
                                  << "48";
    QTest::newRow("no path") << ""
                             << "64"
                             << "48";
}

void TestFrmSetPic::fitPicture()
{
    QFETCH(QString, file);
    QFETCH(QString, width);
    QFETCH(QString, height);
    PicFixture f(samplePicture());
    // An empty file column sets an empty box rather than the bare folder path.
    f.dlg.pictureBox()->setText(file.isEmpty() ? QString() : m_dir + QLatin1Char('/') + file);
    f.click("cmdFit");
    QCOMPARE(f.dlg.positionFrame()->box(PositionField::Width)->text(), width);
    QCOMPARE(f.dlg.positionFrame()->box(PositionField::Height)->text(), height);
    QVERIFY(f.prompter.asked.isEmpty());
    f.ok();
    QCOMPARE(f.dlg.record().Width, qint16(width.toInt()));
    QCOMPARE(f.dlg.record().Height, qint16(height.toInt()));
    // Fit touches only width and height; Left stays at the sample's 10.
    QCOMPARE(f.dlg.record().Left, qint16(10));
}

void TestFrmSetPic::copyPath()
{
    PicFixture f(samplePicture());
    // Copying an empty path empties the active picture box.
    f.dlg.pictureBox()->clear();
    f.click("cmdCopyPath");
    QCOMPARE(f.dlg.activePictureBox()->text(), QString());
    f.dlg.pictureBox()->setText(QStringLiteral("/p/a.gif"));
    f.click("cmdCopyPath");
    f.ok();
    QCOMPARE(f.dlg.record().ActivePicture, QStringLiteral("/p/a.gif"));
    QCOMPARE(f.dlg.record().Picture, QStringLiteral("/p/a.gif"));
}

void TestFrmSetPic::browse()
{
    PicFixture f(samplePicture());
    // Answers are taken in click order: the first browse is cancelled, the active browse gets a
    // file, the last browse gets an empty name.
    f.prompter.files = {
        std::nullopt, Prompter::FileChoice{QStringLiteral("/p/new.jpg"), QStringLiteral("new.jpg")},
        Prompter::FileChoice{QString(), QString()}};
    f.click("cmdBrowse"); // cancelled
    QCOMPARE(f.dlg.pictureBox()->text(), QStringLiteral("/pictures/lamp.bmp"));
    f.click("cmdBrowseActive");
    QCOMPARE(f.dlg.activePictureBox()->text(), QStringLiteral("/p/new.jpg"));
    f.click("cmdBrowse"); // an empty name changes nothing either
    QCOMPARE(f.dlg.pictureBox()->text(), QStringLiteral("/pictures/lamp.bmp"));
    QCOMPARE(f.prompter.asked.size(), 3);
    for (const auto &a : f.prompter.asked) {
        QCOMPARE(a.kind, QStringLiteral("open"));
        QCOMPARE(a.text, QStringLiteral("Open"));
        QCOMPARE(a.title,
                 QStringLiteral("All Picture (*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|"
                                "(*.bmp)|*.bmp|(*.jpg)|*.jpg|(*.gif)|*.gif|(*.png)|*.png|"
                                "All files (*)|*"));
    }
    f.ok();
    QCOMPARE(f.dlg.record().ActivePicture, QStringLiteral("/p/new.jpg"));
}

void TestFrmSetPic::captionFontAndColour()
{
    PicFixture f(samplePicture());
    f.dlg.tabs()->setCurrentIndex(2);
    // The Picture dialog has a single caption, so neither the active caption box nor the copy-text
    // button exists.
    QVERIFY(!f.dlg.findChild<QLineEdit *>(QStringLiteral("txtActiveCaption")));
    QVERIFY(!f.button("cmdCopyText"));
    f.dlg.captionBox()->setText(QStringLiteral("Fan"));
    f.prompter.fonts.push_back(
        Prompter::FontChoice{QStringLiteral("DejaVu Sans"), 8.5, false, true});
    f.click("cmdSetFont");
    // The font dialog opens from the record: size 11, bold.
    QCOMPARE(f.prompter.fontInitial.size, 11.0);
    QVERIFY(f.prompter.fontInitial.bold);
    QVERIFY(f.dlg.captionBox()->font().italic());
    f.prompter.colors.push_back(quint32(0xABCDEF));
    f.click("cmdFontColor");
    QCOMPARE(f.prompter.colorInitial, quint32(0x00FF00));
    // Clicking the centre of cell 4 of the text grid chooses text position 4.
    QTest::mouseClick(f.dlg.textGrid(), Qt::LeftButton, {}, f.dlg.textGrid()->cellRect(4).center());
    f.ok();
    const PictureRec got = f.dlg.record();
    QCOMPARE(got.Caption, QStringLiteral("Fan"));
    // The chosen size 8.5 is stored as the whole number 8.
    QCOMPARE(got.FontSize, qint16(8));
    QCOMPARE(got.FontName.toText(), QStringLiteral("DejaVu Sans"));
    QVERIFY(!got.FontBold && got.FontItalic);
    QCOMPARE(got.FontColor.toNumber(), qint64(0xABCDEF));
    QCOMPARE(got.TextPosition, qint16(4));
}

void TestFrmSetPic::badNumberBoxRefused()
{
    PicFixture f(samplePicture());
    // -40000 is outside qint16, so OK shows one message, the dialog stays open and the record
    // keeps neither this value nor the picture path changed with it.
    f.dlg.positionFrame()->box(PositionField::Height)->setText(QStringLiteral("-40000"));
    f.dlg.pictureBox()->setText(QStringLiteral("/other.bmp"));
    f.ok();
    QCOMPARE(f.prompter.messages(),
             QStringList{QStringLiteral("Height must be a whole number from -32768 to 32767.")});
    QVERIFY(f.dlg.isVisible());
    QCOMPARE(recordLines(f.dlg.record()), recordLines(samplePicture()));
}

void TestFrmSetPic::functionPanel()
{
    // The shared panel: choices here store the same codes as in the Button dialog.
    PicFixture f(samplePicture());
    f.dlg.tabs()->setCurrentIndex(1);
    FunctionPanel *fn = f.dlg.functionPanel();
    QVERIFY(fn->frame(FunctionPanel::SceneFrame)->isVisible());
    fn->functionList()->setCurrentIndex(KeyDimmer);
    QVERIFY(fn->frame(FunctionPanel::DimmerFrame)->isVisible());
    QVERIFY(!fn->frame(FunctionPanel::SceneFrame)->isVisible());
    // The slider shows level 200 as 78 (200 × 100 / 255 = 78.4), and 100 stores the full 255.
    QCOMPARE(fn->levelSlider()->value(), 78);
    fn->levelSlider()->setValue(100);
    // Remote spot 13 is stored as IR code 14.
    QTest::mouseClick(fn->remote(), Qt::LeftButton, {}, RemotePicture::spotRect(13).center());
    fn->userPageOption()->click();
    fn->userPageList()->setCurrentIndex(1);
    f.ok();
    const PictureRec got = f.dlg.record();
    QCOMPARE(got.KeyFunction, qint16(KeyDimmer));
    QCOMPARE(got.Level, qint16(255));
    QCOMPARE(got.IRCode, qint16(14));
    QCOMPARE(got.LinkPage, qint16(1));
    // The scene number from the hidden scene frame keeps its value after the function changes.
    QCOMPARE(got.SceneNumber, qint16(9));
}

void TestFrmSetPic::cancelKeepsRecord()
{
    PicFixture f(samplePicture());
    QCOMPARE(f.dlg.windowTitle(), QStringLiteral("Picture Property"));
    QStringList tabs;
    for (int i = 0; i < f.dlg.tabs()->count(); ++i)
        tabs << f.dlg.tabs()->tabText(i);
    QCOMPARE(tabs, (QStringList{"Position/Picture", "Function", "Text"}));
    f.dlg.pictureBox()->setText(m_dir + QStringLiteral("/wide.bmp"));
    f.click("cmdFit");
    f.dlg.captionBox()->setText(QStringLiteral("x"));
    // Cancel discards both the fitted size and the caption edit.
    f.click("cmdCancel");
    QCOMPARE(f.dlg.result(), int(QDialog::Rejected));
    QCOMPARE(recordLines(f.dlg.record()), recordLines(samplePicture()));
}

} // namespace k26::test
