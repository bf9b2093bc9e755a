// Editing a page at its maxima (550 components) on the designer's canvas: one drag step (a mouse
// move with the button held, through the selection tool, to the repainted canvas) with every
// component selected and showing its marks, and one full rebuild of the canvas from the page
// (page list change, rebuild timer, repaint), side by side with painting the bare background
// once. Then the same drag step, and a repaint, at 8x in an editor the size of a maximised window
// on a 1920 x 1080 screen, the canvas scrolled to the dragged part. Targets on a shared 2-core
// machine: a drag step under 16 ms (at 1x and at 8x), a repaint at 8x under 16 ms, a rebuild
// under 50 ms.
// Usage: edit_bench [rounds]

#include "editor/canvas_view.h"
#include "editor/editor_window.h"
#include "model/records.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "full_page.h"
#include "timing.h"

using namespace k26;

namespace {

Page fullPage()
{
    return bench::fullPage(240, 130);
}

void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons held)
{
    const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    Project project;
    project.Pages(0) = fullPage();
    QuietPrompter prompter;
    EditorWindow editor(project, prompter);
    editor.show();
    PageCanvas *canvas = editor.canvas();
    // The rebuild timer fires on the next turn of the event loop instead of 10 ms later, so the
    // rebuild is timed, not the wait.
    editor.refreshTimer()->setInterval(0);
    bool rebuilt = false;
    QObject::connect(&editor, &EditorWindow::canvasRebuilt, [&] { rebuilt = true; });
    const auto rebuild = [&] {
        rebuilt = false;
        editor.Reflesh_Data(0);
        while (!rebuilt)
            QCoreApplication::processEvents();
        canvas->repaint();
    };
    rebuild();
    int components = 0;
    for (Kind k : AllKinds)
        components += canvas->loaded(k);

    const bench::Timing rebuildTime = bench::bestOf(rounds, 5, rebuild);
    // Where a rebuild goes: making the components from the records, then their first paint.
    const bench::Timing buildOnly =
        bench::bestOf(rounds, 5, [&] { canvas->build(project.Pages(0)); });
    const bench::Timing buildAndPaint = bench::bestOf(rounds, 5, [&] {
        canvas->build(project.Pages(0));
        canvas->repaint();
    });

    // Select everything, then hold the button down on the topmost Bar and drag it 8 pixels to
    // and fro: every move moves the box and repaints the canvas.
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(canvas, &ctrlA);
    const Component *bar = canvas->component(Kind::Bar, canvas->loaded(Kind::Bar));
    const QPoint at = bar->geometry().center();
    send(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton);
    bool right = false;
    const bench::Timing dragStep = bench::bestOf(rounds, 50, [&] {
        right = !right;
        send(canvas, QEvent::MouseMove, at + QPoint(right ? 8 : 0, 0), Qt::LeftButton);
        canvas->repaint();
    });
    const bool dragged = editor.tool().DragMoved();
    send(canvas, QEvent::MouseButtonRelease, at, Qt::NoButton);

    // At 8x in a maximised window: the view shows a part of the page, the drag moves in screen
    // pixels 8 times as far, and a repaint blits that part of the scaled page and the overlay.
    editor.resize(1920, 1080 - 60);
    editor.canvasView()->zoomTo(8);
    const QPoint at8 = canvas->widgetPos(at);
    editor.canvasView()->ensureVisible(at8.x(), at8.y(), 400, 300);
    QCoreApplication::processEvents();
    send(canvas, QEvent::MouseButtonPress, at8, Qt::LeftButton);
    const bench::Timing dragStep8 = bench::bestOf(rounds, 50, [&] {
        right = !right;
        send(canvas, QEvent::MouseMove, canvas->widgetPos(at + QPoint(right ? 8 : 0, 0)),
             Qt::LeftButton);
        canvas->repaint();
    });
    const bool dragged8 = editor.tool().DragMoved();
    send(canvas, QEvent::MouseButtonRelease, at8, Qt::NoButton);
    const bench::Timing repaint8 = bench::bestOf(rounds, 50, [&] { canvas->repaint(); });
    const QSize view8 = editor.canvasView()->viewport()->size();

    // The least a repaint can cost: the bare background, one blit of a 320 x 240 picture.
    QImage background(PanelWidth, PanelHeight, QImage::Format_RGB32);
    background.fill(QColor(40, 90, 160));
    QImage target(PageCanvas::BoxWidth, PageCanvas::BoxHeight, QImage::Format_RGB32);
    const bench::Timing bare = bench::bestOf(rounds, 200, [&] {
        QPainter p(&target);
        p.drawImage(0, 0, background);
    });

    std::printf("canvas with %d components, all selected, best of %d rounds (wall / processor)\n",
                components, rounds);
    std::printf("  drag step (move -> repainted canvas): %8.3f / %8.3f ms   target < 16 ms%s\n",
                dragStep.wall * 1e3, dragStep.cpu * 1e3,
                dragged ? "" : "   (the drag did not move!)");
    std::printf("  at 8x, %d x %d of the page in view:\n", view8.width(), view8.height());
    std::printf("    drag step (move -> repainted):      %8.3f / %8.3f ms   target < 16 ms%s\n",
                dragStep8.wall * 1e3, dragStep8.cpu * 1e3,
                dragged8 ? "" : "   (the drag did not move!)");
    std::printf("    repaint:                            %8.3f / %8.3f ms   target < 16 ms\n",
                repaint8.wall * 1e3, repaint8.cpu * 1e3);
    std::printf("  full rebuild (list -> repainted):     %8.3f / %8.3f ms   target < 50 ms\n",
                rebuildTime.wall * 1e3, rebuildTime.cpu * 1e3);
    std::printf("    components made from the records:   %8.3f / %8.3f ms\n", buildOnly.wall * 1e3,
                buildOnly.cpu * 1e3);
    std::printf("    made and painted the first time:    %8.3f / %8.3f ms\n",
                buildAndPaint.wall * 1e3, buildAndPaint.cpu * 1e3);
    std::printf("  bare background painted once:         %8.3f / %8.3f ms\n", bare.wall * 1e3,
                bare.cpu * 1e3);
    std::printf("  drag step / background: %.0fx   rebuild / background: %.0fx   "
                "rebuild / drag step: %.1fx\n",
                dragStep.wall / bare.wall, rebuildTime.wall / bare.wall,
                rebuildTime.wall / dragStep.wall);
    return dragged && dragged8 ? 0 : 1;
}
