#pragma once

#include "model/own_texts.h"
#include "model/page_link_map.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

namespace k26 {

struct Project;

// The map of page links drawn once for every use: the map window, `k26 map` and the report.
// Each project page is a thumbnail of its canvas look with its number and name under it, the
// panel's own pages and the missing pages are boxes of their own, and every link is an arrow
// (forward links run right, links back or within a column arc over the nodes).
struct PageMapDrawing
{
    QImage image;
    std::vector<QRect> nodeRects; // in the image, one for each node of the map, in its order
};

// Thumbnails are half the panel's size.
inline constexpr int MapThumbWidth = 160;
inline constexpr int MapThumbHeight = 120;

// The pages' thumbnails are drawn from their canvas look at the panel's size, which `shotOf`
// gives for a page; the second form renders them from the project.
using PageShot = std::function<QImage(int page)>;
PageMapDrawing drawPageMap(const PageLinkMap &map, const PageShot &shotOf,
                           const OwnTexts &texts = {});
PageMapDrawing drawPageMap(const PageLinkMap &map, const Project &project,
                           const OwnTexts &texts = {});

// The node whose box holds `at` (image coordinates); -1 for none.
int pageMapNodeAt(const PageMapDrawing &drawing, QPoint at);

} // namespace k26
