#include "app/preview_wiring.h"

#include "app/frm_main.h"
#include "device/usb_row_sender.h"
#include "model/own_texts.h"
#include "panelapp/panel_screen.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

namespace k26 {

namespace {

// The panel's screen at twice its size: 320 x 240 is small beside a maximised designer.
constexpr int ScreenZoom = 2;

} // namespace

DesignerPreview::DesignerPreview(frmMain &window, const Project &project, Prompter &prompter)
    : m_window(window), m_project(project), m_link(prompter)
{
    connect(&window, &frmMain::languageApplied, this, &DesignerPreview::retitle);
    // This link has nothing to find: its one panel is always on the cable.
    m_link.autoLinkTimer().stop();
    m_link.setUsbDriver(&m_usb);
    m_link.UseLan = false;
    m_link.DeviceLinked = true;
}

DesignerPreview::~DesignerPreview()
{
    if (m_job)
        m_job->cancel();
    delete m_panelWindow;
}

void DesignerPreview::start(int page)
{
    m_page = page;
    if (m_job) {
        // A running one carries the project as it was; the new one carries the edit.
        m_job->disconnect(this);
        m_job->cancel();
        m_job.reset();
    }
    m_sender = std::make_unique<UsbRowSender>(m_link);
    auto plan = std::make_shared<DownloadPlan>(m_project, DownloadWhat::All, page, m_banks);
    m_job = std::make_unique<DownloadJob>(plan, *m_sender);
    connect(m_job.get(), &DownloadJob::finished, this, &DesignerPreview::finished);
    m_job->start();
}

// The job stays until the next Preview: it is still on the stack that reports its end.
void DesignerPreview::finished(DownloadJob::Outcome outcome)
{
    showWindow();
    m_panelWindow->reload();
    m_panelWindow->refresh();
    const bool shownPage = m_panelWindow->screen()->showPage(m_page);
    emit shown(m_page, outcome == DownloadJob::Outcome::Done && shownPage);
}

void DesignerPreview::showWindow()
{
    if (!m_panelWindow) {
        // A window of its own, closed with the main window.
        m_panelWindow = new PanelWindow(m_engine, m_server, &m_window);
        m_panelWindow->setWindowFlag(Qt::Window);
        m_panelWindow->setObjectName(QStringLiteral("frmPreview"));
        m_panelWindow->screen()->setZoom(ScreenZoom);
        m_panelWindow->stackNarrow();
        // Beside the designer's page: at its right edge, under its tool rows; the screen at its
        // own size where twice it would not fit the height.
        const QRect frame = m_window.frameGeometry();
        const QScreen *screen = m_window.screen();
        const int room = (screen ? screen->availableGeometry().bottom() : frame.bottom()) -
                         frame.top() - 120 - 40;
        if (m_panelWindow->height() > room) {
            m_panelWindow->screen()->setZoom(1);
            m_panelWindow->stackNarrow();
        }
        m_panelWindow->move(std::max(frame.left(), frame.right() - m_panelWindow->width() - 24),
                            frame.top() + 120);
    }
    retitle();
    m_panelWindow->show();
    m_panelWindow->raise();
}

// The title in the language applied last.
void DesignerPreview::retitle()
{
    if (m_panelWindow)
        m_panelWindow->setWindowTitle(ownText(u"txtPreviewTitle"));
}

void wirePreview(frmMain &window, DesignerPreview &preview)
{
    EditorWindow &editor = *window.editor();
    EditorServices services = editor.services();
    services.preview = [&preview, &editor] { preview.start(editor.currentPage()); };
    editor.setServices(services);
    if (auto *menu = window.findChild<QMenu *>(QStringLiteral("munDownLoad"))) {
        menu->addSeparator();
        QAction *item = menu->addAction(ownText(u"munPreview"));
        item->setObjectName(QStringLiteral("munPreview"));
        item->setShortcut(Qt::Key_F5);
        // From the preview window too: edit, F5, look, without going back to the designer.
        item->setShortcutContext(Qt::ApplicationShortcut);
        QObject::connect(item, &QAction::triggered, &window,
                         [&editor] { editor.DoMainFuc(QStringLiteral("Preview")); });
    }
}

} // namespace k26
