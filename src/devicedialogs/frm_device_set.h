#pragma once

#include "devicedialogs/device_dialogs.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace k26 {

class PanelLink;
class Prompter;

// Device settings: reads the linked panel's IP address, description, password and MAC address
// when it opens and writes each back on its "Change", over the transport the link uses.
class frmDeviceSet : public QDialog
{
    Q_OBJECT
public:
    // Reads the panel's settings into the link's mirror and shows them.
    frmDeviceSet(PanelLink &link, Prompter &prompter, QWidget *parent = nullptr);

    // Where "Get Random Mac address" draws its bytes: a number in 0..bound-1. The default is
    // Qt's global generator; tests script the draws.
    using RandomSource = std::function<quint32(quint32 bound)>;
    void setRandomSource(RandomSource bounded) { m_random = std::move(bounded); }

private:
    QWidget *buildHeader();
    QWidget *buildIpFrame();
    QWidget *buildDescriptionFrame();
    QWidget *buildPasswordFrame();
    QWidget *buildMacFrame();
    QPushButton *addButton(const QString &name, const QString &text);

    void showMirror();
    void showPassword(const QString &text);
    void tell(const QString &text);

    void cmdChangeIp_Click();
    void cmdChangeDescription_Click();
    void cmdChangePassword_Click();
    void cmdChangeMac_Click();
    void cmdRandomMac_Click();
    void refusePassword();

    PanelLink &m_link;
    Prompter &m_prompter;
    OctetBoxes m_ip;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_showPassword = nullptr;
    std::array<QComboBox *, 6> m_mac{};
    RandomSource m_random;
};

} // namespace k26
