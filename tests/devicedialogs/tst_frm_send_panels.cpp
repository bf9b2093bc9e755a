// "Send to panels" against virtual panels on loopback, through the link's own socket.

#include "tst_frm_send_panels.h"
#include "../download/download_fixture.h"
#include "panel_bench.h"

#include "devicedialogs/frm_send_panels.h"
#include "devicedialogs/frm_set_ip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

namespace k26::test {

namespace {

// This makes 768 rows in all. A fully sent panel shows "768 of 768" in its rows column, and its
// rowsCompleted must reach 768.
const int PageRows = 4 * 192; // the sample's four pages

// One temporary directory serves the whole run and is created on the first call. It holds the
// sample download and the saved report, and initTestCase checks that it is valid.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Builds the sample download once, inside folder(), and hands its project to every Window.
// initTestCase checks that it ends at page index 3, so it has four pages, matching PageRows.
const Project &sample()
{
    static const SampleDownload s(folder().path());
    return s.project;
}

// The window on the bench's link, sending the sample's pages.
struct Window
{
    // This is declared before dialog so it is initialised first, because the dialog's busy
    // callback captures this and reads it. Tests set it to true to make the callback report
    // another download holding the link.
    bool busy = false;
    frmSendPanels dialog;

    // Each Window picks "All Page" to send, so every run sends the sample's four pages. The file
    // name passed here comes back as the report's project.
    explicit Window(PanelBench &bench)
        : dialog(bench.link, bench.prompter, sample(), QStringLiteral("hotel.hvp"), 1,
                 [this] { return busy; })
    {
        // Shortens the dialog's wait for each acknowledgement to 300 ms for these runs.
        dialog.setAckTimeoutMs(300);
        child<QComboBox>(dialog, QStringLiteral("cmbWhat"))->setCurrentText("All Page");
    }
    QTableWidget &table() { return *child<QTableWidget>(dialog, QStringLiteral("tblPanels")); }
    // The item must exist, as it does for rows added by addAddress or addPanel.
    QString cell(int row, int column) { return table().item(row, column)->text(); }
    QProgressBar *progress(int row)
    {
        // Returns null when that row's progress cell holds no QProgressBar widget.
        return qobject_cast<QProgressBar *>(table().cellWidget(row, frmSendPanels::ColProgress));
    }
    bool enabled(const QString &button) { return child<QPushButton>(dialog, button)->isEnabled(); }
    // Clicks a button and waits for the run it starts to end.
    bool runBy(const QString &button)
    {
        // The spy is attached before the click, so a runEnded emitted during the click itself is
        // still caught. wait returns false if no run ends within 20 seconds.
        QSignalSpy ended(&dialog, &frmSendPanels::runEnded);
        click(dialog, button);
        return ended.wait(20000);
    }
};

} // namespace

void TestFrmSendPanels::initTestCase()
{
    // Runs once before the other tests: the shared folder must exist and the sample must end at
    // page index 3.
    QVERIFY(folder().isValid());
    QCOMPARE(sample().MaxPageIndex, 3);
}

// Three panels, the second with another password: the other two take the pages, the second
// nothing; with its password put right, "Retry failed" sends to it alone.
void TestFrmSendPanels::eachPanelKeepsItsOutcomeAndRetryGoesToTheFailedOnly()
{
    PanelBench bench;
    for (int host : {2, 3, 4})
        bench.addPanel(host);
    QVERIFY(bench.ready);
    PanelEngine &guarded = *bench.engines[1];
    // The typed "4321" does not match these digits. The later "1234" is accepted against them.
    guarded.password = {0, 0, 1, 2, 3, 4};
    Window w(bench);
    w.dialog.show();
    for (int host : {2, 3, 4})
        QVERIFY(w.dialog.addAddress(QStringLiteral("127.0.0.%1").arg(host)));
    // Before any run there is no failure to retry and no outcome to report.
    QVERIFY(!w.enabled("cmdRetry"));
    QVERIFY(!w.enabled("cmdReport"));
    typeInto(w.dialog, QStringLiteral("txtPassword1"), QStringLiteral("4321"));

    QVERIFY(w.runBy("cmdStart"));
    const QStringList states{w.cell(0, frmSendPanels::ColState), w.cell(1, frmSendPanels::ColState),
                             w.cell(2, frmSendPanels::ColState)};
    QVERIFY2(states[0].startsWith("done") && states[2].startsWith("done"),
             qPrintable(states.join('|')));
    QVERIFY2(states[1].startsWith("password refused"), qPrintable(states[1]));
    // A done panel has acknowledged every row, "768 of 768". The refused one shows "0 of 768".
    QCOMPARE(w.cell(0, frmSendPanels::ColRows), QStringLiteral("%1 of %1").arg(PageRows));
    QCOMPARE(w.cell(1, frmSendPanels::ColRows), QStringLiteral("0 of %1").arg(PageRows));
    QCOMPARE(w.progress(2)->value(), w.progress(2)->maximum());
    QCOMPARE(w.progress(1)->value(), 0);
    for (int i : {0, 2})
        QCOMPARE(bench.engines[size_t(i)]->rowsCompleted, PageRows);
    // The refusal comes before any page data reaches the guarded panel.
    QCOMPARE(guarded.quartersReceived, 0);
    QVERIFY(w.enabled("cmdRetry"));
    QVERIFY(w.enabled("cmdStart"));

    // Kept to show that the retry sends nothing more to a panel that had already finished.
    const int firstQuarters = bench.engines[0]->quartersReceived;
    typeInto(w.dialog, QStringLiteral("txtPassword1"), QStringLiteral("1234"));
    QVERIFY(w.runBy("cmdRetry"));
    QVERIFY2(w.cell(1, frmSendPanels::ColState).startsWith("done"),
             qPrintable(w.cell(1, frmSendPanels::ColState)));
    QCOMPARE(guarded.rowsCompleted, PageRows);
    QCOMPARE(bench.engines[0]->quartersReceived, firstQuarters);
    QCOMPARE(bench.engines[2]->rowsCompleted, PageRows);
    // With every panel now done, nothing is left to retry.
    QVERIFY(!w.enabled("cmdRetry"));

    // The report holds every panel's last outcome, as `k26 download --report` writes it.
    const QString report = folder().filePath(QStringLiteral("report.json"));
    // Queues the answer to the save prompt, so clicking cmdReport writes report.json into the
    // shared folder.
    bench.prompter.files.push_back(Prompter::FileChoice{report, QStringLiteral("report.json"), 0});
    click(w.dialog, QStringLiteral("cmdReport"));
    QFile f(report);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(f.readAll()).object();
    QCOMPARE(json.value("what").toString(), QStringLiteral("pages"));
    QCOMPARE(json.value("project").toString(), QStringLiteral("hotel.hvp"));
    const QJsonArray panels = json.value("panels").toArray();
    QCOMPARE(panels.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject p = panels[i].toObject();
        QCOMPARE(p.value("address").toString(), QStringLiteral("127.0.0.%1").arg(2 + i));
        // Row 1 reports done as well, because the report keeps the retry's outcome rather than the
        // first refusal.
        QCOMPARE(p.value("outcome").toString(), QStringLiteral("done"));
        QCOMPARE(p.value("rowsAcknowledged").toInt(), PageRows);
    }
}

void TestFrmSendPanels::addressesAreCheckedAndListedOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("listed"); // empty: refused
    // This is the message the prompter must show; empty means no message at all.
    QTest::addColumn<QString>("told");
    QTest::newRow("new") << "127.0.0.9"
                         << "127.0.0.9"
                         << "";
    // Blanks around an address are trimmed before it is checked and listed.
    QTest::newRow("blanks around") << " 127.0.0.9 "
                                   << "127.0.0.9"
                                   << "";
    // This is the same address as the row that addPanel puts in first.
    QTest::newRow("listed already") << "127.0.0.2"
                                    << ""
                                    << "127.0.0.2 is listed already.";
    QTest::newRow("octet too big") << "1.2.3.400"
                                   << ""
                                   << "'1.2.3.400' is invaild IP";
    QTest::newRow("five octets") << "1.2.3.4.5"
                                 << ""
                                 << "'1.2.3.4.5' is invaild IP";
    QTest::newRow("nothing") << ""
                             << ""
                             << "'' is invaild IP";
    QTest::newRow("words") << "hall"
                           << ""
                           << "'hall' is invaild IP";
}

void TestFrmSendPanels::addressesAreCheckedAndListedOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    QFETCH(QString, told);
    PanelBench bench;
    Window w(bench);
    QVERIFY(w.dialog.addPanel(FoundPanel{"127.0.0.2", "00:1A:00:00:00:02", "Hall"}));
    QCOMPARE(w.dialog.addAddress(typed), !listed.isEmpty());
    QCOMPARE(w.table().rowCount(), listed.isEmpty() ? 1 : 2);
    if (!listed.isEmpty())
        QCOMPARE(w.cell(1, frmSendPanels::ColAddress), listed);
    // A refusal shows exactly one message, and an accepted address shows none.
    QCOMPARE(bench.prompter.messages(), told.isEmpty() ? QStringList{} : QStringList{told});
}

void TestFrmSendPanels::startNeedsACheckedPanel()
{
    PanelBench bench;
    Window w(bench);
    // An empty table gives Start nothing to send.
    QVERIFY(!w.enabled("cmdStart"));
    w.dialog.addAddress(QStringLiteral("127.0.0.2"));
    w.dialog.addAddress(QStringLiteral("127.0.0.3"));
    QVERIFY(w.enabled("cmdStart"));
    // Added addresses come in checked, and Start stays enabled while at least one row is checked.
    w.table().item(0, frmSendPanels::ColAddress)->setCheckState(Qt::Unchecked);
    QVERIFY(w.enabled("cmdStart"));
    w.table().item(1, frmSendPanels::ColAddress)->setCheckState(Qt::Unchecked);
    QVERIFY(!w.enabled("cmdStart"));
    // No run is going, so Cancel stays disabled.
    QVERIFY(!w.enabled("cmdCancel"));
}

// The search's "Send to panels..." hands over the panels it lists, MAC and description apart.
void TestFrmSendPanels::searchAnswersOpenTheWindow()
{
    PanelBench bench;
    PanelEngine &hall = bench.addPanel(2);
    hall.mac = {0x00, 0x1A, 0x0B, 0xC0, 0x01, 0xFE};
    hall.description = QStringLiteral("Hall East");
    bench.addPanel(3).description.clear();
    QVERIFY(bench.ready);
    frmSetIp dialog(bench.link, bench.prompter);
    // The button stays hidden until setSendToPanels gives the dialog a handler for the found
    // panels.
    QVERIFY(!child<QPushButton>(dialog, QStringLiteral("cmdSendPanels"))->isVisibleTo(&dialog));
    QList<FoundPanel> handed;
    dialog.setSendToPanels([&](QWidget *, const QList<FoundPanel> &found) { handed = found; });
    dialog.show();
    click(dialog, QStringLiteral("cmdSearch"));
    // The panels answer asynchronously, so the test polls until both have been found.
    QTRY_COMPARE(dialog.found().size(), 2);
    click(dialog, QStringLiteral("cmdSendPanels"));
    QCOMPARE(handed.size(), 2);
    // Sorted by address because the order in which the panels answer is not fixed.
    std::sort(handed.begin(), handed.end(),
              [](const FoundPanel &a, const FoundPanel &b) { return a.address < b.address; });
    QCOMPARE(handed[0].address, QStringLiteral("127.0.0.2"));
    QCOMPARE(handed[0].mac, QStringLiteral("00:1A:0B:C0:01:FE"));
    QCOMPARE(handed[0].description, QStringLiteral("Hall East"));
    QCOMPARE(handed[1].address, QStringLiteral("127.0.0.3"));
    // A cleared description reaches the handler as an empty string.
    QCOMPARE(handed[1].description, QString());
}

// Close while panels take the download asks first; No keeps it going, Yes cancels each panel.
void TestFrmSendPanels::closeWhileSendingAsksThenCancels()
{
    PanelBench bench;
    for (int host : {2, 3}) {
        // Each panel answers with a delay, so the run is still going when Close is clicked. ready
        // is checked after each panel is added.
        bench.addPanel(host).setDelayMs(5);
        QVERIFY(bench.ready);
    }
    Window w(bench);
    w.dialog.show();
    w.dialog.addAddress(QStringLiteral("127.0.0.2"));
    w.dialog.addAddress(QStringLiteral("127.0.0.3"));
    click(w.dialog, QStringLiteral("cmdStart"));
    QVERIFY(w.dialog.running());
    QVERIFY(bench.link.busy());
    QVERIFY(!w.enabled("cmdStart"));
    QVERIFY(w.enabled("cmdCancel"));
    // Waits until the first panel has taken some rows, so the cancel interrupts a send that is in
    // progress.
    QTRY_VERIFY(w.progress(0)->value() > 0);

    // The answers are used in order: the first Close gets No and the second gets Yes.
    bench.prompter.answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    click(w.dialog, QStringLiteral("cmdClose"));
    QVERIFY(w.dialog.isVisible());
    QVERIFY(w.dialog.running());
    click(w.dialog, QStringLiteral("cmdClose"));
    QVERIFY(!w.dialog.isVisible());
    QTRY_VERIFY(!w.dialog.running());
    QVERIFY(!bench.link.busy());
    for (int row : {0, 1})
        QCOMPARE(w.dialog.result(row)->state, FleetDownload::State::Cancelled);
    // The cancelled panel stopped short of all 768 rows.
    QVERIFY(bench.engines[0]->rowsCompleted < PageRows);
    // There is one question per Close click and none after the cancel.
    QCOMPARE(bench.prompter.asked.size(), 2);
}

// While the designer's own download holds the link, nothing starts.
void TestFrmSendPanels::anotherDownloadRunning()
{
    PanelBench bench;
    bench.addPanel(2);
    QVERIFY(bench.ready);
    Window w(bench);
    // From here on, the dialog's busy callback reports another download holding the link.
    w.busy = true;
    w.dialog.addAddress(QStringLiteral("127.0.0.2"));
    click(w.dialog, QStringLiteral("cmdStart"));
    QVERIFY(!w.dialog.running());
    QCOMPARE(bench.prompter.messages(),
             QStringList{QStringLiteral("A download is running. Wait for it to end.")});
    // Gives any stray send time to reach the panel before checking that it received nothing.
    QTest::qWait(50);
    QCOMPARE(bench.engines[0]->quartersReceived, 0);
}

} // namespace k26::test
