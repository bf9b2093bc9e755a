// Pages: the page list, the canvas rebuild and the page commands of the editor window.
#include "editor/editor_window.h"

#include "model/messages.h"
#include "model/page_table.h"

#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <utility>

namespace k26 {

void EditorWindow::Reflesh_Data(int index)
{
    {
        const QSignalBlocker block(m_cmbPage);
        m_cmbPage->clear();
        for (int i = 0; i <= m_project.MaxPageIndex; ++i)
            m_cmbPage->addItem(m_project.pageName(i));
        m_cmbPage->setCurrentIndex(-1);
    }
    if (index < 0 || index > m_project.MaxPageIndex)
        return;
    m_cmbPage->setCurrentIndex(index);
    pageListClicked(index);
}

void EditorWindow::pageListClicked(int index)
{
    m_tmrReflesh->start();
    if (index != LastPageIndex && !SuppressPageSnapshot)
        commitEdit({}, UndoStep::Record);
    SuppressPageSnapshot = false;
    LastPageIndex = index;
}

void EditorWindow::reflesh()
{
    m_tmrReflesh->stop();
    RebuildCanvas();
    if (NewPagePending && !PageDialog.makeDefault) {
        Insert(Kind::Button);
        // The new page's history starts with its Return button in place.
        Mundo_Clear();
    }
    NewPagePending = false;
}

void EditorWindow::RebuildCanvas()
{
    const int p = currentPage();
    if (p < 0)
        return;
    m_canvas->build(m_project.Pages(p));
    // Only the page on the canvas is kept whole; the others wait packed.
    m_project.packPages(p);
    // A rebuilt page starts with nothing selected, no anchor and no mouse action.
    m_tool.abort();
    m_selection.forget();
    m_canvas->update();
    emit canvasRebuilt();
}

void EditorWindow::ApplyRecord(Kind kind, int index)
{
    const int p = currentPage();
    if (Component *c = m_canvas->component(kind, index); c && p >= 0)
        applyRecord(*c, m_project.Pages(p), index);
    m_canvas->update();
}

void EditorWindow::StoreGeometry(Kind kind, int index)
{
    const int p = currentPage();
    if (const Component *c = m_canvas->component(kind, index); c && p >= 0)
        storeGeometry(*c, m_project.Pages(p), index);
}

bool EditorWindow::showPageDialog()
{
    frmSetPage dialog(m_project, m_prompter, PageDialog, this);
    dialog.exec();
    return !PageDialog.cancelled;
}

void EditorWindow::newPage()
{
    if (m_project.MaxPageIndex + 1 >= PageCount) {
        m_prompter.message(
            QStringLiteral("The project already holds %1 pages; no page can be added.")
                .arg(PageCount),
            messages::title(), Prompter::Icon::Information);
        return;
    }
    PageDialog = PageTransfer{};
    PageDialog.name = proposedPageName(m_project);
    PageDialog.pageIndex = m_project.MaxPageIndex + 1;
    if (!showPageDialog())
        return;
    appendPage(m_project);
    Page &page = m_project.Pages(m_project.MaxPageIndex);
    page.Name = PageDialog.name;
    page.Picture = PageDialog.picture;
    page.LinkPage = qint16(PageDialog.linkPage);
    if (PageDialog.makeDefault)
        makeDefault(m_project.MaxPageIndex);
    Reflesh_Data(m_project.MaxPageIndex);
    NewPagePending = true;
    // The history names pages by index; after the table changed it starts over.
    Mundo_Clear();
}

void EditorWindow::deletePage()
{
    const int d = currentPage();
    if (d < 0)
        return;
    // The history cannot bring a deleted page back, so the user confirms first.
    const auto answer = m_prompter.message(
        QStringLiteral("Delete page %1?").arg(m_project.pageName(d)), QStringLiteral("HVN-K26"),
        Prompter::Icon::Question, Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes)
        return;
    removePage(m_project, d);
    Reflesh_Data(0);
    Mundo_Clear();
}

void EditorWindow::pageProperties()
{
    const int p = currentPage();
    if (p < 0)
        return;
    const Page &page = std::as_const(m_project).Pages(p);
    PageDialog = PageTransfer{};
    PageDialog.name = page.Name;
    PageDialog.picture = page.Picture;
    PageDialog.linkPage = page.LinkPage;
    PageDialog.pageIndex = p;
    if (!showPageDialog())
        return;
    Page &edited = m_project.Pages(p);
    edited.Name = PageDialog.name;
    edited.Picture = PageDialog.picture;
    edited.LinkPage = qint16(PageDialog.linkPage);
    Reflesh_Data(p);
    if (PageDialog.makeDefault)
        makeDefault(p);
}

void EditorWindow::makeDefault(int k)
{
    if (k <= 0)
        return;
    makeDefaultPage(m_project, k);
    Reflesh_Data(0);
    Mundo_Clear();
}

} // namespace k26
