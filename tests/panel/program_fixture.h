#pragma once

// k26panel as a process on the loopback network, and a LAN link to it.

#include "../download/download_fixture.h"

#include <QProcess>
#include <QTest>

namespace k26::test {

// Starts k26panel with `args` and reads the port it listens on from its first line.
struct PanelProgram
{
    QProcess process;
    quint16 port = 0;
    QString firstLine;

    bool start(const QStringList &args)
    {
        process.start(QStringLiteral(K26_PANEL_PROGRAM), args);
        if (!process.waitForStarted() || !process.waitForReadyRead(5000))
            return false;
        firstLine = QString::fromLocal8Bit(process.readLine()).trimmed();
        port = quint16(firstLine.section(':', -1).toUInt());
        return port > 0;
    }
    ~PanelProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

// The designer's link to a panel at `address`:`port` over the LAN, without its timer.
struct LanLink
{
    ScriptedPrompter prompter;
    PanelLink link{prompter};
    bool bound = false;

    LanLink(const QString &address, quint16 port)
    {
        link.autoLinkTimer().stop();
        link.UseLan = true;
        bound = link.net().bind(QHostAddress::LocalHost, 0);
        link.net().setRemotePort(port);
        link.net().DeviceIp = address;
    }
};

} // namespace k26::test
