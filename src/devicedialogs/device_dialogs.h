#pragma once

#include "model/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace k26 {

class PanelLink;
class Prompter;
struct FoundPanel;

// Opens the "Send to panels" window over `parent`, listing `found`.
using SendToPanels = std::function<void(QWidget *parent, const QList<FoundPanel> &found)>;

// The editor's "Search" word: the modal connection dialog, whichever transport is selected.
// True when a panel was linked over the LAN (the link then uses the LAN).
// With `sendToPanels`, the dialog offers to send the project to the panels it found.
bool showDeviceSearch(QWidget *parent, PanelLink &link, Prompter &prompter,
                      const SendToPanels &sendToPanels = {});

// The editor's "Dset" word once a panel is linked (the editor checks): the modal
// device-settings dialog.
void showDeviceSettings(QWidget *parent, PanelLink &link, Prompter &prompter);

namespace devicetext {

// Title of every message of the two device dialogs.
inline QString alarmTitle()
{
    return messages::alarmTitle();
}
inline QString passwordInvalid()
{
    return QStringLiteral("Password is invalid!");
}
// "'1.2.3.400' is invaild IP"
QString invalidIp(const QString &address);

// A password box read as a number: leading and trailing blanks allowed, decimal point and
// exponent accepted. Empty or not a number gives nothing.
std::optional<double> passwordNumber(const QString &text);
// The number in at least six digits with leading zeros, the fraction rounded away
// (half to even); a negative number keeps its minus sign in front.
QString passwordPattern(double value);
// The digit values of the first six characters; nothing when one is not a digit.
std::optional<std::array<quint8, 6>> passwordDigits(const QString &patterned);

} // namespace devicetext

// Fixed border, no minimise or maximise button.
inline Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
           Qt::WindowCloseButtonHint;
}

// A masked password box: at most six characters, each shown as "*".
QLineEdit *newPasswordBox(QWidget *parent);

// The four octet boxes that both dialogs carry.
struct OctetBoxes
{
    std::array<QLineEdit *, 4> boxes{};

    // Creates the boxes (objectName "txtIP0".."txtIP3") as children of parent.
    void create(QWidget *parent);
    QString joined() const;              // the boxes joined with "."
    std::array<quint8, 4> bytes() const; // as the LAN transport reads the address
    std::array<quint8, 4> typed() const; // each box as the decimal number it shows
    void show(const std::array<quint8, 4> &octets);
};

} // namespace k26
