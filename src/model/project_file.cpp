#include "model/code_page.h"
#include "model/file_checks.h"
#include "model/file_replacer.h"
#include "model/mdu_save_data.h"
#include "model/project_reader.h"
#include "model/project_writer.h"

#include <QFile>

namespace k26 {

namespace {
QString listMessage(const QString &head, const QStringList &texts)
{
    constexpr int Shown = 20;
    QString msg = head;
    for (int i = 0; i < texts.size() && i < Shown; ++i)
        msg += u'\n' + texts[i];
    if (texts.size() > Shown)
        msg += QStringLiteral("\n... and %1 more.").arg(texts.size() - Shown);
    return msg;
}

QString unknownCodePage(const QString &name)
{
    return QStringLiteral("Unknown code page \"%1\".").arg(name);
}
} // namespace

namespace {
ReadResult read(Project &into, const QString &path, const QString &codePage,
                const std::function<void(ProjectReader &)> &setUp)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {false, unknownCodePage(codePage), 0};
    QFile f;
    QString why;
    if (!openRegularFile(f, path, LargestProjectBytes, QStringLiteral("project file"), &why))
        return {false, why, 0};
    into.ProjectFolder = FolderOf(path);
    LineSource lines(f);
    lines.setLineLimit(MaxLineBytes);
    ProjectReader reader(lines, into.ProjectFolder, cp);
    if (setUp)
        setUp(reader);
    walkProject(into, reader);
    if (!reader.ok())
        return {false, reader.message(), reader.failedLine()};
    return {true, QString(), lines.lineNumber()};
}
} // namespace

ReadResult readProjectFile(Project &into, const QString &path, const QString &codePage)
{
    return read(into, path, codePage, {});
}

ReadResult scanProjectFile(Project &into, const QString &path, const QString &codePage,
                           const std::function<void(const Page &, int)> &pageRead,
                           const std::function<void(const SceneRec &, int)> &sceneRead)
{
    return read(into, path, codePage, [&](ProjectReader &reader) {
        reader.sendPagesTo(pageRead);
        reader.sendScenesTo(sceneRead);
        reader.skipLooks();
    });
}

WriteResult writeProjectFile(Project &p, const QString &path, const QString &codePage)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {false, unknownCodePage(codePage), {}};
    if (path.isEmpty())
        return {false, QStringLiteral("The project has no file name."), {}};
    p.ProjectFolder = FolderOf(path);
    FileReplacer out(path);
    if (!out.open())
        return {false, out.error(), {}};
    // The writer hands over large chunks of its own; the device has no buffer.
    ProjectWriter writer(p, p.ProjectFolder, cp, &out.device());
    walkProject(std::as_const(p), writer);
    if (!writer.flush()) {
        const QString why =
            cannotSave(path, writer.deviceError() ? systemReason(writer.deviceError())
                                                  : out.device().errorString());
        out.cancel();
        return {false, why, writer.unencodable(), writer.cut()};
    }
    if (!out.commit())
        return {false, out.error(), writer.unencodable(), writer.cut()};
    return {true, QString(), writer.unencodable(), writer.cut()};
}

QByteArray projectBytes(Project &p, const QString &folder, const QString &codePage,
                        QStringList *unencodable, QStringList *cut)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {};
    p.ProjectFolder = folder;
    ProjectWriter writer(p, folder, cp);
    walkProject(std::as_const(p), writer);
    if (unencodable)
        *unencodable = writer.unencodable();
    if (cut)
        *cut = writer.cut();
    return writer.takeBytes();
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
