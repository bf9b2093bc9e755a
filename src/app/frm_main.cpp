/*
 * Hosts the editor as a frameless subwindow in an MDI frame and handles the menus, popups, recent
 * files, the album and closing. Menu items send command words to the editor (DoMainFuc,
 * DoFunction) or call the window's own methods. ModifiedWatch is rescheduled after each command,
 * and the save data's hooks keep the caption, the undo history and the recent list in step with
 * opens and saves. The window owns a 1-second link timer until useLinkTimer swaps in the link's
 * timer. Later wiring reads the editor's services, changes some and sets them back.
 */
#include "app/frm_main.h"

#include "app/frm_about.h"
#include "app/frm_start.h"
#include "app/mdu_language.h"
#include "app/modified_watch.h"
#include "model/helpers.h"
#include "model/language_file.h"
#include "model/mdu_save_data.h"
#include "model/messages.h"
#include "model/own_texts.h"
#include "model/settings.h"
#include "scenes/frm_album.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <cmath>

namespace k26 {

namespace {

constexpr float TwipsPerPixel = 15.0f;
const QString Title = messages::title();

// Left or top of a window centred in the frame by the designed formula, in pixels. The
// arithmetic is done in twips, as designed.
int centred(int frameExtentPx, int windowExtentTwips, float offsetTwips)
{
    // For example, a 1024-pixel frame, a 9000-twip window and a 100-twip offset give (15360 −
    // 9000) / 2 − 100 = 3080 twips, which rounds to 205 pixels.
    const float twips =
        (float(frameExtentPx) * TwipsPerPixel - float(windowExtentTwips)) / 2.0f - offsetTwips;
    return int(std::lround(twips / TwipsPerPixel));
}

} // namespace

frmMain::frmMain(Project &project, Prompter &prompter, Settings &settings, MduSaveData &saveData,
                 QWidget *parent)
    : QMainWindow(parent), m_project(project), m_prompter(prompter), m_settings(settings),
      m_saveData(saveData)
{
    setObjectName(QStringLiteral("frmMain"));
    setCaption(windowCaption(project));
    m_languageFile = mduLanguage::languageFilePath();

    // Used until useLinkTimer swaps in another timer. The pause and resume lambdas read
    // m_linkTimer when they run, so they follow the swap.
    m_linkTimer = new QTimer(this);
    m_linkTimer->setObjectName(QStringLiteral("tmrAutoLink"));
    m_linkTimer->setInterval(1000);
    m_linkTimer->start();

    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QColor(0xC0, 0xC0, 0xC0));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame may shrink below the editor, which then sits partly outside.
    m_mdi->setMinimumSize(1, 1);
    setCentralWidget(m_mdi);

    // The editor: a borderless document window without a control box.
    m_editor = new EditorWindow(project, prompter);
    m_editor->setSaveData(&saveData);
    m_editor->setSettings(&settings);
    m_editorSub = m_mdi->addSubWindow(m_editor, Qt::FramelessWindowHint);
    m_editorSub->setObjectName(QStringLiteral("frmGetPicFrame"));
    m_editorSub->setMinimumSize(m_editor->minimumSize());
    m_editorSub->resize(m_editor->minimumSize());
    m_editorSub->show();
    // Album flag: 0 while the editor shows and −1 while the album shows.
    AlbumShown = 0;

    // The editor runs with the link timer paused until the device link brings its own hooks.
    EditorServices services;
    // These are the defaults. Later wiring copies services(), replaces some entries and sets them
    // back, so showPopup and showAlbum stay.
    services.pauseAutoLink = [this] { m_linkTimer->stop(); };
    services.resumeAutoLink = [this] { m_linkTimer->start(); };
    services.showPopup = [this](PopupMenu menu, QPoint pos, bool pasteEnabled) {
        return showPopup(menu, pos, pasteEnabled);
    };
    services.showAlbum = [this] { showAlbum(); };
    m_editor->setServices(services);

    m_modified = new ModifiedWatch(project, this);
    connect(m_modified, &ModifiedWatch::modifiedChanged, this, &QWidget::setWindowModified);
    // After each main command, edit function or canvas rebuild, the watch schedules a check of the
    // modified state.
    connect(m_editor, &EditorWindow::mainCommandCalled, m_modified, &ModifiedWatch::schedule);
    connect(m_editor, &EditorWindow::editFunctionCalled, m_modified, &ModifiedWatch::schedule);
    connect(m_editor, &EditorWindow::canvasRebuilt, m_modified, &ModifiedWatch::schedule);

    m_saveData.setCaptionChanged([this](const QString &caption) { setCaption(caption); });
    // Each opened project starts at page 0 and counts as unchanged.
    m_saveData.setAfterOpen([this] {
        setCaption(windowCaption(m_project));
        m_editor->Reflesh_Data(0);
        // An album left open shows the album of the project just opened.
        if (m_albumForm)
            m_albumForm->refresh();
        m_modified->markClean();
    });
    m_saveData.setAfterSave([this] {
        m_modified->markClean();
        // A project saved is one the user expects to find again among the recent ones.
        m_settings.AddRecentProject(m_project.ProjectPath);
    });
    // Tells the save data whether there is unsaved work: the watch checks now, without waiting for
    // a scheduled check.
    m_saveData.setUnsavedChanges([this] {
        m_modified->check();
        return m_modified->isModified();
    });

    buildMenus();
    buildPopups();
}

frmMain::~frmMain() = default;

void frmMain::useLinkTimer(QTimer *timer)
{
    // Passing null or the current timer changes nothing.
    if (!timer || timer == m_linkTimer)
        return;
    // Only a timer this window created is deleted; a timer passed in stays owned by its giver.
    if (m_linkTimer && m_linkTimer->parent() == this)
        delete m_linkTimer;
    m_linkTimer = timer;
}

QAction *frmMain::addItem(QMenu *menu, const char *name, const QString &caption,
                          std::function<void()> action, const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // An item with no action, such as the Content entry, does nothing when chosen.
    if (action)
        connect(a, &QAction::triggered, this, [action] { action(); });
    return a;
}

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Menu items built with this helper send a fixed word to the editor's main command dispatch.
    // editFunction below sends its word to the edit dispatch instead.
    const auto mainCommand = [this](const char *w) {
        return [this, word = QString::fromLatin1(w)] { m_editor->DoMainFuc(word); };
    };
    const auto editFunction = [this](const char *w) {
        return [this, word = QString::fromLatin1(w)] { m_editor->DoFunction(word); };
    };
    const auto menu = [](QMenu *parent, const char *name, const QString &caption) {
        QMenu *m = parent->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    QMenu *file = bar->addMenu(QStringLiteral("File(&F)"));
    file->setObjectName(QStringLiteral("munFile"));
    m_fileMenu = file;
    addItem(
        file, "mnuNewP", QStringLiteral("New Project"),
        [this] {
            // Refused while a download runs. The undo history is cleared only when a new project
            // was actually made.
            if (!m_editor->refusedWhileDownloading() && m_saveData.NewProject())
                m_editor->Mundo_Clear();
        },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    addItem(file, "munOpen", QStringLiteral("Open"), mainCommand("Load"),
            QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(file, "munSave", QStringLiteral("Save"), mainCommand("Save"),
            QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(file, "munSvas", QStringLiteral("Save as"), [this] {
        if (m_saveData.SaveProjectAs())
            m_editor->Mundo_Clear();
    });
    addItem(file, "munExportReport", ownTextEnglish(u"munExportReport"),
            [this] { exportReport(); });
    // The recent projects sit between "Save as" and "Exit", refilled each time the menu opens.
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("munRecentSep"));
    addItem(
        file, "munExit", QStringLiteral("Exit"), [this] { close(); },
        QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(file, &QMenu::aboutToShow, this, &frmMain::fillRecentEntries);
    fillRecentEntries();

    QMenu *comp = bar->addMenu(QStringLiteral("Component(&C)"));
    comp->setObjectName(QStringLiteral("MunComponent"));
    addItem(comp, "munButton", QStringLiteral("Button"), editFunction("Button"));
    addItem(comp, "munLabel", QStringLiteral("Label"), editFunction("Label"));
    addItem(comp, "munValue", QStringLiteral("Value"), editFunction("Value"));
    addItem(comp, "munClock", QStringLiteral("Clock"), editFunction("clock"));
    addItem(comp, "munPic", QStringLiteral("Picture"), editFunction("Picture"));
    addItem(comp, "munBar", QStringLiteral("Bar"), editFunction("Bar"));

    QMenu *format = bar->addMenu(QStringLiteral("Format(&O)"));
    format->setObjectName(QStringLiteral("munFormat"));
    QMenu *align = menu(format, "munAlign", QStringLiteral("Align"));
    addItem(align, "munLefts", QStringLiteral("Lefts"), editFunction("Left"));
    addItem(align, "munCenters", QStringLiteral("Centers"), editFunction("Center"));
    addItem(align, "munRights", QStringLiteral("Rights"), editFunction("Right"));
    align->addSeparator()->setObjectName(QStringLiteral("munSper"));
    addItem(align, "munTops", QStringLiteral("Tops"), editFunction("Top"));
    addItem(align, "munMiddles", QStringLiteral("Middles"), editFunction("Middle"));
    addItem(align, "munBottoms", QStringLiteral("Bottoms"), editFunction("Buttom"));
    QMenu *size = menu(format, "munSsize", QStringLiteral("Make Same Size"));
    addItem(size, "MunWidth", QStringLiteral("Width"), editFunction("Width"));
    addItem(size, "munHeight", QStringLiteral("Height"), editFunction("Height"));
    addItem(size, "munBoth", QStringLiteral("Both"), editFunction("Both"));
    format->addSeparator()->setObjectName(QStringLiteral("munSpe2"));
    QMenu *hs = menu(format, "munHSpace", QStringLiteral("Horizontal Spacing"));
    addItem(hs, "munHEqual", QStringLiteral("Make Equal"), editFunction("Hequal"));
    QMenu *vs = menu(format, "munVSpace", QStringLiteral("Vertical Spacinig"));
    addItem(vs, "munVEqual", QStringLiteral("Make Equal"), editFunction("Vequal"));

    QMenu *view = bar->addMenu(ownTextEnglish(u"munView"));
    view->setObjectName(QStringLiteral("munView"));
    view->menuAction()->setObjectName(QStringLiteral("munView"));
    addItem(view, "munPageMap", ownTextEnglish(u"munPageMap"), [this] { showPageMap(); });

    QMenu *down = bar->addMenu(QStringLiteral("DownLoad(&D)"));
    down->setObjectName(QStringLiteral("munDownLoad"));
    addItem(down, "munAllPage", QStringLiteral("All Page"), mainCommand("DownLoad"));
    addItem(down, "munNowPage", QStringLiteral("Now Page"), mainCommand("DnLdNow"));
    down->addSeparator()->setObjectName(QStringLiteral("munSpe3"));
    addItem(down, "munNowTm", QStringLiteral("Now Time"), mainCommand("Time"));

    QAction *dset = bar->addAction(QStringLiteral("Device-Set(&S)"));
    dset->setObjectName(QStringLiteral("munDeviceSet"));
    connect(dset, &QAction::triggered, this, mainCommand("Dset"));

    QMenu *lang = bar->addMenu(QStringLiteral("Language(&L)"));
    lang->setObjectName(QStringLiteral("munLang"));
    // The language in use carries the tick.
    auto *languages = new QActionGroup(lang);
    for (const mduLanguage::Choice &c : mduLanguage::choices()) {
        QAction *item = addItem(lang, c.item, QString::fromLatin1(c.caption),
                                [this, section = c.section] { ApplyLanguage(section()); });
        item->setCheckable(true);
        item->setChecked(c.section() == language::english());
        languages->addAction(item);
    }

    QMenu *help = bar->addMenu(QStringLiteral("Help(&H)"));
    help->setObjectName(QStringLiteral("munHelp"));
    addItem(help, "munContent", QStringLiteral("Content"), nullptr)->setEnabled(false);
    addItem(help, "munAbout", QStringLiteral("About"), [this] { showAbout(); });
}

void frmMain::buildPopups()
{
    m_formatMenu = new QMenu(QStringLiteral("Menu"), this);
    m_formatMenu->setObjectName(QStringLiteral("menu"));
    // Popup items only raise a flag to −1; showPopup turns it into a choice once the menu has
    // closed.
    addItem(m_formatMenu, "frtCopy", QStringLiteral("Format Copy"),
            [this] { FormatCopyRequested = -1; });
    addItem(m_formatMenu, "frtPaste", QStringLiteral("Format Paste"),
            [this] { FormatPasteRequested = -1; });
    m_pageMenu = new QMenu(QStringLiteral("copyPageMenu"), this);
    m_pageMenu->setObjectName(QStringLiteral("copyPageMenu"));
    addItem(m_pageMenu, "CopyWholePage", QStringLiteral("Copy Whole Page"),
            [this] { CopyPageRequested = -1; });
    addItem(m_pageMenu, "PasteWholePage", QStringLiteral("Paste Whole Page"),
            [this] { PastePageRequested = -1; });
}

PopupChoice frmMain::showPopup(PopupMenu which, QPoint globalPos, bool pasteEnabled)
{
    QMenu *menu = which == PopupMenu::Format ? m_formatMenu : m_pageMenu;
    qint16 &copyFlag = which == PopupMenu::Format ? FormatCopyRequested : CopyPageRequested;
    qint16 &pasteFlag = which == PopupMenu::Format ? FormatPasteRequested : PastePageRequested;
    const QList<QAction *> items = menu->actions();
    // Each popup holds copy at index 0 and paste at index 1, so the order from buildPopups must
    // stay.
    items.at(0)->setEnabled(true);
    items.at(1)->setEnabled(pasteEnabled);
    // Flags are cleared before the menu runs, so closing it without choosing returns None. If both
    // flags were set, Copy wins.
    copyFlag = pasteFlag = 0;
    menu->exec(globalPos);
    // The items only raised their flags; they are read and cleared once the menu has closed.
    const PopupChoice choice = isTrue(copyFlag)    ? PopupChoice::Copy
                               : isTrue(pasteFlag) ? PopupChoice::Paste
                                                   : PopupChoice::None;
    copyFlag = pasteFlag = 0;
    return choice;
}

void frmMain::fillRecentEntries()
{
    // The previous entries are deleted before new ones are built, so the list is rebuilt from the
    // settings file each time the menu opens.
    qDeleteAll(m_recentEntries);
    m_recentEntries.clear();
    const QStringList recent = m_settings.ReadRecentProjects();
    QAction *exit = findChild<QAction *>(QStringLiteral("munExit"));
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // Long paths are cut in the middle to 420 pixels. The full path stays in the tooltip and
        // the action's data.
        const QString shown = fontMetrics().elidedText(path, Qt::ElideMiddle, 420);
        auto *a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), m_fileMenu);
        a->setObjectName(QStringLiteral("munRecent_%1").arg(i));
        a->setToolTip(path);
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
        m_fileMenu->insertAction(exit, a);
        m_recentEntries << a;
    }
    // Moves the existing separator to just above Exit, below the entries, and hides it when there
    // are no recent projects.
    m_fileMenu->insertAction(exit, m_recentSeparator);
    m_recentSeparator->setVisible(!recent.isEmpty());
}

void frmMain::openRecent(const QString &path)
{
    if (m_editor->refusedWhileDownloading())
        return;
    // Like the Open command: the link timer waits while the file is read.
    const EditorServices &services = m_editor->services();
    if (services.pauseAutoLink)
        services.pauseAutoLink();
    // The project is replaced only if mayReplaceProject allows it. After a successful open the
    // path goes back into the recent list and the undo history is cleared.
    if (m_saveData.mayReplaceProject() && m_saveData.OpenProject(path)) {
        m_settings.AddRecentProject(m_project.ProjectPath);
        m_editor->Mundo_Clear();
    }
    // Resumed whether or not the open succeeded, so the timer never stays paused.
    if (services.resumeAutoLink)
        services.resumeAutoLink();
}

void frmMain::setCaption(const QString &caption)
{
    // "[*]" is Qt's placeholder for the modified mark, which setWindowModified shows or hides.
    setWindowTitle(caption + QStringLiteral("[*]"));
}

void frmMain::showWizard()
{
    frmStart::Hooks hooks;
    hooks.setCaption = [this](const QString &caption) { setCaption(caption); };
    hooks.clearHistory = [this] { m_editor->Mundo_Clear(); };
    frmStart wizard(m_project, m_saveData, m_settings, m_prompter, hooks, this);
    wizard.exec();
}

void frmMain::showAbout()
{
    frmAbout about(this);
    // Passes on a URL opener that was set, so links in the About box open through it.
    if (m_openUrl)
        about.setOpenUrl(m_openUrl);
    about.exec();
}

void frmMain::startUp()
{
    // The editor is placed first, before any dialog opens over it.
    placeEditor();
    // A project named at start opens instead of the wizard; one that cannot be read has said
    // so and left an untitled project, and the wizard follows.
    if (!m_startFile.isEmpty()) {
        if (m_saveData.OpenProject(m_startFile)) {
            m_settings.AddRecentProject(m_project.ProjectPath);
            m_editor->Mundo_Clear();
        }
    }
    if (m_project.ProjectPath.isEmpty()) {
        // A wizard hook that was set replaces the real dialog.
        if (m_wizard)
            m_wizard();
        else
            showWizard();
    }
    // The stored language is applied last, after the project and wizard, so their texts are
    // translated as well.
    ApplyLanguage(m_settings.ReadLanguage());
}

void frmMain::ApplyLanguage(const QString &section)
{
    m_language = mduLanguage::ApplyLanguage(section, m_settings, m_languageFile, this);
    // Listeners such as the link indicator redraw their texts in the new language.
    emit languageApplied(m_language);
}

void frmMain::placeEditor()
{
    // A frame larger than the editor as designed is all editor; in a smaller one the editor keeps
    // its designed size, placed by the centring formula.
    const QSize frame = frameGeometry().size();
    const QSize area = m_mdi->viewport()->size();
    const QSize least = m_editor->minimumSize();
    // Each axis is decided on its own. For example, a viewport wider than the editor but shorter
    // than it fills the width at x = 0 and keeps the designed height at the centred y.
    const bool fillX = area.width() >= least.width();
    const bool fillY = area.height() >= least.height();
    m_editorSub->setGeometry(fillX ? 0 : centred(frame.width(), EditorWindow::WidthTwips, 100),
                             fillY ? 0 : centred(frame.height(), EditorWindow::HeightTwips, 500),
                             fillX ? area.width() : least.width(),
                             fillY ? area.height() : least.height());
    // While the album shows, it is re-centred with the 100-twip offset, not the 50 used when it
    // opened.
    if (AlbumShown && m_album) {
        m_album->move(centred(frame.width(), frmAlbum::WidthTwips, 100),
                      centred(frame.height(), frmAlbum::HeightTwips, 500));
    }
}

void frmMain::showAlbum()
{
    // Only one album at a time; asking again while it shows does nothing.
    if (m_album)
        return;
    m_editorSub->hide();
    m_albumForm = new frmAlbum(m_project, m_prompter);
    m_album = m_mdi->addSubWindow(m_albumForm, Qt::FramelessWindowHint);
    m_album->setObjectName(QStringLiteral("frmAlbumFrame"));
    // The subwindow deletes itself on close, which is why closeAlbum only drops its pointers and
    // never deletes it.
    m_album->setAttribute(Qt::WA_DeleteOnClose);
    m_album->setFixedSize(m_albumForm->size());
    // On opening the album sits 50 twips left of centre; a later resize uses the editor's
    // formula.
    const QSize frame = frameGeometry().size();
    m_album->move(centred(frame.width(), frmAlbum::WidthTwips, 50),
                  centred(frame.height(), frmAlbum::HeightTwips, 500));
    connect(m_albumForm, &frmAlbum::albumChanged, m_modified, &ModifiedWatch::schedule);
    connect(m_albumForm, &frmAlbum::returned, this, &frmMain::closeAlbum);
    // The album is translated when it opens, because it did not exist when the language was last
    // applied.
    mduLanguage::applyOwnTexts(m_albumForm);
    m_album->show();
    m_albumForm->setFocus();
    AlbumShown = -1;
}

void frmMain::closeAlbum()
{
    if (!m_album)
        return;
    QMdiSubWindow *album = m_album;
    // The pointers are cleared before close(), so anything that runs during the close finds no
    // album open.
    m_album = nullptr;
    m_albumForm = nullptr;
    album->close();
    m_editorSub->show();
    AlbumShown = 0;
}

void frmMain::resizeEvent(QResizeEvent *e)
{
    // The base class runs first so the viewport has its new size before placeEditor reads it.
    QMainWindow::resizeEvent(e);
    placeEditor();
}

void frmMain::downloadCommandEnded()
{
    if (!m_closeAfterDownload)
        return;
    m_closeAfterDownload = false;
    // From the event loop, once the command that ran the download has wound up.
    QTimer::singleShot(0, this, &QWidget::close);
}

void frmMain::closeEvent(QCloseEvent *e)
{
    // The download's loop runs below this call: the window may not go before it has ended.
    const EditorServices &services = m_editor->services();
    // The close is refused while a download runs. Once a cancel has been asked for, or when there
    // is no cancel hook, later attempts are refused without asking again.
    if (services.downloadRunning && services.downloadRunning()) {
        e->ignore();
        if (m_closeAfterDownload || !m_cancelDownload)
            return;
        const auto answer =
            m_prompter.message(QStringLiteral("A download is running. Cancel it and close?"), Title,
                               Prompter::Icon::Question, Prompter::Buttons::YesNoDefaultNo);
        if (answer == Prompter::Answer::Yes) {
            // After cancelling, the window waits for downloadCommandEnded to close it, once the
            // download has stopped.
            m_closeAfterDownload = true;
            m_cancelDownload();
        }
        return;
    }
    // The question is asked every time. No leaves without saving; Yes leaves once the project
    // is saved, and stays when it was not (the save chooser cancelled, or the save failed and
    // said why), since the user asked to keep the work.
    m_linkTimer->stop();
    const auto answer = m_prompter.message(QStringLiteral("Save the change data ?"), Title,
                                           Prompter::Icon::Information, Prompter::Buttons::YesNo);
    if (answer == Prompter::Answer::Yes && !m_saveData.SaveProject()) {
        e->ignore();
        m_linkTimer->start();
        return;
    }
    e->accept();
    // Accepting the close also quits the application's event loop.
    QCoreApplication::quit();
}

} // namespace k26
