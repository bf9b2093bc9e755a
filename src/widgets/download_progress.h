#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace k26 {

// The window a download shows while it runs: one row per panel with the panel's name (its LAN
// address, or USB), a bar over the rows to send ("812 of 1728 rows") and what goes out now
// ("Page 2 of 5", "Time"). Cancel, Escape and the close box ask the download to stop; the
// window stays until the download has ended and hides it. It is application-modal: while it
// shows, nothing can change the project or start another download, and the program stays alive
// and repaints.
class DownloadProgress : public QDialog
{
    Q_OBJECT
public:
    explicit DownloadProgress(QWidget *parent = nullptr);

    // Starts over with one row per panel, each with nothing sent yet, and shows the window.
    void begin(const QStringList &panels);
    void setRows(int panel, int sent, int total);
    void setStep(int panel, const QString &step);
    // The download has ended: the window goes.
    void end();

    int panelCount() const { return int(m_rows.size()); }
    QLabel *panelLabel(int panel) const { return m_rows.at(panel).name; }
    QProgressBar *bar(int panel) const { return m_rows.at(panel).bar; }
    QLabel *stepLabel(int panel) const { return m_rows.at(panel).step; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // The user asked the download to stop (once per download).
    void cancelRequested();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    struct PanelRow
    {
        QLabel *name = nullptr;
        QProgressBar *bar = nullptr;
        QLabel *step = nullptr;
    };
    void requestCancel();
    void clearRows();

    QGridLayout *m_grid = nullptr;
    std::vector<PanelRow> m_rows;
    QPushButton *m_cancel = nullptr;
    bool m_cancelling = false;
};

} // namespace k26
