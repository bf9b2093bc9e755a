#pragma once

#include "panel/panel_engine.h"
#include "panel/panel_server.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>
#include <memory>
#include <vector>

namespace k26 {

// Virtual panels in one process, all on one port: each engine behind its own socket at its own
// address, and one socket on the wildcard address that hands the broadcast search to every
// panel, each answering from its own address. One shared socket rather than one per panel: a
// search sent straight to the wildcard port (not broadcast) reaches only one of several sockets
// sharing an address and port, so only a shared one reaches every panel; it also keeps a fleet
// of 253 panels at 254 sockets instead of 506.
class PanelFleet : public QObject
{
    Q_OBJECT
public:
    explicit PanelFleet(QObject *parent = nullptr);

    // A panel on each address, all on one port (port 0: the first panel picks a free one and
    // the others share it). False, with errorString naming the address, when one cannot be
    // bound; the fleet is empty then.
    bool listen(const QList<QHostAddress> &addresses, quint16 port);
    int size() const { return int(m_engines.size()); }
    PanelEngine &engine(int i) { return *m_engines[size_t(i)]; }
    PanelServer &server(int i) { return *m_servers[size_t(i)]; }
    quint16 port() const;
    QString errorString() const { return m_error; }
    // Why the search goes unanswered; empty while the search is heard.
    QString searchError() const { return m_searchError; }

private:
    void clear();
    void readSearch();

    std::vector<std::unique_ptr<PanelEngine>> m_engines;
    std::vector<std::unique_ptr<PanelServer>> m_servers; // after the engines they answer for
    QUdpSocket m_search;
    QString m_error;
    QString m_searchError;
};

} // namespace k26
