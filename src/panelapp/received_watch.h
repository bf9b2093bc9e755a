#pragma once

#include <QObject>
#include <QTimer>

namespace k26 {

class PanelEngine;
class PanelServer;

// Tells when a download has come to rest: rows arrived and then nothing for a moment. The
// window redraws and the dump is written then, not on every row.
class ReceivedWatch : public QObject
{
    Q_OBJECT
public:
    ReceivedWatch(PanelEngine &engine, PanelServer &server, int quietMs = 300,
                  QObject *parent = nullptr);

signals:
    void settled();

private:
    void traffic();

    PanelEngine &m_engine;
    QTimer m_quiet;
    int m_quartersSeen = 0;
};

} // namespace k26
