/*
 * Tests of the page canvas at several zoom factors, each built on an EditorFixture with three
 * buttons. ZoomedMouse turns gestures given in panel pixels into canvas widget positions at the
 * current zoom. setZoom picks a factor through the zoom box as a user would. shownPage rebuilds
 * what the scrolled canvas shows, so it can be compared with a render scaled up by nearest. editAt
 * replays one fixed sequence of gestures at a given zoom and collects geometry, menus, history
 * position and saved bytes, so sameFileAtEveryZoom can require identical results at 1x, 3x and 8x.
 */
#include "tst_zoom.h"

#include "components/page_renderer.h"
#include "components/panel_colours.h"
#include "editor/canvas_view.h"
#include "editor/pointer_status.h"
#include "editor_fixture.h"
#include "model/mdu_save_data.h"
#include "model/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

// Needed so PointerStatus can be a QTest data column in statusText_data and be read back with
// QFETCH.
Q_DECLARE_METATYPE(k26::PointerStatus)

namespace k26::test {

namespace {

// Rectangles as left, top, width and height in panel pixels; entry k-1 becomes Button k, so
// buttons[0] in the tests is compared against the first rectangle.
const QList<QRect> ThreeButtons = {{100, 100, 72, 32}, {20, 20, 40, 24}, {200, 150, 60, 30}};

// The editor's mouse, in panel pixels, at whatever zoom the canvas shows.
struct ZoomedMouse
{
    // The only member, so every position is worked out again from the canvas's zoom at the moment
    // of the call.
    EditorFixture &f;

    // Maps a panel pixel to a canvas widget position through widgetPos, so the result changes with
    // the zoom.
    QPoint at(QPoint px) const { return f.canvas()->widgetPos(px); }
    void send(QEvent::Type type, QPoint widgetPos, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton) const
    {
        // A move carries no changing button; the buttons held during a drag travel in `held`
        // instead.
        if (type == QEvent::MouseMove)
            b = Qt::NoButton;
        // sendEvent delivers at once, so the canvas has handled each step of a drag before the
        // next one is built.
        QMouseEvent e(type, QPointF(widgetPos), f.canvas()->mapToGlobal(QPointF(widgetPos)), b,
                      held, mods);
        QApplication::sendEvent(f.canvas(), &e);
    }
    void click(QPoint px, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton) const
    {
        // Press and release both land on the same mapped position, so this click never turns into
        // a drag.
        QTest::mousePress(f.canvas(), b, mods, at(px));
        QTest::mouseRelease(f.canvas(), b, mods, at(px));
    }
    // Press at a widget position, then moves to panel pixels with the button held, release at
    // the last.
    void dragFrom(QPoint widgetPos, const QList<QPoint> &path,
                  Qt::KeyboardModifiers mods = {}) const
    {
        // The press uses widgetPos as given, without mapping, so a drag can start on a grip whose
        // rectangle is already in widget coordinates.
        send(QEvent::MouseButtonPress, widgetPos, Qt::LeftButton, mods);
        for (const QPoint &p : path)
            send(QEvent::MouseMove, at(p), Qt::LeftButton, mods);
        // Uses path.last(), so every caller must pass at least one point.
        send(QEvent::MouseButtonRelease, at(path.last()), Qt::NoButton, mods);
    }
    void drag(QPoint px, const QList<QPoint> &path, Qt::KeyboardModifiers mods = {}) const
    {
        dragFrom(at(px), path, mods);
    }
};

QRect buttonRect(const ButtonRec &r)
{
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

// `img` with every pixel repeated z times each way.
QImage nearest(const QImage &img, int z)
{
    // Each output pixel (x, y) reads source pixel (x / z, y / z); at z = 3, output pixel (7, 4)
    // takes source pixel (2, 1).
    QImage out(img.width() * z, img.height() * z, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, img.pixel(x / z, y / z));
    return out;
}

// What the canvas shows of the page, put together from the parts in view as the view scrolls
// over it (only what is in view is drawn). Parts never in view stay black.
QImage shownPage(EditorFixture &f)
{
    PageCanvas *canvas = f.canvas();
    const int z = canvas->zoom();
    // Sized as the whole panel at this zoom; the black fill marks any part that was never in view.
    QImage out(PanelWidth * z, PanelHeight * z, QImage::Format_RGB32);
    out.fill(Qt::black);
    QScrollBar *h = f.editor->canvasView()->horizontalScrollBar();
    QScrollBar *v = f.editor->canvasView()->verticalScrollBar();
    // Every scroll position a page step apart, and the last.
    const auto stops = [](const QScrollBar *bar) {
        QList<int> at;
        // Stops a page step apart, then the maximum: with minimum 0, maximum 500 and page step 200
        // this gives 0, 200, 400, 500; a bar that cannot scroll gives only its maximum.
        for (int i = bar->minimum(); i < bar->maximum(); i += bar->pageStep())
            at << i;
        return at << bar->maximum();
    };
    for (int y : stops(v))
        for (int x : stops(h)) {
            h->setValue(x);
            v->setValue(y);
            // The visible part is clipped to the image, so copying never writes outside `out`.
            const QRect inView = canvas->visibleRegion().boundingRect() & out.rect();
            const QImage grabbed = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Only pixels inside the visible part are copied, because the canvas paints nothing
            // outside it.
            for (int py = inView.top(); py <= inView.bottom(); ++py)
                for (int px = inView.left(); px <= inView.right(); ++px)
                    out.setPixel(px, py, grabbed.pixel(px, py));
        }
    // Scrolling goes back to the top-left, so the next steps of a test do not depend on where the
    // sweep ended.
    h->setValue(0);
    v->setValue(0);
    return out;
}

void setZoom(EditorFixture &f, int zoom)
{
    QComboBox *box = f.editor->zoomBox();
    // Items read as the factor followed by "×", for example "4×".
    const int index = box->findText(QStringLiteral("%1×").arg(zoom));
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices;
    // emitting it runs the editor's handler as a real pick would.
    emit box->activated(index);
    // The canvas must already be at the new zoom when activated returns.
    QCOMPARE(f.canvas()->zoom(), zoom);
}

struct Edited
{
    QByteArray file;
    QList<QRect> buttons;
    // Taken after the arrow keys and the menus but before the undo keys, so it records the last
    // resize and nudges.
    QRect beforeUndo; // Button 3
    QStringList popups;
    // Read after the two undos and the redo.
    int historyPos = 0;
};

// The same gestures, in panel pixels, at `zoom`; the project file they leave.
Edited editAt(int zoom)
{
    EditorFixture f;
    f.placeButtons(ThreeButtons);
    setZoom(f, zoom);
    const ZoomedMouse m{f};

    // Every gesture is given in panel pixels; ZoomedMouse scales it, so the same list means the
    // same edit at each zoom.
    m.click(QPoint(130, 110));                    // select Button 1
    m.click(QPoint(30, 30), Qt::ControlModifier); // and Button 2
    // Both: nothing for 3 pixels, then a step for each move while the pointer is ahead.
    m.drag(QPoint(130, 110), {{133, 111}, {150, 115}, {150, 115}, {150, 115}});
    m.click(QPoint(300, 5));                            // nothing
    m.drag(QPoint(190, 140), {{230, 170}, {270, 190}}); // band around Button 3
    // Resize Button 3 by its bottom-right corner, then by its left edge.
    const QRect b3 = f.component(Kind::Button, 3)->geometry();
    // Starts on the centre of grip 7 as shown on screen, with no mapping.
    m.dragFrom(f.canvas()->gripViewRect(7).center(),
               {{b3.right() + 10, b3.bottom() + 5}, {b3.right() + 21, b3.bottom() + 13}});
    m.dragFrom(f.canvas()->gripViewRect(3).center(), {{b3.left() - 17, b3.center().y()}});
    f.key(Qt::Key_Right);
    f.key(Qt::Key_Right);
    f.key(Qt::Key_Down);
    // Each right-click is expected to leave an entry in f.popups, as sameFileAtEveryZoom checks.
    m.click(QPoint(40, 30), {}, Qt::RightButton);   // the format menu
    m.click(QPoint(300, 220), {}, Qt::RightButton); // the page menu

    Edited out;
    out.beforeUndo = f.component(Kind::Button, 3)->geometry();
    // Ctrl+Z twice, then Ctrl+Y once; the final geometry and history position come from this
    // order.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.key(Qt::Key_Z, Qt::ControlModifier);
    f.key(Qt::Key_Y, Qt::ControlModifier);

    for (int k = 1; k <= 3; ++k)
        out.buttons << buttonRect(f.project.Pages(0).Buttons[k]);
    out.popups = f.popups;
    out.historyPos = f.editor->history().pos();
    QTemporaryDir dir;
    // The project is serialised in windows-1252, so runs at different zooms can be compared byte
    // for byte.
    out.file = projectBytes(f.project, dir.path(), QStringLiteral("windows-1252"));
    return out;
}

} // namespace

void TestZoom::sameFileAtEveryZoom_data()
{
    QTest::addColumn<int>("zoom");
    for (int z : {1, 3, 8})
        QTest::addRow("%dx", z) << z;
}

void TestZoom::sameFileAtEveryZoom()
{
    QFETCH(int, zoom);
    const Edited edited = editAt(zoom);
    // What the gestures do at 1x, worked out by the editing rules: the drag moves 8 and catches
    // up 8 more (20 pixels ahead: two steps, then less than one); the corner follows the pointer
    // a step at a time; the left edge steps once; the arrows nudge. Two undos and a redo leave
    // the page as the corner resize left it.
    QCOMPARE(edited.beforeUndo, QRect(200 - 8 + 2, 150 + 1, 60 + 16 + 8, 30 + 8));
    QCOMPARE(edited.buttons[0], QRect(116, 100, 72, 32));
    QCOMPARE(edited.buttons[1], QRect(36, 20, 40, 24));
    QCOMPARE(edited.buttons[2], QRect(200, 150, 60 + 16, 30 + 8));
    QCOMPARE(edited.popups,
             (QStringList{QStringLiteral("format, no paste"), QStringLiteral("page, paste")}));
    QCOMPARE(edited.historyPos, 2);
    // The 1x row would only compare a run with itself, so it checks the literal values alone.
    if (zoom != 1)
        QCOMPARE(edited.file, editAt(1).file);
}

void TestZoom::showsTheRenderScaled_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("panelColours");
    // Every factor the canvas offers, each shown with and without the panel colour mapping.
    for (int z : PageCanvas::Zooms) {
        QTest::addRow("%dx", z) << z << false;
        QTest::addRow("%dx, panel colours", z) << z << true;
    }
}

void TestZoom::showsTheRenderScaled()
{
    QFETCH(int, zoom);
    QFETCH(bool, panelColours);
    EditorFixture f;
    f.placeButtons(ThreeButtons);
    Page &page = f.project.Pages(0);
    page.LabelNum = 1;
    page.Labels[1] = defaultLabel(1);
    page.Labels[1].Caption = QStringLiteral("Lobby lights");
    f.showPage(0);
    // With the grid off, the shown pixels should be only the render, scaled up.
    f.canvas()->setGridShown(false);
    f.editor->resize(1600, 1000);
    setZoom(f, zoom);
    f.editor->panelColoursBox()->setChecked(panelColours);

    const QImage render = renderPage(page, RenderOptions{Look::Editor});
    // Panel colours are applied at panel resolution and then scaled, just as the canvas is
    // expected to show them.
    const QImage expected = nearest(panelColours ? k26::panelColours(render) : render, zoom);
    QCOMPARE(shownPage(f), expected);
    // The overlay comes back on top, at screen size, without touching the rest.
    ZoomedMouse{f}.click(ThreeButtons[0].center());
    QVERIFY(f.component(Kind::Button, 1)->B_SelH());
    QVERIFY(shownPage(f) != expected);
    // Grip sizes stay at screen size at every zoom: 8 by 8 for grip 0 and 7 by 7 for grip 7.
    QCOMPARE(f.canvas()->gripViewRect(0).size(), QSize(8, 8));
    QCOMPARE(f.canvas()->gripViewRect(7).size(), QSize(7, 7));
}

void TestZoom::gridFromFourUp_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("drawn");
    // At 3x no grid line may appear even with the box checked; from 4x up, lines must appear.
    QTest::newRow("3x") << 3 << false;
    QTest::newRow("4x") << 4 << true;
    QTest::newRow("8x") << 8 << true;
}

void TestZoom::gridFromFourUp()
{
    QFETCH(int, zoom);
    QFETCH(bool, drawn);
    EditorFixture f;
    f.placeButtons(ThreeButtons);
    f.editor->resize(1600, 1000);
    setZoom(f, zoom);
    f.editor->gridBox()->setChecked(false);
    const QImage bare = shownPage(f);
    f.editor->gridBox()->setChecked(true);
    const QImage gridded = shownPage(f);
    // The lines fall on the first screen pixel of each panel pixel, and nowhere else.
    bool elsewhere = false;
    int onLines = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
            if (bare.pixel(x, y) == gridded.pixel(x, y))
                continue;
            // A changed pixel counts as a grid line only on a multiple of the zoom: at 4x, x = 8
            // is the first screen column of panel pixel 2.
            if (x % zoom == 0 || y % zoom == 0)
                ++onLines;
            else
                elsewhere = true;
        }
    QVERIFY(!elsewhere);
    // Lines must exist exactly when the row says the grid is drawn.
    QCOMPARE(onLines > 0, drawn);
}

void TestZoom::pageChangeKeepsZoomAndScroll()
{
    EditorFixture f;
    f.project.MaxPageIndex = 1;
    f.placeButtons(ThreeButtons);
    setZoom(f, 4);
    CanvasView *view = f.editor->canvasView();
    view->horizontalScrollBar()->setValue(300);
    view->verticalScrollBar()->setValue(200);
    // Checks the scroll really took, so the later comparison after changing pages is meaningful.
    QCOMPARE(view->horizontalScrollBar()->value(), 300);
    f.showPage(1);
    QCOMPARE(f.editor->currentPage(), 1);
    f.showPage(0);
    QCOMPARE(f.canvas()->zoom(), 4);
    QCOMPARE(f.editor->zoomBox()->currentText(), QStringLiteral("4×"));
    QCOMPARE(view->horizontalScrollBar()->value(), 300);
    QCOMPARE(view->verticalScrollBar()->value(), 200);
}

void TestZoom::settingsRoundTrip()
{
    QTemporaryDir dir;
    // One settings file, kept in the temporary folder, is shared by every fixture below.
    Settings settings(dir.filePath(QStringLiteral("HVNK26.ini")));
    {
        EditorFixture f;
        f.editor->setSettings(&settings);
        // Nothing kept yet: 1x, grid on.
        QCOMPARE(f.canvas()->zoom(), 1);
        QVERIFY(f.canvas()->gridShown());
        setZoom(f, 6);
        f.editor->gridBox()->setChecked(false);
    }
    EditorFixture f;
    f.editor->setSettings(&settings);
    QCOMPARE(f.canvas()->zoom(), 6);
    QCOMPARE(f.editor->zoomBox()->currentText(), QStringLiteral("6×"));
    QVERIFY(!f.canvas()->gridShown());
    QVERIFY(!f.editor->gridBox()->isChecked());
    // A factor the canvas does not offer leaves it at 1x.
    settings.setOption(QStringLiteral("Zoom"), QStringLiteral("5"));
    // Settings are applied when setSettings is called, so a new fixture is needed to see the
    // changed Zoom option.
    EditorFixture odd;
    odd.editor->setSettings(&settings);
    QCOMPARE(odd.canvas()->zoom(), 1);
}

void TestZoom::ctrlWheelKeepsThePixel_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("to");
    QTest::addColumn<QPoint>("px");
    // The rows step through the list: 4x goes up to 6x and 8x goes down to 6x, and 8x going up
    // stays at 8x, the largest factor.
    QTest::newRow("2x up, near the corner") << 2 << 1 << 3 << QPoint(40, 30);
    QTest::newRow("4x up to 6x, middle") << 4 << 1 << 6 << QPoint(160, 120);
    QTest::newRow("8x down, lower right") << 8 << -1 << 6 << QPoint(300, 220);
    QTest::newRow("8x up stays") << 8 << 1 << 8 << QPoint(100, 100);
}

void TestZoom::ctrlWheelKeepsThePixel()
{
    QFETCH(int, from);
    QFETCH(int, notches);
    QFETCH(int, to);
    QFETCH(QPoint, px);
    EditorFixture f;
    f.editor->resize(1300, 900);
    f.placeButtons(ThreeButtons);
    setZoom(f, from);
    CanvasView *view = f.editor->canvasView();
    QWidget *port = view->viewport();
    // Bring the pixel into view, then point a little inside it.
    view->ensureVisible(f.canvas()->widgetPos(px).x(), f.canvas()->widgetPos(px).y(), 50, 50);
    const QPoint pointer = f.canvas()->mapTo(port, f.canvas()->widgetPos(px) + QPoint(1, 1));
    QVERIFY(port->rect().contains(pointer));
    // One notch is DefaultDeltasPerStep on the vertical axis; the sign of `notches` chooses the
    // direction and Control turns scrolling into zooming.
    QWheelEvent wheel(QPointF(pointer), QPointF(port->mapToGlobal(pointer)), QPoint(),
                      QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport, where the scroll area receives wheel events.
    QApplication::sendEvent(port, &wheel);
    QCOMPARE(f.canvas()->zoom(), to);
    QCOMPARE(f.editor->zoomBox()->currentText(), QStringLiteral("%1×").arg(to));
    // The pointer's spot, mapped back through the new zoom, must still fall on the same panel
    // pixel.
    QCOMPARE(f.canvas()->canvasPos(f.canvas()->mapFrom(port, QPointF(pointer))), px);
}

void TestZoom::zoomKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl+plus") << 4 << int(Qt::Key_Plus) << 6;
    QTest::newRow("Ctrl+= as plus") << 1 << int(Qt::Key_Equal) << 2;
    QTest::newRow("Ctrl+minus") << 4 << int(Qt::Key_Minus) << 3;
    QTest::newRow("Ctrl+minus at 1x") << 1 << int(Qt::Key_Minus) << 1;
    QTest::newRow("Ctrl+0") << 8 << int(Qt::Key_0) << 1;
}

void TestZoom::zoomKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    EditorFixture f;
    f.placeButtons(ThreeButtons);
    setZoom(f, from);
    // Focus on the canvas so the shortcut reaches the editor.
    f.canvas()->setFocus();
    f.key(key, Qt::ControlModifier);
    QCOMPARE(f.canvas()->zoom(), to);
    // Zooming changes no component.
    QCOMPARE(f.component(Kind::Button, 1)->geometry(), ThreeButtons[0]);
}

void TestZoom::statusLine()
{
    EditorFixture f;
    f.placeButtons(ThreeButtons);
    setZoom(f, 3);
    const ZoomedMouse m{f};
    const QPoint px(101, 101);
    // At 3x each panel pixel spans three screen pixels, so an offset of 2 should still name panel
    // pixel (101, 101), as the expected status requires.
    m.send(QEvent::MouseMove, m.at(px) + QPoint(2, 2), Qt::NoButton);
    // The colour is taken from the page image at panel resolution, then reduced to RGB565.
    const QRgb shown = f.canvas()->pageImage().pixel(px);
    PointerStatus expected{px, ComponentRef{Kind::Button, 1}, ThreeButtons[0], rgb565(shown)};
    QCOMPARE(f.editor->statusLine()->text(), pointerStatusText(expected));
    QVERIFY(f.editor->statusLine()->text().contains(QStringLiteral("Button 1")));

    // (5, 230) lies outside all three buttons, so the line names the page background.
    m.send(QEvent::MouseMove, m.at(QPoint(5, 230)), Qt::NoButton);
    QVERIFY(f.editor->statusLine()->text().startsWith(
        QStringLiteral("x 5, y 230   Page background   Colour RGB565")));
    // Beyond the page (the box's extra pixel) nothing is said.
    m.send(QEvent::MouseMove, m.at(QPoint(320, 10)), Qt::NoButton);
    QCOMPARE(f.editor->statusLine()->text(), QString());
}

void TestZoom::statusText_data()
{
    QTest::addColumn<PointerStatus>("status");
    QTest::addColumn<QString>("text");
    // The 24-bit form shifts each channel up with no low bits filled: 0xF800 has red 31, and 31
    // shifted left by 3 gives 248, so #F80000.
    QTest::newRow("on a Button")
        << PointerStatus{{12, 34}, ComponentRef{Kind::Button, 2}, QRect(8, 16, 80, 40), 0xF800}
        << QStringLiteral("x 12, y 34   Button 2: Left 8, Top 16, Width 80, Height 40"
                          "   Colour RGB565 0xF800 (24-bit #F80000)");
    QTest::newRow("bare page, low bits")
        << PointerStatus{{0, 239}, {}, {}, 0x0841}
        << QStringLiteral("x 0, y 239   Page background   Colour RGB565 0x0841 (24-bit #080808)");
    QTest::newRow("white")
        << PointerStatus{{319, 0}, ComponentRef{Kind::Label, 12}, QRect(300, -4, 40, 20), 0xFFFF}
        << QStringLiteral("x 319, y 0   Label 12: Left 300, Top -4, Width 40, Height 20"
                          "   Colour RGB565 0xFFFF (24-bit #F8FCF8)");
}

void TestZoom::statusText()
{
    QFETCH(PointerStatus, status);
    QFETCH(QString, text);
    QCOMPARE(pointerStatusText(status), text);
}

} // namespace k26::test
