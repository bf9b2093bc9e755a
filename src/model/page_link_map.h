#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace k26 {

struct Project;

// Where a key's Page Link leads. A project page (counted from 0) that the project may lack, or
// one of the panel's own pages (its link code); nothing for a key that is no Page Link or has no
// page chosen.
struct LinkTarget
{
    enum class To { ProjectPage, PanelPage };
    To to = To::ProjectPage;
    int page = 0; // the project page, or the link code of the panel's page (102..107)
};
std::optional<LinkTarget> linkTarget(int keyFunction, int linkPage);

// The pages of a project and the Page Link keys between them, as data: what the map window,
// `k26 map` and the report draw. Nodes come in a fixed order (the project's pages, then the
// panel's own pages linked to, then the missing pages linked to, each by number), so the same
// project gives the same map.
struct PageMapNode
{
    enum class Kind { Page, PanelPage, Missing };
    Kind kind = Kind::Page;
    int page = 0;           // Page: the page (from 0); PanelPage, Missing: the link code
    QString name;           // the page's name, or the panel page's
    bool reachable = false; // some path of Page Links leads here from the page the panel starts on
    // The place in the drawing: columns by distance from the first page (the pages no path
    // reaches in the columns after the others), rows in node order.
    int column = 0;
    int row = 0;
};

struct PageMapEdge
{
    int from = 0; // node indexes
    int to = 0;
    int keys = 0; // how many keys on the page make this link
};

struct PageLinkMap
{
    std::vector<PageMapNode> nodes;
    std::vector<PageMapEdge> edges; // by source node, then target node
    int columns = 0;
    int rows = 0; // the most rows in one column

    // The node of a project page, of a panel page or of a missing page; -1 when there is none.
    int nodeOf(PageMapNode::Kind kind, int page) const;
};

PageLinkMap buildPageLinkMap(const Project &project);

} // namespace k26
