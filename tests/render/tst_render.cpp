// The page renderer: the canvas paints through it, so what the editor shows, `k26 render` writes
// and the panel receives are the same pixels; selection marks are only ever the canvas's overlay.

#include "../editor/editor_fixture.h"
#include "render_fixture.h"

#include "components/page_renderer.h"

#include <QTemporaryDir>

using namespace k26;
using namespace k26::test;

class TstRender : public QObject
{
    Q_OBJECT

private slots:
    void canvasEqualsRenderer();
    void selectionIsOverlayOnly();
    void marksOfSeveralSelected();
    void panelLookLeavesOutValuesAndClocks();
    void activeDiffersOnlyInsideChangedButtons();
    void componentImageIsKeptUntilChanged();

private:
    QImage canvasShot(EditorFixture &f)
    {
        return f.canvas()
            ->grab(QRect(0, 0, PanelWidth, PanelHeight))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    void showMixedPage(EditorFixture &f)
    {
        fillMixedPage(f.project.Pages(0), m_dir.path());
        f.editor->Reflesh_Data(0);
        f.settle();
    }
    QTemporaryDir m_dir;
};

void TstRender::canvasEqualsRenderer()
{
    EditorFixture f;
    showMixedPage(f);
    QCOMPARE(f.canvas()->loaded(Kind::Button), 2);
    const QImage expected = renderPage(f.project.Pages(0), RenderOptions{Look::Editor, false});
    QCOMPARE(canvasShot(f), expected);
    // The background is really there, and so are the components over it.
    QCOMPARE(expected.pixelColor(5, 5), QColor(200, 30, 30));
    QVERIFY(expected.pixelColor(12, 12) != QColor(200, 30, 30));
}

void TstRender::selectionIsOverlayOnly()
{
    EditorFixture f;
    showMixedPage(f);
    const QImage unselected = f.canvas()->component(Kind::Button, 1)->image();
    f.press(ActiveButtonRect.center());
    Component *c = f.canvas()->component(Kind::Button, 1);
    QVERIFY(c->B_SelH());
    QVERIFY(f.canvas()->gripsShown());
    QCOMPARE(c->image(), unselected);
    QCOMPARE(c->render(), unselected);
    // The grips lie around the button on the canvas, and nowhere in what the renderer draws.
    const QImage shot = canvasShot(f);
    const QImage page = renderPage(f.project.Pages(0), RenderOptions{Look::Editor, false});
    QVERIFY(shot != page);
    const QRect marks = differingBox(shot, page);
    QVERIFY(marks.intersects(ActiveButtonRect.adjusted(-7, -7, 7, 7)));
    QVERIFY(ActiveButtonRect.adjusted(-8, -8, 8, 8).contains(marks));
}

void TstRender::marksOfSeveralSelected()
{
    EditorFixture f;
    showMixedPage(f);
    f.press(ActiveButtonRect.center());
    f.press(SameButtonRect.center(), Qt::ControlModifier);
    QCOMPARE(f.selectedCount(), 2);
    QVERIFY(!f.canvas()->gripsShown());
    const QImage shot = canvasShot(f);
    const QColor mark(41, 104, 207);
    for (const QRect &r : {ActiveButtonRect, SameButtonRect}) {
        // Each selected component shows its own eight squares, drawn over its corners.
        const Component *c = *f.canvas()->componentAt(r.center()) == ComponentRef{Kind::Button, 1}
                                 ? f.canvas()->component(Kind::Button, 1)
                                 : f.canvas()->component(Kind::Button, 2);
        for (int i = 0; i < 8; ++i) {
            const QRect sq = c->handleRectPx(i).translated(r.topLeft());
            QCOMPARE(shot.pixelColor(sq.topLeft()), mark);
            QCOMPARE(shot.pixelColor(sq.center()), QColor(Qt::white));
        }
        QCOMPARE(c->image(), c->render());
    }
}

void TstRender::panelLookLeavesOutValuesAndClocks()
{
    Page pg;
    fillMixedPage(pg, m_dir.path());
    const QImage editor = renderPage(pg, RenderOptions{Look::Editor, false});
    const QImage panel = renderPage(pg, RenderOptions{Look::Panel, false});
    const QRect value(pg.Values[1].Left, pg.Values[1].Top, 27, 13);
    const QRect clock(pg.Clocks[1].Left, pg.Clocks[1].Top, 33, 13);
    const QRect diff = differingBox(editor, panel);
    QVERIFY(!diff.isEmpty());
    QVERIFY((value | clock).contains(diff));
    for (const QRect &r : {value, clock})
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                QCOMPARE(panel.pixelColor(x, y), QColor(Qt::white));
}

void TstRender::activeDiffersOnlyInsideChangedButtons()
{
    Page pg;
    fillMixedPage(pg, m_dir.path());
    for (Look look : {Look::Panel, Look::Editor}) {
        const QImage normal = renderPage(pg, RenderOptions{look, false});
        const QImage active = renderPage(pg, RenderOptions{look, true});
        const QRect diff = differingBox(normal, active);
        QVERIFY(!diff.isEmpty());
        QVERIFY(ActiveButtonRect.contains(diff));
        QCOMPARE(active.pixelColor(ActiveButtonRect.center().x(), ActiveButtonRect.top() + 2),
                 QColor(Qt::blue));
    }
    // Without records to take the active look from, the renderer draws the normal one.
    PageComponents pc;
    pc.build(pg);
    QCOMPARE(renderPage(pc, nullptr, RenderOptions{Look::Panel, true}),
             renderPage(pc, &pg, RenderOptions{Look::Panel, false}));
}

void TstRender::componentImageIsKeptUntilChanged()
{
    // Every record applied over another must show in the kept image, kind by kind.
    Page a, b;
    fillMixedPage(a, m_dir.path());
    fillMixedPage(b, m_dir.path());
    b.Buttons[1].Caption = QStringLiteral("Changed");
    b.Buttons[1].FontName = QStringLiteral("Serif");
    b.Buttons[1].BorderStyle = 2;
    b.Buttons[1].Width = 60;
    b.Labels[1].Caption = QStringLiteral("Other");
    b.Labels[1].BackColor = qint64(0x00FF00);
    b.Labels[1].Height = 20;
    b.Pictures[1].Caption = QStringLiteral("cap");
    b.Bars[1].Height = 50;
    PageComponents pc;
    pc.build(a);
    for (const ComponentRef &r : pc.zorder())
        (void)pc.component(r)->image();
    for (const ComponentRef &r : pc.zorder()) {
        Component *c = pc.component(r);
        applyRecord(*c, b, r.index);
        QCOMPARE(c->image(), c->render());
        QCOMPARE(c->image(Look::Panel), c->render(Look::Panel));
    }
}

QTEST_MAIN(TstRender)
#include "tst_render.moc"
