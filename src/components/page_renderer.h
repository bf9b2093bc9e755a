#pragma once

#include "components/page_components.h"

#include <QImage>

class QPainter;

namespace k26 {

// What a page drawing shows.
//  Look::Editor: what the canvas shows (values, clocks and picture frames included).
//  Look::Panel:  the background the panel receives: values and clocks left out (the panel
//                draws them itself) and every component in its panel look.
// `active` draws every Button and Picture in its active (pressed) look instead.
struct RenderOptions
{
    Look look = Look::Editor;
    bool active = false;
};

// Paints a page at the painter's origin: white, the background picture at its own size from
// the top-left corner, then the visible components back to front. `page` holds the records the
// active looks come from; it may be null when `active` is false. The canvas, `k26 render` and
// the page-image encoder all draw through here.
void paintPage(QPainter &p, const PageComponents &components, const Page *page,
               RenderOptions options);

// The page as a PanelWidth x PanelHeight image.
QImage renderPage(const PageComponents &components, const Page *page, RenderOptions options);
// Builds the components of `page` and renders it.
QImage renderPage(const Page &page, RenderOptions options);

// A page image magnified `zoom` times, each pixel a zoom x zoom block, as the zoomed canvas shows
// it (the report and `k26 render --zoom` draw pages this way).
QImage zoomedPage(const QImage &page, int zoom);

// One component's own pixels (its Width x Height) in the given look, active or not.
QImage componentImage(const Component &c, const Page &page, int index, Look look, bool active);

} // namespace k26
