#pragma once

#include "model/code_page_guess.h"
#include "model/project.h"
#include "model/prompter.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace k26 {

// Opening, saving and starting projects: the file operations of the menus and the editor.
class MduSaveData
{
public:
    MduSaveData(Project &project, Prompter &prompter);

    // The code page of new projects, and of opened files whose bytes leave it in doubt (the
    // settings file's): "windows-1252" (the default), "GBK" or "Big5"; an unknown name is
    // ignored. The project at hand takes it too.
    void setCodePage(const QString &name);
    // The project's code page: the one its file was read in, or the one last picked for saving.
    QString codePage() const { return m_codePage; }
    // Runs at the end of OpenProject (the editor refills its page list).
    void setAfterOpen(std::function<void()> cb) { m_afterOpen = std::move(cb); }
    // Runs after the project was written to its file.
    void setAfterSave(std::function<void()> cb) { m_afterSave = std::move(cb); }
    // Told the main window caption whenever it changes (see windowCaption()).
    void setCaptionChanged(std::function<void(const QString &caption)> cb)
    {
        m_captionChanged = std::move(cb);
    }

    // Whether the project holds changes not yet saved (the designer watches for them); without
    // it nothing counts as unsaved.
    void setUnsavedChanges(std::function<bool()> cb) { m_unsavedChanges = std::move(cb); }

    bool WriteProject(); // writes ProjectPath; false + message on failure
    // Reads ProjectPath; false + message on failure, and the project stays as it was.
    bool ReadProject();
    // False when the file was refused: the project, its name and the caption stay as they were.
    bool OpenProject(const QString &path);
    // Open with the chooser; asks about unsaved changes first. True when a file was opened.
    bool OpenWithDialog();
    // True when the project was written.
    bool SaveProject();
    // True when the project was written under the name picked.
    bool SaveProjectAs();
    // False when the user cancelled (the question or its save) and the project stays as it is.
    bool NewProject();
    // Before the open project is replaced: with unsaved changes asks New's question (Yes, No,
    // Cancel). False when the command must stop: Cancel, or Yes and the save did not happen.
    bool mayReplaceProject();

private:
    void captionChanged();
    void resetProject();
    // The code page to read the file in: its bytes tell, or the user picks one; nothing when
    // the user cancelled.
    std::optional<QString> codePageToOpen(const QString &path);
    // Asks for a code page that holds every text; nothing when the user cancelled, false when
    // the user keeps the project's and its "?".
    std::optional<bool> pickCodePageForTexts();
    // The code pages a project can be saved in, and where the project's own is among them.
    QStringList savingCodePages() const;
    int savingIndex() const;
    // "Save the change to <title>?"; false on Cancel or a save that did not happen.
    bool saveChangesFirst();

    Project &m_project;
    Prompter &m_prompter;
    QString m_defaultCodePage;
    QString m_codePage;
    std::function<void()> m_afterOpen;
    std::function<void()> m_afterSave;
    std::function<void(const QString &)> m_captionChanged;
    std::function<bool()> m_unsavedChanges;
};

// File access without a prompter (the command line, tests, benchmarks).
struct ReadResult
{
    bool ok = false;
    QString message;
    int line = 0; // where reading stopped (1-based)
};
// What a read does with the pages it has read.
enum class ReadPages {
    Packed, // each packed as soon as it is read: the least memory, for a project kept open
    Whole,  // kept as read: every page's records at hand at once
    InFile  // checked and left in the file, each read again when asked for: the quickest and the
            // least memory, for a command that reads, uses what it needs and ends
};
// Reads straight into `into`; after a failure it holds whatever was read up to the bad line,
// so a caller that must keep its project reads into a copy.
ReadResult readProjectFile(Project &into, const QString &path, const QString &codePage,
                           ReadPages pages = ReadPages::Packed);
// Reads every line of a project file as readProjectFile() does, but keeps page `page` only (whole):
// for a command that needs that one page, the others cost no more than reading them.
ReadResult readProjectPage(Project &into, const QString &path, const QString &codePage, int page);
// What the bytes of a project file say about its code page (see model/code_page_guess.h). A file
// that cannot be opened reads as Any: reading it then says what is wrong.
CodePageReading readFileCodePage(const QString &path);
// Reads a project file for a look at one page at a time: each page goes to `pageRead` and each
// scene to `sceneRead` as soon as it is read, and `into` keeps neither (its other tables are read
// as usual). Texts that only give a component its look (captions, font names, colours) are
// checked but not kept, the captions too unless `captions` asks for those that hold anything but
// printable ASCII.
enum class ScanCaptions { Skip, Keep };
ReadResult scanProjectFile(Project &into, const QString &path, const QString &codePage,
                           const std::function<void(const Page &, int)> &pageRead,
                           const std::function<void(const SceneRec &, int)> &sceneRead,
                           ScanCaptions captions = ScanCaptions::Skip);

// What the user is told when a project file is refused (the trailing space is part of it).
inline QString refusedFileMessage()
{
    return QStringLiteral("This project file can't use in this edition! ");
}
// The same with the reader's reason, as the designer shows it.
inline QString refusedFileMessage(const QString &path, const QString &reason)
{
    return refusedFileMessage() + QStringLiteral("\n\n") + path +
           (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason);
}

// The filter of every project chooser that opens a file: project files, or any file, so that a
// project saved under another name can still be picked.
inline QString projectOpenFilter()
{
    return QStringLiteral("Project Files (*.hvp)|*.hvp|All files (*)|*");
}

struct WriteResult
{
    bool ok = false;
    bool lacking = false; // with Lacking::Refuse: a text the code page lacks; nothing was written
    QString message;
    QStringList unencodable; // "where: text" for each text the code page could not hold
    QStringList cut;         // "where: text" for each text longer than the file keeps
};
// What a save does with a text the code page cannot hold.
enum class Lacking {
    Store, // with '?' for the missing characters, listed in `unencodable`
    Refuse // writes nothing: `lacking` and the text in `unencodable`
};
// Sets ProjectFolder to the file's folder and replaces the file as a whole (the old file stays
// untouched when anything goes wrong).
WriteResult writeProjectFile(Project &p, const QString &path, const QString &codePage,
                             Lacking lacking = Lacking::Store);
// The bytes of the file as it would be written into `folder` (sets ProjectFolder to it).
// Texts longer than the file keeps are cut and listed in `cut`.
QByteArray projectBytes(Project &p, const QString &folder, const QString &codePage,
                        QStringList *unencodable = nullptr, QStringList *cut = nullptr);

// How a save in each of `codePages` would keep the project's texts, as they would be written into
// `folder`.
struct TextsFit
{
    std::vector<int> lacking; // for each code page, how many texts it cannot hold
    QStringList firstLacking; // "where: text" for the first few the first code page cannot hold
};
TextsFit fitTexts(const Project &p, const QString &folder, const QStringList &codePages);
// The message that lists the texts the first code page of a fit cannot hold.
QString lackingTextsMessage(const TextsFit &fit, const QString &codePage);

// The message that lists texts a save could not store in the code page.
QString unencodableMessage(const QStringList &texts, const QString &codePage);
// The message that lists texts a save had to cut.
QString cutTextsMessage(const QStringList &texts);

} // namespace k26
