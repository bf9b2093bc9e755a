/*
 * Drives the IP-set dialog against virtual panels on loopback from a PanelBench. The tests check
 * its texts, its height switching, the search list filled by each panel's answer, picking a listed
 * address by double-click, and connecting with a typed address and password. Each test builds its
 * own bench and dialog, and the helpers here click Search and wait, double-click a line, and read
 * a line's colour. Outcomes are read from the prompter's recorded messages and from the link's net
 * state.
 */
#include "tst_frm_set_ip.h"

#include "panel_bench.h"

#include "devicedialogs/device_dialogs.h"
#include "devicedialogs/frm_set_ip.h"

#include <QLabel>
#include <QTextBlock>

namespace k26::test {

namespace {

// Turns a digit string such as "000042" into the digits {0,0,0,0,4,2}. The string needs at least
// six characters, and a non-digit's -1 would become 255.
std::array<quint8, 6> digitsOf(const QString &six)
{
    std::array<quint8, 6> out{};
    for (int i = 0; i < 6; ++i)
        out[i] = quint8(six.at(i).digitValue());
    return out;
}

// The colour of a line of the search list.
QColor lineColour(SearchList &list, int line)
{
    // Lines are zero-based text blocks. The colour comes from the block's first fragment, so it is
    // the colour the line starts with.
    const QTextBlock block = list.document()->findBlockByNumber(line);
    return block.begin().fragment().charFormat().foreground().color();
}

void doubleClickLine(SearchList &list, int line)
{
    // Starts at the beginning of the line and moves three characters in, so the double-click lands
    // on the line's text rather than at its edge.
    QTextCursor at(list.document()->findBlockByNumber(line));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    // cursorRect is in viewport coordinates, so the click is sent to the viewport rather than to
    // the list widget.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.cursorRect(at).center());
}

// Searches and waits until the panels have answered.
bool searchFor(frmSetIp &dialog, int panels)
{
    click(dialog, QStringLiteral("cmdSearch"));
    auto *list = child<SearchList>(dialog, QStringLiteral("txtSearch"));
    if (!list->toPlainText().isEmpty())
        return false; // a search starts from an empty list
    // An empty document already counts one block, so the non-empty check stops searchFor(dialog,
    // 1) from passing before any answer arrives. The wait gives up after 3000 ms.
    return QTest::qWaitFor(
        [&] { return list->document()->blockCount() == panels && !list->toPlainText().isEmpty(); },
        3000);
}

} // namespace

void TestFrmSetIp::controlsCarryTheirTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Label1_2"
                           << "HVN-K26 IP Set";
    QTest::newRow("link ip") << "Label1_0"
                             << "Link IP";
    QTest::newRow("password") << "Label1_1"
                              << "Password:";
    QTest::newRow("computer ip") << "lblPcIP"
                                 << "Computer IP:";
    QTest::newRow("advance") << "cmdAdvance"
                             << "Advance";
    QTest::newRow("ok") << "cmdOK"
                        << "OK";
    QTest::newRow("cancel") << "cmdCancel"
                            << "Cancel";
    QTest::newRow("search") << "cmdSearch"
                            << "Search";
}

void TestFrmSetIp::controlsCarryTheirTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    PanelBench bench;
    frmSetIp dialog(bench.link, bench.prompter);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("IP set"));
    QWidget *w = child(dialog, name);
    QVERIFY(w);
    QCOMPARE(w->property("text").toString(), text);

    // There must be exactly four octet boxes, txtIP0 to txtIP3. Each takes at most three
    // characters, is centred, and starts empty; every data row repeats these checks.
    const auto octets =
        dialog.findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^txtIP[0-3]$")));
    QCOMPARE(octets.size(), 4);
    for (const QLineEdit *box : octets) {
        QCOMPARE(box->maxLength(), 3);
        QCOMPARE(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(box->text().isEmpty());
    }
    auto *password = child<QLineEdit>(dialog, QStringLiteral("txtPassword"));
    // The password box takes at most six characters and shows typed characters masked, so "12"
    // displays as "**".
    QCOMPARE(password->maxLength(), 6);
    QTest::keyClicks(password, QStringLiteral("12"));
    QCOMPARE(password->displayText(), QStringLiteral("**"));
}

void TestFrmSetIp::advanceSwitchesTheHeight()
{
    PanelBench bench;
    frmSetIp dialog(bench.link, bench.prompter);
    dialog.show();
    auto *list = child(dialog, QStringLiteral("txtSearch"));
    // The opening height is 6135/15 = 409, with the search list inside it.
    QCOMPARE(dialog.height(), 6135 / 15);
    QVERIFY(list->geometry().bottom() < dialog.height());

    click(dialog, QStringLiteral("cmdAdvance"));
    // The first click shrinks the dialog to 4050/15 = 270, which leaves the list below the visible
    // area.
    QCOMPARE(dialog.height(), 4050 / 15);
    QVERIFY(list->geometry().top() >= dialog.height()); // the list is out of sight

    click(dialog, QStringLiteral("cmdAdvance"));
    // The next click grows the dialog to 6570/15 = 438, taller than the opening height, with
    // Search in view. Further clicks alternate between 270 and 438.
    QCOMPARE(dialog.height(), 6570 / 15);
    QVERIFY(child(dialog, QStringLiteral("cmdSearch"))->geometry().bottom() < dialog.height());

    click(dialog, QStringLiteral("cmdAdvance"));
    QCOMPARE(dialog.height(), 4050 / 15);
}

void TestFrmSetIp::searchListsEveryPanel()
{
    PanelBench bench;
    PanelEngine &hall = bench.addPanel(2);
    hall.mac = {0x00, 0x1A, 0x0B, 0xC0, 0x01, 0xFE};
    hall.description = QStringLiteral("Hall East");
    PanelEngine &blank = bench.addPanel(3);
    blank.mac = {0x00, 0x1A, 0x00, 0x00, 0x00, 0x0A};
    blank.description.clear(); // its field goes out as forty 255 bytes
    QVERIFY(bench.ready);

    frmSetIp dialog(bench.link, bench.prompter);
    dialog.show();
    QVERIFY(searchFor(dialog, 2));
    // The net's Searching flag is still set after the answers have arrived.
    QVERIFY(bench.link.net().Searching);

    auto *list = child<SearchList>(dialog, QStringLiteral("txtSearch"));
    QStringList lines = list->toPlainText().split(QLatin1Char('\n'));
    // Sorted because the answers may arrive in either order. Each line is the address, the MAC in
    // brackets, then the description plus a space in square brackets, so a blank description gives
    // "[ ]".
    lines.sort();
    QCOMPARE(lines, QStringList({QStringLiteral("127.0.0.2 (00:1A:0B:C0:01:FE)-[Hall East ]"),
                                 QStringLiteral("127.0.0.3 (00:1A:00:00:00:0A)-[ ]")}));
    const QString pcIp = child<QLabel>(dialog, QStringLiteral("lblPcIP"))->text();
    // "Computer IP: " is 13 characters long, so a longer text means an address follows it.
    QVERIFY2(pcIp.startsWith(QStringLiteral("Computer IP: ")) && pcIp.size() > 13,
             qPrintable(pcIp));

    // A second search starts over: two lines again, not four.
    QVERIFY(searchFor(dialog, 2));
    QTest::qWait(100); // no late third line
    QCOMPARE(list->document()->blockCount(), 2);
}

void TestFrmSetIp::doubleClickPicksTheLine_data()
{
    // The rows cover both lines of a two-panel search.
    QTest::addColumn<int>("line");
    QTest::newRow("first line") << 0;
    QTest::newRow("last line, no line feed after it") << 1;
}

void TestFrmSetIp::doubleClickPicksTheLine()
{
    QFETCH(int, line);
    PanelBench bench;
    bench.addPanel(2);
    bench.addPanel(3);
    QVERIFY(bench.ready);
    frmSetIp dialog(bench.link, bench.prompter);
    dialog.show();
    QVERIFY(searchFor(dialog, 2));
    auto *list = child<SearchList>(dialog, QStringLiteral("txtSearch"));

    // Pick the other line first, so the colouring has to move.
    doubleClickLine(*list, 1 - line);
    doubleClickLine(*list, line);

    const QString picked = list->document()->findBlockByNumber(line).text();
    // The address is the text of the line up to its first space.
    const QString address = picked.left(picked.indexOf(QLatin1Char(' ')));
    // The picked address fills the four octet boxes. Only the picked line turns red, and the other
    // returns to black.
    QCOMPARE(octetsShown(dialog).join(QLatin1Char('.')), address);
    QCOMPARE(lineColour(*list, line), QColor(Qt::red));
    QCOMPARE(lineColour(*list, 1 - line), QColor(Qt::black));
}

void TestFrmSetIp::doubleClickOnTextWithoutAddressPicksNothing()
{
    PanelBench bench;
    frmSetIp dialog(bench.link, bench.prompter);
    dialog.show();
    auto *list = child<SearchList>(dialog, QStringLiteral("txtSearch"));
    list->setPlainText(QStringLiteral("127.0.0.2 no answer\n127.0.0.3 (00:1A:00:00:00:01)-[ ]"));
    doubleClickLine(*list, 0);
    QCOMPARE(octetsShown(dialog), QStringList({"", "", "", ""}));
    QCOMPARE(lineColour(*list, 0), QColor(Qt::black));

    doubleClickLine(*list, 1);
    QCOMPARE(octetsShown(dialog), QStringList({"127", "0", "0", "3"}));
}

void TestFrmSetIp::connect_data()
{
    QTest::addColumn<QString>("panelPassword");
    QTest::addColumn<int>("dropped"); // answers the panel drops first
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // An information icon marks input refused before any panel is contacted, and an error icon
    // marks a failure after contact.
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("linked");

    const int info = int(Prompter::Icon::Information);
    const int error = int(Prompter::Icon::Error);
    const QString ok = QStringLiteral("Already link to device!");
    const QString wrong = QStringLiteral("Password is not correct!");
    const QString invalid = QStringLiteral("Password is invalid!");
    const QString panel = QStringLiteral("127.0.0.2");

    QTest::newRow("right password") << "123456" << 0 << panel << "123456" << ok << info << true;
    QTest::newRow("wrong password")
        << "123456" << 0 << panel << "123465" << wrong << error << false;
    // Empty or short passwords are padded with leading zeros: "" becomes 000000 and "42" becomes
    // 000042, never 420000.
    QTest::newRow("empty is six zeros") << "000000" << 0 << panel << "" << ok << info << true;
    QTest::newRow("empty against a set password")
        << "123456" << 0 << panel << "" << wrong << error << false;
    QTest::newRow("short padded with zeros")
        << "000042" << 0 << panel << "42" << ok << info << true;
    QTest::newRow("short not shifted") << "420000" << 0 << panel << "42" << wrong << error << false;
    // "12.5" rounds half to even, giving 12, which is then padded to 000012.
    QTest::newRow("fraction rounded half to even")
        << "000012" << 0 << panel << "12.5" << ok << info << true;
    // With dropped set to 1, the panel ignores the first request and answers the second. With 2,
    // neither is answered and the dialog reports that no device was found.
    QTest::newRow("second request answered")
        << "987654" << 1 << panel << "987654" << ok << info << true;
    QTest::newRow("second request, wrong password")
        << "987654" << 1 << panel << "987650" << wrong << error << false;
    QTest::newRow("neither request answered") << "123456" << 2 << panel << "123456"
                                              << "No finded device!" << error << false;
    QTest::newRow("no panel at the address") << "123456" << 0 << "127.0.0.9"
                                             << "123456"
                                             << "No finded device!" << error << false;
    QTest::newRow("octet above 255") << "123456" << 0 << "256.1.1.1"
                                     << "123456"
                                     << "'256.1.1.1' is invaild IP" << info << false;
    QTest::newRow("empty octet") << "123456" << 0 << "127.0..2"
                                 << "123456"
                                 << "'127.0..2' is invaild IP" << info << false;
    QTest::newRow("letters") << "123456" << 0 << panel << "12ab" << invalid << info << false;
    // Both entries are bad and the password message is shown, so the password is checked first.
    QTest::newRow("password checked before the address") << "123456" << 0 << "256.1.1.1"
                                                         << "12ab" << invalid << info << false;
    // "-5" is refused as invalid even though the panel's digits are 000005.
    QTest::newRow("minus sign") << "000005" << 0 << panel << "-5" << invalid << info << false;
}

void TestFrmSetIp::connect()
{
    QFETCH(QString, panelPassword);
    QFETCH(int, dropped);
    QFETCH(QString, address);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(bool, linked);

    PanelBench bench;
    PanelEngine &panel = bench.addPanel(2);
    // The panel's password is stored as six digits, and dropFirst makes it ignore that many
    // requests before answering.
    panel.password = digitsOf(panelPassword);
    panel.dropFirst(dropped);
    QVERIFY(bench.ready);
    MduNet &net = bench.link.net();
    net.DeviceIp = QStringLiteral("127.0.0.5"); // an earlier connection
    // With PasswordOk also set, each outcome shows whether the earlier connection is kept,
    // replaced or cleared.
    net.PasswordOk = true;

    frmSetIp dialog(bench.link, bench.prompter);
    dialog.show();
    typeOctets(dialog, address.split(QLatin1Char('.')));
    typeInto(dialog, QStringLiteral("txtPassword"), typed);
    click(dialog, QStringLiteral("cmdOK"));

    QCOMPARE(bench.prompter.messages(), QStringList{message});
    QCOMPARE(bench.prompter.asked.front().title, QStringLiteral("System Alarm"));
    QCOMPARE(int(bench.prompter.asked.front().icon), icon);
    QCOMPARE(dialog.isVisible(), !linked);
    QCOMPARE(dialog.result(), linked ? int(QDialog::Accepted) : int(QDialog::Rejected));

    // An information icon without a link means the input was refused before anything was sent.
    const bool refusedBeforeAsking = icon == int(Prompter::Icon::Information) && !linked;
    if (linked) {
        QCOMPARE(net.DeviceIp, address);
        // On success the net holds the new address, the link holds its four bytes, and the typed
        // password equals the panel's six digits.
        QCOMPARE(bench.link.DeviceIpBytes, (std::array<quint8, 4>{127, 0, 0, 2}));
        QCOMPARE(net.TypedPassword, panel.password);
    } else if (refusedBeforeAsking) {
        // Bad input leaves the earlier connection's address untouched.
        QCOMPARE(net.DeviceIp, QStringLiteral("127.0.0.5"));
    } else {
        QVERIFY(net.DeviceIp.isEmpty()); // no panel: nothing is sent anywhere
    }
}

void TestFrmSetIp::octetsAreReadAsTheLinkReadsThem()
{
    // A leading zero makes an octet octal: "010" is the panel at 127.0.0.8, and the bytes the
    // settings dialog later shows must name that same panel.
    PanelBench bench;
    bench.addPanel(8);
    QVERIFY(bench.ready);
    frmSetIp dialog(bench.link, bench.prompter);
    dialog.show();
    typeOctets(dialog, {"127", "0", "0", "010"});
    click(dialog, QStringLiteral("cmdOK"));
    QCOMPARE(bench.prompter.messages(), QStringList{QStringLiteral("Already link to device!")});
    QCOMPARE(bench.link.DeviceIpBytes, (std::array<quint8, 4>{127, 0, 0, 8}));
}

void TestFrmSetIp::cancelChangesNothing()
{
    PanelBench bench;
    bench.addPanel(2);
    QVERIFY(bench.ready);
    MduNet &net = bench.link.net();
    net.DeviceIp = QStringLiteral("127.0.0.5");
    frmSetIp dialog(bench.link, bench.prompter);
    dialog.show();
    typeOctets(dialog, {"127", "0", "0", "2"});
    click(dialog, QStringLiteral("cmdCancel"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(net.DeviceIp, QStringLiteral("127.0.0.5"));
    // Cancel shows no message at all.
    QVERIFY(bench.prompter.asked.isEmpty());
}

void TestFrmSetIp::searchCommandOpensTheDialog()
{
    PanelBench bench;
    // captionOfModal runs the call and returns the caption of the modal window it opens, which
    // here is the IP-set dialog.
    QCOMPARE(captionOfModal([&] { showDeviceSearch(nullptr, bench.link, bench.prompter); }),
             QStringLiteral("IP set"));
}

} // namespace k26::test
