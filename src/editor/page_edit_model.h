#pragma once

#include "components/page_components.h"
#include "dialogs/frm_set_page.h"
#include "editor/editor_services.h"
#include "editor/selection.h"
#include "editor/selection_tool.h"
#include "model/alignment.h"
#include "model/clipboards.h"
#include "model/project.h"
#include "model/records.h"
#include "model/undo_history.h"

#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace k26 {

class Prompter;

// What the editing model needs from whoever shows it. The window fills these in; an empty hook
// does nothing, and a dialog or menu without a hook is cancelled.
struct PageEditView
{
    // The components changed how they look: paint them again.
    std::function<void()> repaint;
    // The resize grips around the anchor's rectangle (panel pixels), or none.
    std::function<void(const QRect &)> showGrips;
    std::function<void()> hideGrips;
    // The components were rebuilt or one was removed: a mouse action held on one of them ends.
    std::function<void()> componentsReplaced;
    // The page on display was rebuilt from the project.
    std::function<void()> pageShown;
    // The undo history moved (Undo and Redo may now be possible or not).
    std::function<void()> historyChanged;
    // The page table changed: list the pages again and choose page `index` (-1: none).
    std::function<void(int index)> pagesChanged;
    // Undo or Redo restored page `index`, now on display: the list follows it.
    std::function<void(int index)> pageRestored;
    // The page dialog on `transfer`; true when it was accepted.
    std::function<bool(PageTransfer &transfer)> pageDialog;
    // A component's property dialog on a copy of its record; the record as OK left it, or none.
    std::function<std::optional<AnyRecord>(const AnyRecord &rec, const QStringList &pageNames)>
        componentDialog;
    // A pop-up menu at a screen point, its Paste item enabled as told; waits until it closes.
    std::function<PopupChoice(PopupMenu menu, QPoint globalPos, bool pasteEnabled)> popup;
};

// The editing of one page, without a widget: the page on display and its components, the
// selection, the undo history, the three clipboards and every editing and page command. The
// editor window shows it and hands it the user's commands; a test can drive it alone.
//
// A page chosen in the page list is shown a moment later. Until then the two differ: an edit of
// the components lands in the page on display (page()), whose components they are; the page
// commands (properties, delete, the whole-page menu) work on the chosen page (chosenPage()),
// as the list shows it.
class PageEditModel
{
public:
    PageEditModel(Project &project, Prompter &prompter);
    ~PageEditModel();
    PageEditModel(const PageEditModel &) = delete;
    PageEditModel &operator=(const PageEditModel &) = delete;

    void setView(PageEditView view) { m_view = std::move(view); }
    const PageEditView &view() const { return m_view; }

    Project &project() { return m_project; }
    PageComponents &components() { return m_components; }
    const PageComponents &components() const { return m_components; }
    Selection &selection() { return m_selection; }
    const Selection &selection() const { return m_selection; }
    const UndoHistory &history() const { return m_undo; }
    const ComponentClipboard &componentClipboard() const { return m_componentClipboard; }
    const FormatClipboard &formatClipboard() const { return m_formatClipboard; }
    const PageClipboard &pageClipboard() const { return m_pageClipboard; }

    // The page on display, -1 before the first one is shown.
    int page() const { return m_page; }
    // The page chosen in the page list, -1 when it names none.
    int chosenPage() const { return m_chosen; }
    // Builds the components of page `index` and makes it the page on display; the other pages
    // may be packed. A new page gets its Return button here.
    void showPage(int index);
    // The page list chose page `index` (-1: none); it is shown later (showPage). The history
    // records the chosen page when it is another page than the one chosen before.
    void pageChosen(int index);
    // Page bookkeeping of the page list and the undo history.
    bool NewPagePending = false;
    bool SuppressPageSnapshot = false;
    int LastPageIndex = 0;

    // Every edit of the page on display ends here: the geometry of `changed` goes into the
    // page, the components repaint, and the history records the page when `step` says so.
    void commitEdit(const std::vector<ComponentRef> &changed, UndoStep step);
    // Starts the edit history over from `index` (the chosen page when -1).
    void Mundo_Clear(int index = -1);
    bool canUndo() const { return m_undo.canUndo(); }
    bool canRedo() const { return m_undo.canRedo(); }
    // One step back or forward; the restored page is shown at once. Nothing when the history
    // has no step that way.
    void undo() { undoStep(false); }
    void redo() { undoStep(true); }

    // Placing and deleting.
    void Insert(Kind kind);
    bool Add(Kind kind, const AnyRecord &rec);
    void DeleteSelected();
    // Alignment, same size or equal spacing by its command word; one step of the history.
    void alignCommand(const QString &word);

    // Ctrl+C and Ctrl+V.
    void copySelection();
    void pasteClipboard();
    // Right press on a Button or Label: its format menu. Right press on the bare page: the
    // whole-page menu.
    void componentMenu(ComponentRef ref, QPoint globalPos);
    void pageMenu(QPoint globalPos);
    void formatPaste(ComponentRef target);

    // The property dialog of a component; what OK gave goes into the page.
    void editComponent(ComponentRef ref);
    void commitRecord(ComponentRef ref, const AnyRecord &rec);

    // Page commands.
    void newPage();
    void deletePage();
    void pageProperties();
    void makeDefault(int k);
    QStringList pageNames() const;

private:
    void undoStep(bool forward);
    void RecordSnapshot(int index);
    void StoreGeometry(Kind kind, int index);
    void ApplyRecord(Kind kind, int index);
    void Align(AlignHow how, std::vector<ComponentRef> &changed);
    void SpaceEqually(Axis axis, std::vector<ComponentRef> &changed);
    bool showPageDialog();
    void repaint() const;

    Project &m_project;
    Prompter &m_prompter;
    PageEditView m_view;
    int m_page = -1;
    int m_chosen = -1;
    PageComponents m_components;
    Selection m_selection;
    UndoHistory m_undo;
    // The page dialog's transfer values.
    PageTransfer PageDialog;
    // The clipboards live as long as the editor: page changes, Open and New keep them.
    ComponentClipboard m_componentClipboard;
    FormatClipboard m_formatClipboard;
    PageClipboard m_pageClipboard;
};

} // namespace k26
