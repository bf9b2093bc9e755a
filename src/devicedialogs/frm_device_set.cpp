/*
 * Shows and changes one panel's settings: its IP address, its description, its password and its
 * MAC address. The constructor builds a fixed-size column of frames and then asks the link to read
 * the panel's settings. showMirror then copies the link's mirror fields into the widgets, so the
 * widgets must exist first. Each "Change" button checks what is shown and writes that one setting
 * through PanelLink under a wait cursor, then reports through the Prompter. An IP or MAC change
 * that answers Relink also closes the dialog. "Get Random Mac address" only fills the combo boxes
 * and sends nothing.
 */
#include "devicedialogs/frm_device_set.h"

#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "device/wait_cursor.h"
#include "model/helpers.h"
#include "model/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QVBoxLayout>

namespace k26 {

namespace {

// The usual password box limit. showPassword raises it when a panel's password text is longer, and
// refusePassword and the edit handler bring it back to six.
constexpr int PasswordLength = 6;

// An italic hint label placed under a row. The caller's layout owns it through the parent.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont italic = label->font();
    italic.setItalic(true); // an example, not a value
    label->setFont(italic);
    return label;
}

} // namespace

// m_random defaults to a draw from Qt's global generator in 0..bound-1. setRandomSource can
// replace it later.
frmDeviceSet::frmDeviceSet(PanelLink &link, Prompter &prompter, QWidget *parent)
    : QDialog(parent, fixedDialogFlags()), m_link(link), m_prompter(prompter),
      m_random([](quint32 bound) { return QRandomGenerator::global()->bounded(bound); })
{
    setObjectName(QStringLiteral("frmDeviceSet"));
    setWindowTitle(QStringLiteral("Device Set"));

    auto *column = new QVBoxLayout(this);
    column->addWidget(buildHeader());
    column->addWidget(buildIpFrame());
    column->addWidget(buildDescriptionFrame());
    column->addWidget(buildPasswordFrame());
    column->addWidget(buildMacFrame());
    auto *exitRow = new QHBoxLayout;
    exitRow->addStretch();
    QPushButton *exit = addButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    exitRow->addWidget(exit);
    column->addLayout(exitRow);
    // A fixed-size constraint makes the dialog take its layout's size hint, so the user cannot
    // resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // This must follow the build steps, because showMirror writes into m_mac, m_ip, m_description
    // and m_password.
    m_link.ReadSettings();
    showMirror();
}

// Auto-default is off, so pressing Enter in a box does not click whichever "Change" button last
// had focus.
QPushButton *frmDeviceSet::addButton(const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QWidget *frmDeviceSet::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    auto *picture = new QLabel(header);
    // The standard computer icon of the current style, drawn at 32 by 32 pixels.
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    row->addWidget(picture);
    auto *texts = new QVBoxLayout;
    auto *system = new QLabel(QStringLiteral("System description"), header);
    QFont bold = system->font();
    bold.setBold(true);
    system->setFont(bold);
    texts->addWidget(system);
    texts->addWidget(new QLabel(QStringLiteral("First Floor"), header));
    row->addLayout(texts);
    row->addStretch();
    return header;
}

QWidget *frmDeviceSet::buildIpFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("IP Set"), this);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("IP address"), frame));
    // OctetBoxes makes the four boxes, indexed 0..3, that the loop below lays out.
    m_ip.create(frame);
    for (int i = 0; i < 4; ++i) {
        m_ip.boxes[i]->setFixedWidth(44);
        row->addWidget(m_ip.boxes[i]);
        if (i < 3)
            row->addWidget(new QLabel(QStringLiteral("."), frame));
    }
    row->addStretch();
    QPushButton *change = addButton(QStringLiteral("cmdChangeIp"), QStringLiteral("Change"));
    connect(change, &QPushButton::clicked, this, &frmDeviceSet::cmdChangeIp_Click);
    row->addWidget(change);
    return frame;
}

QWidget *frmDeviceSet::buildDescriptionFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Description set"), this);
    auto *grid = new QVBoxLayout(frame);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Device description"), frame));
    m_description = new QLineEdit(frame);
    m_description->setObjectName(QStringLiteral("txtDeviceNm"));
    // A description typed here is cut to 20 characters before it can reach SetDescription.
    m_description->setMaxLength(20);
    row->addWidget(m_description, 1);
    QPushButton *change =
        addButton(QStringLiteral("cmdChangeDescription"), QStringLiteral("Change"));
    connect(change, &QPushButton::clicked, this, &frmDeviceSet::cmdChangeDescription_Click);
    row->addWidget(change);
    grid->addLayout(row);
    grid->addWidget(
        note(QStringLiteral("For example: \"Living Room\" or \"Hall East Wall\""), frame));
    return frame;
}

QWidget *frmDeviceSet::buildPasswordFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Password set"), this);
    auto *grid = new QVBoxLayout(frame);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Password"), frame));
    m_password = newPasswordBox(frame);
    // A panel's password that is not six digits is shown whole; editing it back to six
    // characters restores the limit.
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Example: a panel password of eight characters is shown with a limit of eight. Deleting
        // two characters leaves six, the limit drops back to six, and no more can be typed.
        if (text.size() <= PasswordLength)
            m_password->setMaxLength(PasswordLength);
    });
    row->addWidget(m_password, 1);
    m_showPassword = new QCheckBox(QStringLiteral("Show"), frame);
    m_showPassword->setObjectName(QStringLiteral("chkShowPassword"));
    connect(m_showPassword, &QCheckBox::toggled, this, [this](bool shown) {
        // Only the echo mode changes, so the text and its length limit stay as they are.
        m_password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    row->addWidget(m_showPassword);
    QPushButton *change = addButton(QStringLiteral("cmdChangePassword"), QStringLiteral("Change"));
    connect(change, &QPushButton::clicked, this, &frmDeviceSet::cmdChangePassword_Click);
    row->addWidget(change);
    grid->addLayout(row);
    grid->addWidget(note(QStringLiteral("For example: 123456 or 008800"), frame));
    return frame;
}

QWidget *frmDeviceSet::buildMacFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Description set"), this);
    auto *grid = new QVBoxLayout(frame);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("MAC address"), frame));
    QStringList bytes;
    // There are 256 items in byte order, so a combo's index equals the byte value. showMirror and
    // cmdChangeMac_Click both rely on this.
    for (int b = 0; b < 256; ++b)
        bytes << HexByte(b);
    for (int i = 0; i < 6; ++i) {
        // The boxes are named cmbMac0 through cmbMac5, left to right in MAC byte order.
        m_mac[i] = new QComboBox(frame);
        m_mac[i]->setObjectName(QStringLiteral("cmbMac%1").arg(i));
        m_mac[i]->addItems(bytes);
        row->addWidget(m_mac[i]);
    }
    grid->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *change = addButton(QStringLiteral("cmdChangeMac"), QStringLiteral("Change"));
    connect(change, &QPushButton::clicked, this, &frmDeviceSet::cmdChangeMac_Click);
    buttons->addWidget(change);
    QPushButton *random =
        addButton(QStringLiteral("cmdRandomMac"), QStringLiteral("Get Random Mac address"));
    connect(random, &QPushButton::clicked, this, &frmDeviceSet::cmdRandomMac_Click);
    buttons->addWidget(random);
    grid->addLayout(buttons);
    return frame;
}

void frmDeviceSet::showMirror()
{
    // Each mirrored byte is used directly as an index. For example, 0x1A selects item 26, which
    // holds that byte's hex text.
    for (int i = 0; i < 6; ++i)
        m_mac[i]->setCurrentIndex(m_link.DeviceMac[i]);
    m_ip.show(m_link.DeviceIpBytes);
    m_description->setText(m_link.DeviceDescription);
    QString password;
    // Each element is joined as a decimal number. {0,0,8,8,0,0} gives "008800". An element of 12
    // would add "12", which makes the text longer than six characters.
    for (quint8 digit : m_link.DevicePassword)
        password += QString::number(digit);
    showPassword(password);
}

void frmDeviceSet::showPassword(const QString &text)
{
    // The limit is raised before setText, because QLineEdit cuts text longer than its maximum
    // length.
    m_password->setMaxLength(qMax(PasswordLength, int(text.size())));
    m_password->setText(text);
}

void frmDeviceSet::tell(const QString &text)
{
    // Every result and refusal in this dialog goes through one information box under the alarm
    // title.
    m_prompter.message(text, devicetext::alarmTitle(), Prompter::Icon::Information);
}

void frmDeviceSet::cmdChangeIp_Click()
{
    // The four boxes are joined into one dotted address only for IsValidIp and the refusal
    // message.
    const QString address = m_ip.joined();
    if (!MduNet::IsValidIp(address)) {
        tell(devicetext::invalidIp(address));
        return;
    }
    // The panel's new address is what the user reads in the boxes, leading zeros and all.
    std::optional<WaitCursor> busy(std::in_place);
    const auto after = m_link.SetIp(m_ip.typed());
    // The wait cursor is dropped before the message box appears. The optional lets `after` outlive
    // the cursor without a nested scope.
    busy.reset();
    // On Relink, the message is shown first and then the dialog closes with accept.
    if (after == PanelLink::AfterChange::Relink) {
        tell(QStringLiteral("Set IP address is ok! You will relink to device."));
        accept();
        return;
    }
    tell(QStringLiteral("Set IP address is ok!"));
}

void frmDeviceSet::cmdChangeDescription_Click()
{
    {
        // The cursor's scope ends at the brace, so the confirmation below is shown with the normal
        // cursor.
        const WaitCursor busy;
        m_link.SetDescription(m_description->text());
    }
    tell(QStringLiteral("Set device description is ok!"));
}

// After a refused password, the box is emptied and the six-character limit comes back, even if a
// longer panel password had raised it.
void frmDeviceSet::refusePassword()
{
    tell(devicetext::passwordInvalid());
    m_password->clear();
    m_password->setMaxLength(PasswordLength);
}

void frmDeviceSet::cmdChangePassword_Click()
{
    // The text goes from number to patterned text to digits, and a refusal is possible at either
    // step. The patterned text is put back in the box first, so the user sees what is sent.
    const auto number = devicetext::passwordNumber(m_password->text());
    if (!number) {
        refusePassword();
        return;
    }
    const QString patterned = devicetext::passwordPattern(*number);
    showPassword(patterned);
    const auto digits = devicetext::passwordDigits(patterned);
    if (!digits) {
        refusePassword();
        return;
    }
    {
        const WaitCursor busy;
        m_link.SetPassword(*digits);
    }
    tell(QStringLiteral("Set device Password is ok!"));
}

void frmDeviceSet::cmdChangeMac_Click()
{
    // The array starts zeroed, and each byte is then taken from its combo's index.
    std::array<quint8, 6> mac{};
    bool allOnes = true;
    bool allZero = true;
    for (int i = 0; i < 6; ++i) {
        mac[i] = quint8(m_mac[i]->currentIndex());
        allOnes = allOnes && mac[i] == 0xFF;
        allZero = allZero && mac[i] == 0;
    }
    // All six bytes at FF (the broadcast address) and all six at 00 are both refused before
    // anything is sent.
    if (allOnes) {
        tell(QStringLiteral(" MAC address can't be set FF.FF.FF.FF.FF.FF !"));
        return;
    }
    if (allZero) {
        tell(QStringLiteral(" MAC address can't be set 00.00.00.00.00.00 !"));
        return;
    }
    // This follows the same order as the IP change: write under a wait cursor, drop the cursor,
    // then report or close on Relink.
    std::optional<WaitCursor> busy(std::in_place);
    const auto after = m_link.SetMac(mac);
    busy.reset();
    if (after == PanelLink::AfterChange::Relink) {
        tell(QStringLiteral("Set MAC address is ok! You will relink to device."));
        accept();
        return;
    }
    tell(QStringLiteral("Set MAC address is ok!"));
}

void frmDeviceSet::cmdRandomMac_Click()
{
    // The panels' own prefix 00:1A, then four bytes below FF. Nothing is sent until "Change".
    m_mac[0]->setCurrentIndex(0x00);
    m_mac[1]->setCurrentIndex(0x1A);
    // m_random(255) gives 0..254, so these four bytes are never FF. With 0x1A fixed as the second
    // byte, neither of the refusals in cmdChangeMac_Click can apply.
    for (int i = 2; i < 6; ++i)
        m_mac[i]->setCurrentIndex(int(m_random(255)));
}

} // namespace k26
