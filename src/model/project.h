#pragma once

#include "model/kinds.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace k26 {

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
// read into a copy cost next to nothing.
struct Project
{
    Project();
    Project(const Project &o) = default;
    Project &operator=(const Project &o) = default;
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

    // Page i, 0..400. Writing access holds the table up to page i (new pages are empty) and
    // makes page i this project's own; a page stays where it is as long as the project is not
    // copied, so references to two pages can be taken together. Reading a page that was never
    // held gives an empty page. Reading through a const project never copies a page.
    Page &Pages(int i);
    const Page &Pages(int i) const;
    // Pages i and j change places (what page deletion and the default page do).
    void swapPages(int i, int j);
    // How many pages are held (0..PageCount); pages behind MaxPageIndex may be among them.
    int heldPages() const { return int(m_pages.size()); }
    SceneRec &Scenes(int i);
    const SceneRec &Scenes(int i) const { return (*m_scenes)[size_t(i)]; }

    // Compares what the project file holds: pages 0..MaxPageIndex in use, album, stored scenes,
    // channel names and the reserved numbers (not the path, title or folder).
    bool sameContent(const Project &o) const;

private:
    using SceneTable = std::array<SceneRec, SceneTableSize>;
    std::vector<std::shared_ptr<Page>> m_pages;
    std::shared_ptr<SceneTable> m_scenes;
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
