// The editor's view of the canvas: the zoom box and keys, the grid and panel-colour switches and
// the status line. The editing itself knows nothing of them: it works in panel pixels.
#include "components/panel_colours.h"
#include "editor/canvas_view.h"
#include "editor/editor_window.h"
#include "editor/pointer_status.h"
#include "model/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QShortcut>

namespace k26 {

namespace {

const QString SwitchStyle = QStringLiteral("QCheckBox { color: white; }");

} // namespace

// Reads the geometry of m_cmbPage, m_view and m_canvas, so they must exist before this runs. The
// zoom label and box sit just right of the page box, at its top and height. The two switches sit
// 26 pixels below the view's bottom edge.
void EditorWindow::buildViewControls()
{
    const QRect page = m_cmbPage->geometry();
    m_lblZoom = new QLabel(QStringLiteral("Zoom"), this);
    m_lblZoom->setObjectName(QStringLiteral("lblZoom"));
    m_lblZoom->setStyleSheet(QStringLiteral("color: white;"));
    m_lblZoom->setGeometry(page.right() + 6, page.top(), 34, page.height());
    m_cmbZoom = new QComboBox(this);
    m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    m_cmbZoom->setStyleSheet(m_cmbPage->styleSheet());
    m_cmbZoom->setGeometry(m_lblZoom->geometry().right() + 2, page.top(), 52, page.height());
    m_cmbZoom->setToolTip(QStringLiteral("Magnification of the canvas (Ctrl+wheel, Ctrl+plus, "
                                         "Ctrl+minus, Ctrl+0)"));
    // Each item shows a text such as "4×" and carries the zoom as its data, which lets findData
    // locate it again when the canvas reports a zoom.
    for (int z : PageCanvas::Zooms)
        m_cmbZoom->addItem(QStringLiteral("%1×").arg(z), z);

    const int switchY = m_view->geometry().bottom() + 26;
    m_chkGrid = new QCheckBox(QStringLiteral("Grid"), this);
    m_chkGrid->setObjectName(QStringLiteral("chkGrid"));
    m_chkGrid->setStyleSheet(SwitchStyle);
    m_chkGrid->setToolTip(QStringLiteral("Lines between the panel's pixels from 4× up"));
    // Starts from the canvas's own grid state, so the switch is right before any settings arrive.
    m_chkGrid->setChecked(m_canvas->gridShown());
    m_chkGrid->setGeometry(page.left() - 34, switchY, 70, 20);
    m_chkPanelColours = new QCheckBox(QStringLiteral("Panel colours"), this);
    m_chkPanelColours->setObjectName(QStringLiteral("chkPanelColours"));
    m_chkPanelColours->setStyleSheet(SwitchStyle);
    m_chkPanelColours->setToolTip(QStringLiteral("The page in the panel's 16-bit colours"));
    m_chkPanelColours->setGeometry(m_chkGrid->geometry().right() + 8, switchY, 150, 20);

    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setStyleSheet(QStringLiteral("color: #d0d4da; font-size: 8pt;"));

    // Only a user's choice emits activated. The setCurrentIndex in the zoomChanged handler below
    // therefore does not loop back into zoomTo.
    connect(m_cmbZoom, &QComboBox::activated, this,
            [this](int index) { m_view->zoomTo(m_cmbZoom->itemData(index).toInt()); });
    // Every zoom change comes here, whether from the box, the keys or the wheel. The box follows
    // it, the settings store it, and the window repaints. A zoom missing from the list gives index
    // -1, which leaves the box blank.
    connect(m_canvas, &PageCanvas::zoomChanged, this, [this](int zoom) {
        m_cmbZoom->setCurrentIndex(m_cmbZoom->findData(zoom));
        if (m_settings)
            m_settings->setCanvasZoom(zoom);
        update();
    });
    connect(m_chkGrid, &QCheckBox::toggled, this, [this](bool on) {
        m_canvas->setGridShown(on);
        if (m_settings)
            m_settings->setCanvasGrid(on);
    });
    // Unlike the grid, the panel-colour switch is not stored in the settings.
    connect(m_chkPanelColours, &QCheckBox::toggled, m_canvas, &PageCanvas::setPanelColours);
    connect(m_canvas, &PageCanvas::pointerMoved, this, &EditorWindow::showPointer);
    connect(m_canvas, &PageCanvas::pointerLeft, m_lblStatus, &QLabel::clear);

    // The zoom keys work wherever the focus is in the editor.
    const auto key = [this](const QKeySequence &seq, auto action) {
        auto *s = new QShortcut(seq, this, action);
        s->setContext(Qt::WidgetWithChildrenShortcut);
    };
    // Ctrl+= also zooms in, so the key works without Shift where plus shares a key with =.
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { m_view->zoomStep(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { m_view->zoomStep(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { m_view->zoomStep(-1); });
    // Ctrl+0 returns to 1×.
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { m_view->zoomTo(1); });
}

void EditorWindow::setSettings(Settings *settings)
{
    // m_settings stays null while the stored values are applied. Otherwise the toggled and
    // zoomChanged handlers fired by setChecked and zoomTo would write the same values straight
    // back.
    m_settings = nullptr;
    if (settings) {
        m_chkGrid->setChecked(settings->canvasGrid());
        m_view->zoomTo(settings->canvasZoom());
    }
    m_settings = settings;
}

void EditorWindow::showPointer(QPoint px)
{
    // QRect::contains treats x == PanelWidth or y == PanelHeight as outside, so only real panel
    // pixels get a status.
    if (!QRect(0, 0, PanelWidth, PanelHeight).contains(px)) {
        m_lblStatus->clear();
        return;
    }
    PointerStatus s;
    s.px = px;
    // The component and its geometry are filled only when the pointer is over one; the status text
    // gets an empty component otherwise.
    s.component = m_canvas->componentAt(px);
    if (s.component)
        s.geometry = m_canvas->component(*s.component)->geometry();
    // The colour is read from the rendered page image, so the status shows what the page actually
    // paints at that pixel.
    s.rgb565 = rgb565(m_canvas->pageImage().pixel(px));
    m_lblStatus->setText(pointerStatusText(s));
}

} // namespace k26
