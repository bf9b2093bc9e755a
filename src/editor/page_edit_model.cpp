// The page on display, the one edit path, the undo history, and placing and deleting components.
#include "editor/page_edit_model.h"

#include <algorithm>
#include <utility>

namespace k26 {

namespace {

void call(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

PageEditModel::PageEditModel(Project &project, Prompter &prompter)
    : m_project(project), m_prompter(prompter),
      m_selection(m_components, SelectionView{
                                    [this](const QRect &r) {
                                        if (m_view.showGrips)
                                            m_view.showGrips(r);
                                    },
                                    [this] { call(m_view.hideGrips); },
                                    [this] { repaint(); },
                                })
{
}

PageEditModel::~PageEditModel() = default;

void PageEditModel::repaint() const
{
    call(m_view.repaint);
}

void PageEditModel::pageChosen(int index)
{
    m_chosen = index;
    // Before anything was shown there are no components to edit: the chosen page takes the
    // first edits (an insert), and its rebuild shows them.
    if (m_page < 0)
        m_page = index;
    if (index < 0)
        return;
    if (index != LastPageIndex && !SuppressPageSnapshot)
        RecordSnapshot(index);
    SuppressPageSnapshot = false;
    LastPageIndex = index;
}

void PageEditModel::showPage(int index)
{
    if (index < 0 || index > m_project.MaxPageIndex)
        return;
    m_page = m_chosen = index;
    m_project.readPage(index, [this](const Page &page) { m_components.build(page); });
    // Only the page on display is kept whole; the others wait packed.
    m_project.packPages(index);
    // A rebuilt page starts with nothing selected, no anchor and no mouse action.
    call(m_view.componentsReplaced);
    m_selection.forget();
    repaint();
    call(m_view.pageShown);
    if (NewPagePending && !PageDialog.makeDefault) {
        Insert(Kind::Button);
        // The new page's history starts with its Return button in place.
        Mundo_Clear(index);
    }
    NewPagePending = false;
}

void PageEditModel::commitEdit(const std::vector<ComponentRef> &changed, UndoStep step)
{
    for (const ComponentRef &ref : changed)
        StoreGeometry(ref.kind, ref.index);
    repaint();
    if (step == UndoStep::Record)
        RecordSnapshot(m_page);
}

void PageEditModel::Mundo_Clear(int index)
{
    const int p = index >= 0 ? index : std::max(m_chosen, 0);
    m_project.readPage(p, [&](const Page &page) { m_undo.clear(p, page); });
    call(m_view.historyChanged);
}

void PageEditModel::RecordSnapshot(int index)
{
    if (index < 0)
        return;
    m_project.readPage(index, [&](const Page &page) { m_undo.record(index, page); });
    call(m_view.historyChanged);
}

void PageEditModel::undoStep(bool forward)
{
    // The history itself says whether there is a step to take, whatever a button shows.
    const UndoHistory::Entry *e = forward ? m_undo.redo() : m_undo.undo();
    call(m_view.historyChanged);
    if (!e || e->pageIndex < 0 || e->pageIndex > m_project.MaxPageIndex)
        return;
    const int index = e->pageIndex;
    m_project.editPage(index, [e](Page &page) { page = e->page; });
    LastPageIndex = index;
    showPage(index);
    if (m_view.pageRestored)
        m_view.pageRestored(index);
}

void PageEditModel::ApplyRecord(Kind kind, int index)
{
    if (Component *c = m_components.component(kind, index); c && m_page >= 0)
        m_project.readPage(m_page, [&](const Page &page) { applyRecord(*c, page, index); });
    repaint();
}

void PageEditModel::StoreGeometry(Kind kind, int index)
{
    if (const Component *c = m_components.component(kind, index); c && m_page >= 0)
        m_project.editPage(m_page, [&](Page &page) { storeGeometry(*c, page, index); });
}

void PageEditModel::Insert(Kind kind)
{
    m_selection.ClearSelection();
    if (m_page < 0)
        return;
    const int next =
        m_project.readPage(m_page, [kind](const Page &pg) { return pg.count(kind); }) + 1;
    const AnyRecord rec = (kind == Kind::Button && NewPagePending) ? AnyRecord(returnButton())
                                                                   : defaultRecord(kind, next);
    const bool added = Add(kind, rec);
    m_selection.Recount();
    // A refused insert leaves nothing selected, so no grips around an earlier anchor either.
    m_selection.ShowHandles(added);
}

bool PageEditModel::Add(Kind kind, const AnyRecord &rec)
{
    if (m_page < 0)
        return false;
    const int n = m_project.readPage(m_page, [kind](const Page &pg) { return pg.count(kind); });
    if (n >= maxOf(kind))
        return false;
    m_project.editPage(m_page, [&](Page &page) {
        setRecordAt(page, n + 1, rec);
        page.count(kind) = qint16(n + 1);
    });
    m_components.load(kind).setVisible(true);
    m_selection.selectAdded(ComponentRef{kind, n + 1});
    ApplyRecord(kind, n + 1);
    return true;
}

void PageEditModel::DeleteSelected()
{
    if (m_page < 0)
        return;
    bool removed = false;
    m_project.editPage(m_page, [&](Page &page) {
        for (Kind kind : AllKinds) {
            int n = std::min<int>(page.count(kind), m_components.loaded(kind));
            // Each hole takes the kind's last component; walking down never moves a selected one.
            for (int j = n; j >= 1; --j) {
                Component *cj = m_components.component(kind, j);
                if (!cj || !cj->B_SelH())
                    continue;
                const bool lastSelected = m_components.component(kind, n)->B_SelH();
                setRecordAt(page, j, recordAt(page, kind, n));
                applyRecord(*cj, page, j);
                cj->setB_SelH(lastSelected);
                m_components.unload(kind);
                removed = true;
                --n;
            }
            page.count(kind) = qint16(n);
        }
    });
    if (removed)
        call(m_view.componentsReplaced);
    if (!m_selection.anchor())
        m_selection.setAnchor(std::nullopt);
    m_selection.ClearSelection();
    repaint();
}

} // namespace k26
