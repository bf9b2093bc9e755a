/*
 * Turns a project's Page Link keys into a graph for drawing. linkTarget decodes one key's function
 * and link code. pageLinks walks every page's buttons and pictures and counts the keys for each
 * source page, target kind and target number. buildPageLinkMap puts the nodes in a fixed order and
 * turns the counts into edges. layOut then gives each node a column by breadth-first distance and
 * a row by its order within that column. A project page's node index equals its page number,
 * because those nodes are pushed first, from 0 upward.
 */
#include "model/page_link_map.h"

#include "model/key_functions.h"
#include "model/project.h"

#include <algorithm>
#include <map>

namespace k26 {

// Link codes count project pages from 1, so code 1 means page 0 and code 5 means page 4. A code
// inside the panel's own range is kept whole. A code past the project's pages, or below 0, still
// comes back here as a project page; pageLinks decides that it is missing.
std::optional<LinkTarget> linkTarget(int keyFunction, int linkPage)
{
    if (keyFunction != KeyPageLink || linkPage == 0)
        return std::nullopt;
    // The link codes from 102 on name the panel's own pages, not the project's.
    const int specialLast =
        SpecialPageFirst + int(specialPageEntries(SpecialPageList::Button).size()) - 1;
    if (linkPage >= SpecialPageFirst && linkPage <= specialLast)
        return LinkTarget{LinkTarget::To::PanelPage, linkPage};
    return LinkTarget{LinkTarget::To::ProjectPage, linkPage - 1};
}

// A linear search that returns the index of the first matching node.
int PageLinkMap::nodeOf(PageMapNode::Kind kind, int page) const
{
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const PageMapNode &n) {
        return n.kind == kind && n.page == page;
    });
    return it == nodes.end() ? -1 : int(it - nodes.begin());
}

namespace {

using NodeKind = PageMapNode::Kind;

// Every Page Link of every page: (source page, node kind, target number) -> keys.
std::map<std::tuple<int, NodeKind, int>, int> pageLinks(const Project &p)
{
    // A std::map, so the later loops over it run by source page, then kind, then target, and the
    // same project always gives the same nodes and edges.
    std::map<std::tuple<int, NodeKind, int>, int> links;
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        p.visitPage(i, [&](const Page &pg) {
            const auto add = [&](int function, int linkPage) {
                const auto t = linkTarget(function, linkPage);
                if (!t)
                    return;
                // Example: with MaxPageIndex 3, link code 9 gives page 8, past the last page, so
                // the key counts as Missing under code 9, not 8. Code 3 gives page 2 and counts
                // under Page 2.
                const NodeKind kind = t->to == LinkTarget::To::PanelPage ? NodeKind::PanelPage
                                      : t->page >= 0 && t->page <= p.MaxPageIndex
                                          ? NodeKind::Page
                                          : NodeKind::Missing;
                // A missing page is named by the link code the key holds, as the dialog shows it.
                ++links[{i, kind, kind == NodeKind::Missing ? linkPage : t->page}];
            };
            // Only slots 1..count are in use. Capping at MaxComponents keeps an oversized count
            // inside the table.
            for (int b = 1; b <= std::min<int>(pg.ButtonNum, MaxComponents); ++b)
                add(pg.Buttons[b].KeyFunction, pg.Buttons[b].LinkPage);
            for (int k = 1; k <= std::min<int>(pg.PictureNum, MaxComponents); ++k)
                add(pg.Pictures[k].KeyFunction, pg.Pictures[k].LinkPage);
        });
    }
    return links;
}

// Columns: the distance from the first page; the pages no path reaches start again after the
// last reached column, each at its distance from the first of them not yet placed.
void layOut(PageLinkMap &m)
{
    const int n = int(m.nodes.size());
    std::vector<std::vector<int>> out(m.nodes.size());
    for (const PageMapEdge &e : m.edges)
        out[size_t(e.from)].push_back(e.to);
    std::vector<int> column(m.nodes.size(), -1);
    // Breadth-first from root: each node not yet placed gets its parent's column plus one. A
    // node's column is therefore base plus its fewest Page Link steps from the root. Nodes placed
    // by an earlier walk are skipped. Returns the nodes this walk placed, root first.
    const auto walk = [&](int root, int base) {
        std::vector<int> next{root};
        column[size_t(root)] = base;
        for (size_t at = 0; at < next.size(); ++at) {
            const int from = next[at];
            for (const int to : out[size_t(from)])
                if (column[size_t(to)] < 0) {
                    column[size_t(to)] = column[size_t(from)] + 1;
                    next.push_back(to);
                }
        }
        return next;
    };
    // Node 0 is page 0, the page the panel starts on; only this first walk marks nodes reachable.
    for (const int i : walk(0, 0))
        m.nodes[size_t(i)].reachable = true;
    // One past the deepest column used so far; for example, pages reached at distances 0, 1 and 2
    // give base 3.
    int base = 0;
    for (const int c : column)
        base = std::max(base, c + 1);
    // Each project page still unplaced starts a walk of its own at base, so unreachable groups sit
    // in the columns after the reachable ones, one group after another. Panel pages and missing
    // pages are never roots; they are placed only when some walk reaches them.
    for (int i = 0; i < n; ++i) {
        if (column[size_t(i)] >= 0 || m.nodes[size_t(i)].kind != NodeKind::Page)
            continue;
        int deepest = base;
        for (const int j : walk(i, base))
            deepest = std::max(deepest, column[size_t(j)]);
        base = deepest + 1;
    }
    // Rows count up within each column in node order, so the third node in column 2 gets row 2.
    std::vector<int> rows;
    for (int i = 0; i < n; ++i) {
        PageMapNode &node = m.nodes[size_t(i)];
        node.column = std::max(0, column[size_t(i)]);
        if (int(rows.size()) <= node.column)
            rows.resize(size_t(node.column) + 1);
        node.row = rows[size_t(node.column)]++;
    }
    m.columns = int(rows.size());
    // rows now holds each column's node count, and the largest of them is the tallest column.
    m.rows = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
}

} // namespace

// Project pages come first (index equals page number), then panel pages, then missing pages.
// Within the last two groups targets are sorted by number and duplicates are dropped.
PageLinkMap buildPageLinkMap(const Project &p)
{
    PageLinkMap m;
    const auto links = pageLinks(p);
    for (int i = 0; i <= p.MaxPageIndex; ++i)
        m.nodes.push_back({NodeKind::Page, i, p.pageName(i)});
    const QStringList special = specialPageEntries(SpecialPageList::Button);
    for (const NodeKind kind : {NodeKind::PanelPage, NodeKind::Missing}) {
        std::vector<int> targets;
        for (const auto &[link, keys] : links)
            if (std::get<1>(link) == kind)
                targets.push_back(std::get<2>(link));
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        for (const int t : targets)
            m.nodes.push_back(
                {kind, t,
                 kind == NodeKind::PanelPage ? special.value(t - SpecialPageFirst) : QString()});
    }
    for (const auto &[link, keys] : links) {
        const auto &[from, kind, to] = link;
        // Every target was added as a node above, so neither nodeOf call here returns -1.
        m.edges.push_back({m.nodeOf(NodeKind::Page, from), m.nodeOf(kind, to), keys});
    }
    std::sort(m.edges.begin(), m.edges.end(), [](const PageMapEdge &a, const PageMapEdge &b) {
        return std::tie(a.from, a.to) < std::tie(b.from, b.to);
    });
    layOut(m);
    return m;
}

} // namespace k26
