#pragma once

#include "model/key_functions.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace k26 {

class RemotePicture;

// The "Function" tab of the Button and Picture dialogs: the key function list, one parameter
// frame for the chosen function, and the remote key with its picture. Every parameter keeps its
// value while its frame is hidden, and all of them are stored whatever function is chosen.
class FunctionPanel : public QWidget
{
    Q_OBJECT
public:
    // The parameter frames, one shown at a time (the key-function table's frames).
    enum Frame {
        PageFrame = int(KeyFrame::PageLink),
        SceneFrame = int(KeyFrame::Scene),
        UpDownFrame = int(KeyFrame::UpDown),
        DimmerFrame = int(KeyFrame::Dimmer),
        OnOffFrame = int(KeyFrame::OnOff),
        FrameCount = KeyFrameCount
    };
    // The channel lists, in the frames that hold them; the first one's value is stored.
    enum ChannelList { UpDownChannel, DimmerChannel, OnOffChannel };

    FunctionPanel(SpecialPageList specials, const QStringList &pageNames,
                  QWidget *parent = nullptr);

    void setValues(const KeyParams &v);
    KeyParams values() const;

    QComboBox *functionList() const { return m_function; }
    QGroupBox *frame(Frame f) const { return m_frames[f]; }
    // The frame the function code shows; nothing for "Unused" and unknown codes.
    QGroupBox *frameFor(int functionCode) const;
    QRadioButton *userPageOption() const { return m_userOption; }
    QRadioButton *specialPageOption() const { return m_specialOption; }
    QComboBox *userPageList() const { return m_userPages; }
    QComboBox *specialPageList() const { return m_specialPages; }
    QComboBox *zoneList() const { return m_zone; }
    QComboBox *sceneList() const { return m_scene; }
    QComboBox *channelList(ChannelList c) const { return m_channels[c]; }
    QRadioButton *upOption() const { return m_up; }
    QRadioButton *downOption() const { return m_down; }
    QComboBox *percentList() const { return m_percent; }
    QSlider *levelSlider() const { return m_slider; }
    QComboBox *fadeList() const { return m_fade; }
    QComboBox *irList() const { return m_ir; }
    RemotePicture *remote() const { return m_remote; }

private slots:
    void showFunctionFrame();
    void showPageList();
    void followChannel(int index);
    void followSlider(int percent);
    void followPercent(int index);
    void chooseSpot(int spot);

private:
    QGroupBox *makePageFrame(SpecialPageList specials, const QStringList &pageNames);
    QGroupBox *makeSceneFrame();
    QGroupBox *makeUpDownFrame();
    QGroupBox *makeDimmerFrame();
    QGroupBox *makeOnOffFrame();
    QComboBox *makeChannelList(ChannelList c, QWidget *parent);
    QGroupBox *makeIrFrame();
    void selectChannel(int code);
    int storedLevel() const;

    QComboBox *m_function = nullptr;
    std::array<QGroupBox *, FrameCount> m_frames{};
    QRadioButton *m_userOption = nullptr;
    QRadioButton *m_specialOption = nullptr;
    QComboBox *m_userPages = nullptr;
    QComboBox *m_specialPages = nullptr;
    QComboBox *m_zone = nullptr;
    QComboBox *m_scene = nullptr;
    std::array<QComboBox *, 3> m_channels{};
    QRadioButton *m_up = nullptr;
    QRadioButton *m_down = nullptr;
    QComboBox *m_percent = nullptr;
    QSlider *m_slider = nullptr;
    QComboBox *m_fade = nullptr;
    QComboBox *m_ir = nullptr;
    RemotePicture *m_remote = nullptr;
    bool m_following = false;
    // The level as opened: a level the slider's hundred steps cannot show exactly is stored back
    // as it was while the slider stays where it opened.
    int m_openedLevel = 0;
    int m_openedPercent = 0;
};

} // namespace k26
