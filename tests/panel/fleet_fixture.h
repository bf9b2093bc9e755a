#pragma once

#include "panelapp/panel_host.h"
#include "panelapp/panel_options.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <memory>

namespace k26::test {

// k26panel's panels in this process, as its command line sets them up, on a free port.
struct Fleet
{
    std::unique_ptr<PanelHost> host;
    QStringList told;
    QString error;

    bool start(const QStringList &args)
    {
        const PanelOptionsResult parsed =
            parsePanelOptions(QStringList{"k26panel", "--headless", "--port", "0"} + args);
        if (!parsed.options) {
            error = parsed.error;
            return false;
        }
        host = std::make_unique<PanelHost>(parsed.panels);
        QObject::connect(host.get(), &PanelHost::told, [this](const QString &l) { told << l; });
        QObject::connect(host.get(), &PanelHost::warned, [this](const QString &l) { told << l; });
        return host->listen(parsed.options->port, &error);
    }
    PanelFleet &panels() { return host->fleet(); }
    quint16 port() { return panels().port(); }
};

// A sender on 127.0.0.1 that collects what comes back.
struct Sender
{
    QUdpSocket socket;

    Sender() { socket.bind(QHostAddress::LocalHost, 0); }
    void send(const QByteArray &datagram, const QString &to, quint16 port)
    {
        socket.writeDatagram(datagram, QHostAddress(to), port);
    }
    // Waits for n answers, then a moment longer for any that should not come.
    QList<QNetworkDatagram> receive(int n, int graceMs = 100)
    {
        QList<QNetworkDatagram> got;
        auto drain = [&] {
            while (socket.hasPendingDatagrams())
                got << socket.receiveDatagram();
        };
        QTest::qWaitFor(
            [&] {
                drain();
                return got.size() >= n;
            },
            3000);
        QTest::qWait(graceMs);
        drain();
        return got;
    }
};

} // namespace k26::test
