#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;

namespace k26 {

// The About box: version, the maker's web site and mail address, OK.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    static const QString WebSite;
    static const QString MailAddress;

    explicit frmAbout(QWidget *parent = nullptr);

    // How a link is opened; the system's handler unless a test sets its own.
    void setOpenUrl(std::function<bool(const QUrl &)> open) { m_openUrl = std::move(open); }

    QLabel *webLabel() const { return m_web; }
    QLabel *mailLabel() const { return m_mail; }
    QLabel *versionLabel() const { return m_version; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    void setLinkColour(QLabel *label, bool hover);

    QLabel *m_version = nullptr;
    QLabel *m_web = nullptr;
    QLabel *m_mail = nullptr;
    std::function<bool(const QUrl &)> m_openUrl;
};

} // namespace k26
