/*
 * Wraps a USB library that is loaded at run time. The constructor loads it by name and resolves
 * four exported functions, and the driver is ready only when all four resolve. When it is not
 * ready, status() explains why, and each call returns 0 without reaching the library.
 */
#include "device/library_usb_driver.h"

namespace k26 {

LibraryUsbDriver::LibraryUsbDriver(const QString &name) : m_library(name)
{
    if (!m_library.load()) {
        m_status =
            QStringLiteral("USB library \"%1\" not loaded: %2").arg(name, m_library.errorString());
        return;
    }
    m_writeData = reinterpret_cast<OneBuffer>(m_library.resolve("WriteData"));
    m_readData = reinterpret_cast<TwoBuffers>(m_library.resolve("ReadData"));
    m_onlyWrite2 = reinterpret_cast<OneBuffer>(m_library.resolve("OnlyWrite2"));
    m_onlyRead8 = reinterpret_cast<OneBuffer>(m_library.resolve("OnlyRead8"));
    QStringList missing;
    if (!m_writeData)
        missing << QStringLiteral("WriteData");
    if (!m_readData)
        missing << QStringLiteral("ReadData");
    if (!m_onlyWrite2)
        missing << QStringLiteral("OnlyWrite2");
    if (!m_onlyRead8)
        missing << QStringLiteral("OnlyRead8");
    if (!missing.isEmpty()) {
        m_status = QStringLiteral("USB library \"%1\" lacks %2")
                       .arg(m_library.fileName(), missing.join(QStringLiteral(", ")));
        // The library is unloaded at once when any function is missing, so no half-usable library
        // stays loaded.
        m_library.unload();
        return;
    }
    m_ready = true;
}

LibraryUsbDriver::~LibraryUsbDriver()
{
    // A driver that is not ready either never loaded the library or has already unloaded it, so
    // only a ready driver unloads it here.
    if (m_ready)
        m_library.unload();
}

qint16 LibraryUsbDriver::WriteData(qint16 *packet)
{
    return m_ready ? m_writeData(packet) : qint16(0);
}

qint16 LibraryUsbDriver::ReadData(qint16 *packet, qint16 *reply)
{
    return m_ready ? m_readData(packet, reply) : qint16(0);
}

qint16 LibraryUsbDriver::OnlyWrite2(qint16 *packet)
{
    return m_ready ? m_onlyWrite2(packet) : qint16(0);
}

qint16 LibraryUsbDriver::OnlyRead8(qint16 *reply)
{
    return m_ready ? m_onlyRead8(reply) : qint16(0);
}

QString LibraryUsbDriver::status() const
{
    return m_status;
}

} // namespace k26
