#pragma once

#include "dialogs/frm_set_page.h"
#include "editor/editor_services.h"
#include "editor/page_canvas.h"
#include "editor/selection.h"
#include "editor/selection_tool.h"
#include "model/alignment.h"
#include "model/clipboards.h"
#include "model/project.h"
#include "model/prompter.h"
#include "model/records.h"
#include "model/undo_history.h"

#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;

namespace k26 {

class MduSaveData;
class Settings;
class uxrNewBtn;
class frmAlignBtn;
class CanvasView;

// The page editor `frmGetPic`: the canvas in its scrolling area, the two rows of tool buttons, the
// page, zoom and port lists, the view switches, the status line, the progress bar and the link
// indicator. The designed size is the least; a larger window gives the canvas area the room. Every
// command reaches it as a word through DoMainFuc (file, page, device and download commands) or
// DoFunction (editing commands).
class EditorWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MainButtons = 12;
    static constexpr int AlignButtons = 22;
    // The window as designed: 13520 x 9630 twips, its least size.
    static constexpr int WidthTwips = 13520;
    static constexpr int HeightTwips = 9630;

    EditorWindow(Project &project, Prompter &prompter, QWidget *parent = nullptr);
    ~EditorWindow() override;

    void setServices(EditorServices services) { m_services = std::move(services); }
    const EditorServices &services() const { return m_services; }
    // The project file commands ("Load", "Save") and the recent list; either may be absent.
    void setSaveData(MduSaveData *saveData) { m_saveData = saveData; }
    // Also takes the zoom and grid kept there, and keeps them there from now on.
    void setSettings(Settings *settings);

    void DoMainFuc(const QString &word);
    void DoFunction(const QString &word);
    // Refills the page list from the page table and selects (and so shows) page `index`.
    void Reflesh_Data(int index);
    // Starts the edit history over from the current page.
    void Mundo_Clear();
    // "Panel linked" or "No panel linked"; a linked indicator names `panel` when given (its LAN
    // address, or USB). Without a tooltip the words are their own tooltip.
    void setLinkIndicator(bool linked, const QString &tooltip, const QString &panel = {});

    // True, after telling the user, when a download runs: the command that asks must not change
    // the project or start another download now. Every such command asks here.
    bool refusedWhileDownloading();

    int currentPage() const;
    PageCanvas *canvas() const { return m_canvas; }
    CanvasView *canvasView() const { return m_view; }
    QComboBox *zoomBox() const { return m_cmbZoom; }
    QCheckBox *gridBox() const { return m_chkGrid; }
    QCheckBox *panelColoursBox() const { return m_chkPanelColours; }
    QLabel *statusLine() const { return m_lblStatus; }
    QProgressBar *progressBar() const { return m_prgBar; }
    QComboBox *pageList() const { return m_cmbPage; }
    QComboBox *portList() const { return m_cmbPort; }
    QTimer *refreshTimer() const { return m_tmrReflesh; }
    uxrNewBtn *cmdFnc(int i) const { return m_cmdFnc.at(i); }
    frmAlignBtn *cmdAlignBtn(int i) const { return m_cmdAlignBtn.at(i); }
    const UndoHistory &history() const { return m_undo; }
    const Selection &selection() const { return m_selection; }
    const SelectionTool &tool() const { return m_tool; }
    const ComponentClipboard &componentClipboard() const { return m_componentClipboard; }
    const FormatClipboard &formatClipboard() const { return m_formatClipboard; }
    const PageClipboard &pageClipboard() const { return m_pageClipboard; }

    // Page bookkeeping of the page list and the undo history.
    bool NewPagePending = false;
    bool SuppressPageSnapshot = false;
    int LastPageIndex = 0;

signals:
    // Every word handed to a dispatcher, known or not, before it runs.
    void mainCommandCalled(const QString &word);
    void editFunctionCalled(const QString &word);
    // The canvas was rebuilt from the current page.
    void canvasRebuilt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // Window and dispatch (editor_window.cpp)
    void buildControls();
    // The zoom box, the view switches, the status line and the zoom keys (view_controls.cpp).
    void buildViewControls();
    // Places what moves when the window is larger than designed.
    void layoutControls();
    void showPointer(QPoint px);
    void windowLoad();
    void runMainCommand(const QString &word);
    bool handleKey(QKeyEvent *e);
    // Alignment, same size and equal spacing on the selection; ends in
    // commitEdit(changed, UndoStep::Record), so each word is one step of the history.
    void alignCommand(const QString &word);

    // The edit path and the history (editor_edit.cpp)
    // Every edit of the current page ends here: the geometry of `changed` goes into the page,
    // the canvas repaints, and the history records the page when `step` says so.
    void commitEdit(const std::vector<ComponentRef> &changed, UndoStep step);
    void undoStep(bool forward);
    void updateUndoButtons();
    void RecordSnapshot();

    // Right-click menus and the component clipboard (editor_clipboard.cpp)
    // Right press on a Button or Label: its format menu.
    void componentMenu(ComponentRef ref, QPoint globalPos);
    // Right press on the empty canvas: the whole-page menu.
    void pageMenu(QPoint globalPos);
    // Ctrl+C and Ctrl+V.
    void copySelection();
    void pasteClipboard();

    // Pages (editor_pages.cpp)
    void pageListClicked(int index);
    void RebuildCanvas();
    void reflesh();
    void StoreGeometry(Kind kind, int index);
    void ApplyRecord(Kind kind, int index);
    void newPage();
    void deletePage();
    void pageProperties();
    void makeDefault(int k);
    bool showPageDialog();

    // Placing, deleting, selection and mouse routing (editor_selection.cpp)
    void Insert(Kind kind);
    bool Add(Kind kind, const AnyRecord &rec);
    void DeleteSelected();
    void componentPressed(ComponentRef ref, const ComponentMouse &m);
    void componentMoved(ComponentRef ref, const ComponentMouse &m);
    void componentReleased(ComponentRef ref, const ComponentMouse &m);
    void componentDoubleClicked(ComponentRef ref);
    // Property dialogs of the components (editor_dialogs.cpp)
    void editComponent(ComponentRef ref);
    void commitRecord(ComponentRef ref, const AnyRecord &rec);
    QStringList pageNames() const;
    void canvasPressed(int button, int shift, QPointF px);
    void canvasMoved(int buttons, int shift, QPointF px);
    void canvasReleased(int button, int shift, QPointF px);

    // Alignment, same size and equal spacing (editor_alignment.cpp)
    // Each adds the components it changed to `changed`, for the one commit step.
    void Align(AlignHow how, std::vector<ComponentRef> &changed);
    void SpaceEqually(Axis axis, std::vector<ComponentRef> &changed);

    // Format Paste and the pop-up hook (editor_clipboard.cpp)
    void formatPaste(ComponentRef target);
    PopupChoice popup(PopupMenu menu, QPoint globalPos, bool pasteEnabled);

    Project &m_project;
    Prompter &m_prompter;
    EditorServices m_services;
    MduSaveData *m_saveData = nullptr;
    Settings *m_settings = nullptr;
    UndoHistory m_undo;
    // The page dialog's transfer values.
    PageTransfer PageDialog;
    // The clipboards live as long as the editor: page changes, Open and New keep them.
    ComponentClipboard m_componentClipboard;
    FormatClipboard m_formatClipboard;
    PageClipboard m_pageClipboard;
    std::optional<ComponentRef> FormatTarget;

    PageCanvas *m_canvas = nullptr;
    std::array<uxrNewBtn *, MainButtons> m_cmdFnc{};
    std::array<frmAlignBtn *, AlignButtons> m_cmdAlignBtn{};
    QComboBox *m_cmbPage = nullptr;
    QComboBox *m_cmbPort = nullptr;
    QTimer *m_tmrReflesh = nullptr;
    QProgressBar *m_prgBar = nullptr;
    QLabel *m_imgLink = nullptr;
    QLabel *m_version = nullptr;
    CanvasView *m_view = nullptr;
    QLabel *m_lblZoom = nullptr;
    QComboBox *m_cmbZoom = nullptr;
    QCheckBox *m_chkGrid = nullptr;
    QCheckBox *m_chkPanelColours = nullptr;
    QLabel *m_lblStatus = nullptr;
    // Widgets placed at their designed position plus a share (0, 1/2 or 1) of the extra width
    // and height.
    struct Placed
    {
        QWidget *widget;
        QPoint designed;
        float shareX, shareY;
    };
    std::vector<Placed> m_placed;

    // After the canvas, which they work on.
    Selection m_selection;
    SelectionTool m_tool;
};

} // namespace k26
