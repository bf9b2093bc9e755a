#pragma once

#include "scripted_prompter.h"

#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "panel/panel_engine.h"
#include "panel/panel_server.h"
#include "panel/virtual_usb_driver.h"

#include <QApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace k26::test {

// The designer's link on loopback with virtual panels around it: panels listen on 127.0.0.x
// at one shared port, the designer on 127.0.0.1, and the search goes to the loopback
// broadcast. A USB panel hangs on the virtual cable.
struct PanelBench
{
    ScriptedPrompter prompter;
    PanelLink link{prompter};
    PanelEngine usbPanel;
    VirtualUsbDriver cable{usbPanel};
    std::vector<std::unique_ptr<PanelEngine>> engines;
    std::vector<std::unique_ptr<PanelServer>> servers;
    bool ready = false; // every socket bound

    PanelBench()
    {
        link.autoLinkTimer().stop();
        link.setUsbDriver(&cable);
        MduNet &net = link.net();
        ready = net.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        net.setBroadcastAddress(QHostAddress(QStringLiteral("127.255.255.255")));
        // Keeps unanswered requests short.
        net.setAckTimeoutMs(250);
    }

    // A panel at 127.0.0.<host>; every panel shares the port of the first.
    PanelEngine &addPanel(int host)
    {
        engines.push_back(std::make_unique<PanelEngine>());
        servers.push_back(std::make_unique<PanelServer>(*engines.back()));
        const quint16 port = servers.size() > 1 ? servers.front()->port() : 0;
        const QString address = QStringLiteral("127.0.0.%1").arg(host);
        const bool bound = servers.back()->bind(QHostAddress(address), port);
        if (!bound) {
            qWarning() << "panel" << address << servers.back()->errorString();
            ready = false;
        }
        link.net().setRemotePort(servers.front()->port());
        return *engines.back();
    }

    // The LAN link as the connection dialog leaves it.
    void useLan(int host)
    {
        link.UseLan = true;
        link.DeviceLinked = true;
        link.net().DeviceIp = QStringLiteral("127.0.0.%1").arg(host);
        link.DeviceIpBytes = {127, 0, 0, quint8(host)};
    }
};

template <typename T = QWidget> T *child(QWidget &parent, const QString &name)
{
    T *w = parent.findChild<T *>(name);
    if (!w)
        qWarning() << "no control" << name;
    return w;
}

inline void typeInto(QWidget &parent, const QString &name, const QString &text)
{
    auto *box = child<QLineEdit>(parent, name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void click(QWidget &parent, const QString &name)
{
    QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
}

inline void typeOctets(QWidget &parent, const QStringList &octets)
{
    for (int i = 0; i < 4; ++i)
        typeInto(parent, QStringLiteral("txtIP%1").arg(i), octets.value(i));
}

inline QStringList octetsShown(QWidget &parent)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << child<QLineEdit>(parent, QStringLiteral("txtIP%1").arg(i))->text();
    return out;
}

// Runs open, which shows a modal dialog, closes that dialog at once and returns its caption.
inline QString captionOfModal(const std::function<void()> &open)
{
    QString caption;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            caption = modal->windowTitle();
            modal->close();
        }
    });
    open();
    return caption;
}

} // namespace k26::test
