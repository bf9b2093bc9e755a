#pragma once

#include <QObject>

namespace k26::test {

// The Label dialog on its own: what it shows of a record, and what OK stores.
class TestLabelDialog : public QObject
{
    Q_OBJECT
private slots:
    void untouchedRoundTrip_data();
    void untouchedRoundTrip();
    void opening();
    void borderWidthChoice();
    void fontChoice_data();
    void fontChoice();
    void everyControlStored();
    void cancelKeepsRecord();
    void badBoxRefused_data();
    void badBoxRefused();
};

} // namespace k26::test
