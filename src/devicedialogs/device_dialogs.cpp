/*
 * Opens the two modal device dialogs and supplies the helpers they share. passwordNumber,
 * passwordPattern and passwordDigits turn a password box's text into a number, a zero-padded digit
 * string and six digit values, with the first and last able to reject the input. OctetBoxes builds
 * the four address boxes and reads them back, either as the LAN transport parses the whole address
 * or box by box.
 */
#include "devicedialogs/device_dialogs.h"

#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "device/wait_cursor.h"
#include "devicedialogs/frm_device_set.h"
#include "devicedialogs/frm_set_ip.h"
#include "model/helpers.h"
#include "model/prompter.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace k26 {

bool showDeviceSearch(QWidget *parent, PanelLink &link, Prompter &prompter,
                      const SendToPanels &sendToPanels)
{
    frmSetIp dialog(link, prompter, parent);
    dialog.setSendToPanels(sendToPanels);
    return dialog.exec() == QDialog::Accepted;
}

void showDeviceSettings(QWidget *parent, PanelLink &link, Prompter &prompter)
{
    std::optional<WaitCursor> reading(std::in_place); // the dialog reads the panel's settings
    frmDeviceSet dialog(link, prompter, parent);
    // Reset before exec, so the cursor covers only the constructor's read of the panel and not the
    // time the user spends in the dialog.
    reading.reset();
    dialog.exec();
}

namespace devicetext {

QString invalidIp(const QString &address)
{
    return QLatin1Char('\'') + address + QStringLiteral("' is invaild IP");
}

std::optional<double> passwordNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString passwordPattern(double value)
{
    // For -42.5, roundHalfEven gives -42, which is padded to "000042" and returned as "-000042".
    // passwordDigits then rejects it because '-' is not a digit.
    const double r = roundHalfEven(value);
    QString digits = QString::number(std::fabs(r), 'f', 0);
    // Padding only lengthens the string: 1234567 stays seven digits, and passwordDigits reads only
    // the first six.
    if (digits.size() < 6)
        digits.prepend(QString(6 - digits.size(), QLatin1Char('0')));
    return r < 0 ? QLatin1Char('-') + digits : digits;
}

std::optional<std::array<quint8, 6>> passwordDigits(const QString &patterned)
{
    // Characters after the sixth are never looked at.
    if (patterned.size() < 6)
        return std::nullopt;
    std::array<quint8, 6> out{};
    for (int i = 0; i < 6; ++i) {
        const QChar c = patterned.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        out[i] = quint8(c.unicode() - '0');
    }
    return out;
}

} // namespace devicetext

QLineEdit *newPasswordBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtPassword"));
    box->setMaxLength(6);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
    return box;
}

void OctetBoxes::create(QWidget *parent)
{
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txtIP%1").arg(i));
        box->setMaxLength(3);
        box->setAlignment(Qt::AlignCenter);
        boxes[i] = box;
    }
}

QString OctetBoxes::joined() const
{
    QStringList parts;
    for (const QLineEdit *box : boxes)
        parts << box->text();
    return parts.join(QLatin1Char('.'));
}

std::array<quint8, 4> OctetBoxes::bytes() const
{
    // Read the way the LAN transport reads an address ("010" is 8), so the bytes name the
    // host the datagrams go to.
    if (const auto address = MduNet::parseIp(joined()))
        return {quint8(*address >> 24), quint8(*address >> 16), quint8(*address >> 8),
                quint8(*address)};
    // The first octet comes from the top byte of parseIp's result. When parseIp rejects the joined
    // text, each box is read on its own instead.
    return typed();
}

std::array<quint8, 4> OctetBoxes::typed() const
{
    std::array<quint8, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[i] = quint8(boxes[i]->text().trimmed().toUInt() & 0xFF);
    return out;
}

void OctetBoxes::show(const std::array<quint8, 4> &octets)
{
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(QString::number(octets[i]));
}

} // namespace k26
