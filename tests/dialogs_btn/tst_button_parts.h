#pragma once

#include <QObject>

namespace k26::test {

// The key function tables, the image tile and the remote control picture.
class TestButtonParts : public QObject
{
    Q_OBJECT
private slots:
    void keyTables();
    void levelPercent_data();
    void levelPercent();
    void tileLook();
    void tileCentresImage();
    void remoteSpots_data();
    void remoteSpots();
};

} // namespace k26::test
