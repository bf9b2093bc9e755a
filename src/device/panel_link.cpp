#include "device/panel_link.h"

#include "device/mdu_net.h"
#include "device/text_field.h"
#include "device/usb_row_sender.h"
#include "device/wait_cursor.h"
#include "device/wire_codes.h"
#include "model/messages.h"
#include "model/project.h"
#include "model/prompter.h"
#include "model/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <optional>

namespace k26 {

namespace {

constexpr qint16 CodeLink = wire::usb::Link;
constexpr qint16 CodePassword = wire::usb::Password;
constexpr qint16 CodeDescription = wire::usb::Description;
constexpr qint16 CodeMac = wire::usb::Mac;
constexpr qint16 CodeIp = wire::usb::Ip;
constexpr qint16 CodeTime = wire::usb::Time;
constexpr qint16 CodePreview = wire::usb::Preview;

// Sunday = 1 .. Saturday = 7.
int panelWeekday(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
}

} // namespace

PanelLink::PanelLink(Prompter &prompter, QObject *parent)
    : QObject(parent), m_prompter(prompter), m_net(std::make_unique<MduNet>(*this))
{
    m_autoLink.setInterval(1000);
    connect(&m_autoLink, &QTimer::timeout, this, &PanelLink::autoLinkTick);
    m_autoLink.start();
}

PanelLink::~PanelLink() = default;

void PanelLink::setUsbDriver(UsbDriver *driver)
{
    m_usb = driver;
}

bool PanelLink::applySettings(const Settings &settings)
{
    m_net->setRemotePort(settings.remotePort());
    m_net->setBroadcastAddress(QHostAddress(settings.broadcastAddress()));
    m_net->setMasterPassword(settings.masterPassword());
    return m_net->bind(QHostAddress::AnyIPv4, settings.localPort());
}

void PanelLink::WaitMs(int ms)
{
    const WaitCursor cursor;
    waitUntil({}, ms);
}

bool PanelLink::waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The wake-up timer ends each blocking event wait, so the loop notices the deadline.
    QTimer wake;
    wake.setInterval(2);
    wake.start();
    for (;;) {
        if (done && done())
            return true;
        if (elapsed.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void PanelLink::DrainReplies()
{
    if (!m_usb)
        return;
    // Bounded, so a driver that keeps saying "more" cannot hang the program.
    for (int i = 0; i < 10000 && m_usb->OnlyRead8(ReplyBuffer.data()) == 1; ++i) {
    }
}

bool PanelLink::WaitReply()
{
    if (!m_usb)
        return false;
    // The cursor only once the panel keeps us waiting: the scene preview asks every 50 ms.
    std::optional<WaitCursor> cursor;
    int tries = 0;
    for (;;) {
        if (m_usb->OnlyRead8(ReplyBuffer.data()) != 0)
            return true;
        if (!cursor)
            cursor.emplace();
        WaitMs(20);
        if (++tries > 15)
            return false;
    }
}

void PanelLink::LinkCheck()
{
    if (!m_usb)
        return;
    PacketBuffer[0] = CodeLink;
    PacketBuffer[1] = wire::Mark1;
    PacketBuffer[2] = wire::Mark2;
    const qint16 status = m_usb->ReadData(PacketBuffer.data(), ReplyBuffer.data());
    if (status == 1 && ReplyBuffer[0] == 1) {
        DeviceLinked = true;
        LinkMissCount = 0;
    }
}

void PanelLink::PauseAutoLink()
{
    m_autoLink.stop();
    // Every editor command starts with this pause; a wait cursor flashing at each would say
    // the program is busy with the panel when it is not.
    waitUntil({}, 50);
}

void PanelLink::ResumeAutoLink()
{
    m_autoLink.start();
}

void PanelLink::autoLinkTick()
{
    if (busy())
        return;
    // Counted before the check, so that an answered USB check leaves 0 and both transports
    // lose the panel on the third tick in a row without an answer.
    if (LinkMissCount < 32767)
        ++LinkMissCount;
    if (UseLan)
        m_net->NetLinkCheck();
    else
        LinkCheck();
    if (LinkMissCount > 2)
        DeviceLinked = false;
    refreshIndicator();
}

void PanelLink::refreshIndicator()
{
    if (DeviceLinked != m_shownLinked) {
        m_shownLinked = DeviceLinked;
        emit linkChanged(m_shownLinked);
    }
}

// Answer entries first..first+count-1 as bytes; nothing is taken when one lies outside 0..255.
bool PanelLink::replyBytes(int first, int count, quint8 *out) const
{
    for (int i = 0; i < count; ++i)
        if (ReplyBuffer[first + i] < 0 || ReplyBuffer[first + i] > 255)
            return false;
    for (int i = 0; i < count; ++i)
        out[i] = quint8(ReplyBuffer[first + i]);
    return true;
}

// One settings command: pending answers drained, the value in entries 5.., then ReadData. True
// when a read brought a whole answer into `answer`; an unanswered read keeps the mirror as it
// was rather than taking the previous answer's leftovers.
bool PanelLink::settingsExchange(quint8 code, quint8 mode, const quint8 *value, int count,
                                 quint8 *answer)
{
    const BusyScope scope(*this);
    DrainReplies();
    PacketBuffer[0] = code;
    PacketBuffer[1] = wire::Mark1;
    PacketBuffer[2] = wire::Mark2;
    PacketBuffer[3] = 0;
    PacketBuffer[4] = mode;
    for (int i = 0; i < count; ++i)
        PacketBuffer[5 + i] = value[i];
    if (!m_usb || m_usb->ReadData(PacketBuffer.data(), ReplyBuffer.data()) == 0 || mode != 0)
        return false;
    return replyBytes(5, count, answer);
}

bool PanelLink::UsbPassword(quint8 mode, const std::array<quint8, 6> &digits)
{
    std::array<quint8, 6> read;
    if (!settingsExchange(CodePassword, mode, digits.data(), 6, read.data()))
        return false;
    DevicePassword = read;
    return true;
}

void PanelLink::UsbDescription(quint8 mode, const QString &text)
{
    // A read carries the filler text "123".
    const TextField field = encodeTextField(mode == 0 ? QStringLiteral("123") : text);
    TextField read;
    if (settingsExchange(CodeDescription, mode, field.data(), 40, read.data()))
        DeviceDescription = decodeTextField(read.data());
}

void PanelLink::UsbMac(quint8 mode, const std::array<quint8, 6> &mac)
{
    std::array<quint8, 6> read;
    if (settingsExchange(CodeMac, mode, mac.data(), 6, read.data()))
        DeviceMac = read;
}

void PanelLink::UsbIp(quint8 mode, const std::array<quint8, 4> &ip)
{
    std::array<quint8, 4> read;
    if (settingsExchange(CodeIp, mode, ip.data(), 4, read.data()))
        DeviceIpBytes = read;
}

void PanelLink::UsbSetTime()
{
    if (!DeviceLinked) {
        m_prompter.message(messages::deviceNotConnected(), messages::title(),
                           Prompter::Icon::Information);
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    PacketBuffer[0] = CodeTime;
    PacketBuffer[1] = wire::Mark1;
    PacketBuffer[2] = wire::Mark2;
    PacketBuffer[3] = qint16(panelWeekday(now.date()));
    PacketBuffer[4] = qint16(now.time().hour());
    PacketBuffer[5] = qint16(now.time().minute());
    if (m_usb)
        m_usb->ReadData(PacketBuffer.data(), ReplyBuffer.data());
}

void PanelLink::UsbPreview(const SceneRec &scene)
{
    if (!m_usb || busy())
        return;
    const BusyScope scope(*this);
    for (int i = 0; i < 512; ++i)
        PacketBuffer[i] = previewLevel(scene, i);
    m_usb->WriteData(PacketBuffer.data());
    WaitReply();
    const qint16 head[7] = {CodePreview, wire::Mark1, wire::Mark2, 0, 0, 0, 0};
    std::copy(std::begin(head), std::end(head), PacketBuffer.begin());
    m_usb->OnlyWrite2(PacketBuffer.data());
}

void PanelLink::UsbSendRow(const QByteArray &row2048, int bank, int rowIndex, bool &firstPacket)
{
    if (!m_usb) {
        DownloadFailed = true;
        return;
    }
    const BusyScope scope(*this);
    const WaitCursor cursor;
    UsbRowSender sender(*this);
    if (!sendRowAndWait(sender, row2048, bank, rowIndex, firstPacket))
        DownloadFailed = true;
    firstPacket = false;
}

void PanelLink::SendRow(const QByteArray &row2048, int bank, int rowIndex, bool &firstPacket)
{
    if (UseLan)
        m_net->NetSendRow(row2048, bank * 64 + rowIndex, firstPacket);
    else
        UsbSendRow(row2048, bank, rowIndex, firstPacket);
}

void PanelLink::SetTime()
{
    if (UseLan)
        m_net->NetSetTime();
    else
        UsbSetTime();
}

void PanelLink::Preview(const SceneRec &scene)
{
    if (UseLan)
        m_net->NetPreview(scene);
    else
        UsbPreview(scene);
}

void PanelLink::ReadSettings()
{
    if (!UseLan) {
        UsbIp(0, {});
        UsbMac(0, {});
        UsbDescription(0, QString());
        UsbPassword(0, {});
        return;
    }
    // Description answers now fill the mirror instead of the search list. A read that stays
    // unanswered leaves the mirror as it was.
    m_net->Searching = false;
    m_net->NetReadMac();
    m_net->NetWaitAck();
    m_net->NetReadDescription();
    m_net->NetWaitAck();
    m_net->NetReadPassword();
    m_net->NetWaitAck();
}

PanelLink::AfterChange PanelLink::SetIp(const std::array<quint8, 4> &ip)
{
    if (UseLan) {
        m_net->NetSetIp(ip);
        return AfterChange::Relink;
    }
    UsbIp(1, ip);
    return AfterChange::Linked;
}

PanelLink::AfterChange PanelLink::SetMac(const std::array<quint8, 6> &mac)
{
    if (UseLan) {
        m_net->NetSetMac(mac);
        return AfterChange::Relink;
    }
    UsbMac(1, mac);
    return AfterChange::Linked;
}

void PanelLink::SetDescription(const QString &text)
{
    if (UseLan)
        m_net->NetSetDescription(text);
    else
        UsbDescription(1, text);
}

void PanelLink::SetPassword(const std::array<quint8, 6> &digits)
{
    DevicePassword = digits;
    if (UseLan)
        m_net->NetSetPassword(digits);
    else
        UsbPassword(1, digits);
}

} // namespace k26
