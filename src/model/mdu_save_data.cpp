/*
 * Carries out the project file commands through a Prompter: it asks which code page to read a
 * doubtful file in, reads into a copy that replaces the project only on success, and on a save
 * whose texts don't fit offers other code pages. m_codePage follows the open project, while
 * m_defaultCodePage, set by setCodePage, is what a reset restores and what codePageToRead falls
 * back to. Callbacks the caller registers hear of caption changes and of finished opens and saves,
 * and say whether unsaved changes exist.
 */
#include "model/mdu_save_data.h"

#include "model/code_page.h"
#include "model/messages.h"

#include <QFileInfo>

namespace k26 {

namespace {
const QString MessageTitle = messages::title();
}

MduSaveData::MduSaveData(Project &project, Prompter &prompter)
    : m_project(project), m_prompter(prompter), m_defaultCodePage(CodePage::defaultName()),
      m_codePage(m_defaultCodePage)
{
}

void MduSaveData::setCodePage(const QString &name)
{
    // An unsupported name changes neither; a supported one replaces the default and the open
    // project's page alike.
    if (CodePage::isSupported(name))
        m_defaultCodePage = m_codePage = name;
}

QStringList MduSaveData::savingCodePages() const
{
    // The project's own page is appended when the judged list lacks it, compared without regard to
    // case, so savingIndex finds it in the same list.
    QStringList names = CodePageEvidence::judged();
    if (!names.contains(m_codePage, Qt::CaseInsensitive))
        names << m_codePage;
    return names;
}

int MduSaveData::savingIndex() const
{
    const QStringList names = savingCodePages();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(m_codePage, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

std::optional<QString> MduSaveData::codePageToOpen(const QString &path)
{
    const CodePageReading reading = readFileCodePage(path);
    const QString assumed = codePageToRead(reading, m_defaultCodePage).name;
    // Without two readings to choose from there is nothing to ask.
    if (reading.verdict != CodePageReading::Verdict::Doubt || reading.candidates.size() < 2)
        return assumed;
    QStringList names = reading.candidates;
    if (!names.contains(assumed, Qt::CaseInsensitive))
        names.prepend(assumed);
    // Each item shows a name and the first 40 characters of the file's sample decoded in it;
    // current points at the assumed page, put first when the candidates lack it, so the chooser
    // opens on it.
    QStringList items;
    int current = 0;
    for (const QString &name : std::as_const(names)) {
        if (name.compare(assumed, Qt::CaseInsensitive) == 0)
            current = int(items.size());
        CodePage cp(name);
        items << name + QStringLiteral(": ") +
                     cp.decode(reading.sample.constData(), reading.sample.size()).left(40);
    }
    const auto picked = m_prompter.chooseItem(
        QStringLiteral("Code page"),
        QStringLiteral("The bytes of %1 leave its code page in doubt. Pick the one that shows "
                       "this text of the file right:")
            .arg(TitleOf(path)),
        items, current);
    if (!picked)
        return std::nullopt;
    // Items follow the order of names, so the picked index maps straight back; an index outside
    // them gives the assumed page.
    return names.value(*picked, assumed);
}

std::optional<bool> MduSaveData::pickCodePageForTexts()
{
    // The project's own first, then the others.
    QStringList names = savingCodePages();
    // The project's own page goes first because fitTexts lists missing texts only for the first
    // page; the loop below starts at 1, so only the other pages, and only those lacking nothing,
    // are offered.
    names.move(savingIndex(), 0);
    const TextsFit fit = fitTexts(m_project, FolderOf(m_project.ProjectPath), names);
    QStringList holding;
    for (qsizetype i = 1; i < names.size(); ++i)
        if (fit.lacking[size_t(i)] == 0)
            holding << names[i];
    QStringList items;
    for (const QString &name : std::as_const(holding))
        items << QStringLiteral("Save in %1").arg(name);
    // The keep item is always last: a pick at or past holding.size() keeps m_codePage and returns
    // false; the chooser opens on item 0.
    items << QStringLiteral("Keep %1 and store \"?\" for the characters it lacks").arg(m_codePage);
    const QString ask = holding.isEmpty()
                            ? QStringLiteral("No code page here holds them all.")
                            : QStringLiteral("Save the project in a code page that holds them?");
    const auto picked = m_prompter.chooseItem(
        MessageTitle, lackingTextsMessage(fit, m_codePage) + QStringLiteral("\n\n") + ask, items,
        0);
    if (!picked)
        return std::nullopt;
    if (*picked >= holding.size())
        return false;
    m_codePage = holding[*picked];
    return true;
}

void MduSaveData::captionChanged()
{
    if (m_captionChanged)
        m_captionChanged(windowCaption(m_project));
}

void MduSaveData::resetProject()
{
    ResetProject(m_project);
    m_codePage = m_defaultCodePage;
    captionChanged();
}

bool MduSaveData::WriteProject()
{
    // Nothing is stored as "?" unless the user said so.
    WriteResult r = writeProjectFile(m_project, m_project.ProjectPath, m_codePage, Lacking::Refuse);
    // The first write refuses a text that doesn't fit. The user then picks another page, changing
    // m_codePage, or keeps it, and the second write stores '?' either way. told marks the keep
    // choice, whose question already listed the texts, so the later warning isn't given again.
    bool told = false;
    if (r.lacking) {
        const std::optional<bool> other = pickCodePageForTexts();
        if (!other)
            return false;
        told = !*other;
        r = writeProjectFile(m_project, m_project.ProjectPath, m_codePage);
    }
    if (!r.ok) {
        m_prompter.message(QStringLiteral("The project could not be saved: ") + r.message,
                           MessageTitle, Prompter::Icon::Error);
        return false;
    }
    if (!r.unencodable.isEmpty() && !told)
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
    // The designer keeps the project open for long: its pages wait packed, but the one shown.
    const ReadResult r =
        readProjectFile(staging, m_project.ProjectPath, m_codePage, ReadPages::Packed);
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
        const std::optional<QString> codePage = codePageToOpen(path);
        if (!codePage)
            return false; // the user cancelled the question: the project stays as it is
        // The name, the caption and the code page change only once the file has been read.
        const QString oldPath = m_project.ProjectPath;
        const QString oldCodePage = m_codePage;
        // ReadProject reads ProjectPath in m_codePage, so both are set before the call and put
        // back when it fails.
        m_codePage = *codePage;
        m_project.ProjectPath = path;
        if (!ReadProject()) {
            m_project.ProjectPath = oldPath;
            m_codePage = oldCodePage;
            return false;
        }
        m_project.ProjectTitle = TitleOf(path);
        captionChanged();
    }
    // An empty path reaches this too, right after the reset.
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
    // One filter a code page, the project's own chosen: the filter left chosen picks the code
    // page the file is saved in.
    const QStringList names = savingCodePages();
    QStringList filters;
    // Each filter is a description and a pattern joined by "|", so the filter index the chooser
    // returns equals its code page's index in names, and savingIndex preselects the project's own.
    for (const QString &name : names)
        filters << QStringLiteral("All Project, %1 (*.hvp)|*.hvp").arg(name);
    const auto choice =
        m_prompter.saveFile(QStringLiteral("Save"), filters.join(u'|'), QString(), savingIndex());
    if (!choice || choice->path.isEmpty())
        return false;
    // An index outside names keeps the current page.
    m_codePage = names.value(choice->filter, m_codePage);
    m_project.ProjectPath = choice->path;
    m_project.ProjectTitle = choice->title;
    // A name typed without an extension gets the project one, or Open's filter would hide it.
    if (QFileInfo(choice->path).suffix().isEmpty()) {
        // "plan" becomes "plan.hvp", and the title is taken again from that path.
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
    // No goes on without saving; Yes goes on only when SaveProject writes the file.
    if (answer == Prompter::Answer::Cancel)
        return false;
    // Asked to save, the user keeps the project when nothing was saved.
    return answer != Prompter::Answer::Yes || SaveProject();
}

bool MduSaveData::mayReplaceProject()
{
    // Without a callback, or when it reports none, commands go on without asking.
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
    // With an empty path OpenProject resets the project and always returns true, so its result
    // needs no check.
    OpenProject(QString());
    return true;
}

} // namespace k26
