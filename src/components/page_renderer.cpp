/*
 * Draws a page onto a painter: white over the panel area, then the background picture, then each
 * visible, non-empty component in z-order at its place. renderPage wraps this into a PanelWidth x
 * PanelHeight image, and its second form first builds the components from the page. Active looks
 * come from the page's records through componentImage, and zoomedPage magnifies a finished image.
 */
#include "components/page_renderer.h"

#include <QPainter>

namespace k26 {

QImage componentImage(const Component &c, const Page &page, int index, Look look, bool active)
{
    if (!active)
        return c.image(look);
    return c.renderActive(recordAt(page, c.kind(), index), look);
}

void paintPage(QPainter &p, const PageComponents &components, const Page *page,
               RenderOptions options)
{
    p.fillRect(QRect(0, 0, PanelWidth, PanelHeight), Qt::white);
    if (!components.background().isNull())
        p.drawImage(0, 0, components.background());
    // Active drawing needs the page's records, so a null page falls back to the ordinary looks
    // instead of being dereferenced.
    const bool active = options.active && page;
    for (const ComponentRef &r : components.zorder()) {
        const Component *c = components.component(r);
        if (!c || !c->Visible() || c->Width() <= 0 || c->Height() <= 0)
            continue;
        // The Panel look leaves out components that are not part of the panel's background.
        if (options.look == Look::Panel && !c->onPanelBackground())
            continue;
        // The component's image sits at its own position plus the offset of its image rectangle.
        const QPoint at = QPoint(c->Left(), c->Top()) + c->imageRectPx().topLeft();
        if (active)
            p.drawImage(at, componentImage(*c, *page, r.index, options.look, true));
        else
            p.drawImage(at, c->image(options.look));
    }
}

QImage renderPage(const PageComponents &components, const Page *page, RenderOptions options)
{
    QImage img(PanelWidth, PanelHeight, QImage::Format_RGB32);
    QPainter p(&img);
    paintPage(p, components, page, options);
    return img;
}

QImage renderPage(const Page &page, RenderOptions options)
{
    PageComponents components;
    components.build(page);
    return renderPage(components, &page, options);
}

QImage zoomedPage(const QImage &page, int zoom)
{
    if (zoom <= 1)
        return page;
    // Fast transformation copies pixels without smoothing, so each source pixel becomes a sharp
    // zoom x zoom block.
    return page.scaled(page.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace k26
