/*
 * Drives the Value and Bar dialogs through the same tests. Each test builds a record with known
 * fields, opens the matching dialog on it, and lets a callback set controls or press OK. It then
 * reads back the title, the verdict and the record. runDialog does the opening and reading, and
 * Outcome carries the results back. Each _data slot adds one row per kind, so both dialogs face
 * the same inputs and must give the same answers.
 */
#include "tst_address_dialogs.h"

#include "dialogs/frm_set_bar.h"
#include "dialogs/frm_set_val.h"
#include "scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace k26::test {

namespace {

// Records of both kinds with every field distinct, so a field lost on the way shows.
ValueRec valueRec(qint16 left, qint16 top, qint16 channel)
{
    ValueRec r;
    r.Left = left;
    r.Top = top;
    r.Reserved1 = 8;
    r.DmxChannel = channel;
    return r;
}

BarRec barRec(qint16 left, qint16 top, qint16 channel)
{
    BarRec r;
    r.Left = left;
    r.Top = top;
    r.Width = 21;
    r.Height = 98;
    r.Reserved1 = 1;
    r.DmxChannel = channel;
    r.Reserved2 = 3;
    return r;
}

// Opens the dialog of `kind` ("Value" or "Bar") on a record, lets `act` work on it, and gives
// the record as the dialog holds it afterwards with the dialog's verdict.
struct Outcome
{
    QString title;
    int result = 0;
    qint16 left = 0;
    qint16 top = 0;
    qint16 channel = 0;
    bool otherFieldsKept = false;
};

// Dialog is expected to take the record and prompter in its constructor and to give the edited
// copy back through record().
template <typename Dialog, typename Rec>
Outcome runDialog(const Rec &rec, Prompter &prompter,
                  const std::function<void(AddressDialog &)> &act)
{
    // The dialog is shown before act runs, so the mouse clicks reach visible buttons and
    // isVisible() afterwards tells whether OK closed it.
    Dialog dialog(rec, prompter);
    dialog.show();
    act(dialog);
    Outcome o;
    o.title = dialog.windowTitle();
    // result() is read after act. A dialog whose OK was refused keeps the Rejected verdict it
    // started with.
    o.result = dialog.result();
    const Rec out = dialog.record();
    o.left = out.Left;
    o.top = out.Top;
    o.channel = out.DmxChannel;
    // The output is copied and the three editable fields are put back to their input values, so
    // the copy equals the input only if no other field changed. For example, a Bar whose Width of
    // 21 were lost would make otherFieldsKept false.
    Rec same = out;
    same.Left = rec.Left;
    same.Top = rec.Top;
    same.DmxChannel = rec.DmxChannel;
    o.otherFieldsKept = same == rec;
    return o;
}

// Any kind other than "Value" gets the Bar dialog.
Outcome run(const QString &kind, qint16 left, qint16 top, qint16 channel, Prompter &prompter,
            const std::function<void(AddressDialog &)> &act)
{
    if (kind == QLatin1String("Value"))
        return runDialog<frmSetVal>(valueRec(left, top, channel), prompter, act);
    return runDialog<frmSetBar>(barRec(left, top, channel), prompter, act);
}

void pressOk(AddressDialog &d)
{
    // The button is clicked rather than accept() called, so the dialog's own OK handling runs,
    // including its checks of the boxes.
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

void addKinds()
{
    QTest::addColumn<QString>("kind");
}

} // namespace

void TestAddressDialogs::untouchedRoundTrip_data()
{
    addKinds();
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("shown");
    for (const char *kind : {"Value", "Bar"}) {
        const QString k = QString::fromLatin1(kind);
        // The stored channel counts from zero and the list entry from one: 0 shows "1" and 511
        // shows "512".
        QTest::addRow("%s channel 1", kind) << k << 16 << 20 << 0 << "1";
        // Left -3 and Top 32767, the largest qint16, check that signed 16-bit edges come back
        // unchanged.
        QTest::addRow("%s channel 512", kind) << k << -3 << 32767 << 511 << "512";
        // A channel past the list is shown as stored and kept.
        QTest::addRow("%s channel 600", kind) << k << 0 << 0 << 600 << "(stored 600)";
    }
}

void TestAddressDialogs::untouchedRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, channel);
    QFETCH(QString, shown);
    ScriptedPrompter prompter;
    QString shownText;
    QString leftText;
    int entries = 0;
    const Outcome o =
        run(kind, qint16(left), qint16(top), qint16(channel), prompter, [&](AddressDialog &d) {
            // Read before OK, so they show what the dialog opened with.
            shownText = d.addressList()->currentText();
            leftText = d.leftBox()->text();
            entries = d.addressList()->count();
            pressOk(d);
        });
    QCOMPARE(o.title, kind + QStringLiteral(" Property"));
    QCOMPARE(shownText, shown);
    QCOMPARE(leftText, QString::number(left));
    // The list offers the 512 channels. A stored channel past them, such as 600, adds its own
    // entry, giving 513.
    QCOMPARE(entries, channel < 512 ? 512 : 513);
    QCOMPARE(o.result, int(QDialog::Accepted));
    QCOMPARE(int(o.left), left);
    QCOMPARE(int(o.top), top);
    QCOMPARE(int(o.channel), channel);
    QVERIFY(o.otherFieldsKept);
    // An accepted dialog with nothing wrong shows no prompt.
    QVERIFY(prompter.asked.isEmpty());
}

void TestAddressDialogs::channelChoice_data()
{
    addKinds();
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("stored");
    for (const char *kind : {"Value", "Bar"}) {
        const QString k = QString::fromLatin1(kind);
        // The entry text is one more than the stored value, as in the round trip: "300" stores
        // 299.
        QTest::addRow("%s 512", kind) << k << "512" << 511;
        QTest::addRow("%s 1", kind) << k << "1" << 0;
        QTest::addRow("%s 300", kind) << k << "300" << 299;
    }
}

void TestAddressDialogs::channelChoice()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(int, stored);
    ScriptedPrompter prompter;
    // The record opens on channel 600, so the list starts on its extra entry. Picking a numbered
    // entry must replace the stored value.
    const Outcome o = run(kind, 10, 20, 600, prompter, [&](AddressDialog &d) {
        d.addressList()->setCurrentIndex(d.addressList()->findText(entry));
        d.leftBox()->setText(QStringLiteral("44"));
        d.topBox()->setText(QStringLiteral("55"));
        pressOk(d);
    });
    QCOMPARE(o.result, int(QDialog::Accepted));
    QCOMPARE(int(o.channel), stored);
    QCOMPARE(int(o.left), 44);
    QCOMPARE(int(o.top), 55);
    QVERIFY(o.otherFieldsKept);
}

void TestAddressDialogs::badLeftRefused_data()
{
    addKinds();
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("named");
    // Each row breaks one box: a word, 32768 (one past the largest qint16), or a fraction. "named"
    // is the field the message must begin with.
    QTest::newRow("Value, Left a word") << "Value"
                                        << "ten"
                                        << "5"
                                        << "Left";
    QTest::newRow("Bar, Left past 16 bits") << "Bar"
                                            << "32768"
                                            << "5"
                                            << "Left";
    QTest::newRow("Value, Top with a fraction") << "Value"
                                                << "5"
                                                << "2.5"
                                                << "Top";
}

void TestAddressDialogs::badLeftRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QString, named);
    ScriptedPrompter prompter;
    bool stillOpen = false;
    const Outcome o = run(kind, 10, 20, 7, prompter, [&](AddressDialog &d) {
        d.leftBox()->setText(left);
        d.topBox()->setText(top);
        // A channel is picked as well, so the test also proves the channel change is dropped when
        // a box is refused, leaving 7.
        d.addressList()->setCurrentIndex(100);
        pressOk(d);
        stillOpen = d.isVisible();
    });
    // A refused OK leaves the dialog open with its record still at 10, 20 and channel 7.
    QVERIFY(stillOpen);
    QCOMPARE(o.result, int(QDialog::Rejected));
    QCOMPARE(int(o.left), 10);
    QCOMPARE(int(o.top), 20);
    QCOMPARE(int(o.channel), 7);
    // Exactly one message is raised, under the title "HVN-K26". In the "Top with a fraction" row
    // Left is valid, so the message must name Top.
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(prompter.messages().at(0).startsWith(named));
    QCOMPARE(prompter.asked.at(0).title, QStringLiteral("HVN-K26"));
}

} // namespace k26::test
