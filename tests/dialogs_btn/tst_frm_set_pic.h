#pragma once

#include <QObject>

namespace k26::test {

// The Picture property dialog: what it shares with the Button dialog is checked there; here the
// picture files, the single caption and the Picture's own special-page list.
class TestFrmSetPic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void specialPages();
    void fitPicture_data();
    void fitPicture();
    void copyPath();
    void browse();
    void captionFontAndColour();
    void badNumberBoxRefused();
    void functionPanel();
    void cancelKeepsRecord();

private:
    QString m_dir;
};

} // namespace k26::test
