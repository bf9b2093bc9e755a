/*
 * Holds each page of a Project as a HeldPage in one of three forms: an unpacked shared Page,
 * packed bytes, or lines in its file, with the name kept aside while not unpacked. Reads go
 * through sharedPage(), which unpacks on demand and leaves the result in place until packPages().
 * Writes go through writablePage(), which copies a page shared with a copy or reader and drops the
 * other forms. Copies share these pointers. m_editing lists the pages inside editPage(), so
 * copying and packing treat them apart. The scene table is likewise shared until written and null
 * until then.
 */
#include "model/project.h"

#include "model/page_in_file.h"
#include "model/page_packing.h"

#include <QDir>
#include <algorithm>

namespace k26 {

QString kindName(Kind k)
{
    return withKind(k, [](const auto &row) { return QString::fromLatin1(row.name); });
}

std::optional<Kind> kindOfInsertWord(QStringView word)
{
    // Every row is checked, so the last match wins; a word that matches no row gives nullopt.
    std::optional<Kind> found;
    forEachKind([&](const auto &row) {
        if (word == QLatin1String(row.insertWord))
            found = row.kind;
    });
    return found;
}

qint16 &Page::count(Kind k)
{
    return withKind(k, [this](const auto &row) -> qint16 & { return this->*row.count; });
}

qint16 Page::count(Kind k) const
{
    return withKind(k, [this](const auto &row) { return this->*row.count; });
}

void Page::clearKeepingRoom()
{
    Name.clear();
    Picture.clear();
    LinkPage = 0;
    forEachKind([this](const auto &row) {
        this->*row.count = 0;
        (this->*row.records).clear();
    });
}

bool Page::sameContent(const Page &o) const
{
    if (Name != o.Name || Picture != o.Picture || LinkPage != o.LinkPage)
        return false;
    bool same = true;
    forEachKind([&](const auto &row) {
        const int n = this->*row.count;
        // Only the first n slots are compared, so stale records behind the count never make two
        // pages differ.
        same = same && n == o.*row.count && (this->*row.records).sameSlots(o.*row.records, n);
    });
    return same;
}

Project::Project() = default;

Project::Project(const Project &o)
    : MaxPageIndex(o.MaxPageIndex), ProjectPath(o.ProjectPath), ProjectTitle(o.ProjectTitle),
      ProjectFolder(o.ProjectFolder), Album(o.Album), ChannelNames(o.ChannelNames),
      LogKey(o.LogKey), LogKeyText(o.LogKeyText), CountryIndex(o.CountryIndex),
      CityIndex(o.CityIndex), m_pages(o.m_pages), m_scenes(o.m_scenes)
{
    // The editor keeps writing into a page it is editing; the copy must not see those writes.
    for (int i : o.m_editing)
        if (HeldPage &h = m_pages[size_t(i)]; h.page)
            h.page = std::make_shared<Page>(*h.page);
}

// The new content comes from the copy constructor, but m_editing stays: the EditScopes still alive
// on this object remove their own indexes from it when they end.
Project &Project::operator=(const Project &o)
{
    if (this != &o) {
        Project copy(o);
        std::vector<int> editing = std::move(m_editing);
        *this = std::move(copy);
        m_editing = std::move(editing);
    }
    return *this;
}

Project::EditScope::EditScope(Project &project, int i) : m_project(project), m_index(i)
{
    m_project.m_editing.push_back(i);
}

Project::EditScope::~EditScope()
{
    std::vector<int> &e = m_project.m_editing;
    // Searching from the back removes the innermost scope when the same page is edited in nested
    // calls; next(it).base() turns the reverse iterator into the element's forward position.
    if (const auto it = std::find(e.rbegin(), e.rend(), m_index); it != e.rend())
        e.erase(std::next(it).base());
}

bool Project::beingEdited(int i) const
{
    return std::find(m_editing.begin(), m_editing.end(), i) != m_editing.end();
}

const SceneRec &Project::Scenes(int i) const
{
    static const SceneRec empty;
    // A table never written to is null; every read of it gets one static empty scene.
    return m_scenes ? (*m_scenes)[size_t(i)] : empty;
}

Project::HeldPage &Project::hold(int i)
{
    Q_ASSERT(i >= 0 && i < PageCount);
    // Pages between the old size and i are created empty, which is why a never-held page reads as
    // empty.
    if (i >= int(m_pages.size())) {
        const size_t from = m_pages.size();
        m_pages.resize(size_t(i) + 1);
        for (size_t k = from; k < m_pages.size(); ++k)
            m_pages[k].page = std::make_shared<Page>();
    }
    return m_pages[size_t(i)];
}

Page Project::unpacked(const HeldPage &h)
{
    if (h.packed)
        return unpackPage(*h.packed);
    // Packed bytes win over the file; a page with neither form is empty.
    return h.inFile ? h.inFile->read() : Page{};
}

Page &Project::writablePage(int i)
{
    HeldPage &h = hold(i);
    if (!h.page)
        h.page = std::make_shared<Page>(unpacked(h));
    else if (h.page.use_count() > 1)
        h.page = std::make_shared<Page>(*h.page);
    // About to be written to: the packed form and the file's lines no longer hold.
    h.packed.reset();
    h.inFile.reset();
    // From now on h.page->Name is the name, and pageName() reads it from there.
    h.name.clear();
    return *h.page;
}

std::shared_ptr<const Page> Project::sharedPage(int i) const
{
    Q_ASSERT(i >= 0 && i < PageCount);
    static const auto empty = std::make_shared<const Page>();
    // Pages beyond the table are not added here; they all read the same static empty page.
    if (i >= int(m_pages.size()))
        return empty;
    HeldPage &h = m_pages[size_t(i)];
    // The packed or file form is kept, since it still agrees with the unpacked page.
    if (!h.page)
        h.page = std::make_shared<Page>(unpacked(h));
    return h.page;
}

const QString &Project::pageName(int i) const
{
    static const QString none;
    if (i < 0 || i >= int(m_pages.size()))
        return none;
    const HeldPage &h = m_pages[size_t(i)];
    return h.page ? h.page->Name : h.name;
}

void Project::storePacked(int i, const Page &page)
{
    QByteArray packed = packPage(page);
    // packPage() gives empty bytes only when zlib could not be set up.
    if (packed.isEmpty()) {
        store(i, Page(page)); // kept whole rather than lost
        return;
    }
    HeldPage &h = hold(i);
    h.packed = std::make_shared<const QByteArray>(std::move(packed));
    h.inFile.reset();
    h.name = page.Name;
    h.page.reset();
}

void Project::store(int i, Page &&page)
{
    HeldPage &h = hold(i);
    h.page = std::make_shared<Page>(std::move(page));
    h.packed.reset();
    h.inFile.reset();
    h.name.clear();
}

void Project::storeInFile(int i, PageInFile where, const QString &name)
{
    HeldPage &h = hold(i);
    h.inFile = std::make_shared<const PageInFile>(std::move(where));
    h.packed.reset();
    h.name = name;
    h.page.reset();
}

void Project::packPages(int keep)
{
    for (int i = 0; i < int(m_pages.size()); ++i) {
        HeldPage &h = m_pages[size_t(i)];
        // A page inside an editPage() call stays whole: the caller is writing into it.
        if (i == keep || !h.page || beingEdited(i))
            continue;
        // A page still as its file has it is read from there again, not packed.
        if (!h.packed && !h.inFile) {
            // A page that already has a packed or file form just drops its unpacked copy instead
            // of being packed again.
            QByteArray packed = packPage(*h.page);
            if (packed.isEmpty())
                continue; // kept whole rather than lost
            h.packed = std::make_shared<const QByteArray>(std::move(packed));
        }
        h.name = h.page->Name;
        h.page.reset();
    }
}

int Project::unpackedPages() const
{
    return int(std::count_if(m_pages.begin(), m_pages.end(),
                             [](const HeldPage &h) { return bool(h.page); }));
}

void Project::swapPages(int i, int j)
{
    Q_ASSERT(i >= 0 && i < PageCount && j >= 0 && j < PageCount);
    // Holding both first: a page never held is an empty one.
    hold(std::max(i, j));
    std::swap(m_pages[size_t(i)], m_pages[size_t(j)]);
}

SceneRec &Project::Scenes(int i)
{
    if (!m_scenes)
        m_scenes = std::make_shared<SceneTable>();
    else if (m_scenes.use_count() > 1)
        m_scenes = std::make_shared<SceneTable>(*m_scenes);
    return (*m_scenes)[size_t(i)];
}

bool Project::sameContent(const Project &o) const
{
    if (MaxPageIndex != o.MaxPageIndex || Album != o.Album || ChannelNames != o.ChannelNames ||
        LogKey != o.LogKey || CountryIndex != o.CountryIndex || CityIndex != o.CityIndex)
        return false;
    for (int i = 0; i <= MaxPageIndex; ++i) {
        // Pages still shared with a copy are equal without a look at them.
        if (i < heldPages() && i < o.heldPages()) {
            const HeldPage &a = m_pages[size_t(i)];
            const HeldPage &b = o.m_pages[size_t(i)];
            // Shortcuts here compare packed forms by pointer only; equal bytes in separate buffers
            // fall through to a full comparison.
            if ((a.page && a.page == b.page) || (a.packed && a.packed == b.packed) ||
                (a.inFile && a.inFile == b.inFile))
                continue;
        }
        bool same = true;
        // Nested visitPage() calls compare the two pages without leaving either project's page
        // unpacked.
        visitPage(i, [&](const Page &mine) {
            o.visitPage(i, [&](const Page &theirs) { same = mine.sameContent(theirs); });
        });
        if (!same)
            return false;
    }
    // Both tables null or one shared table are equal at once.
    if (m_scenes == o.m_scenes)
        return true;
    // Only the first StoredScenes are compared; a null table reads as empty scenes.
    for (int i = 0; i < StoredScenes; ++i)
        if (!(Scenes(i) == o.Scenes(i)))
            return false;
    return true;
}

bool Project::samePage(int i, const Project &o, int j) const
{
    if (i < heldPages() && j < o.heldPages()) {
        const HeldPage &a = m_pages[size_t(i)];
        const HeldPage &b = o.m_pages[size_t(j)];
        if ((a.page && a.page == b.page) ||
            (a.packed && b.packed && (a.packed == b.packed || *a.packed == *b.packed)) ||
            (a.inFile && a.inFile == b.inFile))
            return true;
    }
    bool same = false;
    visitPage(i, [&](const Page &mine) {
        o.visitPage(j, [&](const Page &theirs) { same = mine.sameContent(theirs); });
    });
    return same;
}

void ClearPage(Project &p, int i)
{
    // editPage() holds the table up to i and makes page i this project's own before the fields are
    // zeroed.
    p.editPage(i, [](Page &pg) {
        pg.Name.clear();
        pg.Picture.clear();
        pg.LinkPage = 0;
        for (Kind k : AllKinds)
            pg.count(k) = 0;
    });
}

void ResetProject(Project &p)
{
    p.ProjectPath.clear();
    p.ProjectTitle.clear();
    // Pages behind page 0 stay held but fall outside the pages in use.
    p.MaxPageIndex = 0;
    ClearPage(p, 0);
    p.editPage(0, [](Page &pg) { pg.Name = QStringLiteral("Page1"); });
    // Only the first AlbumShownSlots album entries and the first ResetScenes scenes are emptied.
    for (int i = 0; i < AlbumShownSlots; ++i)
        p.Album[i].clear();
    for (int i = 0; i < ResetScenes; ++i) {
        SceneRec &s = p.Scenes(i);
        s.Name.clear();
        for (int c = 0; c < DmxChannels; ++c) {
            s.Used[c] = 0;
            s.Level[c] = 0;
            s.Ramp[c] = 0;
        }
    }
    for (int c = 0; c < DmxChannels; ++c)
        p.ChannelNames[c].clear();
}

namespace {
// Position (0-based) of the last separator at or before four characters from the end, or -1.
// The search deliberately skips the last four characters, the length of ".hvp".
int lastSeparatorBeforeExtension(const QString &path)
{
    // With separator '/', "C:/a/b.hvp" (length 10) gives start 5, and the search finds index 4.
    // That yields the title "b.hvp" and the folder "C:/a/". A path shorter than five characters,
    // or one with no separator, gives -1 and so empty results.
    const int start = path.size() - 5; // 1-based position length - 4
    if (start < 0)
        return -1;
    return path.lastIndexOf(QDir::separator(), start);
}
} // namespace

QString TitleOf(const QString &path)
{
    const int k = lastSeparatorBeforeExtension(path);
    return k < 0 ? QString() : path.mid(k + 1);
}

QString FolderOf(const QString &path)
{
    const int k = lastSeparatorBeforeExtension(path);
    return k < 0 ? QString() : path.left(k + 1);
}

QString windowCaption(const Project &p)
{
    // A project without a path is untitled and gets the bare caption.
    return p.ProjectPath.isEmpty() ? QStringLiteral("HVN-K26")
                                   : QStringLiteral("HVN-K26-") + p.ProjectTitle;
}

} // namespace k26
