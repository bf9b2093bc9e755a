// What `k26 check` finds in a project, for the command and for the designer's report.

#include "device/project_check.h"

#include "components/font_coverage.h"
#include "device/page_image.h"
#include "model/key_functions.h"
#include "model/mdu_save_data.h"
#include "model/page_link_map.h"
#include "model/project_fields.h"
#include "model/project_format.h"
#include "model/text_spool.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace k26 {

namespace {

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

// "  Page 3 "Hall": 2 buttons, 1 label, ..." for the summary.
QString pageLine(const Page &pg, int i)
{
    QStringList counts;
    for (Kind k : AllKinds)
        counts << plural(pg.count(k), kindName(k).toLower());
    return QStringLiteral("  Page %1 \"%2\": %3").arg(i + 1).arg(pg.Name, counts.join(u", "));
}

// The tables after the pages: album, scenes, channel names and the reserved numbers.
void printTables(const Project &p, const std::vector<bool> &scenesUsed, QTextStream &out)
{
    QList<int> album;
    for (int i = 0; i < AlbumSlots; ++i)
        if (!p.Album[i].isEmpty())
            album << i;
    out << "Album slots used: " << album.size();
    if (!album.isEmpty())
        out << " (" << ranges(album) << ')';
    QList<int> scenes;
    for (int i = 0; i < StoredScenes; ++i)
        if (scenesUsed[size_t(i)])
            scenes << i;
    out << "\nScenes with channels: " << scenes.size();
    if (!scenes.isEmpty())
        out << " (" << ranges(scenes) << ')';
    const auto named = std::count_if(p.ChannelNames.begin(), p.ChannelNames.end(),
                                     [](const QString &n) { return !n.isEmpty(); });
    out << "\nChannel names set: " << named << '\n'
        << "Reserved numbers: country " << p.CountryIndex << ", city " << p.CityIndex
        << ", log key " << storedLogKey(p) << '\n';
}

// The project page (counted from 0) a key opens when pressed, which may be one the project lacks;
// nullopt when it opens none of the project's: no Page Link, no page chosen, or one of the
// panel's own pages.
std::optional<int> linkedPage(int keyFunction, int linkPage)
{
    const auto to = linkTarget(keyFunction, linkPage);
    if (!to || to->to == LinkTarget::To::PanelPage)
        return std::nullopt;
    return to->page;
}

bool inProject(int page, int lastPage)
{
    return page >= 0 && page <= lastPage;
}

// "7,990": counts in summaries are read at a glance.
QString grouped(qsizetype n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// The folder a missing picture is counted under in the summary.
QStringView folderOf(QStringView path)
{
    const qsizetype cut = path.lastIndexOf(u'/');
    return cut > 0 ? path.left(cut) : cut == 0 ? QStringView(u"/") : QStringView(u".");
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

} // namespace

// What `k26 check` finds, gathered page by page while the file is read, so that no more than one
// page is held at a time.
class ProjectCheck::Findings
{
public:
    Findings(const Project &p, CheckStyle style) : m_project(p), m_style(style) {}

    void addPage(const Page &pg, int i)
    {
        m_pageLines << pageLine(pg, i);
        const int n = i + 1;
        const QString page = QStringLiteral("Page %1 \"%2\"").arg(n).arg(pg.Name);
        for (const QString &problem : pageImageProblems(pg))
            warn({u"page-image", n}, {page, u" cannot be downloaded: ", problem});
        if (m_missingFile(pg.Picture))
            warn({MissingPicture, n, u"background", -1, pg.Picture},
                 {page, u": background picture missing: ", pg.Picture});
        const int last = m_project.MaxPageIndex;
        std::vector<int> &links = m_links.emplace_back();
        const auto link = [&](int keyFunction, int linkPage, const char16_t *kind, int index) {
            const auto to = linkedPage(keyFunction, linkPage);
            if (!to)
                return;
            if (inProject(*to, last))
                links.push_back(*to);
            else
                warn({u"link-nowhere", n, kind, index},
                     {page, u", ", kind, u" ", index, u": links to page ", linkPage,
                      u", which does not exist"});
        };
        const auto drawable = [&](const QString &caption, const char16_t *kind, int index,
                                  const char16_t *which) {
            const std::vector<char32_t> lacking = m_fonts.undrawable(caption);
            if (lacking.empty())
                return;
            QStringList codes;
            for (const char32_t c : lacking)
                codes << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
            const QString list = codes.join(u", ");
            warn({UndrawableCharacter, n, kind, index, {}, list},
                 {page, u", ", kind, u" ", index, u": ", which, u" ", quotedText(caption), u" has ",
                  list,
                  u", which no installed font can draw (the panel shows a box "
                  u"or nothing)"});
        };
        for (int b = 1; b <= std::min<int>(pg.ButtonNum, MaxComponents); ++b) {
            link(pg.Buttons[b].KeyFunction, pg.Buttons[b].LinkPage, u"button", b);
            drawable(pg.Buttons[b].Caption, u"button", b, u"caption");
            drawable(pg.Buttons[b].ActiveCaption, u"button", b, u"active caption");
        }
        for (int k = 1; k <= std::min<int>(pg.LabelNum, MaxComponents); ++k)
            drawable(pg.Labels[k].Caption, u"label", k, u"caption");
        for (int k = 1; k <= std::min<int>(pg.PictureNum, MaxComponents); ++k) {
            const PictureRec &r = pg.Pictures[k];
            link(r.KeyFunction, r.LinkPage, u"picture", k);
            drawable(r.Caption, u"picture", k, u"caption");
            if (m_missingFile(r.Picture))
                warn({MissingPicture, n, u"picture", k, r.Picture},
                     {page, u", picture ", k, u": picture missing: ", r.Picture});
            if (m_missingFile(r.ActivePicture))
                warn({MissingPicture, n, u"picture", k, r.ActivePicture},
                     {page, u", picture ", k, u": active picture missing: ", r.ActivePicture});
        }
        m_banks.push_back(
            {pageBankNumber(i, 0), pageBankNumber(i, pageImageLastBank(pg)), pg.Name});
    }

    void addScene(const SceneRec &scene, int i)
    {
        m_scenesUsed[size_t(i)] =
            std::any_of(scene.Used.begin(), scene.Used.end(), [](qint16 u) { return u != 0; });
    }

    // Prints what was found; the number of findings.
    qsizetype print(const QString &file, const QString &codePage, QTextStream &out)
    {
        addTableWarnings();
        if (m_style.json) {
            printJson(file, codePage, out);
            return m_count;
        }
        out << "Project file: " << file << " (" << codePage << ")\n";
        out << "Pages: " << m_project.MaxPageIndex + 1 << '\n';
        // A large project's pages are summarised like its missing pictures.
        const qsizetype shown = m_style.all ? m_pageLines.size() : PagesShown;
        for (const QString &line : m_pageLines.mid(0, shown))
            out << line << '\n';
        if (m_pageLines.size() > shown)
            out << "  ... and " << grouped(m_pageLines.size() - shown) << " more pages\n";
        printTables(m_project, m_scenesUsed, out);
        m_warnings.writeTo(out);
        for (const auto &[folder, count] : m_missingElsewhere)
            out << "Warning: ... and " << grouped(count) << " more missing in " << folder << '\n';
        return m_count;
    }

private:
    static constexpr const char16_t *MissingPicture = u"missing-picture";
    static constexpr const char16_t *UndrawableCharacter = u"undrawable-character";
    // The missing pictures told one by one before the rest are counted by folder.
    static constexpr int MissingShown = 10;
    // The pages summarised one by one before the rest are counted.
    static constexpr int PagesShown = 10;

    // A piece of a warning: a text or a number.
    struct Piece
    {
        Piece(QStringView t) : text(t) {}
        Piece(const QString &t) : text(t) {}
        Piece(const char16_t *t) : text(t) {}
        Piece(int n) : number(n), isNumber(true) {}
        QStringView text;
        int number = 0;
        bool isNumber = false;
    };

    // What a warning is about, for scripts: its kind and, where it has them, the page (counted
    // from 1, as printed), the component ("button" 3, "background") and the file.
    struct About
    {
        const char16_t *kind;
        int page = 0;
        const char16_t *component = nullptr;
        int index = -1;
        QStringView path = {};
        QStringView codePoints = {}; // "U+E000, U+E001"
    };

    // One warning, from its pieces, put together in a text kept for the next one: a project
    // from another computer can give a warning for every picture.
    void warn(const About &about, std::initializer_list<Piece> pieces)
    {
        ++m_count;
        const bool missing = about.kind == MissingPicture;
        if (missing && !m_style.json && !m_style.all && ++m_missing > MissingShown) {
            const QStringView folder = folderOf(about.path);
            const auto at = std::find_if(
                m_missingElsewhere.begin(), m_missingElsewhere.end(),
                [&](const std::pair<QString, qsizetype> &f) { return f.first == folder; });
            if (at == m_missingElsewhere.end())
                m_missingElsewhere.emplace_back(folder.toString(), 1);
            else
                ++at->second;
            return;
        }
        m_line.clear();
        if (!m_style.json)
            m_line += u"Warning: ";
        for (const Piece &piece : pieces) {
            if (!piece.isNumber) {
                m_line += piece.text;
                continue;
            }
            char16_t digits[12];
            char16_t *end = digits + 12;
            char16_t *at = end;
            unsigned n = piece.number < 0 ? 0u - unsigned(piece.number) : unsigned(piece.number);
            do {
                *--at = char16_t(u'0' + n % 10);
                n /= 10;
            } while (n);
            if (piece.number < 0)
                *--at = u'-';
            m_line += QStringView(at, end);
        }
        if (!m_style.json) {
            m_line += u'\n';
            m_warnings.append(m_line);
            return;
        }
        const QString kind = QString::fromUtf16(about.kind);
        ++m_kinds[kind];
        QJsonObject o{{QStringLiteral("kind"), kind}, {QStringLiteral("message"), m_line}};
        if (about.page > 0)
            o.insert(QStringLiteral("page"), about.page);
        if (about.component) {
            QString component = QString::fromUtf16(about.component);
            if (about.index >= 0)
                component += u' ' + QString::number(about.index);
            o.insert(QStringLiteral("component"), component);
        }
        if (missing)
            o.insert(QStringLiteral("path"), about.path.toString());
        if (!about.codePoints.isEmpty())
            o.insert(QStringLiteral("codePoints"),
                     QJsonArray::fromStringList(
                         about.codePoints.toString().split(QStringLiteral(", "))));
        if (m_count > 1)
            m_warnings.append(u",\n");
        m_warnings.append(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    }

    void printJson(const QString &file, const QString &codePage, QTextStream &out)
    {
        QJsonObject kinds;
        for (auto it = m_kinds.cbegin(); it != m_kinds.cend(); ++it)
            kinds.insert(it.key(), it.value());
        const QJsonObject summary{{QStringLiteral("pages"), m_project.MaxPageIndex + 1},
                                  {QStringLiteral("findings"), m_count},
                                  {QStringLiteral("kinds"), kinds}};
        const auto text = [](const QJsonValue &v) {
            return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1);
        };
        out << "{\"file\":" << text(file) << ",\"codePage\":" << text(codePage)
            << ",\"findings\":[\n";
        m_warnings.writeTo(out);
        out << "\n],\"summary\":" << text(summary) << "}\n";
    }

    // Pages the panel cannot come to: it starts on the first page and moves only by Page Links.
    void addUnreachable()
    {
        std::vector<bool> reached(m_links.size());
        std::vector<int> next;
        if (!reached.empty()) {
            reached[0] = true;
            next.push_back(0);
        }
        while (!next.empty()) {
            const int from = next.back();
            next.pop_back();
            for (const int to : m_links[size_t(from)])
                if (to < int(reached.size()) && !reached[size_t(to)]) {
                    reached[size_t(to)] = true;
                    next.push_back(to);
                }
        }
        for (int i = 0; i < int(reached.size()); ++i)
            if (!reached[size_t(i)])
                warn({u"unreachable-page", i + 1},
                     {QStringLiteral("Page %1 \"%2\" is reached from no page (no Page Link "
                                     "leads to it from page 1, where the panel starts)")
                          .arg(i + 1)
                          .arg(m_banks[size_t(i)].name)});
    }

    // After the pages' own: the pages that share the panel's memory, then the album.
    void addTableWarnings()
    {
        // The panel keeps the scene table and the album pictures in the banks of some page
        // numbers, so such a page and a scene or album download overwrite each other.
        const int pictures = int(albumPictures(m_project).size());
        for (int i = 0; i < int(m_banks.size()); ++i) {
            const PageBanks &b = m_banks[size_t(i)];
            const bool scenes =
                b.first < sceneBankNumber(SceneBlocks) && b.last >= sceneBankNumber(0);
            const bool album = pictures > 0 && b.first < albumBankNumber(pictures, 0) &&
                               b.last >= albumBankNumber(0, 0);
            if (scenes || album)
                warn({u"shared-memory", i + 1},
                     {QStringLiteral("Page %1 \"%2\" shares the panel's memory with the %3; "
                                     "downloading one overwrites the other")
                          .arg(i + 1)
                          .arg(b.name,
                               scenes ? QStringLiteral("scene table") : QStringLiteral("album"))});
        }
        addUnreachable();
        for (int slot = 0; slot < AlbumDownloadSlots; ++slot)
            if (m_missingFile(m_project.Album[slot]))
                warn({MissingPicture, 0, u"album slot", slot, m_project.Album[slot]},
                     {u"Album slot ", slot, u": picture missing: ", m_project.Album[slot]});
    }

    struct PageBanks
    {
        int first = 0;
        int last = 0;
        QString name;
    };

    const Project &m_project;
    const CheckStyle m_style;
    QStringList m_pageLines;
    TextSpool m_warnings;    // whole lines, or the findings' JSON objects
    qsizetype m_count = 0;   // findings
    qsizetype m_missing = 0; // missing pictures
    // The missing pictures past the first few, by folder in the order met.
    std::vector<std::pair<QString, qsizetype>> m_missingElsewhere;
    QMap<QString, qsizetype> m_kinds;
    std::vector<std::vector<int>> m_links; // the pages each page's keys open
    QString m_line;                        // the warning being put together
    std::vector<PageBanks> m_banks;
    std::vector<bool> m_scenesUsed = std::vector<bool>(StoredScenes);
    MissingFiles m_missingFile;
    FontCoverage m_fonts;
};

ProjectCheck::ProjectCheck(const Project &p, CheckStyle style)
    : m_findings(std::make_unique<Findings>(p, style))
{
}

ProjectCheck::~ProjectCheck() = default;

void ProjectCheck::addPage(const Page &pg, int i)
{
    m_findings->addPage(pg, i);
}

void ProjectCheck::addScene(const SceneRec &scene, int i)
{
    m_findings->addScene(scene, i);
}

qsizetype ProjectCheck::print(const QString &file, const QString &codePage, QTextStream &out)
{
    return m_findings->print(file, codePage, out);
}

namespace {
// The warnings of a check, as the check prints them without the leading "Warning: ".
QStringList warningLines(ProjectCheck &check)
{
    QString printed;
    QTextStream out(&printed);
    check.print(QString(), QString(), out);
    out.flush();
    const QLatin1String warning("Warning: ");
    QStringList lines;
    for (const QString &line : printed.split(u'\n'))
        if (line.startsWith(warning))
            lines << line.mid(warning.size());
    return lines;
}
} // namespace

std::optional<QStringList> checkWarnings(const QString &file, const QString &codePage)
{
    Project p;
    ProjectCheck check(p, CheckStyle{});
    const ReadResult r = scanProjectFile(
        p, file, codePage, [&](const Page &pg, int i) { check.addPage(pg, i); },
        [&](const SceneRec &scene, int i) { check.addScene(scene, i); });
    if (!r.ok)
        return std::nullopt;
    return warningLines(check);
}

QStringList checkWarnings(const Project &p)
{
    ProjectCheck check(p, CheckStyle{});
    for (int i = 0; i <= p.MaxPageIndex; ++i)
        p.visitPage(i, [&](const Page &pg) { check.addPage(pg, i); });
    for (int i = 0; i < StoredScenes; ++i)
        check.addScene(p.Scenes(i), i);
    return warningLines(check);
}

} // namespace k26
