/*
 * Builds the editor window: a centred row of main command tiles, two columns of editing buttons
 * either side of the canvas, page and link lists above it, a download progress bar and a link
 * indicator below. Main tiles pass their tag word on click to DoMainFuc, which pauses the
 * automatic link around runMainCommand; editing buttons pass theirs on press to DoFunction. Canvas
 * mouse signals go to the mouse tool and the page model, and the model calls back through the
 * PageEditView hooks made in modelView. Commands that change the project first ask
 * refusedWhileDownloading. Resizing shifts each placed control by a share of the extra size, and
 * keys from any descendant are routed to handleKey.
 */
#include "editor/editor_window.h"

#include "editor/canvas_view.h"
#include "editor/component_dialogs.h"
#include "model/mdu_save_data.h"
#include "model/messages.h"
#include "model/own_texts.h"
#include "model/settings.h"
#include "widgets/tool_button.h"
#include "widgets/tool_button_images.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>

namespace k26 {

namespace {

// The caption is what the button shows; the tag is the word handed to DoMainFuc or DoFunction when
// it fires.
struct ToolDef
{
    const char *caption;
    const char *tag;
};

// The index order is relied on elsewhere: MainGroups takes buttons by index ranges, windowLoad
// gives tile k picture k, and buildControls borrows pictures 9 and 10 for editing buttons 18 and
// 17.
const std::array<ToolDef, EditorWindow::MainButtons> MainTools = {{
    {"Open", "Load"},
    {"Save", "Save"},
    {"New Pg", "NewPg"},
    {"Del Pg", "DelPg"},
    {"Search", "Search"},
    {"D-set", "Dset"},
    {"All Page", "DownLoad"},
    {"Now Page", "DnLdNow"},
    {"Now Time", "Time"},
    {"Album", "Album"},
    {"Scene", "Scene"},
    {"All", "All"},
    {"Preview", "Preview"},
}};

// Index 19 is blank and kept hidden; 20 and 21 are Undo and Redo, whose enabled state
// updateUndoButtons sets.
const std::array<ToolDef, EditorWindow::AlignButtons> AlignTools = {{
    {"Lefts", "Left"},     {"Centers", "Center"}, {"Rights", "Right"},  {"Tops", "Top"},
    {"Middles", "Middle"}, {"Bottoms", "Buttom"}, {"Width", "Width"},   {"Height", "Height"},
    {"Both", "Both"},      {"HEqual", "Hequal"},  {"VEqual", "Vequal"}, {"Button", "Button"},
    {"Label", "Label"},    {"Bar", "Bar"},        {"Clock", "clock"},   {"Picture", "Picture"},
    {"Value", "Value"},    {"Scene", "Scene"},    {"Album", "Album"},   {"", ""},
    {"Undo", "Undo"},      {"Redo", "Redo"},
}};

// Layout of the window at its designed size (pixels). The canvas area sits where the window was
// designed to hold the canvas, and takes all the room a larger window gives.
constexpr int WindowW = 901;
constexpr int WindowH = 642;
constexpr QPoint CanvasPos(283, 192);
// The page and link lists sit 30 px above the canvas area.
constexpr int ListRowY = CanvasPos.y() - 30;
// The status label is placed 6 px below this line, plus the extra height.
constexpr int CanvasAreaBottom = CanvasPos.y() + PageCanvas::BoxHeight;
constexpr int ProgressY = 500;
constexpr int LeftSeparatorX = 240;
constexpr int RightSeparatorX = 660;
constexpr int TileStep = 59; // main tiles are 53 px with a 6 px gap
constexpr int GroupGap = 22;
constexpr int TopRowY = 30;
constexpr int ColumnButtonStep = 30; // align buttons are 25 px high
constexpr int BottomStripY = 600;

const QColor SeparatorColour(0x6b, 0x72, 0x7e);

// Groups of the main row: first button, count, caption.
struct Group
{
    int first;
    int count;
    const char *caption;
};
// The groups must be in index order and cover each of the 13 tiles once (2+2+2+6+1), since
// buildControls walks them left to right and fills m_cmdFnc by index.
const std::array<Group, 5> MainGroups = {{
    {0, 2, "Project"},
    {2, 2, "Pages"},
    {4, 2, "Device"},
    {6, 6, "Download to panel"},
    {12, 1, "Try it"},
}};
// Groups of the editing columns: buttons, caption, column (0 left, 1 right).
struct ColumnGroup
{
    std::vector<int> buttons;
    const char *caption;
    int column;
};
// Button 19 is in no group, so it gets no place here and is created on its own in buildControls.
const std::vector<ColumnGroup> ColumnGroups = {
    {{0, 1, 2, 3, 4, 5}, "Align", 0},  {{6, 7, 8}, "Same size", 0},
    {{9, 10}, "Equal spacing", 0},     {{11, 12, 13, 14, 15, 16}, "Insert", 1},
    {{17, 18}, "Scenes and album", 1}, {{20, 21}, "History", 1},
};
// The column number doubles as the horizontal share passed to place: column 0 stays put and column
// 1 moves by all the extra width.
constexpr std::array<int, 2> ColumnX = {84, 744};
constexpr int ColumnTopY = 118;

// A small grey left-aligned caption, 14 px high, as wide as the caller asks.
QLabel *groupCaption(QWidget *parent, const QString &text, QPoint pos, int width)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #b8bdc6; font-size: 8pt;"));
    l->setGeometry(pos.x(), pos.y(), width, 14);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// A 14 by 14 transparent pixmap with a 12 px antialiased circle inset by 1 px and a dark outline.
QPixmap linkDot(const QColor &c)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(c);
    p.drawEllipse(1, 1, 12, 12);
    return pm;
}

// Runs a hook only when it is set, so an empty EditorServices entry does nothing.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

// The initialisers build m_canvas from the model's components and m_tool from that canvas and the
// model's selection, so these members depend on being initialised in this order.
EditorWindow::EditorWindow(Project &project, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_project(project), m_prompter(prompter), m_model(project, prompter),
      m_canvas(new PageCanvas(m_model.components(), this)),
      m_tool(*m_canvas, m_model.selection(),
             [this](const std::vector<ComponentRef> &changed, UndoStep step) {
                 // Every edit the mouse tool finishes goes through the model's commitEdit, which
                 // stores the changed geometry and may record a history step.
                 m_model.commitEdit(changed, step);
             })
{
    setObjectName(QStringLiteral("frmGetPic"));
    m_model.setView(modelView());
    setMinimumSize(WindowW, WindowH);
    resize(WindowW, WindowH);
    // buildControls must run before windowLoad, which fills m_cmbPage and gives pictures to the
    // buttons made here.
    buildControls();
    windowLoad();
}

EditorWindow::~EditorWindow() = default;

PageEditView EditorWindow::modelView()
{
    PageEditView v;
    v.repaint = [this] { m_canvas->update(); };
    v.showGrips = [this](const QRect &r) { m_canvas->showGrips(r); };
    v.hideGrips = [this] { m_canvas->hideGrips(); };
    // Replaced components make any mouse capture or press in progress point at old ones, so both
    // are dropped.
    v.componentsReplaced = [this] {
        m_canvas->endCapture();
        m_tool.abort();
    };
    v.pageShown = [this] { emit canvasRebuilt(); };
    v.historyChanged = [this] { updateUndoButtons(); };
    v.pagesChanged = [this](int index) { Reflesh_Data(index); };
    // Stops a pending delayed rebuild and sets the list directly; setCurrentIndex does not emit
    // activated, so pageListClicked is not called again.
    v.pageRestored = [this](int index) {
        m_tmrReflesh->stop();
        m_cmbPage->setCurrentIndex(index);
    };
    v.pageDialog = [this](PageTransfer &transfer) {
        frmSetPage dialog(m_project, m_prompter, transfer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // Yields an empty optional when the record's kind has no dialog, otherwise whatever the dialog
    // returns.
    v.componentDialog = [this](const AnyRecord &rec, const QStringList &pageNames) {
        std::optional<AnyRecord> edited;
        if (const ComponentDialog dialog = componentDialog(kindOf(rec)))
            edited = dialog(rec, DialogContext{pageNames, m_prompter, this});
        // The dialog took the release of the double click; the next press starts afresh.
        m_canvas->endCapture();
        return edited;
    };
    v.popup = [this](PopupMenu menu, QPoint globalPos, bool pasteEnabled) {
        return popup(menu, globalPos, pasteEnabled);
    };
    return v;
}

void EditorWindow::buildControls()
{
    m_view = new CanvasView(m_canvas, this);
    m_view->setGeometry(QRect(CanvasPos, QSize(PageCanvas::BoxWidth, PageCanvas::BoxHeight)));
    // place remembers the widget's position at the time of the call as its designed position, so
    // each widget must be moved before it is placed.
    const auto place = [this](QWidget *w, float shareX, float shareY) {
        m_placed.push_back({w, w->pos(), shareX, shareY});
    };

    // Main command row, centred.
    int x = (WindowW - (MainButtons * TileStep - 6 + (int(MainGroups.size()) - 1) * GroupGap)) / 2;
    // The row is centred on the designed width: 13 tiles of 59 px minus the last 6 px gap is 761,
    // plus 4 group gaps of 22 is 849, so x starts at (901 − 849) / 2 = 26.
    for (const Group &g : MainGroups) {
        QLabel *caption = groupCaption(this, QString::fromLatin1(g.caption),
                                       QPoint(x, TopRowY - 18), g.count * TileStep);
        // The pointer difference gives the group's index, 0 to 4, for the object name.
        caption->setObjectName(QStringLiteral("lblToolGroup_%1").arg(&g - MainGroups.data()));
        // Half the extra width keeps the row centred as the window grows.
        place(caption, 0.5f, 0);
        for (int i = g.first; i < g.first + g.count; ++i) {
            auto *b = new uxrNewBtn(this);
            b->setObjectName(QStringLiteral("cmdFnc_%1").arg(i));
            b->setCaption(QString::fromLatin1(MainTools[i].caption));
            b->setTag(QString::fromLatin1(MainTools[i].tag));
            b->move(x, TopRowY);
            place(b, 0.5f, 0);
            x += TileStep;
            m_cmdFnc[i] = b;
        }
        x += GroupGap;
    }

    // Editing columns either side of the canvas area; the right one keeps to the right edge.
    std::array<int, 2> y = {ColumnTopY, ColumnTopY};
    // Each column keeps its own y: caption, then 18 px down to the first button, 30 px per button
    // and 12 px after the group. The Align group starts at 118, puts buttons at 136 to 286 and
    // leaves the next caption at 328.
    for (const ColumnGroup &g : ColumnGroups) {
        int &cy = y[g.column];
        QLabel *caption =
            groupCaption(this, QString::fromLatin1(g.caption), QPoint(ColumnX[g.column], cy), 110);
        caption->setObjectName(QStringLiteral("lblEditGroup_%1").arg(&g - ColumnGroups.data()));
        place(caption, float(g.column), 0);
        cy += 18;
        for (int i : g.buttons) {
            auto *b = new frmAlignBtn(this);
            b->move(ColumnX[g.column], cy);
            place(b, float(g.column), 0);
            m_cmdAlignBtn[i] = b;
            cy += ColumnButtonStep;
        }
        cy += 12;
    }
    // The scene list and album buttons show the pictures of their main-row namesakes.
    m_cmdAlignBtn[17]->setPicture(mainCommandImage(10));
    // Indices 10 and 9 of MainTools are the Scene and Album tiles.
    m_cmdAlignBtn[18]->setPicture(mainCommandImage(9));
    // Button 19 carries no word; it is kept but never shown.
    m_cmdAlignBtn[19] = new frmAlignBtn(this);
    // Made here because no column group lists it; the naming loop below reads every one of the
    // AlignButtons entries.
    m_cmdAlignBtn[19]->setVisible(false);
    // Each editing button gets its object name, caption and tag by index from AlignTools.
    for (int i = 0; i < AlignButtons; ++i) {
        frmAlignBtn *b = m_cmdAlignBtn[i];
        b->setObjectName(QStringLiteral("cmdAlignBtn_%1").arg(i));
        b->setCaption(QString::fromLatin1(AlignTools[i].caption));
        b->setTag(QString::fromLatin1(AlignTools[i].tag));
    }

    // Pressed look: the button sinks 2 px while held. Main-row buttons act on the click,
    // editing buttons already on the press.
    for (uxrNewBtn *b : m_cmdFnc) {
        // The tile sinks 2 px on press and rises 2 px on release; the command fires on the click.
        connect(b, &uxrNewBtn::mouseDown, this, [b] { b->move(b->pos() + QPoint(2, 2)); });
        connect(b, &uxrNewBtn::mouseUp, this, [b] { b->move(b->pos() - QPoint(2, 2)); });
        connect(b, &uxrNewBtn::click, this, [this, b] { DoMainFuc(b->tag()); });
    }
    for (frmAlignBtn *b : m_cmdAlignBtn) {
        // Editing buttons run their command on the press itself, after sinking.
        connect(b, &frmAlignBtn::mouseDown, this, [this, b] {
            b->move(b->pos() + QPoint(2, 2));
            DoFunction(b->tag());
        });
        connect(b, &frmAlignBtn::mouseUp, this, [b] { b->move(b->pos() - QPoint(2, 2)); });
    }

    // Page, zoom and port lists above the canvas.
    const QString listStyle =
        QStringLiteral("QComboBox { background: #808080; color: white; border: 1px solid #a0a4ab; "
                       "padding: 1px 6px; }"
                       "QComboBox QAbstractItemView { background: #808080; color: white;"
                       " selection-background-color: #2968cf; }");
    // The page caption and list are not placed, so they keep their designed spot at the canvas's
    // left edge.
    auto *pageCaption = new QLabel(QStringLiteral("Page"), this);
    pageCaption->setObjectName(QStringLiteral("lblPage"));
    pageCaption->setStyleSheet(QStringLiteral("color: white;"));
    pageCaption->setGeometry(CanvasPos.x(), ListRowY, 32, 22);
    m_cmbPage = new QComboBox(this);
    m_cmbPage->setObjectName(QStringLiteral("cmbPage"));
    m_cmbPage->setStyleSheet(listStyle);
    m_cmbPage->setGeometry(CanvasPos.x() + 34, ListRowY, 103, 22);
    m_cmbPage->setToolTip(QStringLiteral("The page shown on the canvas"));
    auto *portCaption = new QLabel(QStringLiteral("Link"), this);
    portCaption->setObjectName(QStringLiteral("lblLink"));
    portCaption->setStyleSheet(QStringLiteral("color: white;"));
    portCaption->setGeometry(CanvasPos.x() + PageCanvas::BoxWidth - 88, ListRowY, 28, 22);
    // The link caption and list follow the canvas area's right edge as the window widens.
    place(portCaption, 1, 0);
    m_cmbPort = new QComboBox(this);
    m_cmbPort->setObjectName(QStringLiteral("cmbPort"));
    m_cmbPort->setStyleSheet(listStyle);
    m_cmbPort->setGeometry(CanvasPos.x() + PageCanvas::BoxWidth - 58, ListRowY, 58, 22);
    m_cmbPort->setToolTip(QStringLiteral("How the panel is reached: USB cable or network"));
    place(m_cmbPort, 1, 0);
    buildViewControls();
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblZoom, m_cmbZoom})
        place(w, 1, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{m_chkGrid, m_chkPanelColours})
        place(w, 0, 1);

    // The progress bar spans the canvas width at y 500 and follows the bottom; layoutControls
    // widens it with the window.
    m_prgBar = new QProgressBar(this);
    m_prgBar->setObjectName(QStringLiteral("prgBar"));
    m_prgBar->setGeometry(CanvasPos.x(), ProgressY, PageCanvas::BoxWidth, 14);
    m_prgBar->setTextVisible(false);
    m_prgBar->setValue(0);
    m_prgBar->setToolTip(QStringLiteral("Download progress"));
    place(m_prgBar, 0, 1);
    // Its caption sits 16 px above the bar.
    QLabel *progressCaption = groupCaption(this, QStringLiteral("Download progress"),
                                           QPoint(CanvasPos.x(), m_prgBar->y() - 16), 200);
    progressCaption->setObjectName(QStringLiteral("lblProgress"));
    place(progressCaption, 0, 1);

    m_imgLink = new QLabel(this);
    m_imgLink->setObjectName(QStringLiteral("imgLink"));
    m_imgLink->setGeometry(20, BottomStripY + 10, 260, 22);
    m_imgLink->setStyleSheet(QStringLiteral("color: white;"));
    place(m_imgLink, 0, 1);
    // The version text is right-aligned and follows both the right and bottom edges.
    m_version = new QLabel(QStringLiteral("Version: 1.5.1.091020 (DMX)"), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setStyleSheet(QStringLiteral("color: white;"));
    m_version->setGeometry(WindowW - 240, BottomStripY + 10, 220, 22);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_version, 1, 1);
    // Draws the not-linked state at start; m_imgLink must already exist.
    setLinkIndicator(false, QString());

    // A single-shot 10 ms timer: pageListClicked restarts it and reflesh stops it, so a quick run
    // of choices rebuilds the canvas once, for the last.
    m_tmrReflesh = new QTimer(this);
    m_tmrReflesh->setObjectName(QStringLiteral("tmrReflesh"));
    m_tmrReflesh->setInterval(10);
    m_tmrReflesh->setSingleShot(true);
    connect(m_tmrReflesh, &QTimer::timeout, this, &EditorWindow::reflesh);

    // activated fires only on a user's choice, never on setCurrentIndex, so the list changes made
    // in code do not come here.
    connect(m_cmbPage, &QComboBox::activated, this, &EditorWindow::pageListClicked);
    // Index 1 is Lan, as windowLoad fills the list with Usb then Lan.
    connect(m_cmbPort, &QComboBox::activated, this, [this](int index) {
        if (m_services.setUseLan)
            m_services.setUseLan(index == 1);
    });

    connect(m_canvas, &PageCanvas::componentMouseDown, this, &EditorWindow::componentPressed);
    connect(m_canvas, &PageCanvas::componentMouseMove, this, &EditorWindow::componentMoved);
    connect(m_canvas, &PageCanvas::componentMouseUp, this, &EditorWindow::componentReleased);
    connect(m_canvas, &PageCanvas::componentDoubleClick, this,
            &EditorWindow::componentDoubleClicked);
    connect(m_canvas, &PageCanvas::canvasMouseDown, this, &EditorWindow::canvasPressed);
    connect(m_canvas, &PageCanvas::canvasMouseMove, this, &EditorWindow::canvasMoved);
    connect(m_canvas, &PageCanvas::canvasMouseUp, this, &EditorWindow::canvasReleased);
    connect(m_canvas, &PageCanvas::canvasDoubleClick, this, [this] {
        // The double click ends the band its second press began; the dialog may take the release.
        m_tool.abort();
        if (!refusedWhileDownloading())
            m_model.pageProperties();
    });
    // A press on a grip starts a resize unless a download is running.
    connect(m_canvas, &PageCanvas::gripMouseDown, this, [this](int grip, int, int, QPointF) {
        if (!refusedWhileDownloading())
            m_tool.startResize(grip);
    });
    connect(m_canvas, &PageCanvas::gripMouseMove, this,
            [this](int, int, int, QPointF px) { m_tool.updateResize(px); });
    connect(m_canvas, &PageCanvas::gripMouseUp, this, [this] { m_tool.finishResize(); });

    // Key preview: the window sees every key before the control that has the focus.
    watchKeys(this);
}

// Installs the filter on the object and, recursively, on each child it already has.
void EditorWindow::watchKeys(QObject *o)
{
    // Controls added later (and their own children) are watched as they arrive: eventFilter
    // follows ChildAdded.
    o->installEventFilter(this);
    for (QObject *child : o->children())
        watchKeys(child);
}

// Names page 0 Page1, lists it and chooses it through the same path as a user's choice, which
// starts the delayed rebuild.
void EditorWindow::windowLoad()
{
    m_project.editPage(0, [](Page &pg) { pg.Name = QStringLiteral("Page1"); });
    m_cmbPage->addItem(QStringLiteral("Page1"));
    m_cmbPage->setCurrentIndex(0);
    pageListClicked(0);

    // Editing buttons 0 to 16 take pictures 0 to 16; Undo and Redo take 17 and 18.
    for (int k = 0; k <= 16; ++k)
        m_cmdAlignBtn[k]->setPic(k);
    m_cmdAlignBtn[20]->setPic(17);
    m_cmdAlignBtn[21]->setPic(18);
    for (int k = 0; k < MainButtons; ++k)
        m_cmdFnc[k]->setPic(k);

    // The order Usb then Lan is what the port list's handler relies on.
    m_cmbPort->clear();
    m_cmbPort->addItem(QStringLiteral("Usb"));
    m_cmbPort->addItem(QStringLiteral("Lan"));
    m_cmbPort->setCurrentIndex(0);
    updateUndoButtons();
}

// The text says linked or not, with the panel's name appended when linked and a name is given; the
// tooltip falls back to the same text.
void EditorWindow::setLinkIndicator(bool linked, const QString &tooltip, const QString &panel)
{
    m_imgLink->setProperty("linked", linked);
    QString text = ownText(linked ? u"txtPanelLinked" : u"txtNoPanelLinked");
    if (linked && !panel.isEmpty())
        text += QStringLiteral(": ") + panel;
    // Green for linked, red for not.
    const QColor dot = linked ? QColor(0x3c, 0xd0, 0x5a) : QColor(0xd0, 0x3c, 0x3c);
    // One label with a dot and a word: the dot alone would not say what it means.
    QPixmap pm(240, 20);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        // The 14 px dot at y 3 sits centred in the 20 px high pixmap; the text starts at x 20,
        // clear of it.
        p.drawPixmap(0, 3, linkDot(dot));
        p.setPen(Qt::white);
        p.drawText(QRect(20, 0, 220, 20), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
    m_imgLink->setPixmap(pm);
    m_imgLink->setToolTip(tooltip.isEmpty() ? text : tooltip);
    m_imgLink->setAccessibleName(text);
}

void EditorWindow::paintEvent(QPaintEvent *)
{
    // Dark backdrop with thin light lines between the areas of the window.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x4a, 0x4f, 0x57));
    g.setColorAt(1, QColor(0x1c, 0x1e, 0x22));
    p.fillRect(rect(), g);
    p.setPen(SeparatorColour);
    // The bottom and right separators move with the extra height and width: at 1001 by 742 they
    // are at y 700 and x 760.
    const int bottom = BottomStripY + height() - WindowH;
    const int right = RightSeparatorX + width() - WindowW;
    p.drawLine(16, 96, width() - 16, 96);
    p.drawLine(16, bottom, width() - 16, bottom);
    p.drawLine(LeftSeparatorX, 110, LeftSeparatorX, bottom - 14);
    p.drawLine(right, 110, right, bottom - 14);
    // A light frame lifts the canvas off the backdrop: around the page, or the area it scrolls in.
    const QRect shown =
        QRect(m_canvas->mapTo(this, QPoint(0, 0)), m_canvas->size()) & m_view->geometry();
    p.setPen(QColor(0x9a, 0xa0, 0xaa));
    p.drawRect(shown.adjusted(-2, -2, 1, 1));
}

void EditorWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutControls();
}

void EditorWindow::layoutControls()
{
    // The minimum size keeps these at zero or more; the clamp holds them there anyway.
    const int dw = std::max(0, width() - WindowW);
    const int dh = std::max(0, height() - WindowH);
    for (const Placed &p : m_placed)
        p.widget->move(p.designed + QPoint(int(dw * p.shareX), int(dh * p.shareY)));
    m_view->setGeometry(
        QRect(CanvasPos, QSize(PageCanvas::BoxWidth + dw, PageCanvas::BoxHeight + dh)));
    m_prgBar->resize(PageCanvas::BoxWidth + dw, m_prgBar->height());
    // The status label stays 6 px below the canvas area and as wide as it.
    m_lblStatus->setGeometry(CanvasPos.x(), CanvasAreaBottom + dh + 6, PageCanvas::BoxWidth + dw,
                             18);
    update();
}

void EditorWindow::DoMainFuc(const QString &word)
{
    // The signal goes out before any refusal, so listeners see commands that a running download
    // then refuses.
    emit mainCommandCalled(word);
    call(m_services.pauseAutoLink);
    runMainCommand(word);
    call(m_services.resumeAutoLink);
}

// An empty downloadRunning hook means no download ever runs. A refusal also aborts the mouse tool,
// so a press in progress ends with the message.
bool EditorWindow::refusedWhileDownloading()
{
    if (!m_services.downloadRunning || !m_services.downloadRunning())
        return false;
    m_tool.abort();
    m_prompter.message(messages::downloadRunning(), messages::title(), Prompter::Icon::Information);
    return true;
}

void EditorWindow::runMainCommand(const QString &word)
{
    // Saving reads the project and leaves it as it is; every other word changes it, talks to
    // the panel or starts a download.
    if (word != QLatin1String("Save") && refusedWhileDownloading())
        return;
    // The recent-project entry is added even when opening fails or is cancelled, and records the
    // project open afterwards.
    if (word == QLatin1String("Load")) {
        // The recent list records whatever project is open afterwards: the one just opened, or
        // the one that stays open when the chooser is cancelled or the file refused. The undo
        // history starts afresh only with a project newly opened.
        const bool opened = m_saveData && m_saveData->OpenWithDialog();
        if (m_settings)
            m_settings->AddRecentProject(m_project.ProjectPath);
        if (opened)
            Mundo_Clear();
    } else if (word == QLatin1String("Save")) {
        if (m_saveData)
            m_saveData->SaveProject();
    } else if (word == QLatin1String("NewPg")) {
        m_model.newPage();
    } else if (word == QLatin1String("DelPg")) {
        m_model.deletePage();
    } else if (word == QLatin1String("Search")) {
        call(m_services.showSearch);
    } else if (word == QLatin1String("Dset")) {
        // An empty deviceLinked hook counts as not linked.
        if (!m_services.deviceLinked || !m_services.deviceLinked())
            m_prompter.message(messages::deviceNotConnected(), messages::title(),
                               Prompter::Icon::Information);
        else
            call(m_services.showDeviceSettings);
    } else if (word == QLatin1String("DownLoad") || word == QLatin1String("DnLdNow") ||
               word == QLatin1String("Time") || word == QLatin1String("Album") ||
               word == QLatin1String("Scene") || word == QLatin1String("All")) {
        // These six words go to the download hook unchanged.
        if (m_services.downLoadCom)
            m_services.downLoadCom(word);
    } else if (word == QLatin1String("Preview")) {
        call(m_services.preview);
    }
}

void EditorWindow::DoFunction(const QString &word)
{
    // The signal is emitted before the download check, so refused commands are seen too.
    emit editFunctionCalled(word);
    if (refusedWhileDownloading())
        return;
    // Align words go to the model whole; it reads the word itself.
    if (alignCommandOf(word)) {
        m_model.alignCommand(word);
        return;
    }
    if (const std::optional<Kind> kind = kindOfInsertWord(word)) {
        // After inserting, the canvas takes the focus so arrow keys nudge at once, and the
        // insertion is recorded as an undo step.
        m_model.Insert(*kind);
        m_canvas->setFocus();
        m_model.commitEdit({}, UndoStep::Record);
        return;
    }
    if (word == QLatin1String("Scene"))
        call(m_services.showSceneList);
    else if (word == QLatin1String("Album"))
        call(m_services.showAlbum);
    else if (word == QLatin1String("Undo"))
        m_model.undo();
    else if (word == QLatin1String("Redo"))
        m_model.redo();
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A newly added child, and its own children, get the filter before any of their keys arrive.
    if (event->type() == QEvent::ChildAdded)
        watchKeys(static_cast<QChildEvent *>(event)->child());
    // Keys from any descendant widget, or from the window, go to handleKey; when it returns true
    // the focused control never sees the key.
    if (event->type() == QEvent::KeyPress && isAncestorOf(qobject_cast<QWidget *>(watched)))
        return handleKey(static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::KeyPress && watched == this)
        return handleKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool EditorWindow::handleKey(QKeyEvent *e)
{
    // Only these four modifiers count, and ctrl means Ctrl alone: Ctrl+Shift+C is not a copy.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                         Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = mods == Qt::ControlModifier;
    // Arrow keys are always consumed, even when a download refuses the nudge, so the focused
    // control does not act on them as well.
    const auto nudge = [this](int dx, int dy) {
        if (!refusedWhileDownloading())
            m_tool.nudge(dx, dy);
        return true;
    };
    switch (e->key()) {
    case Qt::Key_A:
        if (!ctrl)
            return false;
        m_model.selection().selectAll();
        return true;
    case Qt::Key_C:
        if (!ctrl)
            return false;
        m_model.copySelection();
        return true;
    case Qt::Key_V:
        if (!ctrl)
            return false;
        if (!refusedWhileDownloading())
            m_model.pasteClipboard();
        return true;
    case Qt::Key_Z:
        if (!ctrl)
            return false;
        DoFunction(QStringLiteral("Undo"));
        return true;
    case Qt::Key_Y:
        if (!ctrl)
            return false;
        DoFunction(QStringLiteral("Redo"));
        return true;
    // Delete is consumed even when refused; otherwise the deletion is recorded as one undo step.
    case Qt::Key_Delete:
        if (refusedWhileDownloading())
            return true;
        m_model.DeleteSelected();
        m_model.commitEdit({}, UndoStep::Record);
        return true;
    // Escape only clears the selection and records nothing.
    case Qt::Key_Escape:
        m_model.selection().ClearSelection();
        return true;
    case Qt::Key_Left:
        return nudge(-1, 0);
    case Qt::Key_Right:
        return nudge(1, 0);
    case Qt::Key_Up:
        return nudge(0, -1);
    case Qt::Key_Down:
        return nudge(0, 1);
    default:
        return false;
    }
}

} // namespace k26
