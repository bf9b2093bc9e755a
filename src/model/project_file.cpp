#include "model/code_page.h"
#include "model/mdu_save_data.h"
#include "model/project_reader.h"
#include "model/project_writer.h"

#include <QFile>
#include <QSaveFile>

namespace k26 {

namespace {
QString unknownCodePage(const QString &name)
{
    return QStringLiteral("Unknown code page \"%1\".").arg(name);
}
} // namespace

ReadResult readProjectFile(Project &into, const QString &path, const QString &codePage)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {false, unknownCodePage(codePage), 0};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Cannot open %1: %2").arg(path, f.errorString()), 0};
    into.ProjectFolder = FolderOf(path);
    LineSource lines(f);
    ProjectReader reader(into, lines, into.ProjectFolder, cp);
    walkProject(into, reader);
    if (!reader.ok())
        return {false, reader.message(), reader.failedLine()};
    return {true, QString(), lines.lineNumber()};
}

WriteResult writeProjectFile(Project &p, const QString &path, const QString &codePage)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {false, unknownCodePage(codePage), {}};
    if (path.isEmpty())
        return {false, QStringLiteral("The project has no file name."), {}};
    p.ProjectFolder = FolderOf(path);
    QSaveFile f(path);
    // The writer hands over large chunks of its own; no second buffer on the way.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, f.errorString(), {}};
    ProjectWriter writer(p, p.ProjectFolder, cp, &f);
    walkProject(p, writer);
    if (!writer.flush()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return {false, why, writer.unencodable()};
    }
    if (!f.commit())
        return {false, f.errorString(), writer.unencodable()};
    return {true, QString(), writer.unencodable()};
}

QByteArray projectBytes(Project &p, const QString &folder, const QString &codePage,
                        QStringList *unencodable)
{
    CodePage cp(codePage);
    if (!cp.isValid())
        return {};
    p.ProjectFolder = folder;
    ProjectWriter writer(p, folder, cp);
    walkProject(p, writer);
    if (unencodable)
        *unencodable = writer.unencodable();
    return writer.takeBytes();
}

QString unencodableMessage(const QStringList &texts, const QString &codePage)
{
    constexpr int Shown = 20;
    QString msg = QStringLiteral("These texts cannot be stored in the code page %1; the characters "
                                 "it lacks were saved as \"?\":")
                      .arg(codePage);
    for (int i = 0; i < texts.size() && i < Shown; ++i)
        msg += u'\n' + texts[i];
    if (texts.size() > Shown)
        msg += QStringLiteral("\n... and %1 more.").arg(texts.size() - Shown);
    return msg;
}

} // namespace k26
