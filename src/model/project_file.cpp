/*
 * Reads and writes project files and reports texts that a code page cannot hold. Each read entry
 * point goes through read(), which checks the code page name, opens the file with a size limit,
 * builds a ProjectReader, lets the caller adjust it, and then walks the project with it. Writing
 * walks the project with a ProjectWriter into a FileReplacer, which is committed only when both
 * the walk and the flush succeed; otherwise it is cancelled. TextFitter walks the same fields
 * without writing and counts, for each code page, the non-ASCII texts that page lacks. The message
 * helpers turn these lists into text for the user.
 */
#include "model/code_page.h"
#include "model/file_checks.h"
#include "model/file_replacer.h"
#include "model/mdu_save_data.h"
#include "model/project_reader.h"
#include "model/project_writer.h"

#include <QFile>
#include <algorithm>
#include <memory>

namespace k26 {

namespace {
constexpr int Shown = 20; // texts a message lists

// `total` counts the texts when there are more than the list holds.
QString listMessage(const QString &head, const QStringList &texts, qsizetype total = -1)
{
    // A total below the list's size, such as the default -1, is raised to that size. With 25
    // texts, 20 are listed and the message ends "... and 5 more."
    total = std::max(total, texts.size());
    QString msg = head;
    for (int i = 0; i < texts.size() && i < Shown; ++i)
        msg += u'\n' + texts[i];
    if (total > Shown)
        msg += QStringLiteral("\n... and %1 more.").arg(total - Shown);
    return msg;
}

// Walks the project as the writer does and tries every text beyond ASCII on each code page.
class TextFitter
{
public:
    TextFitter(const Project &p, const QString &folder, const QStringList &codePages)
        : m_project(p), m_folder(folder)
    {
        for (const QString &name : codePages)
            m_pages.push_back(std::make_unique<CodePage>(name));
        // There is one counter per code page, in the given order. Only misses on the first page
        // are listed, in firstLacking.
        fit.lacking.assign(m_pages.size(), 0);
    }

    bool ok() const { return true; }
    // Remembered so that each miss can name the page, kind and slot of its field.
    void place(const Place &where) { m_place = where; }
    void version() {}
    void blank() {}
    void label(const char *) {}
    void label(const char *, int, const char *) {}
    void int16(const qint16 &, const char *) {}
    void count(const qint16 &, int, const char *) {}
    void repeat(const qint16 &) {}
    void boolean(const bool &, const char *) {}
    void logKey(const double &, const QString &) {}
    void array(const std::array<qint16, ChannelSlots> &, const char *) {}
    void text(const QString &v, const char *name) { tryText(v, name); }
    void slot(const ValueSlot &v, const char *name)
    {
        // Only slots holding a text are tried; colour numbers are not.
        if (const QString *t = v.text())
            tryText(*t, name);
    }
    void path(const QString &v, const char *name)
    {
        // The project's own folder is not written, only its placeholder.
        if (m_folder.isEmpty() || !v.contains(m_folder))
            return tryText(v, name);
        // replace changes every occurrence of the folder, so the text tried is the one with the
        // placeholder in place of the folder.
        QString stored = v;
        tryText(stored.replace(m_folder, QLatin1String(FolderPlaceholder)), name);
    }

    TextsFit fit;

private:
    void tryText(QStringView v, const char *name)
    {
        // A text of ASCII characters only is tried on no code page and never counts as lacking.
        if (std::all_of(v.begin(), v.end(), [](QChar c) { return c.unicode() < 0x80; }))
            return;
        for (size_t i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i]->holds(v))
                continue;
            // At most Shown misses are listed, and only those of the first page, while every
            // page's counter keeps counting; lackingTextsMessage reports the rest as a number.
            if (i == 0 && fit.lacking[0] < Shown)
                fit.firstLacking << describePlace(m_place, m_project.pageName(m_place.page), name) +
                                        QStringLiteral(": ") + v.toString();
            ++fit.lacking[i];
        }
    }

    const Project &m_project;
    QString m_folder;
    std::vector<std::unique_ptr<CodePage>> m_pages;
    Place m_place;
};

QString unknownCodePage(const QString &name)
{
    return QStringLiteral("Unknown code page \"%1\".").arg(name);
}
} // namespace

namespace {
// The set-up is handed the file being read, for pages left in it.
ReadResult
read(Project &into, const QString &path, const QString &codePage,
     const std::function<void(ProjectReader &, const std::shared_ptr<OpenProjectFile> &)> &setUp)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {false, unknownCodePage(codePage), 0};
    // The open file is shared, so a reader told to keep pages in the file can hold on to it after
    // read() returns.
    const auto open = std::make_shared<OpenProjectFile>();
    QFile &f = open->file;
    QString why;
    if (!openRegularFile(f, path, LargestProjectBytes, QStringLiteral("project file"), &why))
        return {false, why, 0};
    // ProjectFolder is set before the walk and stays set even when reading then fails.
    into.ProjectFolder = FolderOf(path);
    open->codePage = codePage;
    open->folder = into.ProjectFolder;
    LineSource lines(f);
    lines.setLineLimit(MaxLineBytes);
    ProjectReader reader(lines, into.ProjectFolder, cp);
    // The set-up runs after the reader is built and before the walk, so its options hold for the
    // whole file.
    if (setUp)
        setUp(reader, open);
    walkProject(into, reader);
    // A failure reports the reader's own failing line; a success reports the last line read.
    if (!reader.ok())
        return {false, reader.message(), reader.failedLine()};
    return {true, QString(), lines.lineNumber()};
}
} // namespace

CodePageReading readFileCodePage(const QString &path)
{
    QFile f;
    QString why;
    // A file that cannot be opened gives a default CodePageReading, and the reason is dropped.
    if (!openRegularFile(f, path, LargestProjectBytes, QStringLiteral("project file"), &why))
        return {};
    return readCodePage(f);
}

ReadResult readProjectFile(Project &into, const QString &path, const QString &codePage,
                           ReadPages pages)
{
    return read(into, path, codePage,
                [pages](ProjectReader &reader, const std::shared_ptr<OpenProjectFile> &file) {
                    // Any other ReadPages value leaves the reader as it was built.
                    if (pages == ReadPages::Whole)
                        reader.keepPagesWhole();
                    else if (pages == ReadPages::InFile)
                        reader.keepPagesInFile(file);
                });
}

ReadResult readProjectPage(Project &into, const QString &path, const QString &codePage, int page)
{
    return read(into, path, codePage, [&into, page](ProjectReader &reader, const auto &) {
        // Each page the reader hands over is copied into the project at its index, and the reader
        // is limited to the one page asked for.
        reader.sendPagesTo([&into](const Page &read, int i) { into.store(i, Page(read)); });
        reader.sendOnlyPage(page);
    });
}

ReadResult scanProjectFile(Project &into, const QString &path, const QString &codePage,
                           const std::function<void(const Page &, int)> &pageRead,
                           const std::function<void(const SceneRec &, int)> &sceneRead,
                           ScanCaptions captions)
{
    return read(into, path, codePage, [&](ProjectReader &reader, const auto &) {
        reader.sendPagesTo(pageRead);
        reader.sendScenesTo(sceneRead);
        reader.skipLooks(captions == ScanCaptions::Keep);
    });
}

WriteResult writeProjectFile(Project &p, const QString &path, const QString &codePage,
                             Lacking lacking)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {false, false, unknownCodePage(codePage), {}};
    // An empty path fails before the project or any file is touched.
    if (path.isEmpty())
        return {false, false, QStringLiteral("The project has no file name."), {}};
    // Paths are stored relative to the target's folder. ProjectFolder keeps the new folder even
    // when the save then fails.
    p.ProjectFolder = FolderOf(path);
    FileReplacer out(path);
    if (!out.open())
        return {false, false, out.error(), {}};
    // The writer hands over large chunks of its own; the device has no buffer.
    ProjectWriter writer(p, p.ProjectFolder, cp, &out.device());
    // With Refuse, the writer stops at the first text the code page lacks. The result then has its
    // second flag set, an empty message and the texts gathered so far.
    if (lacking == Lacking::Refuse)
        writer.stopAtLacking();
    walkProject(std::as_const(p), writer);
    if (!writer.ok()) {
        out.cancel();
        return {false, true, QString(), writer.unencodable(), writer.cut()};
    }
    // Flushing can fail after a full walk. The reason is the writer's system error when it has
    // one, else the device's error string.
    if (!writer.flush()) {
        const QString why =
            cannotSave(path, writer.deviceError() ? systemReason(writer.deviceError())
                                                  : out.device().errorString());
        out.cancel();
        return {false, false, why, writer.unencodable(), writer.cut()};
    }
    // Every step worked but replacing the file failed; the lists are still passed on.
    if (!out.commit())
        return {false, false, out.error(), writer.unencodable(), writer.cut()};
    return {true, false, QString(), writer.unencodable(), writer.cut()};
}

QByteArray projectBytes(Project &p, const QString &folder, const QString &codePage,
                        QStringList *unencodable, QStringList *cut)
{
    // An unknown code page gives empty bytes and leaves the project and both lists untouched.
    CodePage cp(codePage);
    if (!cp.isValid())
        return {};
    // As in writeProjectFile, ProjectFolder is changed. This writer gets no device and gives its
    // bytes through takeBytes().
    p.ProjectFolder = folder;
    ProjectWriter writer(p, folder, cp);
    walkProject(std::as_const(p), writer);
    if (unencodable)
        *unencodable = writer.unencodable();
    if (cut)
        *cut = writer.cut();
    return writer.takeBytes();
}

TextsFit fitTexts(const Project &p, const QString &folder, const QStringList &codePages)
{
    TextFitter fitter(p, folder, codePages);
    // A const walk, so pages are only visited, never edited.
    walkProject(p, fitter);
    return std::move(fitter.fit);
}

QString lackingTextsMessage(const TextsFit &fit, const QString &codePage)
{
    // The total is the first page's counter, so the "more" figure covers misses beyond the Shown
    // listed. With no code pages, the total is 0.
    return listMessage(
        QStringLiteral("These texts cannot be stored in the code page %1:").arg(codePage),
        fit.firstLacking, fit.lacking.empty() ? 0 : fit.lacking[0]);
}

QString cutTextsMessage(const QStringList &texts)
{
    return listMessage(QStringLiteral("These texts are longer than a project file keeps (%1 "
                                      "characters, %2 for picture paths, %3 for font names and "
                                      "colours) and were saved cut:")
                           .arg(MaxTextChars)
                           .arg(MaxPathChars)
                           .arg(MaxSlotChars),
                       texts);
}

QString unencodableMessage(const QStringList &texts, const QString &codePage)
{
    return listMessage(QStringLiteral("These texts cannot be stored in the code page %1; the "
                                      "characters it lacks were saved as \"?\":")
                           .arg(codePage),
                       texts);
}

} // namespace k26
