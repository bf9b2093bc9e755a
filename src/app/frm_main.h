#pragma once

#include "editor/editor_window.h"

#include <QMainWindow>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace k26 {

class MduSaveData;
class frmAlbum;
class frmPageMap;
class OwnTexts;
class ModifiedWatch;
class Settings;

// The main window `frmMain`: the frame with the menu bar, holding the page editor as its one
// borderless document window. Menu items hand their command words to the editor.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain(Project &project, Prompter &prompter, Settings &settings, MduSaveData &saveData,
            QWidget *parent = nullptr);
    ~frmMain() override;

    EditorWindow *editor() const { return m_editor; }
    QMdiSubWindow *editorWindow() const { return m_editorSub; }
    QMdiArea *mdiArea() const { return m_mdi; }

    // The one-second link timer `tmrAutoLink`. The device link may hand over its own timer,
    // which then replaces the window's.
    QTimer *linkTimer() const { return m_linkTimer; }
    void useLinkTimer(QTimer *timer);

    // Start-up after the window is shown: place the editor, open the project named at start or
    // else run the project wizard, read the stored language and apply it.
    void startUp();
    // A project file to open at start instead of showing the wizard (the command line's file).
    void setStartFile(const QString &path) { m_startFile = path; }
    // Replaces the project wizard (tests); by default the real one is shown.
    void setWizard(std::function<void()> wizard) { m_wizard = std::move(wizard); }
    void showWizard();
    // Places the editor (and the album window while it is shown) by the centring formulas.
    void placeEditor();
    // The album window ("Album" in the editor): hides the editor and shows the album in its
    // place; its "Return" closes it and brings the editor back.
    void showAlbum();
    void closeAlbum();
    frmAlbum *album() const { return m_albumForm; }
    QMdiSubWindow *albumWindow() const { return m_album; }

    // Switches the menu-bar and tool-button captions, and our own texts, to a language of the
    // language file, and ticks it in the Language menu.
    void ApplyLanguage(const QString &section);
    QString language() const { return m_language; }
    QString languageFile() const { return m_languageFile; }
    void setLanguageFile(const QString &path) { m_languageFile = path; }

    // The caption; the window marks unsaved changes in it.
    void setCaption(const QString &caption);
    ModifiedWatch *modifiedWatch() const { return m_modified; }
    // Opens a project of the recent list (the File menu's entries).
    void openRecent(const QString &path);

    // The two pop-up menus the editor shows on the canvas; each item only raises its flag.
    QMenu *formatMenu() const { return m_formatMenu; }
    QMenu *pageMenu() const { return m_pageMenu; }
    // Shows one of them at a screen point and says which item was chosen.
    PopupChoice showPopup(PopupMenu which, QPoint globalPos, bool pasteEnabled);

    // Shared 16-bit truth values (-1 true, 0 false).
    qint16 AlbumShown = 0;
    qint16 FormatCopyRequested = 0;
    qint16 FormatPasteRequested = 0;
    qint16 CopyPageRequested = 0;
    qint16 PastePageRequested = 0;

    // Stops the running download. Closing the window while one runs asks first; Yes stops it,
    // and the window closes once the download command has ended (downloadCommandEnded()).
    void setCancelDownload(std::function<void()> cancel) { m_cancelDownload = std::move(cancel); }
    void downloadCommandEnded();

    // "Export report…": asks where to write the PDF report of the project (".pdf" is added to a
    // name without one) and writes it; a failure is told.
    void exportReport();
    // "Page map…": the map of page links; a double-click on a page edits it.
    void showPageMap();
    frmPageMap *pageMap() const { return m_pageMap; }
    // The own texts of the language applied last (English before any).
    OwnTexts ownTexts() const;

    // The About box's link opener, for tests.
    void setOpenUrl(std::function<bool(const QUrl &)> open) { m_openUrl = std::move(open); }
    void showAbout();

signals:
    void languageApplied(const QString &section);

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildMenus();
    void buildPopups();
    void fillRecentEntries();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     std::function<void()> action, const QKeySequence &shortcut = {});

    Project &m_project;
    Prompter &m_prompter;
    Settings &m_settings;
    MduSaveData &m_saveData;
    QMdiArea *m_mdi = nullptr;
    QMdiSubWindow *m_editorSub = nullptr;
    EditorWindow *m_editor = nullptr;
    QTimer *m_linkTimer = nullptr;
    QMenu *m_formatMenu = nullptr;
    QMenu *m_pageMenu = nullptr;
    QMdiSubWindow *m_album = nullptr;
    frmAlbum *m_albumForm = nullptr;
    frmPageMap *m_pageMap = nullptr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_recentSeparator = nullptr;
    QList<QAction *> m_recentEntries;
    ModifiedWatch *m_modified = nullptr;
    QString m_language;
    QString m_languageFile;
    QString m_startFile;
    std::function<void()> m_wizard;
    std::function<bool(const QUrl &)> m_openUrl;
    std::function<void()> m_cancelDownload;
    bool m_closeAfterDownload = false;
};

} // namespace k26
