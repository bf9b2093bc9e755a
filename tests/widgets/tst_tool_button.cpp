/*
 * Tests ToolButton through its two kinds: the 53 by 53 uxrNewBtn and the 73 by 25 frmAlignBtn. It
 * checks their sizes and where the caption is drawn, the order of the mouseDown, mouseUp and click
 * signals, and the button codes, shift codes and coordinates those signals carry. Double clicks,
 * the disabled state and the image lists are covered too. Recorder turns signals into log strings
 * so that whole sequences can be compared at once. send builds raw mouse events so a given
 * platform's event order can be reproduced exactly. captionInk finds where the caption's pixels
 * are by grabbing the button with and without its caption.
 */
#include "widgets/tool_button.h"
#include "widgets/tool_button_images.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace k26;

namespace {

// Records every signal of a tool button in the order raised.
struct Recorder
{
    explicit Recorder(ToolButton &b)
    {
        // The log formats differ: a down logs all four arguments, an up only the button and shift,
        // and a move just the word.
        QObject::connect(&b, &ToolButton::click, [this] { log << "click"; });
        QObject::connect(
            &b, &ToolButton::mouseDown, [this](int button, int shift, float x, float y) {
                log << QStringLiteral("down %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y);
            });
        QObject::connect(&b, &ToolButton::mouseUp, [this](int button, int shift, float, float) {
            log << QStringLiteral("up %1 %2").arg(button).arg(shift);
        });
        QObject::connect(&b, &ToolButton::mouseMove,
                         [this](int, int, float, float) { log << "move"; });
    }
    QStringList log;
};

// Sends one mouse event the way the window system delivers it.
void send(QWidget &w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no buttons held, as a real one does once the button is up.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The box of the pixels that differ between two grabs, and the lightest of them in `a`.
QRect diffBox(const QImage &a, const QImage &b, int *lightest = nullptr)
{
    // The box grows into the bounding rectangle of every differing pixel, so two identical grabs
    // give an empty rectangle and a lightness of 0.
    QRect box;
    int light = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                light = std::max(light, QColor(a.pixel(x, y)).lightness());
            }
    if (lightest)
        *lightest = light;
    return box;
}

// The caption's pixels: the button drawn with its caption against the same without one.
QRect captionInk(ToolButton &b, int *lightest = nullptr)
{
    const QString caption = b.Caption();
    // The caption is restored afterwards, leaving the button as it was found.
    const QImage with = b.grab().toImage();
    b.setCaption(QString());
    const QImage without = b.grab().toImage();
    b.setCaption(caption);
    return diffBox(with, without, lightest);
}

} // namespace

class TestToolButton : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void clickIsRaisedOnRelease();
    void releaseOutsideStillClicks();
    void buttonAndShiftCodes();
    void doubleClickActsAsTwoPresses_data();
    void doubleClickActsAsTwoPresses();
    void doubleClickThroughQTest();
    void disabledRaisesNothingAndGreysCaption();
    void picZeroShowsFirstImage();
    void resizeIsReported();
    void imageListsAreDistinct();
};

void TestToolButton::layouts_data()
{
    QTest::addColumn<bool>("square");
    QTest::addColumn<QSize>("size");
    QTest::newRow("uxrNewBtn") << true << QSize(53, 53);
    QTest::newRow("frmAlignBtn") << false << QSize(73, 25);
}

void TestToolButton::layouts()
{
    QFETCH(bool, square);
    QFETCH(QSize, size);
    std::unique_ptr<ToolButton> b;
    if (square)
        b = std::make_unique<uxrNewBtn>();
    else
        b = std::make_unique<frmAlignBtn>();
    QCOMPARE(b->size(), size);
    b->setCaption(QStringLiteral("Open"));
    int lightest = 0;
    // Only pixels that change with the caption count, so the background and the image drop out of
    // the check.
    const QRect ink = captionInk(*b, &lightest);
    QVERIFY(!ink.isEmpty());
    QVERIFY(lightest > 220); // white text
    if (square) {
        // On the square button the caption sits below row 29. It is centred when left + right + 1
        // is within 2 of the width 53; for example, ink from 15 to 37 gives 15 + 37 + 1 = 53.
        QVERIFY(ink.top() >= 29);
        QVERIFY(qAbs(ink.left() + ink.right() + 1 - 53) <= 2); // centred
    } else {
        // On the wide button the caption starts right of x 23, past the 16-pixel image drawn at
        // (5, 5).
        QVERIFY(ink.left() >= 23);
        QVERIFY(ink.top() >= 6);
    }
}

void TestToolButton::clickIsRaisedOnRelease()
{
    uxrNewBtn b;
    b.show();
    Recorder r(b);
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    // A press alone raises only mouseDown, with left button code 1 and shift 0. The coordinates
    // arrive multiplied by 15: (10, 20) becomes 150 and 300.
    QCOMPARE(r.log, QStringList({"down 1 0 150 300"}));
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    // click comes only after mouseUp, on release.
    QCOMPARE(r.log, QStringList({"down 1 0 150 300", "up 1 0", "click"}));
}

void TestToolButton::releaseOutsideStillClicks()
{
    frmAlignBtn b;
    b.show();
    Recorder r(b);
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // (300, 200) is far outside the 73 by 25 button, yet exactly one click is still raised.
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QCOMPARE(r.log.last(), QStringLiteral("click"));
    QCOMPARE(r.log.count(QStringLiteral("click")), 1);
}

void TestToolButton::buttonAndShiftCodes()
{
    uxrNewBtn b;
    b.show();
    QSignalSpy downs(&b, &ToolButton::mouseDown);
    QTest::mousePress(&b, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(2, 3));
    QTest::mouseRelease(&b, Qt::RightButton, Qt::NoModifier, QPoint(2, 3));
    QTest::mousePress(&b, Qt::MiddleButton, Qt::AltModifier, QPoint(4, 4));
    QTest::mouseRelease(&b, Qt::MiddleButton, Qt::NoModifier, QPoint(4, 4));
    QCOMPARE(downs.size(), 2);
    // Right button gives code 2, and Shift with Control gives shift 3. The point (2, 3) is scaled
    // to 30 and 45.
    QCOMPARE(downs[0][0].toInt(), 2);
    QCOMPARE(downs[0][1].toInt(), 3);
    QCOMPARE(downs[0][2].toFloat(), 30.f);
    QCOMPARE(downs[0][3].toFloat(), 45.f);
    // Middle button gives code 4, and Alt alone also gives shift 4.
    QCOMPARE(downs[1][0].toInt(), 4);
    QCOMPARE(downs[1][1].toInt(), 4);
}

void TestToolButton::doubleClickActsAsTwoPresses_data()
{
    QTest::addColumn<bool>("pressBeforeDoubleClick");
    // Some platforms deliver the second press and then the double click, others only the
    // double click; both must count as exactly two presses.
    QTest::newRow("press then double click") << true;
    QTest::newRow("double click alone") << false;
}

void TestToolButton::doubleClickActsAsTwoPresses()
{
    QFETCH(bool, pressBeforeDoubleClick);
    uxrNewBtn b;
    b.show();
    Recorder r(b);
    send(b, QEvent::MouseButtonPress, QPoint(10, 10));
    send(b, QEvent::MouseButtonRelease, QPoint(10, 10));
    if (pressBeforeDoubleClick)
        send(b, QEvent::MouseButtonPress, QPoint(12, 12));
    send(b, QEvent::MouseButtonDblClick, QPoint(12, 12));
    send(b, QEvent::MouseButtonRelease, QPoint(12, 12));
    const QString firstDown = QStringLiteral("down 1 0 150 150");
    const QString secondDown = pressBeforeDoubleClick ? QStringLiteral("down 1 0 180 180")
                                                      : firstDown; // the remembered press
    // With the double click alone, the second mouseDown repeats the first press's 150, 150 instead
    // of 12 * 15 = 180.
    QCOMPARE(r.log, QStringList({firstDown, "up 1 0", "click", secondDown, "up 1 0", "click"}));
}

void TestToolButton::doubleClickThroughQTest()
{
    uxrNewBtn b;
    b.show();
    QSignalSpy downs(&b, &ToolButton::mouseDown);
    QSignalSpy clicks(&b, &ToolButton::click);
    // Whatever events QTest produces for its double click, together with the explicit release,
    // must still count as two presses and two clicks.
    QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseDClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(downs.size(), 2);
    QCOMPARE(clicks.size(), 2);
}

void TestToolButton::disabledRaisesNothingAndGreysCaption()
{
    uxrNewBtn b;
    b.setCaption(QStringLiteral("Del Pg"));
    b.show();
    int enabledLight = 0;
    QVERIFY(!captionInk(b, &enabledLight).isEmpty());
    b.setEnabled(false);
    QVERIFY(!b.Enabled());
    Recorder r(b);
    // Click, double click and move on a disabled button must raise no signal; the log is printed
    // if one slips through.
    QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseDClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(&b, QPoint(20, 20));
    QVERIFY2(r.log.isEmpty(), qPrintable(r.log.join(", ")));
    QCOMPARE(b.captionColor(), QColor(128, 128, 128));
    int disabledLight = 0;
    QVERIFY(!captionInk(b, &disabledLight).isEmpty());
    QVERIFY(enabledLight > 220);
    // The enabled caption is drawn near white (above 220 lightness) and the disabled one in a grey
    // at 140 or below.
    QVERIFY(disabledLight <= 140);
}

void TestToolButton::picZeroShowsFirstImage()
{
    uxrNewBtn main;
    // Setting 0 after 5 must switch to the first image, not keep image 5 or clear the picture.
    main.setPic(5);
    main.setPic(0);
    QCOMPARE(main.Picture(), mainCommandImage(0));
    frmAlignBtn align;
    align.setPic(0);
    QCOMPARE(align.Picture(), alignImage(0));
    align.setPic(18);
    QCOMPARE(align.Picture(), alignImage(18));
    // The image is drawn at (5, 5) on the wide button.
    align.setPic(0);
    const QImage shown = align.grab().toImage();
    align.setPicture(QImage());
    const QImage without = align.grab().toImage();
    // Removing the picture changes the 16 by 16 area at (5, 5) but not the strip at x 30 to 69,
    // rows 0 to 3, which lies outside the image.
    QVERIFY(shown.copy(5, 5, 16, 16) != without.copy(5, 5, 16, 16));
    QCOMPARE(shown.copy(30, 0, 40, 4), without.copy(30, 0, 40, 4));
}

void TestToolButton::resizeIsReported()
{
    frmAlignBtn b;
    QSignalSpy spy(&b, &ToolButton::resized);
    // Resizing before show must still raise resized at least once.
    b.resize(80, 30);
    b.show();
    QVERIFY(spy.size() >= 1);
}

void TestToolButton::imageListsAreDistinct()
{
    QList<QImage> all;
    for (int i = 0; i < MainCommandImageCount; ++i)
        all << mainCommandImage(i);
    for (int i = 0; i < AlignImageCount; ++i)
        if (i != 14) // the clock is shared by both rows
            all << alignImage(i);
    // Every image is 16 by 16 and differs from every other; a failure prints the two indexes that
    // match.
    for (int a = 0; a < all.size(); ++a) {
        QCOMPARE(all[a].size(), QSize(16, 16));
        for (int b = a + 1; b < all.size(); ++b)
            QVERIFY2(all[a] != all[b], qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
    }
    // One past the last index and -1 both give a null image.
    QVERIFY(mainCommandImage(MainCommandImageCount).isNull());
    QVERIFY(alignImage(-1).isNull());
}

QTEST_MAIN(TestToolButton)
#include "tst_tool_button.moc"
