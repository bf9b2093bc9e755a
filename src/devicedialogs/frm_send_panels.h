#pragma once

#include "device/fleet_download.h"
#include "device/panel_link.h"
#include "devicedialogs/device_dialogs.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace k26 {

class Prompter;
class Project;

// A panel as a search answer names it: "address (MAC)-[description ]".
struct FoundPanel
{
    QString address;
    QString mac;
    QString description;
};
std::optional<FoundPanel> parseSearchAnswer(const QString &line);

// "Send to panels": one project to many panels on the network at once, through the link's own
// socket. Each checked panel gets its own password check, progress and outcome; panels that did
// not take the download can be sent to again, and the outcomes saved as a report.
class frmSendPanels : public QDialog
{
    Q_OBJECT
public:
    enum Column {
        ColAddress,
        ColDescription,
        ColMac,
        ColPassword,
        ColProgress,
        ColRows,
        ColState,
        Columns
    };

    // `busy` tells whether another download holds the link; `projectFile` names the project
    // in the report.
    frmSendPanels(PanelLink &link, Prompter &prompter, const Project &project,
                  const QString &projectFile, int currentPage, std::function<bool()> busy,
                  QWidget *parent = nullptr);
    ~frmSendPanels() override;

    // Lists a panel, checked; false when its address is listed already.
    bool addPanel(const FoundPanel &panel);
    // A typed address: refused with a message when it is not an IPv4 address.
    bool addAddress(const QString &text);
    void setAckTimeoutMs(int ms) { m_ackTimeoutMs = ms; }

    bool running() const;
    // The outcome of each listed panel's last run, or nothing when it was never sent to.
    std::optional<FleetDownload::Panel> result(int row) const { return m_results.value(row); }

    void start();
    void cancel();
    void retryFailed();
    void saveReport();

signals:
    // Every panel of a run has ended.
    void runEnded();

protected:
    void reject() override;

private:
    void askAddress();
    void run(const QList<int> &rows);
    void showPanel(int index);
    void endRun();
    void updateButtons();
    QList<int> failedRows() const;
    std::optional<std::array<quint8, 6>> passwordOf(int row) const;
    QString whatName() const;

    PanelLink &m_link;
    Prompter &m_prompter;
    const Project &m_project;
    QString m_projectFile;
    int m_currentPage = 0;
    std::function<bool()> m_busy;
    int m_ackTimeoutMs = 0; // 0: the fleet's own

    QTableWidget *m_table = nullptr;
    QComboBox *m_what = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_report = nullptr;
    QPushButton *m_close = nullptr;

    std::unique_ptr<FleetDownload> m_fleet;
    QList<int> m_runRows; // the table row of each panel of the run
    QList<std::optional<FleetDownload::Panel>> m_results;
    QString m_ranWhat;
    QDateTime m_began;
    QDateTime m_ended;
    // Keeps the link's own once-a-second check off the socket while the panels take the download.
    std::optional<PanelLink::BusyScope> m_busyLink;
};

} // namespace k26
