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
    // Read into a copy so that a broken file leaves nothing of itself behind.
    Project staging(m_project);
    const ReadResult r = readProjectFile(staging, m_project.ProjectPath, m_codePage);
    if (r.ok) {
        m_project = std::move(staging);
        return true;
    }
    m_prompter.message(refusedFileMessage(), MessageTitle, Prompter::Icon::Information);
    resetProject();
    return false;
}

void MduSaveData::OpenProject(const QString &path)
{
    if (path.isEmpty()) {
        resetProject();
    } else {
        m_project.ProjectPath = path;
        m_project.ProjectTitle = TitleOf(path);
        captionChanged();
        ReadProject();
    }
    if (m_afterOpen)
        m_afterOpen();
}

bool MduSaveData::OpenWithDialog()
{
    const auto choice = m_prompter.openFile(QStringLiteral("Open"), projectOpenFilter(), QString());
    if (!choice || choice->path.isEmpty())
        return false;
    OpenProject(choice->path);
    return true;
}

void MduSaveData::SaveProject()
{
    if (!m_project.ProjectPath.isEmpty())
        WriteProject();
    else
        SaveProjectAs();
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
    WriteProject();
    return true;
}

bool MduSaveData::NewProject()
{
    const auto answer = m_prompter.message(
        QStringLiteral("Save the change to ") + m_project.ProjectTitle + u'?', MessageTitle,
        Prompter::Icon::Information, Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Answer::Cancel)
        return false;
    if (answer == Prompter::Answer::Yes)
        SaveProject();
    m_project.ProjectPath.clear();
    OpenProject(QString());
    return true;
}

} // namespace k26
