#pragma once

#include "model/code_page.h"
#include "model/line_source.h"
#include "model/page_in_file.h"
#include "model/project_format.h"

#include <functional>
#include <memory>
#include <vector>

namespace k26 {

// Fills the project from the lines of a file for walkProject(). Every field goes into the project
// as soon as its line is read, a page (packed) as soon as its last line is; the first bad line
// stops the walk (ok() turns false).
class ProjectReader
{
public:
    // What the reader reads: a whole file, or the lines of one page (which keeps a smaller
    // cache of the texts it has read).
    enum Scope { WholeFile, OnePage };
    ProjectReader(LineSource &lines, const QString &folder, CodePage &codePage,
                  Scope scope = WholeFile);

    // Each page goes to `pageRead` instead of into the project, which then holds no page: for a
    // look at a large project one page at a time.
    using PageSink = std::function<void(const Page &, int)>;
    void sendPagesTo(PageSink pageRead) { m_pageRead = std::move(pageRead); }
    // The same for the scenes: each goes to `sceneRead` instead of into the scene table.
    using SceneSink = std::function<void(const SceneRec &, int)>;
    void sendScenesTo(SceneSink sceneRead) { m_sceneRead = std::move(sceneRead); }
    // Texts that only give a component its look (captions, font names, colours) are passed over
    // and left empty; every line is still read and checked.
    // With `keepCaptions`, captions are kept all the same when they hold anything but printable
    // ASCII (for a look at the characters they need).
    void skipLooks(bool keepCaptions = false)
    {
        m_skipLooks = true;
        m_keepCaptions = keepCaptions;
    }
    // Only page `i` goes to the page sink; the other pages' lines are read and checked, but the
    // texts of their components are passed over (for a command that needs one page).
    void sendOnlyPage(int i) { m_onlyPage = i; }
    // Pages go into the project as read, not packed (for a reader that soon lets go of the
    // project: packing costs more than the memory it saves there).
    void keepPagesWhole() { m_packPages = false; }
    // Pages are checked line by line but left in `file`: the project holds where each page's
    // lines are and reads them when the page is asked for (for a command that uses a few pages:
    // the texts of the components are not even decoded). The lines must be those of `file`.
    void keepPagesInFile(std::shared_ptr<const OpenProjectFile> file)
    {
        m_inFile = std::move(file);
    }

    bool ok() const { return m_ok; }
    const QString &message() const { return m_message; }
    int failedLine() const { return m_failedLine; }

    void place(const Place &where)
    {
        if (where.section == Place::Page)
            m_pageStart = m_lines.offset();
        m_place = where;
    }
    void version();
    void blank() { skip(); }
    void label(const char *) { skip(); }
    void label(const char *, int, const char *) { skip(); }
    void int16(qint16 &v, const char *name);
    void count(qint16 &v, int max, const char *name);
    void repeat(qint16 &) { skip(); }
    void boolean(bool &v, const char *name);
    void text(QString &v, const char *);
    void path(QString &v, const char *);
    void slot(ValueSlot &v, const char *);
    void logKey(double &v, QString &text);
    void array(std::array<qint16, ChannelSlots> &a, const char *name);
    // A page is read into one of the reader's own, then handed to the sink or stored into the
    // project.
    Page &pageToFill(int) { return m_page; }
    void pageFilled(Project &p, int i);
    SceneRec &sceneToFill(Project &p, int i) { return m_sceneRead ? m_scene : p.Scenes(i); }
    void sceneFilled(int i)
    {
        if (m_sceneRead && m_ok)
            m_sceneRead(m_scene, i);
    }

private:
    bool nextLine();
    void skip() { nextLine(); }
    QString lineText();
    // The line's text, shared with an equal line read before where one is cached.
    QString sharedText();
    bool passOver() { return m_place.section == Place::Component && (m_skipLooks || unwanted()); }
    // A component of a page nobody asked for (sendOnlyPage()), or of a page left in the file.
    bool unwanted() const
    {
        return m_place.section == Place::Component &&
               (m_inFile || (m_onlyPage >= 0 && m_place.page != m_onlyPage));
    }
    QString where(const char *field) const;
    void fail(const QString &why);
    void failField(const char *name, const char *expected);

    LineSource &m_lines;
    QString m_folder;
    CodePage &m_codePage;
    Place m_place;
    Page m_page; // the page being read
    PageSink m_pageRead;
    SceneSink m_sceneRead;
    SceneRec m_scene; // the scene being read, when they go to m_sceneRead
    bool m_skipLooks = false;
    bool m_keepCaptions = false;
    bool m_packPages = true;
    int m_onlyPage = -1;
    std::shared_ptr<const OpenProjectFile> m_inFile;
    qint64 m_pageStart = 0; // where the lines of the page being read begin
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    bool m_ok = true;
    QString m_message;
    int m_failedLine = 0;
    qsizetype m_cacheMask; // the cache's size (a power of two) less one
    std::vector<QString> m_cache;
};

// Field parsers, also used by the tests: an int16 line (fractions rounded halves to even, a
// number outside -32768..32767 fails) and a truth line ("True"/"False" in any case, or a number).
bool parseInt16(const char *data, qsizetype size, qint16 *out);
bool parseBool(const char *data, qsizetype size, bool *out);

} // namespace k26
