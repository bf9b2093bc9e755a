// "k26 check" and "k26 convert": project files without the designer.

#include "cli/command_options.h"

#include "device/page_image.h"
#include "model/code_page.h"
#include "model/file_checks.h"
#include "model/key_functions.h"
#include "model/mdu_save_data.h"
#include "model/project_format.h"

#include <QFileInfo>
#include <QHash>

namespace k26::cli {

namespace {

const QString CodePageName = QStringLiteral("codepage");

QCommandLineOption codePageOpt(const QString &name, const QString &what)
{
    return QCommandLineOption(name, what, QStringLiteral("name"));
}

// "0-3, 7, 9-12" for a sorted list of indexes.
QString ranges(const QList<int> &list)
{
    QStringList parts;
    for (int i = 0; i < list.size();) {
        int j = i;
        while (j + 1 < list.size() && list[j + 1] == list[j] + 1)
            ++j;
        parts << (j == i ? QString::number(list[i])
                         : QStringLiteral("%1-%2").arg(list[i]).arg(list[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString plural(int n, const QString &word)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
}

void printSummary(const Project &p, Io &io)
{
    io.out << "Pages: " << p.MaxPageIndex + 1 << '\n';
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        const Page &pg = p.Pages(i);
        QStringList counts;
        for (Kind k : AllKinds)
            counts << plural(pg.count(k), kindName(k).toLower());
        io.out << "  Page " << i + 1 << " \"" << pg.Name
               << "\": " << counts.join(QStringLiteral(", ")) << '\n';
    }
    QList<int> album;
    for (int i = 0; i < AlbumSlots; ++i)
        if (!p.Album[i].isEmpty())
            album << i;
    io.out << "Album slots used: " << album.size();
    if (!album.isEmpty())
        io.out << " (" << ranges(album) << ')';
    QList<int> scenes;
    for (int i = 0; i < StoredScenes; ++i) {
        const auto &used = p.Scenes(i).Used;
        if (std::any_of(used.begin(), used.end(), [](qint16 u) { return u != 0; }))
            scenes << i;
    }
    io.out << "\nScenes with channels: " << scenes.size();
    if (!scenes.isEmpty())
        io.out << " (" << ranges(scenes) << ')';
    const auto named = std::count_if(p.ChannelNames.begin(), p.ChannelNames.end(),
                                     [](const QString &n) { return !n.isEmpty(); });
    io.out << "\nChannel names set: " << named << '\n'
           << "Reserved numbers: country " << p.CountryIndex << ", city " << p.CityIndex
           << ", log key " << storedLogKey(p) << '\n';
}

bool linksNowhere(int keyFunction, int linkPage, int lastPage)
{
    if (keyFunction != KeyPageLink || linkPage == 0)
        return false;
    // The link codes from 102 on name the panel's own pages, not the project's.
    const int specialLast =
        SpecialPageFirst + int(specialPageEntries(SpecialPageList::Button).size()) - 1;
    if (linkPage >= SpecialPageFirst && linkPage <= specialLast)
        return false;
    return linkPage < 1 || linkPage - 1 > lastPage;
}

// Whether a picture path names no file, asked of the file system once a path: a project repeats
// the same few pictures on thousands of components. A project brought from another computer
// names folders this one lacks, so the folder is asked first; the last few folders are
// remembered (a picture and its active picture often lie in different ones).
class MissingFiles
{
public:
    bool operator()(const QString &path)
    {
        if (path.isEmpty())
            return false;
        const qsizetype cut = path.lastIndexOf(u'/');
        if (cut > 0 && folderMissing(QStringView(path).left(cut)))
            return true;
        auto it = m_known.constFind(path);
        if (it == m_known.constEnd())
            it = m_known.insert(path, !QFileInfo(path).isFile());
        return *it;
    }

private:
    struct Folder
    {
        QString path;
        bool missing = false;
    };

    bool folderMissing(QStringView folder)
    {
        const auto hit = std::find_if(m_folders.begin(), m_folders.end(),
                                      [&](const Folder &f) { return f.path == folder; });
        if (hit != m_folders.end()) {
            std::rotate(m_folders.begin(), hit, hit + 1);
            return m_folders.front().missing;
        }
        std::rotate(m_folders.begin(), m_folders.end() - 1, m_folders.end());
        m_folders.front() = Folder{folder.toString(), !QFileInfo(folder.toString()).isDir()};
        return m_folders.front().missing;
    }

    QHash<QString, bool> m_known;
    std::array<Folder, 8> m_folders; // the most recently asked first
};

// The panel keeps the scene table and the album pictures in the banks of some page numbers, so
// such a page and a scene or album download overwrite each other.
QStringList sharedMemory(const Project &p)
{
    QStringList out;
    const int pictures = int(albumPictures(p).size());
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        const int first = pageBankNumber(i, 0);
        const int last = pageBankNumber(i, pageImageLastBank(p.Pages(i)));
        const bool scenes = first < sceneBankNumber(SceneBlocks) && last >= sceneBankNumber(0);
        const bool album =
            pictures > 0 && first < albumBankNumber(pictures, 0) && last >= albumBankNumber(0, 0);
        if (scenes || album)
            out << QStringLiteral("Page %1 \"%2\" shares the panel's memory with the %3; "
                                  "downloading one overwrites the other")
                       .arg(i + 1)
                       .arg(p.Pages(i).Name,
                            scenes ? QStringLiteral("scene table") : QStringLiteral("album"));
    }
    return out;
}

// What would go wrong on the panel: pages the download refuses, page links to pages the
// project does not have, picture files that are not there.
QStringList warnings(const Project &p)
{
    QStringList out;
    MissingFiles missingFile;
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        const Page &pg = p.Pages(i);
        const QString page = QStringLiteral("Page %1 \"%2\"").arg(i + 1).arg(pg.Name);
        for (const QString &problem : pageImageProblems(pg))
            out << page + QStringLiteral(" cannot be downloaded: ") + problem;
        if (missingFile(pg.Picture))
            out << page + QStringLiteral(": background picture missing: ") + pg.Picture;
        for (int b = 1; b <= std::min<int>(pg.ButtonNum, MaxComponents); ++b)
            if (linksNowhere(pg.Buttons[b].KeyFunction, pg.Buttons[b].LinkPage, p.MaxPageIndex))
                out << page + QStringLiteral(", button %1: links to page %2, which does not exist")
                                  .arg(b)
                                  .arg(pg.Buttons[b].LinkPage);
        for (int k = 1; k <= std::min<int>(pg.PictureNum, MaxComponents); ++k) {
            const PictureRec &r = pg.Pictures[k];
            const auto picture = [&] { return page + QStringLiteral(", picture %1").arg(k); };
            if (linksNowhere(r.KeyFunction, r.LinkPage, p.MaxPageIndex))
                out << picture() + QStringLiteral(": links to page %1, which does not exist")
                                       .arg(r.LinkPage);
            if (missingFile(r.Picture))
                out << picture() + QStringLiteral(": picture missing: ") + r.Picture;
            if (missingFile(r.ActivePicture))
                out << picture() + QStringLiteral(": active picture missing: ") + r.ActivePicture;
        }
    }
    out << sharedMemory(p);
    for (int slot = 0; slot < AlbumDownloadSlots; ++slot)
        if (missingFile(p.Album[slot]))
            out << QStringLiteral("Album slot %1: picture missing: %2")
                       .arg(slot)
                       .arg(p.Album[slot]);
    return out;
}

int check(const QStringList &args, Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a project file and prints what it holds."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    parser.addOption(codePageOpt(
        CodePageName, QStringLiteral("Code page of the file (windows-1252, GBK, Big5).")));
    if (auto stop = parseCommand(parser, args, io, 1))
        return *stop;
    const auto codePage = codePageOption(parser, CodePageName, CodePage::defaultName(), io);
    if (!codePage)
        return Usage;
    const QString file = parser.positionalArguments().first();
    Project p;
    if (!readFor(p, file, *codePage, io))
        return Failure;
    io.out << "Project file: " << file << " (" << *codePage << ")\n";
    printSummary(p, io);
    for (const QString &w : warnings(p))
        io.out << "Warning: " << w << '\n';
    return Success;
}

int convert(const QStringList &args, Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a project file and writes it again, in another code page if asked. Picture paths "
        "stay relative to the input's folder, so an unchanged file is copied byte for byte."));
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("The project file to read."));
    parser.addPositionalArgument(QStringLiteral("out"),
                                 QStringLiteral("The project file to write."));
    parser.addOption(codePageOpt(CodePageName,
                                 QStringLiteral("Code page of the input (default windows-1252).")));
    parser.addOption(
        codePageOpt(QStringLiteral("to-codepage"),
                    QStringLiteral("Code page of the output (default: the input's).")));
    if (auto stop = parseCommand(parser, args, io, 2))
        return *stop;
    const auto from = codePageOption(parser, CodePageName, CodePage::defaultName(), io);
    if (!from)
        return Usage;
    const auto to = codePageOption(parser, QStringLiteral("to-codepage"), *from, io);
    if (!to)
        return Usage;
    // The folder of the input is what "##%" stands for, so it needs the full path even when
    // the name was typed without one.
    const QString in = QFileInfo(parser.positionalArguments().at(0)).absoluteFilePath();
    const QString out = parser.positionalArguments().at(1);

    Project p;
    if (!readFor(p, in, *from, io))
        return Failure;
    QStringList lost;
    QStringList cut;
    const QByteArray bytes = projectBytes(p, FolderOf(in), *to, &lost, &cut);
    QString why;
    if (!replaceFile(out, bytes, &why)) {
        io.err << why << '\n';
        return Failure;
    }
    // Written all the same, but the caller must know that texts were damaged.
    if (!lost.isEmpty())
        io.err << out << ": " << unencodableMessage(lost, *to) << '\n';
    if (!cut.isEmpty())
        io.err << out << ": " << cutTextsMessage(cut) << '\n';
    return lost.isEmpty() && cut.isEmpty() ? Success : Failure;
}

} // namespace

void addProjectCommands(CommandLine &cl)
{
    cl.add(QStringLiteral("check"), QStringLiteral("Read a project file and print a summary of it"),
           check);
    cl.add(
        QStringLiteral("convert"),
        QStringLiteral("Read a project file and write it again, optionally in another code page"),
        convert);
}

} // namespace k26::cli
