// "k26 diff": what changed between two versions of a project, by name.

#include "cli/command_options.h"
#include "cli/show_command.h"

#include "model/project_fields.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <thread>

namespace k26::cli {

namespace {

// One thing that changed. Pages and components are named as they were in the first file;
// added ones as they are in the second.
struct Change
{
    // Only Changed uses field and from; PageMoved uses `to` alone; the other kinds carry only
    // `where`.
    enum Kind { Changed, PageRemoved, PageAdded, PageMoved, ComponentRemoved, ComponentAdded };
    Kind kind = Changed;
    QString where; // `Page 2 "Lobby", Button 3 "Cmd1"`; empty for the project's own fields
    QString field; // for Changed
    QString from;  // for Changed
    QString to;    // for Changed; for PageMoved the page it now is
};

// These are the kind names of the JSON output. The final return covers a value outside the enum.
const char *kindWord(Change::Kind k)
{
    switch (k) {
    case Change::Changed:
        return "changed";
    case Change::PageRemoved:
        return "page-removed";
    case Change::PageAdded:
        return "page-added";
    case Change::PageMoved:
        return "page-moved";
    case Change::ComponentRemoved:
        return "component-removed";
    case Change::ComponentAdded:
        return "component-added";
    }
    return "changed";
}

// Which page of the second project each page of the first one became (-1: removed). The rule,
// told in `k26 diff --help`: the same name first (pages of one name in their order), then the
// best match of content among the rest (at least half of the fields the same), then the same
// place.
class PagePairing
{
public:
    // The map is sized to a's pages and filled with -1, and taken is sized to b's pages. The three
    // passes run in this order, and each one pairs only what the earlier passes left.
    PagePairing(const NamedProject &a, const NamedProject &b)
        : m_a(a), m_b(b), m_map(size_t(a.project.MaxPageIndex + 1), -1),
          m_taken(size_t(b.project.MaxPageIndex + 1), false)
    {
        byName();
        byContent();
        byPlace();
    }

    // Returns a copy, so the pairing object may end after this call.
    std::vector<int> result() const { return m_map; }

private:
    // Marks both sides, so later passes skip the a page and the b page.
    void pair(int i, int j)
    {
        m_map[size_t(i)] = j;
        m_taken[size_t(j)] = true;
    }

    // Where a name is given to several pages (a page added after one was removed may take the
    // name of one still there), equal pages of that name are paired first.
    void byName()
    {
        // b's page indices grouped by name, in ascending order.
        QHash<QString, QList<int>> named;
        for (int j = 0; j < int(m_taken.size()); ++j)
            named[m_b.project.pageName(j)].append(j);
        QHash<QString, int> usesA;
        for (int i = 0; i < int(m_map.size()); ++i)
            ++usesA[m_a.project.pageName(i)];
        for (int i = 0; i < int(m_map.size()); ++i) {
            const QString &name = m_a.project.pageName(i);
            const auto it = named.find(name);
            // Only names that appear twice on either side go through the equal-first pass; a name
            // unique on both sides is paired by the loop below.
            if (it == named.end() || (it->size() < 2 && usesA.value(name) < 2))
                continue;
            for (qsizetype k = 0; k < it->size(); ++k)
                if (m_a.project.samePage(i, m_b.project, it->at(k))) {
                    // takeAt removes the partner from the list, so no b page is given to two a
                    // pages.
                    pair(i, it->takeAt(k));
                    break;
                }
        }
        // The remaining same-name pages are paired in order. For example, if a has "Menu" at 1 and
        // 4, b has it at 2 and 6, and a4 equals b2, the first loop pairs 4 with 2 and this loop
        // pairs 1 with 6.
        for (int i = 0; i < int(m_map.size()); ++i) {
            const auto it = named.find(m_a.project.pageName(i));
            if (m_map[size_t(i)] < 0 && it != named.end() && !it->isEmpty())
                pair(i, it->takeFirst());
        }
    }

    // Every field of a page but its name, in a sorted list, to count how many two pages share.
    static QStringList signature(const Project &p, int i, const QString &folder)
    {
        // Component fields are prefixed with their kind and slot, so the same field of two
        // components gives different lines. The list is sorted for the merge in likeness().
        QStringList lines;
        p.visitPage(i, [&](const Page &pg) {
            const PageFields f = pageFields(pg, folder);
            for (const NamedField &field : f.fields)
                if (field.name != u"Name")
                    lines << field.name + u'=' + field.value;
            for (const ComponentFields &c : f.components) {
                const QString head = kindName(c.kind) + QString::number(c.slot) + u'.';
                for (const NamedField &field : c.fields)
                    lines << head + field.name + u'=' + field.value;
            }
        });
        lines.sort();
        return lines;
    }

    // Counts equal lines with a merge of the two sorted lists and divides by the longer list. For
    // example, 10 and 8 lines with 6 in common give 0.6. Two empty lists give 1, so two blank
    // pages match.
    static double likeness(const QStringList &x, const QStringList &y)
    {
        if (x.isEmpty() && y.isEmpty())
            return 1;
        qsizetype common = 0;
        for (qsizetype i = 0, j = 0; i < x.size() && j < y.size();) {
            const int c = x[i].compare(y[j]);
            if (c == 0) {
                ++common;
                ++i;
                ++j;
            } else if (c < 0) {
                ++i;
            } else {
                ++j;
            }
        }
        return double(common) / double(std::max(x.size(), y.size()));
    }

    void byContent()
    {
        std::vector<int> left, right;
        for (int i = 0; i < int(m_map.size()); ++i)
            if (m_map[size_t(i)] < 0)
                left.push_back(i);
        for (int j = 0; j < int(m_taken.size()); ++j)
            if (!m_taken[size_t(j)])
                right.push_back(j);
        // Beyond this many comparisons the pages left over are paired by place only.
        constexpr size_t MaxComparisons = 10000;
        // For example, 120 pages left times 90 is 10800 comparisons, so this whole pass is skipped
        // and byPlace pairs the rest.
        if (left.empty() || right.empty() || left.size() * right.size() > MaxComparisons)
            return;
        std::vector<QStringList> sa, sb;
        for (int i : left)
            sa.push_back(signature(m_a.project, i, m_a.folder));
        for (int j : right)
            sb.push_back(signature(m_b.project, j, m_b.folder));
        struct Candidate
        {
            double score;
            int i, j;
        };
        std::vector<Candidate> candidates;
        for (size_t x = 0; x < left.size(); ++x)
            for (size_t y = 0; y < right.size(); ++y)
                if (const double s = likeness(sa[x], sb[y]); s >= 0.5)
                    candidates.push_back({s, left[x], right[y]});
        // The highest score comes first, and ties go to the smaller change of place. The sort is
        // stable, so remaining ties keep the order of i, then j.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate &c, const Candidate &d) {
                             if (c.score != d.score)
                                 return c.score > d.score;
                             return std::abs(c.i - c.j) < std::abs(d.i - d.j);
                         });
        // Greedy: a candidate whose a page or b page is already paired is skipped.
        for (const Candidate &c : candidates)
            if (m_map[size_t(c.i)] < 0 && !m_taken[size_t(c.j)])
                pair(c.i, c.j);
    }

    void byPlace()
    {
        // Pairing with the same index needs i to be within b's page count.
        for (int i = 0; i < int(m_map.size()); ++i)
            if (m_map[size_t(i)] < 0 && i < int(m_taken.size()) && !m_taken[size_t(i)])
                pair(i, i);
    }

    const NamedProject &m_a;
    const NamedProject &m_b;
    std::vector<int> m_map;
    std::vector<bool> m_taken;
};

// The pages of a pairing that changed their order: all but the longest run that kept it (a page
// inserted or removed before others shifts them without moving them).
std::vector<bool> movedPages(const std::vector<int> &map)
{
    // Finds the longest run of kept pages whose new places rise, and marks every other kept page
    // moved. For example, map [0,2,1,3] keeps pages 0, 2 and 3, and page 1 is moved. Map [-1,0,1]
    // moves nothing.
    std::vector<int> order; // the first project's pages that stayed, in its order
    for (int i = 0; i < int(map.size()); ++i)
        if (map[size_t(i)] >= 0)
            order.push_back(i);
    // Longest increasing run of second-project places, patience style.
    std::vector<int> tails, tailAt, before(order.size(), -1);
    for (int k = 0; k < int(order.size()); ++k) {
        const int v = map[size_t(order[size_t(k)])];
        // The places in map are distinct, because the pairing gives each b page once, so
        // lower_bound builds a strictly increasing run.
        const auto pos = std::lower_bound(tails.begin(), tails.end(), v) - tails.begin();
        if (pos > 0)
            before[size_t(k)] = tailAt[size_t(pos - 1)];
        if (pos == qsizetype(tails.size())) {
            tails.push_back(v);
            tailAt.push_back(k);
        } else {
            tails[size_t(pos)] = v;
            tailAt[size_t(pos)] = k;
        }
    }
    // Every kept page starts as moved; walking the chain back from the last tail clears those on
    // the longest run.
    std::vector<bool> moved(map.size(), false);
    for (int i : order)
        moved[size_t(i)] = true;
    for (int k = tailAt.empty() ? -1 : tailAt.back(); k >= 0; k = before[size_t(k)])
        moved[size_t(order[size_t(k)])] = false;
    return moved;
}

class ProjectDiff
{
public:
    // The changes come in the order head, pages, tables, and printText groups lines by that order.
    ProjectDiff(const NamedProject &a, const NamedProject &b)
        : m_a(a), m_b(b), m_map(PagePairing(a, b).result())
    {
        compareHead();
        comparePages();
        compareTables();
    }

    const std::vector<Change> &changes() const { return m_changes; }

private:
    // Two fields are the same when their texts are, or when both are links to pages that are the
    // same page (a page removed before both shifts the number without changing the link).
    bool same(const NamedField &x, const NamedField &y) const
    {
        // Links are compared through the pairing. For example, a link to page 3 in a and to page 2
        // in b is unchanged when page 3 was paired with page 2. A link to a removed or
        // out-of-range page falls back to comparing the text.
        if (x.linkTo >= 0 && y.linkTo >= 0 && x.linkTo < int(m_map.size()) &&
            m_map[size_t(x.linkTo)] >= 0)
            return m_map[size_t(x.linkTo)] == y.linkTo;
        return x.value == y.value;
    }

    bool same(const FieldList &x, const FieldList &y) const
    {
        // Lists of different lengths are never equal.
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [this](const NamedField &f, const NamedField &g) { return same(f, g); });
    }

    // A link's value with the name of the page it opens, where the project has that page.
    static QString shown(const NamedField &f, const Project &p)
    {
        // A link within the project gets the quoted name of the page it opens appended.
        return f.linkTo >= 0 && f.linkTo <= p.MaxPageIndex
                   ? f.value + u' ' + quotedText(p.pageName(f.linkTo))
                   : f.value;
    }

    // Lists of the same walk: the same names in the same order.
    void compareFields(const QString &where, const FieldList &x, const FieldList &y)
    {
        // Only the common length is compared; extra trailing fields in either list are not
        // reported.
        for (size_t k = 0; k < std::min(x.size(), y.size()); ++k)
            if (!same(x[k], y[k]))
                m_changes.push_back({Change::Changed, where, x[k].name, shown(x[k], m_a.project),
                                     shown(y[k], m_b.project)});
    }

    void compareHead()
    {
        if (m_a.codePage != m_b.codePage)
            m_changes.push_back(
                {Change::Changed, {}, QStringLiteral("Code page"), m_a.codePage, m_b.codePage});
        // The code page is reported first, as a project-level change with an empty where.
        FieldList x = headFields(m_a.project);
        FieldList y = headFields(m_b.project);
        // The page count follows from the pages added and removed.
        x.pop_back();
        y.pop_back();
        compareFields({}, x, y);
    }

    void comparePages()
    {
        const int na = int(m_map.size());
        // Stays true only when every paired page kept its index.
        bool samePlaces = true;
        for (int i = 0; i < na; ++i) {
            if (m_map[size_t(i)] < 0)
                m_changes.push_back(
                    {Change::PageRemoved, pageTitle(i, m_a.project.pageName(i)), {}, {}, {}});
            else if (m_map[size_t(i)] != i)
                samePlaces = false;
        }
        // Pages of b that no a page was paired with are reported as added, in b's numbering.
        std::vector<bool> taken(size_t(m_b.project.MaxPageIndex + 1), false);
        for (int j : m_map)
            if (j >= 0)
                taken[size_t(j)] = true;
        for (int j = 0; j < int(taken.size()); ++j)
            if (!taken[size_t(j)])
                m_changes.push_back(
                    {Change::PageAdded, pageTitle(j, m_b.project.pageName(j)), {}, {}, {}});
        // The new place is shown as map+1, so index 4 prints "Page 5".
        const std::vector<bool> moved = movedPages(m_map);
        for (int i = 0; i < na; ++i)
            if (moved[size_t(i)])
                m_changes.push_back({Change::PageMoved,
                                     pageTitle(i, m_a.project.pageName(i)),
                                     {},
                                     {},
                                     QStringLiteral("Page %1").arg(m_map[size_t(i)] + 1)});
        for (int i = 0; i < na; ++i) {
            const int j = m_map[size_t(i)];
            // Equal pages are passed over without a look at their fields unless pages changed
            // places: then equal links may open other pages.
            if (j < 0 || (samePlaces && m_a.project.samePage(i, m_b.project, j)))
                continue;
            // The visits are nested, so both pages are alive while comparePage runs.
            m_a.project.visitPage(i, [&](const Page &x) {
                m_b.project.visitPage(j, [&](const Page &y) { comparePage(i, x, y); });
            });
        }
    }

    void comparePage(int i, const Page &x, const Page &y)
    {
        const QString where = pageTitle(i, x.Name);
        const PageFields fx = pageFields(x, m_a.folder);
        const PageFields fy = pageFields(y, m_b.folder);
        compareFields(where, fx.fields, fy.fields);
        // Kinds are lined up separately, so a removed button is never paired with a label.
        for (Kind k : AllKinds)
            compareKind(where, ofKind(fx, k), ofKind(fy, k));
    }

    static std::vector<const ComponentFields *> ofKind(const PageFields &f, Kind k)
    {
        std::vector<const ComponentFields *> out;
        for (const ComponentFields &c : f.components)
            if (c.kind == k)
                out.push_back(&c);
        return out;
    }

    // The components of one kind, lined up: the longest run of equal ones stays, the others in
    // between are paired in order (changed), and what is left over was removed or added.
    void compareKind(const QString &page, const std::vector<const ComponentFields *> &x,
                     const std::vector<const ComponentFields *> &y)
    {
        const auto eq = [&](size_t i, size_t j) { return same(x[i]->fields, y[j]->fields); };
        // The common head and tail are trimmed before the table. For example, ten equal buttons
        // with one changed in the middle leave a 1×1 table. tail is bounded by size-head, so head
        // and tail never overlap.
        size_t head = 0;
        while (head < x.size() && head < y.size() && eq(head, head))
            ++head;
        size_t tail = 0;
        while (tail < x.size() - head && tail < y.size() - head &&
               eq(x.size() - 1 - tail, y.size() - 1 - tail))
            ++tail;
        const size_t n = x.size() - head - tail;
        const size_t m = y.size() - head - tail;
        // Longest common run of the middle, table from the end.
        std::vector<int> lcs((n + 1) * (m + 1), 0);
        const auto at = [&](size_t i, size_t j) -> int & { return lcs[i * (m + 1) + j]; };
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) = eq(head + i, head + j) ? at(i + 1, j + 1) + 1
                                                  : std::max(at(i + 1, j), at(i, j + 1));
        std::vector<size_t> gapX, gapY;
        const auto in = [&](const ComponentFields *c) {
            return page + QStringLiteral(", ") + c->title();
        };
        // The gaps are paired in order: the kth removed is compared with the kth added, and the
        // surplus is removed or added. For example, gapX [3,4] and gapY [3] compare x3 with y3
        // field by field and report x4 removed.
        const auto flush = [&] {
            for (size_t k = 0; k < std::max(gapX.size(), gapY.size()); ++k) {
                if (k < gapX.size() && k < gapY.size())
                    compareFields(in(x[gapX[k]]), x[gapX[k]]->fields, y[gapY[k]]->fields);
                else if (k < gapX.size())
                    m_changes.push_back({Change::ComponentRemoved, in(x[gapX[k]]), {}, {}, {}});
                else
                    m_changes.push_back({Change::ComponentAdded, in(y[gapY[k]]), {}, {}, {}});
            }
            gapX.clear();
            gapY.clear();
        };
        size_t i = 0, j = 0;
        while (i < n || j < m) {
            // An equal pair is taken only when it lies on a longest run. Otherwise x is skipped
            // first when at(i+1,j) >= at(i,j+1), so removals queue before additions.
            if (i < n && j < m && eq(head + i, head + j) && at(i, j) == at(i + 1, j + 1) + 1) {
                flush();
                ++i;
                ++j;
            } else if (j >= m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
                gapX.push_back(head + i++);
            } else {
                gapY.push_back(head + j++);
            }
        }
        // The last gap is flushed here; the trimmed head and tail are equal and report nothing.
        flush();
    }

    void compareTables()
    {
        for (int slot = 0; slot < AlbumSlots; ++slot)
            compareFields({}, {albumField(m_a.project, slot, m_a.folder)},
                          {albumField(m_b.project, slot, m_b.folder)});
        for (int i = 0; i < StoredScenes; ++i) {
            const SceneRec &x = m_a.project.Scenes(i);
            const SceneRec &y = m_b.project.Scenes(i);
            // Equal scenes are skipped whole. A changed scene reports the first of its sceneFields
            // and each channel whose Used, Level or Ramp differs.
            if (x == y)
                continue;
            const QString where = sceneTitle(i, x.Name);
            compareFields(where, {sceneFields(x).front()}, {sceneFields(y).front()});
            for (int e = 0; e < ChannelSlots; ++e) {
                const auto k = size_t(e);
                if (x.Used[k] != y.Used[k] || x.Level[k] != y.Level[k] || x.Ramp[k] != y.Ramp[k])
                    compareFields(where, sceneChannelFields(x, e), sceneChannelFields(y, e));
            }
        }
        for (int e = 0; e < ChannelSlots; ++e)
            compareFields({}, {channelNameField(m_a.project, e)},
                          {channelNameField(m_b.project, e)});
    }

    const NamedProject &m_a;
    const NamedProject &m_b;
    const std::vector<int> m_map;
    std::vector<Change> m_changes;
};

void printText(const std::vector<Change> &changes, QTextStream &out)
{
    for (size_t k = 0; k < changes.size();) {
        const Change &c = changes[k];
        // Every kind but Changed prints one line. Only PageMoved has a `to`, such as " moved to
        // Page 5"; for the others c.to is empty.
        if (c.kind != Change::Changed) {
            out << c.where
                << (c.kind == Change::PageMoved ? " moved to "
                    : c.kind == Change::PageRemoved || c.kind == Change::ComponentRemoved
                        ? " removed"
                        : " added")
                << c.to << '\n';
            ++k;
            continue;
        }
        // The changes of one page, component or scene on one line.
        if (!c.where.isEmpty())
            out << c.where << ": ";
        size_t end = k;
        // Consecutive changes of one non-empty where are joined with "; ". Project-level changes,
        // with an empty where, each get their own line. For example, two changes of Button 3 print
        // one line: `...: Caption "a" → "b"; Left 16 → 24`.
        for (; end < changes.size() && changes[end].kind == Change::Changed &&
               changes[end].where == c.where && (end == k || !c.where.isEmpty());
             ++end)
            out << (end == k ? "" : "; ") << changes[end].field << ' ' << changes[end].from
                << " \u2192 " << changes[end].to;
        out << '\n';
        k = end;
    }
}

void printJson(const std::vector<Change> &changes, const QString &a, const QString &b,
               QTextStream &out)
{
    QJsonArray list;
    for (const Change &c : changes) {
        // where is left out when it is empty, and field, from and to appear only for changed.
        QJsonObject o{{QStringLiteral("kind"), QString::fromLatin1(kindWord(c.kind))}};
        if (!c.where.isEmpty())
            o.insert(QStringLiteral("where"), c.where);
        if (c.kind == Change::Changed) {
            o.insert(QStringLiteral("field"), c.field);
            o.insert(QStringLiteral("from"), c.from);
            o.insert(QStringLiteral("to"), c.to);
        } else if (c.kind == Change::PageMoved) {
            o.insert(QStringLiteral("to"), c.to);
        }
        list.append(o);
    }
    // equal is true exactly when there are no changes, which matches the exit status.
    const QJsonObject doc{{QStringLiteral("a"), a},
                          {QStringLiteral("b"), b},
                          {QStringLiteral("equal"), changes.empty()},
                          {QStringLiteral("changes"), list}};
    out << QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
}

// diff's exit statuses, as diff(1) has them.
enum DiffExit { Equal = 0, Different = 1, Trouble = 2 };

int diff(const QStringList &args, Io &io, const QString &settingsPath)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tells what changed from the first project to the second, by name: pages removed, added "
        "or moved, then for each page its own fields, and the components removed, added or "
        "changed with each changed field, e.g.\n"
        "  Page 2 \"Lobby\", Button 3 \"Cmd1\": Caption \"Cmd1\" \u2192 \"All on\"; Left 16 "
        "\u2192 24\n"
        "then the album slots, the scenes and the channel names. Fields are named as `k26 show` "
        "prints them. A page is known in the first file's numbering, an added one in the "
        "second's.\n"
        "Pages are paired in three steps: pages of the same name (where several pages have one "
        "name, equal ones first, then in their order); then, among the rest, the pages most alike "
        "in content (at least half of their "
        "fields other than the name the same), most alike first; then what is left at the same "
        "place. A page with no partner was removed or added; a paired page whose place changed "
        "more than the pages removed and added before it explain was moved. Components of one "
        "kind on a paired page are lined up the same way: the longest run of equal ones stays, "
        "the others between them are paired in order, the rest were removed or added. A link "
        "is unchanged when it opens the same (paired) page.\n"
        "The exit status is 0 when the projects are equal, 1 when they differ and 2 when a "
        "file could not be read or the command line is wrong.\n"
        "--format json prints {\"a\": file, \"b\": file, \"equal\": bool, \"changes\": [{\"kind\": "
        "k, \"where\": w, \"field\": f, \"from\": v, \"to\": v}, ...]} where k is changed, "
        "page-removed, page-added, page-moved (\"to\": the page it now is), component-removed "
        "or component-added."));
    parser.addPositionalArgument(QStringLiteral("a"), QStringLiteral("The first project file."));
    parser.addPositionalArgument(QStringLiteral("b"), QStringLiteral("The second project file."));
    parser.addOption(readCodePageOption(QStringLiteral("Code page of both files.")));
    parser.addOption(formatOption());
    // Help shown maps to Equal (0) and every other stop to Trouble (2), so the common Failure code
    // 1 never reads as Different.
    if (auto stop = parseCommand(parser, args, io, 2))
        return *stop == Success ? Equal : Trouble;
    if (!readCodePageKnown(parser, io))
        return Trouble;
    const std::optional<bool> json = jsonFormat(parser, "k26 diff", io);
    if (!json)
        return Trouble;
    const QStringList files = parser.positionalArguments();
    // Both paths are checked before either file is read.
    if (!projectFileExists(files[0], io) || !projectFileExists(files[1], io))
        return Trouble;
    NamedProject a, b;
    // The code pages are chosen here, on this thread, because choosing may write to io.err;
    // readNamed is given no io.
    const QString codePageA = readingCodePage(parser, files[0], settingsPath, io);
    const QString codePageB = readingCodePage(parser, files[1], settingsPath, io);
    // The two files are read side by side.
    ReadResult ra, rb;
    // ra and rb are each written by one thread; join() comes before rb is read.
    std::thread second([&] { rb = readNamed(b, files[1], codePageB); });
    ra = readNamed(a, files[0], codePageA);
    second.join();
    // a's report comes first. When a failed, b's result is not reported, because of the
    // short-circuit.
    const bool readA = reportRead(ra, files[0], io);
    if (!readA || !reportRead(rb, files[1], io))
        return Trouble;
    const ProjectDiff d(a, b);
    if (*json)
        printJson(d.changes(), files[0], files[1], io.out);
    else
        printText(d.changes(), io.out);
    return d.changes().empty() ? Equal : Different;
}

} // namespace

void addDiffCommand(CommandLine &cl, const QString &settingsPath)
{
    // Draws::No, because diff only prints text.
    cl.add(
        QStringLiteral("diff"),
        QStringLiteral("Tell what changed between two project files, by name"),
        [settingsPath](const QStringList &args, Io &io) { return diff(args, io, settingsPath); },
        CommandLine::Draws::No);
}

} // namespace k26::cli
