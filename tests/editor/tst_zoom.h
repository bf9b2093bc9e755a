#pragma once

#include <QObject>

namespace k26::test {

// The canvas at every zoom: editing in panel pixels, the pixels it shows, the view it keeps.
class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void sameFileAtEveryZoom_data();
    void sameFileAtEveryZoom();
    void showsTheRenderScaled_data();
    void showsTheRenderScaled();
    void gridFromFourUp_data();
    void gridFromFourUp();
    void pageChangeKeepsZoomAndScroll();
    void settingsRoundTrip();
    void ctrlWheelKeepsThePixel_data();
    void ctrlWheelKeepsThePixel();
    void zoomKeys_data();
    void zoomKeys();
    void statusLine();
    void statusText_data();
    void statusText();
};

} // namespace k26::test
