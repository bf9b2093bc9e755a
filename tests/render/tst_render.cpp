// The page renderer: the canvas paints through it, so what the editor shows, `k26 render` writes
// and the panel receives are the same pixels; selection marks are only ever the canvas's overlay.

#include "../editor/editor_fixture.h"
#include "render_fixture.h"

#include "components/page_renderer.h"

#include <QTemporaryDir>

#include <sys/resource.h>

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
    void componentsLargerThanThePanel();
    void hugeComponentCostsLittle();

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
    PageComponents pc;
    pc.build(pg);
    const QImage editor = renderPage(pc, &pg, RenderOptions{Look::Editor, false});
    const QImage panel = renderPage(pc, &pg, RenderOptions{Look::Panel, false});
    const QRect value = pc.component(Kind::Value, 1)->geometry();
    const QRect clock = pc.component(Kind::Clock, 1)->geometry();
    QVERIFY(!value.isEmpty() && !clock.isEmpty());
    // Values and clocks are missing from the panel's background, and so are the pictures'
    // dotted frames; nothing else differs.
    for (int y = 0; y < PanelHeight; ++y)
        for (int x = 0; x < PanelWidth; ++x) {
            const QPoint pt(x, y);
            const bool readout = value.contains(pt) || clock.contains(pt);
            const bool frame = (ActivePictureRect.contains(pt) &&
                                !ActivePictureRect.adjusted(1, 1, -1, -1).contains(pt)) ||
                               (SamePictureRect.contains(pt) &&
                                !SamePictureRect.adjusted(1, 1, -1, -1).contains(pt));
            if (readout)
                QCOMPARE(panel.pixelColor(pt), QColor(Qt::white));
            else if (!frame)
                QCOMPARE(panel.pixel(pt), editor.pixel(pt));
        }
    for (const QRect &r : {value, clock, ActivePictureRect, SamePictureRect})
        QVERIFY(differingBox(editor.copy(r), panel.copy(r)).isValid());
    // Without the frame, the picture's own pixels show along its edge.
    for (int x = 0; x < 30; ++x)
        QCOMPARE(panel.pixelColor(ActivePictureRect.topLeft() + QPoint(x, 0)), QColor(0, 160, 0));
}

void TstRender::activeDiffersOnlyInsideChangedButtons()
{
    Page pg;
    fillMixedPage(pg, m_dir.path());
    for (Look look : {Look::Panel, Look::Editor}) {
        const QImage normal = renderPage(pg, RenderOptions{look, false});
        const QImage active = renderPage(pg, RenderOptions{look, true});
        // Exactly the button and the picture that have an active look change.
        QRect diffButton, diffPicture;
        for (int y = 0; y < PanelHeight; ++y)
            for (int x = 0; x < PanelWidth; ++x) {
                if (normal.pixel(x, y) == active.pixel(x, y))
                    continue;
                const QPoint pt(x, y);
                if (ActiveButtonRect.contains(pt))
                    diffButton |= QRect(pt, QSize(1, 1));
                else if (ActivePictureRect.contains(pt))
                    diffPicture |= QRect(pt, QSize(1, 1));
                else
                    QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
            }
        QVERIFY(!diffButton.isEmpty());
        QCOMPARE(active.pixelColor(ActiveButtonRect.center().x(), ActiveButtonRect.top() + 2),
                 QColor(Qt::blue));
        // The active picture replaces the inactive one; frame and caption stay.
        QCOMPARE(diffPicture, QRect(ActivePictureRect.topLeft(), QSize(30, 20)));
        QCOMPARE(active.pixelColor(ActivePictureRect.topLeft() + QPoint(5, 5)),
                 QColor(250, 220, 0));
        QCOMPARE(normal.pixelColor(ActivePictureRect.topLeft() + QPoint(5, 5)), QColor(0, 160, 0));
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

// A component larger than a whole image is worth keeps only what lies on the panel. With the
// limit lowered so that every component is cut to the panel, every look of a page with
// components sticking out on all sides gives the very pixels of whole images; a cut component
// that moves shows its new part.
void TstRender::componentsLargerThanThePanel()
{
    Page pg;
    fillMixedPage(pg, m_dir.path());
    pg.Buttons[2].Left = -200;
    pg.Buttons[2].Top = -150;
    pg.Buttons[2].Width = 700;
    pg.Buttons[2].Height = 500;
    pg.Buttons[2].Caption = QStringLiteral("Big");
    pg.Labels[1].Left = 100;
    pg.Labels[1].Top = -100;
    pg.Labels[1].Width = 900;
    pg.Labels[1].Height = 300;
    pg.Pictures[2].Left = -300;
    pg.Pictures[2].Top = 20;
    pg.Pictures[2].Width = 600;
    pg.Pictures[2].Height = 600;
    const std::vector<RenderOptions> looks = {
        {Look::Editor, false}, {Look::Editor, true}, {Look::Panel, false}, {Look::Panel, true}};
    std::vector<QImage> whole;
    for (const RenderOptions &o : looks)
        whole.push_back(renderPage(pg, o));
    Page plain;
    fillMixedPage(plain, m_dir.path());
    QVERIFY(whole[0] != renderPage(plain, looks[0]));

    const qint64 limit = Component::wholeImagePixels();
    Component::setWholeImagePixels(1);
    for (size_t i = 0; i < looks.size(); ++i)
        QCOMPARE(renderPage(pg, looks[i]), whole[i]);
    PageComponents pc;
    pc.build(pg);
    const Component *big = pc.component(Kind::Button, 2);
    QCOMPARE(big->image().size(), QSize(PanelWidth, PanelHeight));
    // Its top-left corner comes into view (the label and the picture hide the rest).
    pg.Buttons[2].Left = 3;
    pg.Buttons[2].Top = 2;
    pc.component(Kind::Button, 2)->setGeometry(3, 2, 700, 500);
    const QImage moved = renderPage(pc, &pg, looks[0]);
    Component::setWholeImagePixels(limit);
    QCOMPARE(moved, renderPage(pg, looks[0]));
    QVERIFY(moved != whole[0]);
}

// Opening a page must not cost gigabytes because a record names a huge size or font.
void TstRender::hugeComponentCostsLittle()
{
    Page pg;
    pg.LabelNum = 1;
    pg.Labels[1] = defaultLabel(1);
    pg.Labels[1].Left = -5000;
    pg.Labels[1].Top = -5000;
    pg.Labels[1].Width = 30000;
    pg.Labels[1].Height = 30000;
    pg.Labels[1].FontSize = 3000;
    pg.ButtonNum = 1;
    pg.Buttons[1] = defaultButton(1);
    pg.Buttons[1].Width = 32767;
    pg.Buttons[1].Height = 20000;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const QImage img = renderPage(pg, RenderOptions{Look::Editor, false});
    getrusage(RUSAGE_SELF, &after);
    QCOMPARE_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
    // The button's face covers the panel from its top-left corner on.
    QCOMPARE(img.pixelColor(160, 120), img.pixelColor(100, 100));
}

QTEST_MAIN(TstRender)
#include "tst_render.moc"
