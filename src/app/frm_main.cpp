#include "app/frm_main.h"

#include "app/frm_about.h"
#include "model/mdu_save_data.h"
#include "model/messages.h"
#include "model/settings.h"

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
    const float twips = (float(frameExtentPx) * TwipsPerPixel - float(windowExtentTwips)) / 2.0f
                        - offsetTwips;
    return int(std::lround(twips / TwipsPerPixel));
}

} // namespace

frmMain::frmMain(Project &project, Prompter &prompter, Settings &settings, MduSaveData &saveData,
                 QWidget *parent)
    : QMainWindow(parent), m_project(project), m_prompter(prompter), m_settings(settings),
      m_saveData(saveData)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(windowCaption(project));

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
    m_editorSub->setFixedSize(m_editor->size());
    m_editorSub->show();
    AlbumShown = 0;

    // The editor runs with the link timer paused until the device link brings its own hooks.
    EditorServices services;
    services.pauseAutoLink = [this] { m_linkTimer->stop(); };
    services.resumeAutoLink = [this] { m_linkTimer->start(); };
    m_editor->setServices(services);

    m_saveData.setCaptionChanged([this](const QString &caption) { setWindowTitle(caption); });
    m_saveData.setAfterOpen([this] {
        setWindowTitle(windowCaption(m_project));
        m_editor->Reflesh_Data(0);
    });

    buildMenus();
    buildPopups();
}

frmMain::~frmMain() = default;

void frmMain::useLinkTimer(QTimer *timer)
{
    if (!timer || timer == m_linkTimer)
        return;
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
    if (action)
        connect(a, &QAction::triggered, this, [action] { action(); });
    return a;
}

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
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
    addItem(file, "mnuNewP", QStringLiteral("New Project"), [this] {
        m_saveData.NewProject();
        m_editor->Mundo_Clear();
    }, QKeySequence(Qt::CTRL | Qt::Key_N));
    addItem(file, "munOpen", QStringLiteral("Open"), mainCommand("Load"), QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(file, "munSave", QStringLiteral("Save"), mainCommand("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(file, "munSvas", QStringLiteral("Save as"), [this] {
        m_saveData.SaveProjectAs();
        m_editor->Mundo_Clear();
    });
    addItem(file, "munExit", QStringLiteral("Exit"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));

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
    addItem(lang, "munEnglish", QStringLiteral("English"), [this] { ApplyLanguage(QStringLiteral("[English]")); });
    addItem(lang, "munChinese", QStringLiteral("Simplified Chinese"), [this] { ApplyLanguage(QStringLiteral("[Chinese]")); });
    addItem(lang, "munTraditional", QStringLiteral("Traditional Chinese"), [this] { ApplyLanguage(QStringLiteral("[Traditional]")); });

    QMenu *help = bar->addMenu(QStringLiteral("Help(&H)"));
    help->setObjectName(QStringLiteral("munHelp"));
    addItem(help, "munContent", QStringLiteral("Content"), nullptr)->setEnabled(false);
    addItem(help, "munAbout", QStringLiteral("About"), [this] { showAbout(); });
}

void frmMain::buildPopups()
{
    m_formatMenu = new QMenu(QStringLiteral("Menu"), this);
    m_formatMenu->setObjectName(QStringLiteral("menu"));
    addItem(m_formatMenu, "frtCopy", QStringLiteral("Format Copy"), [this] { FormatCopyRequested = -1; });
    addItem(m_formatMenu, "frtPaste", QStringLiteral("Format Paste"), [this] { FormatPasteRequested = -1; });
    m_pageMenu = new QMenu(QStringLiteral("copyPageMenu"), this);
    m_pageMenu->setObjectName(QStringLiteral("copyPageMenu"));
    addItem(m_pageMenu, "CopyWholePage", QStringLiteral("Copy Whole Page"), [this] { CopyPageRequested = -1; });
    addItem(m_pageMenu, "PasteWholePage", QStringLiteral("Paste Whole Page"), [this] { PastePageRequested = -1; });
}

void frmMain::showAbout()
{
    frmAbout about(this);
    if (m_openUrl)
        about.setOpenUrl(m_openUrl);
    about.exec();
}

void frmMain::startUp()
{
    placeEditor();
    if (m_wizard)
        m_wizard();
    ApplyLanguage(m_settings.ReadLanguage());
}

void frmMain::ApplyLanguage(const QString &section)
{
    m_language = section;
    emit languageApplied(section);
}

void frmMain::placeEditor()
{
    const QSize frame = frameGeometry().size();
    m_editorSub->move(centred(frame.width(), EditorWindow::WidthTwips, 100),
                      centred(frame.height(), EditorWindow::HeightTwips, 500));
    if (AlbumShown && m_album) {
        m_album->move(centred(frame.width(), m_album->width() * int(TwipsPerPixel), 100),
                      centred(frame.height(), m_album->height() * int(TwipsPerPixel), 500));
    }
}

void frmMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    placeEditor();
}

void frmMain::closeEvent(QCloseEvent *e)
{
    // The question is asked every time; there is no way back from here.
    m_linkTimer->stop();
    const auto answer = m_prompter.message(QStringLiteral("Save the change data ?"), Title,
                                           Prompter::Icon::Information, Prompter::Buttons::YesNo);
    if (answer == Prompter::Answer::Yes)
        m_saveData.SaveProject();
    e->accept();
    QCoreApplication::quit();
}

} // namespace k26
