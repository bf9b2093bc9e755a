#include "model/mdu_save_data.h"

#include "model/code_page.h"
#include "model/messages.h"

#include <QFileInfo>

namespace k26 {

namespace {
const QString MessageTitle = messages::title();
}

MduSaveData::MduSaveData(Project &project, Prompter &prompter)
    : m_project(project), m_prompter(prompter), m_codePage(CodePage::defaultName())
{
}

void MduSaveData::setCodePage(const QString &name)
{
    if (CodePage::isSupported(name))
        m_codePage = name;
}

void MduSaveData::captionChanged()
{
    if (m_captionChanged)
        m_captionChanged(windowCaption(m_project));
}

void MduSaveData::resetProject()
{
    ResetProject(m_project);
    captionChanged();
}

bool MduSaveData::WriteProject()
{
    const WriteResult r = writeProjectFile(m_project, m_project.ProjectPath, m_codePage);
    if (!r.ok) {
        m_prompter.message(QStringLiteral("The project could not be saved: ") + r.message,
                           MessageTitle, Prompter::Icon::Error);
        return false;
    }
    if (!r.unencodable.isEmpty())
        m_prompter.message(unencodableMessage(r.unencodable, m_codePage), MessageTitle,
                           Prompter::Icon::Warning);
    if (!r.cut.isEmpty())
        m_prompter.message(cutTextsMessage(r.cut), MessageTitle, Prompter::Icon::Warning);
    if (m_afterSave)
        m_afterSave();
    return true;
}

bool MduSaveData::ReadProject()
{
    // Read into a copy so that a refused file leaves the project as it was.
    Project staging(m_project);
    const ReadResult r = readProjectFile(staging, m_project.ProjectPath, m_codePage);
    if (!r.ok) {
        const QString reason =
            r.line > 0 ? QStringLiteral("Line %1: %2").arg(r.line).arg(r.message) : r.message;
        m_prompter.message(refusedFileMessage(m_project.ProjectPath, reason), MessageTitle,
                           Prompter::Icon::Information);
        return false;
    }
    m_project = std::move(staging);
    return true;
}

bool MduSaveData::OpenProject(const QString &path)
{
    if (path.isEmpty()) {
        resetProject();
    } else {
        // The name and the caption change only once the file has been read.
        const QString oldPath = m_project.ProjectPath;
        m_project.ProjectPath = path;
        if (!ReadProject()) {
            m_project.ProjectPath = oldPath;
            return false;
        }
        m_project.ProjectTitle = TitleOf(path);
        captionChanged();
    }
    if (m_afterOpen)
        m_afterOpen();
    return true;
}

bool MduSaveData::OpenWithDialog()
{
    if (!mayReplaceProject())
        return false;
    const auto choice = m_prompter.openFile(QStringLiteral("Open"), projectOpenFilter(), QString());
    if (!choice || choice->path.isEmpty())
        return false;
    return OpenProject(choice->path);
}

bool MduSaveData::SaveProject()
{
    if (!m_project.ProjectPath.isEmpty())
        return WriteProject();
    return SaveProjectAs();
}

bool MduSaveData::SaveProjectAs()
{
    const auto choice = m_prompter.saveFile(QStringLiteral("Save"),
                                            QStringLiteral("All Project (*.hvp)|*.hvp"), QString());
    if (!choice || choice->path.isEmpty())
        return false;
    m_project.ProjectPath = choice->path;
    m_project.ProjectTitle = choice->title;
    // A name typed without an extension gets the project one, or Open's filter would hide it.
    if (QFileInfo(choice->path).suffix().isEmpty()) {
        m_project.ProjectPath += QStringLiteral(".hvp");
        m_project.ProjectTitle = TitleOf(m_project.ProjectPath);
    }
    captionChanged();
    return WriteProject();
}

bool MduSaveData::saveChangesFirst()
{
    const auto answer = m_prompter.message(
        QStringLiteral("Save the change to ") + m_project.ProjectTitle + u'?', MessageTitle,
        Prompter::Icon::Information, Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Answer::Cancel)
        return false;
    // Asked to save, the user keeps the project when nothing was saved.
    return answer != Prompter::Answer::Yes || SaveProject();
}

bool MduSaveData::mayReplaceProject()
{
    if (!m_unsavedChanges || !m_unsavedChanges())
        return true;
    return saveChangesFirst();
}

bool MduSaveData::NewProject()
{
    // New asks every time, changes or not.
    if (!saveChangesFirst())
        return false;
    m_project.ProjectPath.clear();
    OpenProject(QString());
    return true;
}

} // namespace k26
