/*
 * Page-table operations on a Project: proposing a name for a new page, appending, removing and
 * swapping a page into the default slot. removePage() works in two passes. First it reads each
 * page in use through visitPage(), so packed pages are not left unpacked, and edits only the pages
 * whose Button or Picture links need renumbering. Then it moves the removed page to the end by
 * successive swaps and lowers MaxPageIndex.
 */
#include "model/page_table.h"

#include <utility>

namespace k26 {

namespace {

// A Page Link names its target as page index + 1; 100 and above are the panel's own pages.
constexpr int PageLinkFunction = 1;
constexpr int FirstSpecialLink = 100;

// True for a Page Link whose target (index + 1) is the deleted page or one behind it; special
// targets of 100 and above are never touched.
template <typename Rec> bool linkChanges(const Rec &r, int deleted)
{
    return r.KeyFunction == PageLinkFunction && r.LinkPage < FirstSpecialLink &&
           r.LinkPage >= deleted + 1;
}

template <typename Rec> void renumberLink(Rec &r, int deleted)
{
    if (!linkChanges(r, deleted))
        return;
    // With d = 2, LinkPage 5 (page 4) becomes 4 (page 3), and LinkPage 3 (the removed page 2)
    // becomes function 0.
    if (r.LinkPage > deleted + 1)
        --r.LinkPage;
    else if (r.LinkPage == deleted + 1)
        r.KeyFunction = 0;
}

} // namespace

QString proposedPageName(const Project &p)
{
    // MaxPageIndex 0 means one page, so the proposed name is "Page2".
    return QStringLiteral("Page%1").arg(p.MaxPageIndex + 2);
}

bool appendPage(Project &p)
{
    // The table is full when the next index would reach PageCount.
    if (p.MaxPageIndex + 1 >= PageCount)
        return false;
    ++p.MaxPageIndex;
    ClearPage(p, p.MaxPageIndex);
    return true;
}

void removePage(Project &p, int d)
{
    if (d < 0 || d > p.MaxPageIndex)
        return;
    if (p.MaxPageIndex == 0) {
        ClearPage(p, 0);
        p.editPage(0, [](Page &pg) { pg.Name = QStringLiteral("Page1"); });
        return;
    }
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        // Only pages with a link to renumber are written to (and so made the project's own).
        bool changes = false;
        p.visitPage(i, [&](const Page &seen) {
            for (int k = 1; k <= seen.ButtonNum && !changes; ++k)
                changes = linkChanges(seen.Buttons[k], d);
            for (int k = 1; k <= seen.PictureNum && !changes; ++k)
                changes = linkChanges(seen.Pictures[k], d);
        });
        if (!changes)
            continue;
        p.editPage(i, [d](Page &pg) {
            for (int k = 1; k <= pg.ButtonNum; ++k)
                renumberLink(pg.Buttons[k], d);
            for (int k = 1; k <= pg.PictureNum; ++k)
                renumberLink(pg.Pictures[k], d);
        });
    }
    // With d = 1 and MaxPageIndex 3, swapping (1,2) and then (2,3) gives the order 0,2,3,1. The
    // removed page's content stays held at index 3, outside the pages in use after the decrement.
    for (int i = d; i < p.MaxPageIndex; ++i)
        p.swapPages(i, i + 1);
    --p.MaxPageIndex;
}

void makeDefaultPage(Project &p, int k)
{
    // Page 0 is already the default; an index outside the pages in use is ignored.
    if (k <= 0 || k > p.MaxPageIndex)
        return;
    p.swapPages(0, k);
}

} // namespace k26
