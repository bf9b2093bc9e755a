#pragma once

#include "editor/editor_services.h"
#include "editor/page_canvas.h"
#include "editor/page_edit_model.h"
#include "editor/selection.h"
#include "editor/selection_tool.h"
#include "model/project.h"
#include "model/prompter.h"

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
// DoFunction (editing commands). What is edited
// and how lives in the page-editing model; the window lays out the controls, shows the model and
// hands it the user's commands.
class EditorWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MainButtons = 13;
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

    // The page chosen in the page list; the canvas shows it a moment later, and until then
    // edits of the components land in the page still on display (model().page()).
    int currentPage() const { return m_model.chosenPage(); }
    PageEditModel &model() { return m_model; }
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
    const UndoHistory &history() const { return m_model.history(); }
    const Selection &selection() const { return m_model.selection(); }
    const SelectionTool &tool() const { return m_tool; }
    const ComponentClipboard &componentClipboard() const { return m_model.componentClipboard(); }
    const FormatClipboard &formatClipboard() const { return m_model.formatClipboard(); }
    const PageClipboard &pageClipboard() const { return m_model.pageClipboard(); }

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
    // Keys reach the editor from every control in it, also those added later.
    void watchKeys(QObject *o);
    // The model's hooks into this window and its canvas.
    PageEditView modelView();

    // Pages (editor_pages.cpp)
    void pageListClicked(int index);
    void reflesh();
    void updateUndoButtons();

    // Mouse routing from the canvas to the tool and the model (editor_selection.cpp)
    void componentPressed(ComponentRef ref, const ComponentMouse &m);
    void componentMoved(ComponentRef ref, const ComponentMouse &m);
    void componentReleased(ComponentRef ref, const ComponentMouse &m);
    void componentDoubleClicked(ComponentRef ref);
    void canvasPressed(int button, int shift, QPointF px);
    void canvasMoved(int buttons, int shift, QPointF px);
    void canvasReleased(int button, int shift, QPointF px);
    // The menus and dialogs a press opens take the release of that press.
    PopupChoice popup(PopupMenu menu, QPoint globalPos, bool pasteEnabled);

    Project &m_project;
    Prompter &m_prompter;
    EditorServices m_services;
    MduSaveData *m_saveData = nullptr;
    Settings *m_settings = nullptr;
    // Before the canvas, which shows its components.
    PageEditModel m_model;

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

    // After the canvas, which it works on.
    SelectionTool m_tool;
};

} // namespace k26
