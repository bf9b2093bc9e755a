// The components' property dialogs and the page commands: open the dialog on the record, store
// what OK gave.
#include "editor/page_edit_model.h"

#include "model/messages.h"
#include "model/page_table.h"
#include "model/prompter.h"

#include <utility>

namespace k26 {

// Index i of the list is page i, for pages 0 to MaxPageIndex inclusive; it is handed to the
// component dialog.
QStringList PageEditModel::pageNames() const
{
    QStringList names;
    for (int i = 0; i <= m_project.MaxPageIndex; ++i)
        names << m_project.pageName(i);
    return names;
}

void PageEditModel::editComponent(ComponentRef ref)
{
    const int p = m_page;
    // Nothing is done without a page on display, without a dialog hook, or when the ref names no
    // loaded component.
    if (p < 0 || !m_view.componentDialog || !m_components.component(ref))
        return;
    const AnyRecord rec = m_project.readPage(
        p, [&](const Page &page) { return recordAt(page, ref.kind, ref.index); });
    const std::optional<AnyRecord> edited = m_view.componentDialog(rec, pageNames());
    // The page on display may have changed while the dialog was open.
    if (edited && m_page == p)
        commitRecord(ref, *edited);
    // The handles come back whether the dialog was accepted or cancelled.
    m_selection.ShowHandles(true);
}

void PageEditModel::commitRecord(ComponentRef ref, const AnyRecord &rec)
{
    // A record of another kind is refused, so it can never land in the ref's slot.
    if (m_page < 0 || kindOf(rec) != ref.kind)
        return;
    m_project.editPage(m_page, [&](Page &page) { setRecordAt(page, ref.index, rec); });
    ApplyRecord(ref.kind, ref.index);
    // No geometry list is needed, since the record already carries its place; the edit becomes one
    // undo step.
    commitEdit({}, UndoStep::Record);
}

// PageDialog must be filled before the call; acceptance is read from its cancelled flag after the
// hook returns.
bool PageEditModel::showPageDialog()
{
    if (!m_view.pageDialog)
        return false;
    m_view.pageDialog(PageDialog);
    return !PageDialog.cancelled;
}

void PageEditModel::newPage()
{
    // MaxPageIndex is the highest index, so with MaxPageIndex 9 ten pages exist and the new page
    // would be index 10, refused when 10 >= PageCount.
    if (m_project.MaxPageIndex + 1 >= PageCount) {
        m_prompter.message(
            QStringLiteral("The project already holds %1 pages; no page can be added.")
                .arg(PageCount),
            messages::title(), Prompter::Icon::Information);
        return;
    }
    // Resetting the transfer keeps flags such as makeDefault from an earlier dialog from carrying
    // over.
    PageDialog = PageTransfer{};
    PageDialog.name = proposedPageName(m_project);
    PageDialog.pageIndex = m_project.MaxPageIndex + 1;
    if (!showPageDialog())
        return;
    appendPage(m_project);
    const int added = m_project.MaxPageIndex;
    m_project.editPage(added, [this](Page &page) {
        page.Name = PageDialog.name;
        page.Picture = PageDialog.picture;
        page.LinkPage = qint16(PageDialog.linkPage);
    });
    // PageDialog keeps this flag until the next dialog, and showPage reads it too: a new page made
    // default gets no Return button.
    if (PageDialog.makeDefault)
        makeDefault(added);
    // The page gets its Return button when it is shown.
    NewPagePending = true;
    if (m_view.pagesChanged)
        m_view.pagesChanged(m_project.MaxPageIndex);
    // The history names pages by index; after the table changed it starts over.
    Mundo_Clear(m_project.MaxPageIndex);
}

// Works on the chosen page, not the page on display; afterwards the list chooses page 0 and the
// history starts over from page 0.
void PageEditModel::deletePage()
{
    const int d = m_chosen;
    if (d < 0)
        return;
    // The history cannot bring a deleted page back, so the user confirms first.
    const auto answer = m_prompter.message(
        QStringLiteral("Delete page %1?").arg(m_project.pageName(d)), QStringLiteral("HVN-K26"),
        Prompter::Icon::Question, Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes)
        return;
    removePage(m_project, d);
    if (m_view.pagesChanged)
        m_view.pagesChanged(0);
    Mundo_Clear(0);
}

// The transfer is filled from the chosen page and written back to that same page only when the
// dialog is accepted.
void PageEditModel::pageProperties()
{
    const int p = m_chosen;
    if (p < 0)
        return;
    PageDialog = PageTransfer{};
    m_project.readPage(p, [this](const Page &page) {
        PageDialog.name = page.Name;
        PageDialog.picture = page.Picture;
        PageDialog.linkPage = page.LinkPage;
    });
    PageDialog.pageIndex = p;
    if (!showPageDialog())
        return;
    m_project.editPage(p, [this](Page &edited) {
        edited.Name = PageDialog.name;
        edited.Picture = PageDialog.picture;
        edited.LinkPage = qint16(PageDialog.linkPage);
    });
    if (m_view.pagesChanged)
        m_view.pagesChanged(p);
    if (PageDialog.makeDefault)
        makeDefault(p);
}

void PageEditModel::makeDefault(int k)
{
    // Index 0 and negative indexes change nothing; otherwise the list chooses page 0 and the
    // history starts over there, since the page table changed.
    if (k <= 0)
        return;
    makeDefaultPage(m_project, k);
    if (m_view.pagesChanged)
        m_view.pagesChanged(0);
    Mundo_Clear(0);
}

} // namespace k26
