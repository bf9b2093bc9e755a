#pragma once

#include <QObject>

namespace k26::test {

// Percent and level: what a typed percent stores and what a stored level shows; the ramp list.
class TestSceneLevels : public QObject
{
    Q_OBJECT
private slots:
    void percentRoundTrip_data();
    void percentRoundTrip();
    void percentText_data();
    void percentText();
    void rampList();
};

} // namespace k26::test
