#pragma once

#include "model/kinds.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace k26 {

struct PageInFile;

struct SceneRec
{
    QString Name;
    std::array<qint16, ChannelSlots> Used{};
    std::array<qint16, ChannelSlots> Level{};
    std::array<qint16, ChannelSlots> Ramp{};

    bool operator==(const SceneRec &) const = default;
};

// The open project: every table of the document. Exactly one exists in the designer; tests make
// their own. Pages are held up to the highest one ever written to, so a small project costs
// little. Copies share their pages and the scene table until one side writes to them (each page
// is copied on its first writing access), so the designer's snapshot of the saved project and a
// read into a copy cost next to nothing. Pages nobody is looking at can be packed into a compact
// form (packPages()); a page is unpacked again when it is asked for.
struct Project
{
    Project();
    // A copy made while a page is being edited takes that page as it stands, on its own.
    Project(const Project &o);
    Project &operator=(const Project &o);
    Project(Project &&) noexcept = default;
    Project &operator=(Project &&) noexcept = default;

    qint16 MaxPageIndex = 0;
    QString ProjectPath;
    QString ProjectTitle;
    QString ProjectFolder;
    std::array<QString, AlbumSlots> Album{};
    std::array<QString, ChannelSlots> ChannelNames{};
    double LogKey = 0;
    QString
        LogKeyText; // LogKey as the file spelled it; written back while it still reads as LogKey
    qint16 CountryIndex = 0;
    qint16 CityIndex = 0;

    // Page i, 0..400, for the call of f only: `readPage(i, [&](const Page &pg) { ... })` and
    // `editPage(i, [&](Page &pg) { ... })` give what f returns. No reference to a page outlives
    // the call that handed it out, so nothing can hold a page across a packPages() or share it
    // with a copy by mistake:
    // - a page being read stays alive for the reader even when f packs the pages or writes to
    //   the same page (the reader then keeps seeing the page as it was when the call began);
    // - a page being edited is not packed by a packPages() inside f, and a copy of the project
    //   made inside f takes the page as it stands then, not the edits that follow.
    // Editing holds the table up to page i (new pages are empty) and makes page i this
    // project's own. Reading a page that was never held gives an empty page; reading a packed
    // page unpacks it, and it stays unpacked until the next packPages().
    template <class F> decltype(auto) readPage(int i, F &&f) const
    {
        const std::shared_ptr<const Page> held = sharedPage(i);
        return f(*held);
    }
    template <class F> decltype(auto) editPage(int i, F &&f)
    {
        const EditScope scope(*this, i);
        return f(writablePage(i));
    }
    // The older accessors, kept for the tests and benches that build projects by hand: the
    // reference they give is valid only until the next packPages(), copy or page swap. The
    // program itself goes through readPage() and editPage().
    Page &Pages(int i) { return writablePage(i); }
    const Page &Pages(int i) const { return *sharedPage(i); }
    // The name of page i, without unpacking it.
    const QString &pageName(int i) const;
    // Calls f with page i; a packed page is unpacked for the call only (for walks over every
    // page that should not leave them all unpacked).
    template <class F> void visitPage(int i, F &&f) const
    {
        if (i < heldPages() && !m_pages[size_t(i)].page) {
            const Page page = unpacked(m_pages[size_t(i)]);
            f(page);
        } else {
            readPage(i, f);
        }
    }
    // Makes `page` page i, packed (what reading a file does with each page it has read).
    void storePacked(int i, const Page &page);
    // Makes `page` page i as it is (what a read that does not pack does).
    void store(int i, Page &&page);
    // Makes page i the page whose lines `where` points at, named `name` (what a read that
    // leaves the pages in the file does); it is read from there when asked for.
    void storeInFile(int i, PageInFile where, const QString &name);
    // Packs every page but `keep` (-1 for none). References to the packed pages are no longer
    // valid; the designer calls it when it shows another page.
    void packPages(int keep = -1);
    // Pages i and j change places (what page deletion and the default page do).
    void swapPages(int i, int j);
    // How many pages are held (0..PageCount); pages behind MaxPageIndex may be among them.
    int heldPages() const { return int(m_pages.size()); }
    // How many of them are unpacked (for the tests).
    int unpackedPages() const;
    SceneRec &Scenes(int i);
    // Reading a scene of a table nothing was written to gives an empty scene.
    const SceneRec &Scenes(int i) const;

    // Compares what the project file holds: pages 0..MaxPageIndex in use, album, stored scenes,
    // channel names and the reserved numbers (not the path, title or folder).
    bool sameContent(const Project &o) const;
    // Whether page i holds what page j of `o` holds (see Page::sameContent). Two packed pages of
    // equal bytes are equal without unpacking either.
    bool samePage(int i, const Project &o, int j) const;

private:
    // One page as it is held: unpacked, packed or left in its file, or unpacked and one of the
    // others (then they agree).
    struct HeldPage
    {
        std::shared_ptr<Page> page;
        std::shared_ptr<const QByteArray> packed;
        std::shared_ptr<const PageInFile> inFile;
        QString name; // the page's name while it is only packed or in its file
    };
    // Marks page i as being edited for as long as it lives.
    class EditScope
    {
    public:
        EditScope(Project &project, int i);
        ~EditScope();
        EditScope(const EditScope &) = delete;
        EditScope &operator=(const EditScope &) = delete;

    private:
        Project &m_project;
        int m_index;
    };

    static Page unpacked(const HeldPage &h);
    HeldPage &hold(int i);
    Page &writablePage(int i);
    std::shared_ptr<const Page> sharedPage(int i) const;
    bool beingEdited(int i) const;

    using SceneTable = std::array<SceneRec, SceneTableSize>;
    // Mutable: reading a packed page through a const project unpacks it.
    mutable std::vector<HeldPage> m_pages;
    std::shared_ptr<SceneTable> m_scenes; // null until written to
    std::vector<int> m_editing;           // pages inside an editPage() call, innermost last
};

// Makes the project a new untitled one (keeps the reserved numbers and the unused tables).
void ResetProject(Project &p);
// Empties name, picture, link and counts of page i; the records stay behind the counts.
void ClearPage(Project &p, int i);
// The file name of a project path and its folder (with the trailing separator).
QString TitleOf(const QString &path);
QString FolderOf(const QString &path);
// The main window caption for the project: "HVN-K26" or "HVN-K26-" followed by the title.
QString windowCaption(const Project &p);

} // namespace k26
