#include "model/project_writer.h"

#include <charconv>
#include <cstring>

namespace k26 {

namespace {
constexpr qsizetype Chunk = 1 << 20;
}

ProjectWriter::ProjectWriter(const Project &p, const QString &folder, CodePage &codePage,
                             QIODevice *device)
    : m_project(p), m_folder(folder), m_codePage(codePage), m_device(device)
{
    m_out.reserve(device ? Chunk + 64 * 1024 : 256 * 1024);
}

void ProjectWriter::endLine()
{
    m_out.append("\r\n", 2);
    if (m_device && m_out.size() >= Chunk)
        flush();
}

bool ProjectWriter::flush()
{
    if (!m_device || m_out.isEmpty())
        return !m_deviceFailed;
    if (!m_deviceFailed && m_device->write(m_out) != m_out.size())
        m_deviceFailed = true;
    m_out.resize(0); // keeps the capacity
    return !m_deviceFailed;
}

void ProjectWriter::line(const char *text)
{
    m_out.append(text, qsizetype(std::strlen(text)));
    endLine();
}

void ProjectWriter::number(qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, r.ptr - buf);
    endLine();
}

void ProjectWriter::label(const char *prefix, int n, const char *suffix)
{
    char buf[16];
    m_out.append(prefix, qsizetype(std::strlen(prefix)));
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    m_out.append(buf, r.ptr - buf);
    line(suffix);
}

void ProjectWriter::putText(QStringView v, const char *name)
{
    bool stored;
    if (v.contains(u'\r') || v.contains(u'\n')) {
        QString kept = v.toString();
        kept.replace(u'\r', QChar(StoredCR)).replace(u'\n', QChar(StoredLF));
        stored = m_codePage.append(m_out, kept);
    } else {
        stored = m_codePage.append(m_out, v);
    }
    if (!stored)
        m_unencodable << describePlace(m_project, m_place, name) + QStringLiteral(": ") + v.toString();
    endLine();
}

void ProjectWriter::path(QString &v, const char *name)
{
    if (!m_folder.isEmpty() && v.contains(m_folder)) {
        QString relative = v;
        relative.replace(m_folder, QLatin1String(FolderPlaceholder));
        putText(relative, name);
    } else {
        putText(v, name);
    }
}

void ProjectWriter::slot(ValueSlot &v, const char *name)
{
    if (v.isNumber())
        number(v.toNumber());
    else
        putText(v.toText(), name);
}

void ProjectWriter::logKey(double &, QString &)
{
    putText(storedLogKey(m_project), "LogKey");
}

void ProjectWriter::array(std::array<qint16, ChannelSlots> &a, const char *)
{
    char buf[ChannelSlots * 7];
    char *p = buf;
    for (int i = 0; i < ChannelSlots; ++i) {
        if (i)
            *p++ = ',';
        p = std::to_chars(p, buf + sizeof buf, a[i]).ptr;
    }
    m_out.append(buf, p - buf);
    endLine();
}

} // namespace k26
