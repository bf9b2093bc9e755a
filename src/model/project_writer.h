#pragma once

#include "model/code_page.h"
#include "model/project_format.h"

#include <QIODevice>
#include <QStringList>
#include <QStringMatcher>
#include <charconv>

namespace k26 {

// Prints the project line by line for walkProject(). Bytes collect in a buffer that goes to the
// device whenever it grows past a chunk (or stays whole when there is no device).
class ProjectWriter
{
public:
    ProjectWriter(const Project &p, const QString &folder, CodePage &codePage,
                  QIODevice *device = nullptr);

    // With stopAtLacking, the walk stops at the first text the code page cannot hold.
    bool ok() const { return !(m_stopAtLacking && !m_unencodable.isEmpty()); }
    void stopAtLacking() { m_stopAtLacking = true; }
    void place(const Place &where) { m_place = where; }
    void version() { line(VersionLine); }
    void blank() { endLine(); }
    void label(const char *text) { line(text); }
    void label(const char *prefix, int n, const char *suffix);
    void int16(const qint16 &v, const char *) { number(v); }
    void count(const qint16 &v, int, const char *) { number(v); }
    void repeat(const qint16 &v) { number(v); }
    void boolean(const bool &v, const char *) { line(v ? "True" : "False"); }
    void text(const QString &v, const char *name) { putText(v, name, MaxTextChars); }
    void path(const QString &v, const char *name);
    void slot(const ValueSlot &v, const char *name)
    {
        if (const qint64 *n = v.number())
            number(*n);
        else
            putText(*v.text(), name, MaxSlotChars);
    }
    void logKey(const double &, const QString &);
    void array(const std::array<qint16, ChannelSlots> &a, const char *);

    // Sends what is buffered to the device; false when the device refused it.
    bool flush();
    // The system's error number of the refused write (0 when it gave none).
    int deviceError() const { return m_deviceError; }
    // Everything written, when there is no device.
    QByteArray takeBytes();
    const QStringList &unencodable() const { return m_unencodable; }
    // "where: start of the text" for each text longer than a project file keeps (saved cut).
    const QStringList &cut() const { return m_cut; }

private:
    // The name of the page m_place is on, for messages.
    const QString &pageName() const { return m_project.pageName(m_place.page); }
    // Space for n more bytes at m_at.
    char *room(qsizetype n)
    {
        if (m_limit - m_at < n)
            makeRoom(n);
        return m_at;
    }
    void makeRoom(qsizetype n);
    void put(const char *data, qsizetype n);
    void line(const char *text);
    // Plain ASCII without line breaks is the same in every code page: copy it straight. The loop
    // has no early exit so that the compiler can do it many characters at a time.
    void putText(QStringView v, const char *name, qsizetype maxChars)
    {
        if (v.size() > maxChars)
            return putCut(v, name, maxChars);
        const qsizetype n = v.size();
        char *p = room(n + 2);
        const char16_t *src = v.utf16();
        char16_t all = 0;
        bool breaks = false;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = src[i];
            all |= c;
            breaks |= (c == u'\r') | (c == u'\n');
            p[i] = char(c);
        }
        if (all >= 0x80 || breaks)
            return putConverted(v, name);
        finishLine(p + n);
    }
    void putConverted(QStringView v, const char *name);
    void putCut(QStringView v, const char *name, qsizetype maxChars);

    // Ends the line at p (inside the room asked for, which includes the CR LF).
    void finishLine(char *p)
    {
        p[0] = '\r';
        p[1] = '\n';
        m_at = p + 2;
        if (m_at >= m_flushAt)
            flush();
    }
    void endLine() { finishLine(room(2)); }

    void number(qint64 v)
    {
        char *p = room(24);
        if (v >= 0 && v < 10)
            *p++ = char('0' + v);
        else
            p = std::to_chars(p, p + 22, v).ptr;
        finishLine(p);
    }

    const Project &m_project;
    QString m_folder;
    QStringMatcher m_folderMatcher;
    CodePage &m_codePage;
    QIODevice *m_device;
    QByteArray m_buf; // its size is the capacity; bytes before m_at are filled
    char *m_at = nullptr;
    char *m_limit = nullptr;
    char *m_flushAt = nullptr; // with a device: send the buffer once it is filled to here
    Place m_place;
    QStringList m_unencodable;
    QStringList m_cut;
    QString m_scratch; // picture paths with the placeholder, reused
    bool m_deviceFailed = false;
    bool m_stopAtLacking = false;
    int m_deviceError = 0;
};

} // namespace k26
