#pragma once

// Helpers shared by the fuzz targets: the Qt application they need, a reader over the fuzzer's
// bytes, and a file in memory for the readers that take a path.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace k26::fuzz {

// Timers, sockets and fonts need an application object; offscreen, so no display is needed.
inline void startApplication(bool gui = false)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (gui) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        new QGuiApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
}

// Takes the input apart: single bytes, length-prefixed pieces, the rest.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_at >= m_size; }
    quint8 byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // A piece of up to 255 * 4 + 3 bytes, its length in the first byte.
    QByteArray piece()
    {
        const size_t length = size_t(byte()) * 4 + (m_at < m_size ? m_data[m_at] % 4 : 0);
        return take(length);
    }
    QByteArray take(size_t length)
    {
        length = std::min(length, m_size - std::min(m_at, m_size));
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_at), qsizetype(length));
        m_at += length;
        return out;
    }
    QByteArray rest() { return take(m_size); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A file on the memory file system (one per process, rewritten for every input).
inline QString memoryFile(const QByteArray &bytes, const char *name)
{
    const QString dir =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString path =
        QStringLiteral("%1/k26-fuzz-%2-%3").arg(dir).arg(getpid()).arg(QLatin1String(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

} // namespace k26::fuzz
