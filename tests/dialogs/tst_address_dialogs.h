#pragma once

#include <QObject>

namespace k26::test {

// The Value and Bar dialogs: place and DMX address.
class TestAddressDialogs : public QObject
{
    Q_OBJECT
private slots:
    void untouchedRoundTrip_data();
    void untouchedRoundTrip();
    void channelChoice_data();
    void channelChoice();
    void badLeftRefused_data();
    void badLeftRefused();
};

} // namespace k26::test
