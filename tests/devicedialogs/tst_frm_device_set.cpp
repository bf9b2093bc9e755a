#include "tst_frm_device_set.h"

#include "panel_bench.h"

#include "devicedialogs/device_dialogs.h"
#include "devicedialogs/frm_device_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace k26::test {

namespace {

using Mac = std::array<quint8, 6>;
using Octets = std::array<quint8, 4>;

// The panel's starting MAC; refused or unsent changes are detected by comparing against it.
const Mac PanelMac{0x00, 0x1A, 0x0B, 0xC0, 0x01, 0xFE};
const Octets UsbPanelIp{127, 0, 0, 44};

// The panel the dialog talks to, over the virtual cable or at 127.0.0.2, holding settings of
// its own.
PanelEngine &preparePanel(PanelBench &bench, bool lan)
{
    PanelEngine &panel = lan ? bench.addPanel(2) : bench.usbPanel;
    panel.ip = UsbPanelIp;
    panel.mac = PanelMac;
    panel.description = QStringLiteral("Hall East");
    panel.password = {0, 0, 4, 2, 1, 7};
    if (lan) {
        bench.useLan(2);
    } else {
        // Over USB the link is marked linked directly; useLan does the same for the LAN and also
        // sets the address.
        bench.link.UseLan = false;
        bench.link.DeviceLinked = true;
    }
    return panel;
}

QComboBox *macList(QWidget &dialog, int i)
{
    return child<QComboBox>(dialog, QStringLiteral("cmbMac%1").arg(i));
}

QString macShown(QWidget &dialog)
{
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        parts << macList(dialog, i)->currentText();
    return parts.join(QLatin1Char(':'));
}

void chooseMac(QWidget &dialog, const QString &mac)
{
    const QStringList parts = mac.split(QLatin1Char(':'));
    // Each list holds 00..FF in order, so the index equals the byte value: "1A" selects index 26.
    for (int i = 0; i < 6; ++i)
        macList(dialog, i)->setCurrentIndex(parts.at(i).toInt(nullptr, 16));
}

QString macText(const Mac &mac)
{
    QStringList parts;
    // Two uppercase hex digits per byte, the same form as the list texts, so macText and macShown
    // compare as strings.
    for (quint8 b : mac)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}

QString passwordText(const Mac &digits)
{
    QString out;
    // Each entry becomes its decimal digits, so a byte 255 adds three characters;
    // panelPasswordOfNonDigitsShowsWhole relies on this.
    for (quint8 d : digits)
        out += QString::number(d);
    return out;
}

// The virtual cable, noting the code and mode byte of every command that expects an answer.
struct NotingCable : UsbDriver
{
    UsbDriver &inner;
    QStringList reads;
    explicit NotingCable(UsbDriver &cable) : inner(cable) {}
    qint16 WriteData(qint16 *packet) override { return inner.WriteData(packet); }
    qint16 OnlyWrite2(qint16 *packet) override { return inner.OnlyWrite2(packet); }
    qint16 OnlyRead8(qint16 *reply) override { return inner.OnlyRead8(reply); }
    qint16 ReadData(qint16 *packet, qint16 *reply) override
    {
        // Logs entry 0, the command code, and entry 4, the mode; an IP read logs "6 0", for
        // example.
        reads << QStringLiteral("%1 %2").arg(packet[0]).arg(packet[4]);
        return inner.ReadData(packet, reply);
    }
};

QString octetsText(const Octets &ip)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

} // namespace

void TestFrmDeviceSet::framesAndControls()
{
    PanelBench bench;
    preparePanel(bench, false);
    frmDeviceSet dialog(bench.link, bench.prompter);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Device Set"));

    QStringList frames;
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        frames << box->title();
    // Compared as an ordered list, so the order findChildren returns matters; "Description set"
    // appears twice.
    QCOMPARE(frames, QStringList({"IP Set", "Description set", "Password set", "Description set"}));

    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *text : {"System description", "First Floor", "IP address",
                             "Device description", "Password", "MAC address"})
        QVERIFY2(labels.contains(QLatin1String(text)), text);

    QCOMPARE(child<QPushButton>(dialog, QStringLiteral("cmdRandomMac"))->text(),
             QStringLiteral("Get Random Mac address"));
    QCOMPARE(child<QPushButton>(dialog, QStringLiteral("cmdExit"))->text(), QStringLiteral("Exit"));
    for (const char *name :
         {"cmdChangeIp", "cmdChangeDescription", "cmdChangePassword", "cmdChangeMac"})
        QCOMPARE(child<QPushButton>(dialog, QLatin1String(name))->text(), QStringLiteral("Change"));
    // Limits of 20 characters for the description (the 40-byte field), 6 password digits and 3
    // digits per IP octet.
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtDeviceNm"))->maxLength(), 20);
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->maxLength(), 6);
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtIP0"))->maxLength(), 3);

    for (int i = 0; i < 6; ++i) {
        QComboBox *list = macList(dialog, i);
        // 256 entries per list, 00 to FF, each at the index equal to its value.
        QCOMPARE(list->count(), 256);
        QCOMPARE(list->itemText(0), QStringLiteral("00"));
        QCOMPARE(list->itemText(10), QStringLiteral("0A"));
        QCOMPARE(list->itemText(255), QStringLiteral("FF"));
    }

    dialog.show();
    // Exit hides the dialog.
    click(dialog, QStringLiteral("cmdExit"));
    QVERIFY(!dialog.isVisible());
}

void TestFrmDeviceSet::opensWithThePanelSettings_data()
{
    QTest::addColumn<bool>("lan");
    QTest::newRow("usb") << false;
    QTest::newRow("lan") << true;
}

void TestFrmDeviceSet::opensWithThePanelSettings()
{
    QFETCH(bool, lan);
    PanelBench bench;
    PanelEngine &panel = preparePanel(bench, lan);
    QVERIFY(bench.ready);
    // A search flag left set must be cleared when the dialog opens over the LAN, as checked below.
    bench.link.net().Searching = true; // left over from a search

    frmDeviceSet dialog(bench.link, bench.prompter);
    dialog.show();

    // Over USB the panel's stored address; over the LAN the one used to connect.
    QCOMPARE(octetsShown(dialog).join(QLatin1Char('.')),
             lan ? QStringLiteral("127.0.0.2") : octetsText(UsbPanelIp));
    QCOMPARE(macShown(dialog), macText(PanelMac));
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtDeviceNm"))->text(), panel.description);
    QCOMPARE(bench.link.DeviceDescription, panel.description);
    QCOMPARE(bench.link.DeviceMac, PanelMac);
    if (lan)
        QVERIFY(!bench.link.net().Searching);

    // The password is hidden until the user asks to see it.
    auto *password = child<QLineEdit>(dialog, QStringLiteral("txtPassword"));
    // The panel's digits {0,0,4,2,1,7} are shown as "004217" and masked as six asterisks.
    QCOMPARE(password->text(), QStringLiteral("004217"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->displayText(), QStringLiteral("******"));
    auto *show = child<QCheckBox>(dialog, QStringLiteral("chkShowPassword"));
    // Clicks at x = 4, half way down the check box; the first click reveals the password, and the
    // second masks it again.
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(4, show->height() / 2));
    QCOMPARE(password->displayText(), QStringLiteral("004217"));
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(4, show->height() / 2));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(bench.prompter.asked.isEmpty());
}

void TestFrmDeviceSet::opensWithReadsInOrder_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<QStringList>("reads"); // "code mode" on the cable; LAN bytes 2, 3, 4
    // USB: IP, MAC, description, password, each with mode 0.
    QTest::newRow("usb") << false << QStringList{"6 0", "5 0", "4 0", "3 0"};
    // LAN: MAC, description, password, each with byte 4 = 1; no IP read.
    QTest::newRow("lan") << true << QStringList{"2 2 1", "2 5 1", "2 4 1"};
}

void TestFrmDeviceSet::opensWithReadsInOrder()
{
    QFETCH(bool, lan);
    QFETCH(QStringList, reads);
    PanelBench bench;
    // Wrapped before the dialog is built, because the dialog reads the panel in its constructor.
    NotingCable cable(bench.cable);
    bench.link.setUsbDriver(&cable);
    // A silent panel at 127.0.0.2 that only notes the requests.
    QUdpSocket panel;
    QVERIFY(panel.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    QStringList datagrams;
    QObject::connect(&panel, &QUdpSocket::readyRead, &panel, [&] {
        while (panel.hasPendingDatagrams()) {
            const QByteArray d = panel.receiveDatagram().data();
            // Logs bytes 2, 3 and 4 of each datagram as numbers.
            datagrams << QStringLiteral("%1 %2 %3").arg(int(d[2])).arg(int(d[3])).arg(int(d[4]));
        }
    });
    // Points the link's requests at this socket's port instead of at a PanelServer.
    bench.link.net().setRemotePort(panel.localPort());
    if (lan)
        bench.useLan(2);
    else
        bench.link.DeviceLinked = true;

    frmDeviceSet dialog(bench.link, bench.prompter);
    // Gives the loopback datagrams 50 ms to arrive and be logged before comparing.
    QTest::qWait(50);
    QCOMPARE(lan ? datagrams : cable.reads, reads);
    // The unused transport must see nothing: no cable reads over the LAN, and no datagrams over
    // USB.
    QVERIFY((lan ? cable.reads : datagrams).isEmpty());
}

void TestFrmDeviceSet::changesReachThePanel_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stored"); // what the panel must end up holding
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");

    // Each case runs once over USB and once over the LAN, with the transport as a prefix of the
    // row name.
    for (const bool lan : {false, true}) {
        const char *t = lan ? "lan " : "usb ";
        // newRow takes a const char*; the joined QByteArray lives until the call returns.
        const auto row = [t](const char *name) -> QTestData & {
            return QTest::newRow((t + QByteArray(name)).constData());
        };
        // Only IP and MAC changes close the dialog, and only over the LAN, where the message asks
        // the user to relink.
        row("ip") << lan << "ip"
                  << "127.0.0.77"
                  << "127.0.0.77"
                  << (lan ? "Set IP address is ok! You will relink to device."
                          : "Set IP address is ok!")
                  << lan;
        // A new address is written as the user reads the boxes: "010" is ten.
        row("ip with leading zeros")
            << lan << "ip"
            << "192.168.001.010"
            << "192.168.1.10"
            << (lan ? "Set IP address is ok! You will relink to device." : "Set IP address is ok!")
            << lan;
        row("description") << lan << "description"
                           << "Lobby"
                           << "Lobby"
                           << "Set device description is ok!" << false;
        // Typing 22 characters into a box with maxLength 20 keeps the first 20.
        row("description of twenty, typing cut there") << lan << "description"
                                                       << "ABCDEFGHIJKLMNOPQRSTUV"
                                                       << "ABCDEFGHIJKLMNOPQRST"
                                                       << "Set device description is ok!" << false;
        row("password") << lan << "password"
                        << "975310"
                        << "975310"
                        << "Set device Password is ok!" << false;
        // A short password is padded with leading zeros to six digits in the box, the mirror and
        // the panel.
        row("short password padded") << lan << "password"
                                     << "42"
                                     << "000042"
                                     << "Set device Password is ok!" << false;
        row("mac") << lan << "mac"
                   << "00:1A:12:34:56:78"
                   << "00:1A:12:34:56:78"
                   << (lan ? "Set MAC address is ok! You will relink to device."
                           : "Set MAC address is ok!")
                   << lan;
        row("mac ending in 01") << lan << "mac"
                                << "00:00:00:00:00:01"
                                << "00:00:00:00:00:01"
                                << (lan ? "Set MAC address is ok! You will relink to device."
                                        : "Set MAC address is ok!")
                                << lan;
    }
}

void TestFrmDeviceSet::changesReachThePanel()
{
    QFETCH(bool, lan);
    QFETCH(QString, what);
    QFETCH(QString, input);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(bool, closes);

    PanelBench bench;
    PanelEngine &panel = preparePanel(bench, lan);
    QVERIFY(bench.ready);
    frmDeviceSet dialog(bench.link, bench.prompter);
    dialog.show();

    // Each branch sets a getter for the panel's value, polled after the click.
    std::function<QString()> held;
    if (what == QLatin1String("ip")) {
        typeOctets(dialog, input.split(QLatin1Char('.')));
        click(dialog, QStringLiteral("cmdChangeIp"));
        held = [&] { return octetsText(panel.ip); };
    } else if (what == QLatin1String("description")) {
        typeInto(dialog, QStringLiteral("txtDeviceNm"), input);
        click(dialog, QStringLiteral("cmdChangeDescription"));
        held = [&] { return panel.description; };
    } else if (what == QLatin1String("password")) {
        typeInto(dialog, QStringLiteral("txtPassword"), input);
        click(dialog, QStringLiteral("cmdChangePassword"));
        // Right after the click, the box and DevicePassword already hold the padded form.
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->text(), stored);
        QCOMPARE(passwordText(bench.link.DevicePassword), stored);
        held = [&] { return passwordText(panel.password); };
    } else {
        chooseMac(dialog, input);
        click(dialog, QStringLiteral("cmdChangeMac"));
        held = [&] { return macText(panel.mac); };
    }

    // Polls for up to 2 s, because a LAN change reaches the PanelServer only once the event loop
    // delivers the datagram.
    QTRY_COMPARE_WITH_TIMEOUT(held(), stored, 2000);
    // Exactly one prompt, the success message, with no error before it.
    QCOMPARE(bench.prompter.messages(), QStringList{message});
    QCOMPARE(bench.prompter.asked.front().title, QStringLiteral("System Alarm"));
    QCOMPARE(bench.prompter.asked.front().icon, Prompter::Icon::Information);
    QCOMPARE(dialog.isVisible(), !closes);
    if (lan)
        QCOMPARE(bench.link.net().DeviceIp,
                 QStringLiteral("127.0.0.2")); // reconnecting is the user's
}

void TestFrmDeviceSet::refusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");

    // All-FF and all-zero MACs are refused, and the message spells the bytes with dots.
    QTest::newRow("mac all FF") << "mac"
                                << "FF:FF:FF:FF:FF:FF"
                                << " MAC address can't be set FF.FF.FF.FF.FF.FF !";
    QTest::newRow("mac all zero") << "mac"
                                  << "00:00:00:00:00:00"
                                  << " MAC address can't be set 00.00.00.00.00.00 !";
    // An octet above 255 or an empty octet is refused, and the message quotes the four boxes
    // joined by dots.
    QTest::newRow("octet above 255") << "ip"
                                     << "127.0.256.1"
                                     << "'127.0.256.1' is invaild IP";
    QTest::newRow("empty octet") << "ip"
                                 << "127..0.1"
                                 << "'127..0.1' is invaild IP";
    // Passwords that are empty, contain letters or carry a minus sign are refused, and the box is
    // cleared.
    QTest::newRow("empty password") << "password"
                                    << ""
                                    << "Password is invalid!";
    QTest::newRow("letters in password") << "password"
                                         << "12x4"
                                         << "Password is invalid!";
    QTest::newRow("negative password") << "password"
                                       << "-12"
                                       << "Password is invalid!";
}

void TestFrmDeviceSet::refusals()
{
    QFETCH(QString, what);
    QFETCH(QString, input);
    QFETCH(QString, message);

    PanelBench bench;
    // USB only; the panel's settings are snapshotted so the checks below prove nothing was
    // written.
    PanelEngine &panel = preparePanel(bench, false);
    const Mac macBefore = panel.mac;
    const Octets ipBefore = panel.ip;
    const Mac passwordBefore = panel.password;
    frmDeviceSet dialog(bench.link, bench.prompter);
    dialog.show();

    if (what == QLatin1String("mac")) {
        chooseMac(dialog, input);
        click(dialog, QStringLiteral("cmdChangeMac"));
    } else if (what == QLatin1String("ip")) {
        typeOctets(dialog, input.split(QLatin1Char('.')));
        click(dialog, QStringLiteral("cmdChangeIp"));
    } else {
        typeInto(dialog, QStringLiteral("txtPassword"), input);
        click(dialog, QStringLiteral("cmdChangePassword"));
        QVERIFY(child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->text().isEmpty());
    }

    QCOMPARE(bench.prompter.messages(), QStringList{message});
    QCOMPARE(bench.prompter.asked.front().title, QStringLiteral("System Alarm"));
    QCOMPARE(bench.prompter.asked.front().icon, Prompter::Icon::Information);
    // A refusal keeps the dialog open.
    QVERIFY(dialog.isVisible());
    QCOMPARE(panel.mac, macBefore);
    QCOMPARE(panel.ip, ipBefore);
    QCOMPARE(panel.password, passwordBefore);
}

void TestFrmDeviceSet::randomMacStartsWith001A()
{
    PanelBench bench;
    PanelEngine &panel = preparePanel(bench, false);
    frmDeviceSet dialog(bench.link, bench.prompter);
    dialog.show();
    QSet<QString> seen;
    // 300 clicks draw 1200 bytes. If FF came up 1 time in 256 per byte, the chance of never seeing
    // it would be (255/256)^1200, under 1%.
    for (int i = 0; i < 300; ++i) { // enough draws that an FF would show
        click(dialog, QStringLiteral("cmdRandomMac"));
        const QString mac = macShown(dialog);
        // Bytes 0 and 1 are always 00 and 1A; only the last four are drawn.
        QVERIFY2(mac.startsWith(QStringLiteral("00:1A:")), qPrintable(mac));
        for (int b = 2; b < 6; ++b)
            QVERIFY2(macList(dialog, b)->currentIndex() < 255, qPrintable(mac));
        seen.insert(mac);
    }
    // More than one distinct MAC shows the draws are not constant.
    QVERIFY(seen.size() > 1);
    QCOMPARE(panel.mac, PanelMac); // nothing is sent until "Change"
    QVERIFY(bench.prompter.asked.isEmpty());
}

void TestFrmDeviceSet::randomMacFromScriptedDraws_data()
{
    QTest::addColumn<bool>("lan");
    QTest::addColumn<QList<quint32>>("draws");
    QTest::addColumn<QString>("shown");   // the lists after "Get Random Mac address"
    QTest::addColumn<QString>("chosen");  // what the user then picks; empty keeps the draw
    QTest::addColumn<QString>("message"); // after "Change"
    QTest::addColumn<QString>("stored");  // empty: the panel keeps its own MAC

    // Draws go straight into the four free bytes, so 254 shows as FE and 0x12 as 12.
    const QList<quint32> lowest{0, 0, 0, 0};
    const QList<quint32> highest{254, 254, 254, 254};
    const QList<quint32> mixed{0x12, 0x34, 0x56, 0x78};
    QTest::newRow("usb lowest draws") << false << lowest << "00:1A:00:00:00:00"
                                      << ""
                                      << "Set MAC address is ok!"
                                      << "00:1A:00:00:00:00";
    QTest::newRow("usb highest draws") << false << highest << "00:1A:FE:FE:FE:FE"
                                       << ""
                                       << "Set MAC address is ok!"
                                       << "00:1A:FE:FE:FE:FE";
    QTest::newRow("lan mixed draws") << true << mixed << "00:1A:12:34:56:78"
                                     << ""
                                     << "Set MAC address is ok! You will relink to device."
                                     << "00:1A:12:34:56:78";
    // A random fill does not get past the refusals.
    for (const bool lan : {false, true}) {
        const QByteArray t = lan ? "lan " : "usb ";
        QTest::newRow((t + "draw, then all zero").constData())
            << lan << mixed << "00:1A:12:34:56:78"
            << "00:00:00:00:00:00"
            << " MAC address can't be set 00.00.00.00.00.00 !"
            << "";
        QTest::newRow((t + "draw, then all FF").constData())
            << lan << highest << "00:1A:FE:FE:FE:FE"
            << "FF:FF:FF:FF:FF:FF"
            << " MAC address can't be set FF.FF.FF.FF.FF.FF !"
            << "";
    }
}

void TestFrmDeviceSet::randomMacFromScriptedDraws()
{
    QFETCH(bool, lan);
    QFETCH(QList<quint32>, draws);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    PanelBench bench;
    PanelEngine &panel = preparePanel(bench, lan);
    QVERIFY(bench.ready);
    frmDeviceSet dialog(bench.link, bench.prompter);
    QList<quint32> bounds;
    // The source records each bound it is asked for and returns the scripted draw for that call,
    // or 0 once the list runs out.
    dialog.setRandomSource([&](quint32 bound) {
        bounds << bound;
        return draws.value(bounds.size() - 1);
    });
    dialog.show();

    click(dialog, QStringLiteral("cmdRandomMac"));
    QCOMPARE(macShown(dialog), shown);
    QCOMPARE(bounds, QList<quint32>(4, 255)); // one draw per free byte, never FF
    QCOMPARE(panel.mac, PanelMac);            // nothing is sent until "Change"
    QVERIFY(bench.prompter.asked.isEmpty());

    if (!chosen.isEmpty())
        chooseMac(dialog, chosen);
    click(dialog, QStringLiteral("cmdChangeMac"));
    QCOMPARE(bench.prompter.messages(), QStringList{message});
    if (stored.isEmpty()) {
        QTest::qWait(lan ? 100 : 0); // room for a datagram that must not come
        QCOMPARE(panel.mac, PanelMac);
        QVERIFY(dialog.isVisible());
    } else {
        // A draw kept as it is reaches the panel like a typed MAC.
        QTRY_COMPARE_WITH_TIMEOUT(macText(panel.mac), stored, 2000);
    }
}

void TestFrmDeviceSet::panelPasswordOfNonDigitsShowsWhole()
{
    PanelBench bench;
    PanelEngine &panel = preparePanel(bench, false);
    // Six 255s are not single digits; the box is expected to show all 18 characters, beyond the 6
    // a user may type.
    panel.password = {255, 255, 255, 255, 255, 255};
    frmDeviceSet dialog(bench.link, bench.prompter);
    dialog.show();
    auto *password = child<QLineEdit>(dialog, QStringLiteral("txtPassword"));
    QCOMPARE(password->text(), QStringLiteral("255255255255255255"));

    // Typing a new one is held to six digits again.
    typeInto(dialog, QStringLiteral("txtPassword"), QStringLiteral("12345678"));
    // Of the eight typed digits, only the first six are kept.
    QCOMPARE(password->text(), QStringLiteral("123456"));
}

void TestFrmDeviceSet::settingsCommandOpensTheDialog()
{
    // Whether a panel is linked is the command dispatcher's question; this only opens.
    PanelBench bench;
    preparePanel(bench, false);
    // captionOfModal closes the modal dialog from a zero-delay timer, so showDeviceSettings
    // returns and its caption can be read.
    QCOMPARE(captionOfModal([&] { showDeviceSettings(nullptr, bench.link, bench.prompter); }),
             QStringLiteral("Device Set"));
    // No prompt appears: opening the dialog does not check the link.
    QVERIFY(bench.prompter.messages().isEmpty());
}

} // namespace k26::test
