#pragma once

#include "device/usb_driver.h"

#include <QLibrary>

namespace k26 {

// The vendor's USB library, loaded at run time. A library that is missing or lacks one of the
// four functions never links: every call returns 0 and status() says why.
class LibraryUsbDriver : public UsbDriver
{
public:
    // name: a library name ("HVNK13") or a path; QLibrary adds the platform's prefix and suffix.
    explicit LibraryUsbDriver(const QString &name);
    ~LibraryUsbDriver() override;

    bool isLoaded() const { return m_ready; }

    qint16 WriteData(qint16 *packet) override;
    qint16 ReadData(qint16 *packet, qint16 *reply) override;
    qint16 OnlyWrite2(qint16 *packet) override;
    qint16 OnlyRead8(qint16 *reply) override;
    QString status() const override;

private:
    using OneBuffer = short (*)(short *);
    using TwoBuffers = short (*)(short *, short *);

    QLibrary m_library;
    bool m_ready = false;
    QString m_status;
    OneBuffer m_writeData = nullptr;
    TwoBuffers m_readData = nullptr;
    OneBuffer m_onlyWrite2 = nullptr;
    OneBuffer m_onlyRead8 = nullptr;
};

} // namespace k26
