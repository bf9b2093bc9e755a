/*
 * Gives the driver interface its destructor and an empty default status.
 */
#include "device/usb_driver.h"

namespace k26 {

UsbDriver::~UsbDriver() = default;

QString UsbDriver::status() const
{
    return {};
}

} // namespace k26
