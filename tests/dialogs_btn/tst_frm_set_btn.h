#pragma once

#include <QObject>

namespace k26::test {

// The Button property dialog, driven directly: controls set, buttons clicked, OK or Cancel.
class TestFrmSetBtn : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void pageLink_data();
    void pageLink();
    void userPageWithoutChoiceStoresNone();
    void functionFrames_data();
    void functionFrames();
    void channelListsFollowEachOther();
    void levelAndSlider();
    void badNumberBoxRefused_data();
    void badNumberBoxRefused();
    void colours();
    void textCopyAndFont();
    void remoteSpotsChooseKeys_data();
    void remoteSpotsChooseKeys();
    void imageTiles();
    void alignmentAndShowImage();
    void listsAndCodes();
    void cancelKeepsRecord();
};

} // namespace k26::test
