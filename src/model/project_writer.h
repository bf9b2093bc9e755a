#pragma once

#include "model/code_page.h"
#include "model/project_format.h"

#include <QIODevice>
#include <QStringList>

namespace k26 {

// Prints the project line by line for walkProject(). Bytes collect in a buffer that goes to the
// device whenever it grows past a chunk (or stays whole when there is no device).
class ProjectWriter
{
public:
    ProjectWriter(const Project &p, const QString &folder, CodePage &codePage,
                  QIODevice *device = nullptr);

    bool ok() const { return true; }
    void place(const Place &where) { m_place = where; }
    void version() { line(VersionLine); }
    void blank() { m_out.append("\r\n", 2); }
    void label(const char *text) { line(text); }
    void label(const char *prefix, int n, const char *suffix);
    void int16(qint16 &v, const char *) { number(v); }
    void count(qint16 &v, int, const char *) { number(v); }
    void repeat(qint16 &v) { number(v); }
    void boolean(bool &v, const char *) { line(v ? "True" : "False"); }
    void text(QString &v, const char *name) { putText(v, name); }
    void path(QString &v, const char *name);
    void slot(ValueSlot &v, const char *name);
    void logKey(double &, QString &);
    void array(std::array<qint16, ChannelSlots> &a, const char *);

    // Sends what is buffered to the device; false when the device refused it.
    bool flush();
    QByteArray &bytes() { return m_out; }
    const QStringList &unencodable() const { return m_unencodable; }

private:
    void line(const char *text);
    void number(qint64 v);
    void putText(QStringView v, const char *name);
    void endLine();

    const Project &m_project;
    QString m_folder;
    CodePage &m_codePage;
    QIODevice *m_device;
    QByteArray m_out;
    Place m_place;
    QStringList m_unencodable;
    bool m_deviceFailed = false;
};

} // namespace k26
