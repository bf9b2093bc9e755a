#pragma once

#include "device/usb_driver.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

namespace k26 {

class MduNet;
class Prompter;
class Settings;
struct SceneRec;

// The link to the panel: the USB command set, the LAN transport, the shared buffers, the link
// state and the settings mirror. One object for the whole program; tests make their own.
class PanelLink : public QObject
{
    Q_OBJECT
public:
    explicit PanelLink(Prompter &prompter, QObject *parent = nullptr);
    ~PanelLink() override;

    // The USB transport (not owned); null means no USB panel can be reached.
    void setUsbDriver(UsbDriver *driver);
    UsbDriver *usbDriver() const { return m_usb; }
    // The LAN transport.
    MduNet &net() { return *m_net; }
    const MduNet &net() const { return *m_net; }
    // Ports, broadcast address and master password from the settings file; binds the socket.
    bool applySettings(const Settings &settings);

    UsbBuffer PacketBuffer{};
    UsbBuffer ReplyBuffer{};
    bool DeviceLinked = false;
    bool UseLan = false;
    bool DownloadFailed = false;
    qint16 LinkMissCount = 0;

    // Settings mirror, shared with the LAN transport and the device dialogs.
    std::array<quint8, 4> DeviceIpBytes{};
    std::array<quint8, 6> DeviceMac{};
    std::array<quint8, 6> DevicePassword{}; // digit values 0..9
    QString DeviceDescription;

    // Waits while the interface keeps processing events, with the wait cursor.
    void WaitMs(int ms);
    // Processes events until done() is true (true) or ms have passed (false); no cursor.
    bool waitUntil(const std::function<bool()> &done, int ms);
    void DrainReplies();
    bool WaitReply();
    void LinkCheck();

    // The one-second link supervision.
    void PauseAutoLink();
    void ResumeAutoLink();
    void autoLinkTick();
    QTimer &autoLinkTimer() { return m_autoLink; }
    // What the link indicator shows (it follows DeviceLinked on every tick).
    bool indicatorLinked() const { return m_shownLinked; }
    // Brings the indicator in line with DeviceLinked (the tick and the LAN link answer call it).
    void refreshIndicator();

    // Settings commands: mode 1 writes the value, mode 0 reads the panel's value into the mirror.
    // UsbPassword is true when a read was answered.
    bool UsbPassword(quint8 mode, const std::array<quint8, 6> &digits);
    void UsbDescription(quint8 mode, const QString &text);
    void UsbMac(quint8 mode, const std::array<quint8, 6> &mac);
    void UsbIp(quint8 mode, const std::array<quint8, 4> &ip);
    // Sets the panel clock to now; "Device not connect!" when not linked.
    void UsbSetTime();
    void UsbPreview(const SceneRec &scene);
    // One 2048-byte row at bank * 64 + rowIndex; sets DownloadFailed when a quarter is not
    // acknowledged. firstPacket is cleared after the first quarter.
    void UsbSendRow(const QByteArray &row2048, int bank, int rowIndex, bool &firstPacket);

    // The same operations on whichever transport UseLan selects.
    void SendRow(const QByteArray &row2048, int bank, int rowIndex, bool &firstPacket);
    void SetTime();
    void Preview(const SceneRec &scene);

    // The device settings on whichever transport UseLan selects. Reading fills the settings
    // mirror; the LAN has no IP read, so DeviceIpBytes keeps the address used to connect.
    void ReadSettings();
    // What a new address means for the link: a LAN panel takes its new IP or MAC address at
    // once and answers there only after the user connects again; a USB panel stays linked.
    enum class AfterChange { Linked, Relink };
    AfterChange SetIp(const std::array<quint8, 4> &ip);
    AfterChange SetMac(const std::array<quint8, 6> &mac);
    void SetDescription(const QString &text);
    // The mirror takes the new password whichever transport carries it.
    void SetPassword(const std::array<quint8, 6> &digits);

    Prompter &prompter() { return m_prompter; }

    // True while a transfer waits for the panel. The link tick and the scene preview, both run
    // by timers, skip their turn then: they would overwrite the buffers of the transfer in
    // progress, and a preview waiting inside a preview would nest without end.
    bool busy() const { return m_busy > 0; }
    class BusyScope
    {
    public:
        explicit BusyScope(PanelLink &link) : m_link(link) { ++m_link.m_busy; }
        ~BusyScope() { --m_link.m_busy; }
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        PanelLink &m_link;
    };

signals:
    // The link indicator changed.
    void linkChanged(bool linked);

private:
    bool settingsExchange(quint8 code, quint8 mode, const quint8 *value, int count, quint8 *answer);
    bool replyBytes(int first, int count, quint8 *out) const;

    Prompter &m_prompter;
    UsbDriver *m_usb = nullptr;
    std::unique_ptr<MduNet> m_net;
    QTimer m_autoLink;
    bool m_shownLinked = false;
    int m_busy = 0;
};

} // namespace k26
