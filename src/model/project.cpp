#include "model/project.h"

#include <QDir>

namespace k26 {

QString kindName(Kind k)
{
    switch (k) {
    case Kind::Button: return QStringLiteral("Button");
    case Kind::Label: return QStringLiteral("Label");
    case Kind::Value: return QStringLiteral("Value");
    case Kind::Clock: return QStringLiteral("Clock");
    case Kind::Picture: return QStringLiteral("Picture");
    case Kind::Bar: return QStringLiteral("Bar");
    }
    return {};
}

qint16 &Page::count(Kind k)
{
    switch (k) {
    case Kind::Button: return ButtonNum;
    case Kind::Label: return LabelNum;
    case Kind::Value: return ValueNum;
    case Kind::Clock: return ClockNum;
    case Kind::Picture: return PictureNum;
    case Kind::Bar: return BarNum;
    }
    return ButtonNum;
}

qint16 Page::count(Kind k) const
{
    return const_cast<Page *>(this)->count(k);
}

namespace {
template <typename Arr>
bool sameSlots(const Arr &a, const Arr &b, int n)
{
    for (int i = 1; i <= n; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}
} // namespace

bool Page::sameContent(const Page &o) const
{
    return Name == o.Name && Picture == o.Picture && LinkPage == o.LinkPage
           && ButtonNum == o.ButtonNum && LabelNum == o.LabelNum && ValueNum == o.ValueNum
           && ClockNum == o.ClockNum && PictureNum == o.PictureNum && BarNum == o.BarNum
           && sameSlots(Buttons, o.Buttons, ButtonNum) && sameSlots(Labels, o.Labels, LabelNum)
           && sameSlots(Values, o.Values, ValueNum) && sameSlots(Clocks, o.Clocks, ClockNum)
           && sameSlots(Pictures, o.Pictures, PictureNum) && sameSlots(Bars, o.Bars, BarNum);
}

Project::Project()
    : PagesTable(std::make_unique<std::array<Page, PageCount>>()),
      ScenesTable(std::make_unique<std::array<SceneRec, SceneTableSize>>())
{
}

Project::Project(const Project &o)
    : PagesTable(std::make_unique<std::array<Page, PageCount>>(*o.PagesTable)),
      MaxPageIndex(o.MaxPageIndex), ProjectPath(o.ProjectPath), ProjectTitle(o.ProjectTitle),
      ProjectFolder(o.ProjectFolder), Album(o.Album),
      ScenesTable(std::make_unique<std::array<SceneRec, SceneTableSize>>(*o.ScenesTable)),
      ChannelNames(o.ChannelNames), LogKey(o.LogKey), LogKeyText(o.LogKeyText), CountryIndex(o.CountryIndex),
      CityIndex(o.CityIndex)
{
}

Project &Project::operator=(const Project &o)
{
    if (this != &o) {
        Project copy(o);
        *this = std::move(copy);
    }
    return *this;
}

bool Project::sameContent(const Project &o) const
{
    if (MaxPageIndex != o.MaxPageIndex || Album != o.Album || ChannelNames != o.ChannelNames
        || LogKey != o.LogKey || CountryIndex != o.CountryIndex || CityIndex != o.CityIndex)
        return false;
    for (int i = 0; i <= MaxPageIndex; ++i)
        if (!Pages(i).sameContent(o.Pages(i)))
            return false;
    for (int i = 0; i < StoredScenes; ++i)
        if (!(Scenes(i) == o.Scenes(i)))
            return false;
    return true;
}

void ClearPage(Project &p, int i)
{
    Page &pg = p.Pages(i);
    pg.Name.clear();
    pg.Picture.clear();
    pg.LinkPage = 0;
    for (Kind k : AllKinds)
        pg.count(k) = 0;
}

void ResetProject(Project &p)
{
    p.ProjectPath.clear();
    p.ProjectTitle.clear();
    p.MaxPageIndex = 0;
    ClearPage(p, 0);
    p.Pages(0).Name = QStringLiteral("Page1");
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
    return p.ProjectPath.isEmpty() ? QStringLiteral("HVN-K26")
                                    : QStringLiteral("HVN-K26-") + p.ProjectTitle;
}

} // namespace k26
