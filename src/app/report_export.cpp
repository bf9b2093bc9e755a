// The File menu's "Export report…" and the View menu's "Page map…".

#include "app/frm_main.h"
#include "app/frm_page_map.h"

#include "components/project_report.h"
#include "device/project_check.h"
#include "model/file_checks.h"
#include "model/language_file.h"
#include "model/mdu_save_data.h"
#include "model/messages.h"
#include "model/settings.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QGuiApplication>

namespace k26 {

OwnTexts frmMain::ownTexts() const
{
    const QString section = m_language.isEmpty() ? language::english() : m_language;
    return OwnTexts(language::readTexts(m_languageFile, section, m_settings.codePage()).own);
}

void frmMain::exportReport()
{
    const OwnTexts texts = ownTexts();
    const QString base = QFileInfo(m_project.ProjectTitle).completeBaseName();
    const auto chosen =
        m_prompter.saveFile(texts.text(u"txtReportSaveTitle"), texts.text(u"txtReportFilter"),
                            base.isEmpty() ? QString() : base + QStringLiteral(".pdf"), 0);
    if (!chosen)
        return;
    QString path = chosen->path;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");

    // The project as it stands in the designer, saved or not: the SHA-256 is that of the file
    // it would be saved as, which is the file's own when nothing has changed since.
    Project copy = m_project;
    ReportSource source;
    source.file = m_project.ProjectPath;
    source.sha256 = QString::fromLatin1(
        QCryptographicHash::hash(
            projectBytes(copy, FolderOf(m_project.ProjectPath), m_saveData.codePage()),
            QCryptographicHash::Sha256)
            .toHex());
    source.date = reportDate();
    source.texts = texts;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    source.findings = checkWarnings(std::as_const(m_project));
    const QByteArray pdf = projectReportPdf(m_project, source);
    QString why;
    const bool written = replaceFile(path, pdf, &why);
    QGuiApplication::restoreOverrideCursor();
    if (!written)
        m_prompter.message(texts.text(u"txtReportFailed").arg(why), messages::title(),
                           Prompter::Icon::Error);
}

void frmMain::showPageMap()
{
    if (!m_pageMap)
        m_pageMap = new frmPageMap(
            m_project, [this](int page) { m_editor->Reflesh_Data(page); }, this);
    m_pageMap->refresh(ownTexts());
    m_pageMap->show();
    m_pageMap->raise();
}

} // namespace k26
