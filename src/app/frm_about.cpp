/*
 * Shows the About dialog with fixed positions on a painted gradient. The web and mail labels act
 * as links through the dialog's event filter: they turn dark blue on entering or moving over them,
 * and they open through m_openUrl on a left-button release. Moving over the dialog itself turns
 * both labels black again. This takes the place of a Leave handler, so the colour resets only once
 * the mouse moves on the dialog.
 */
#include "app/frm_about.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace k26 {

namespace {
// 0x00C00000 in the program's colour order (blue in the high byte): a dark blue.
const QColor LinkHover(0x00, 0x00, 0xC0);
const QColor LinkNormal(Qt::black);
} // namespace

const QString frmAbout::WebSite = QStringLiteral("www.hvn-k26.example");
const QString frmAbout::MailAddress = QStringLiteral("support@hvn-k26.example");

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent), m_openUrl([](const QUrl &u) { return QDesktopServices::openUrl(u); })
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(380, 220);
    // With tracking on, mouseMoveEvent arrives without a pressed button, which is what returns the
    // links to black when the mouse leaves them.
    setMouseTracking(true);

    auto *title = new QLabel(QStringLiteral("HVN-K26 Designer"), this);
    title->setGeometry(24, 20, 330, 28);
    QFont tf = title->font();
    tf.setPointSize(14);
    tf.setBold(true);
    title->setFont(tf);

    auto *versionCaption = new QLabel(QStringLiteral("Version"), this);
    versionCaption->setGeometry(24, 62, 70, 20);
    m_version = new QLabel(QStringLiteral("1.5.1.091020"), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setGeometry(100, 62, 200, 20);
    QFont vf = m_version->font();
    vf.setBold(true);
    m_version->setFont(vf);

    auto *webCaption = new QLabel(QStringLiteral("Web"), this);
    webCaption->setGeometry(24, 92, 70, 20);
    m_web = new QLabel(WebSite, this);
    m_web->setObjectName(QStringLiteral("lblWeb"));
    m_web->setGeometry(100, 92, 250, 20);
    auto *mailCaption = new QLabel(QStringLiteral("Mail"), this);
    mailCaption->setGeometry(24, 118, 70, 20);
    m_mail = new QLabel(MailAddress, this);
    m_mail->setObjectName(QStringLiteral("lblMail"));
    m_mail->setGeometry(100, 118, 250, 20);
    // Both labels send their events through eventFilter and start out black and underlined.
    for (QLabel *l : {m_web, m_mail}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        setLinkColour(l, false);
    }

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(270, 172, 86, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Sets the colour through the label's palette text role, so underline and font are kept.
void frmAbout::setLinkColour(QLabel *label, bool hover)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, hover ? LinkHover : LinkNormal);
    label->setPalette(pal);
}

// Only the two link labels are handled here; events for anything else go to QDialog.
bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && (label == m_web || label == m_mail)) {
        if (event->type() == QEvent::MouseMove) {
            // Consumed, so the box's own move handling does not turn the label black again.
            setLinkColour(label, true);
            return true;
        }
        if (event->type() == QEvent::Enter) {
            setLinkColour(label, true);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && m_openUrl) {
                // A link the system cannot open is not reported.
                m_openUrl(label == m_web ? QUrl(QStringLiteral("https://") + WebSite)
                                         : QUrl(QStringLiteral("mailto:") + MailAddress));
            }
            // The release is consumed whether or not it opened anything, so a right click does
            // nothing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Reached only from moves that the labels did not consume, so any move over the dialog surface
// resets both links to black.
void frmAbout::mouseMoveEvent(QMouseEvent *e)
{
    setLinkColour(m_web, false);
    setLinkColour(m_mail, false);
    QDialog::mouseMoveEvent(e);
}

// Fills the dialog with a diagonal gradient from the top-left to the bottom-right corner.
void frmAbout::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0xf4, 0xf6, 0xfa));
    g.setColorAt(1, QColor(0xc9, 0xd2, 0xe0));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x8a, 0x95, 0xa8));
    // The rule runs under the title label, which ends at y = 48, with 24 pixels of margin on each
    // side.
    p.drawLine(24, 52, width() - 24, 52);
}

} // namespace k26
