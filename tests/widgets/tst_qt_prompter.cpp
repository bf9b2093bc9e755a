// The program's prompter answers as the user did: real message boxes, file choosers, colour and
// font pickers, driven by click and by key.

#include "widgets/qt_prompter.h"

#include "modal_watch.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

// QTest columns and QFETCH need these enums to be registered metatypes.
Q_DECLARE_METATYPE(Prompter::Buttons)
Q_DECLARE_METATYPE(Prompter::Answer)

namespace {

// The dialog's own button of a standard role, as a user sees it.
QAbstractButton *dialogButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    // Gives null when the dialog has no button box; callers check for that or click the result
    // directly.
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// Types into the file chooser's name box and presses Return there.
void typeFileName(QWidget *dialog, const QString &name)
{
    // fileNameEdit is the name of the file name box in Qt's widget-based file dialog. If the
    // chooser has no such child, QVERIFY records the failure and returns from this helper only.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    // Set whole: typed key by key, the name would open the completer's list, which would
    // take the Return.
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestQtPrompter : public QObject
{
    Q_OBJECT

private slots:
    void messageAnswers_data();
    void messageAnswers();
    void messageShowsWhatItWasGiven();
    void closedWithoutAButton_data();
    void closedWithoutAButton();
    void fileChoosers();
    void colourPicker();
    void fontPicker();
};

void TestQtPrompter::messageAnswers_data()
{
    // Each row gives the buttons the box offers, what the user does, and the answer message() must
    // return.
    QTest::addColumn<Prompter::Buttons>("buttons");
    // "Ok", "Cancel", "Yes", "No": that button clicked; "Return", "Escape": that key;
    // "close": the box's close button.
    QTest::addColumn<QString>("action");
    QTest::addColumn<Prompter::Answer>("answer");
    using B = Prompter::Buttons;
    using A = Prompter::Answer;
    // A local table walked by a loop keeps each case on a single line.
    const struct
    {
        const char *name;
        B buttons;
        const char *action;
        A answer;
    } rows[] = {
        {"Ok: click", B::Ok, "Ok", A::Ok},
        {"Ok: Return", B::Ok, "Return", A::Ok},
        {"Ok: Escape", B::Ok, "Escape", A::Ok},
        {"Ok: close box", B::Ok, "close", A::Ok},
        {"OkCancel: click OK", B::OkCancel, "Ok", A::Ok},
        {"OkCancel: click Cancel", B::OkCancel, "Cancel", A::Cancel},
        {"OkCancel: Return", B::OkCancel, "Return", A::Ok},
        {"OkCancel: Escape", B::OkCancel, "Escape", A::Cancel},
        {"OkCancel: close box", B::OkCancel, "close", A::Cancel},
        {"YesNo: click Yes", B::YesNo, "Yes", A::Yes},
        {"YesNo: click No", B::YesNo, "No", A::No},
        {"YesNo: Return", B::YesNo, "Return", A::Yes},
        {"YesNo: Escape", B::YesNo, "Escape", A::No},
        {"YesNo: close box", B::YesNo, "close", A::No},
        {"YesNoCancel: click Yes", B::YesNoCancel, "Yes", A::Yes},
        {"YesNoCancel: click No", B::YesNoCancel, "No", A::No},
        {"YesNoCancel: click Cancel", B::YesNoCancel, "Cancel", A::Cancel},
        {"YesNoCancel: Return", B::YesNoCancel, "Return", A::Yes},
        {"YesNoCancel: Escape", B::YesNoCancel, "Escape", A::Cancel},
        {"YesNoCancel: close box", B::YesNoCancel, "close", A::Cancel},
        {"YesNoDefaultNo: click Yes", B::YesNoDefaultNo, "Yes", A::Yes},
        {"YesNoDefaultNo: click No", B::YesNoDefaultNo, "No", A::No},
        {"YesNoDefaultNo: Return", B::YesNoDefaultNo, "Return", A::No},
        {"YesNoDefaultNo: Escape", B::YesNoDefaultNo, "Escape", A::No},
        {"YesNoDefaultNo: close box", B::YesNoDefaultNo, "close", A::No},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.buttons << QString::fromLatin1(r.action) << r.answer;
}

// onNextModal is registered before message() blocks in the box's own event loop, and the handler
// runs inside that loop.
void TestQtPrompter::messageAnswers()
{
    QFETCH(Prompter::Buttons, buttons);
    QFETCH(QString, action);
    QFETCH(Prompter::Answer, answer);
    QtPrompter prompter;
    QStringList shownButtons;
    onNextModal(this, [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        // Button texts are collected with their & mnemonic markers removed, and only counted at
        // the end.
        for (QAbstractButton *b : box->buttons())
            shownButtons << b->text().remove(QLatin1Char('&'));
        // Keys go to the box itself, so Return triggers its default button and Escape its escape
        // button. With Ok alone, that makes Escape and the close button also answer Ok, and with
        // YesNoDefaultNo, Return answers No.
        if (action == QLatin1String("Return") || action == QLatin1String("Escape")) {
            QTest::keyClick(box,
                            action == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        } else if (action == QLatin1String("close")) {
            box->close();
        } else {
            // An action name missing from this map gives NoButton, and button() then returns null,
            // which QVERIFY2 reports along with the name.
            const QMap<QString, QMessageBox::StandardButton> named{
                {QStringLiteral("Ok"), QMessageBox::Ok},
                {QStringLiteral("Cancel"), QMessageBox::Cancel},
                {QStringLiteral("Yes"), QMessageBox::Yes},
                {QStringLiteral("No"), QMessageBox::No}};
            QAbstractButton *b = box->button(named.value(action, QMessageBox::NoButton));
            QVERIFY2(b, qPrintable(action));
            QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    QCOMPARE(prompter.message(QStringLiteral("Start Downloading?"), QStringLiteral("HVN-K26"),
                              Prompter::Icon::Question, buttons),
             answer);
    // Ok alone shows 1 button and YesNoCancel shows 3; every other set, YesNoDefaultNo included,
    // shows 2.
    const int expectedButtons = buttons == Prompter::Buttons::Ok            ? 1
                                : buttons == Prompter::Buttons::YesNoCancel ? 3
                                                                            : 2;
    QCOMPARE(shownButtons.size(), expectedButtons);
}

void TestQtPrompter::messageShowsWhatItWasGiven()
{
    QtPrompter prompter;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModal(this, [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        // Clicking OK ends the box, so message() returns once the handler has captured what was
        // shown.
        box->button(QMessageBox::Ok)->click();
    });
    prompter.message(QStringLiteral("Data download failed!"), QStringLiteral("HVN-K26"),
                     Prompter::Icon::Error);
    QCOMPARE(text, QStringLiteral("Data download failed!"));
    QCOMPARE(title, QStringLiteral("HVN-K26"));
    // The program's Error icon is shown as the box's Critical icon, while text and title pass
    // through unchanged.
    QCOMPARE(icon, QMessageBox::Critical);
}

void TestQtPrompter::closedWithoutAButton_data()
{
    QTest::addColumn<Prompter::Buttons>("buttons");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::newRow("Ok") << Prompter::Buttons::Ok << Prompter::Answer::Ok;
    QTest::newRow("OkCancel") << Prompter::Buttons::OkCancel << Prompter::Answer::Cancel;
    QTest::newRow("YesNo") << Prompter::Buttons::YesNo << Prompter::Answer::No;
    QTest::newRow("YesNoCancel") << Prompter::Buttons::YesNoCancel << Prompter::Answer::Cancel;
    QTest::newRow("YesNoDefaultNo") << Prompter::Buttons::YesNoDefaultNo << Prompter::Answer::No;
}

// A box that ends with something other than one of its buttons (done(-1) from elsewhere) is
// read as the box's way out, never as one of the other answers.
void TestQtPrompter::closedWithoutAButton()
{
    QFETCH(Prompter::Buttons, buttons);
    QFETCH(Prompter::Answer, answer);
    // answerFor maps a dialog result code to an answer. A code that is none of the set's buttons,
    // here -1 or Abort, becomes the set's way out: Ok for Ok alone, Cancel where there is a Cancel
    // button, otherwise No.
    QCOMPARE(QtPrompter::answerFor(-1, buttons), answer);
    QCOMPARE(QtPrompter::answerFor(QMessageBox::Abort, buttons), answer);
}

void TestQtPrompter::fileChoosers()
{
    // The temporary folder and everything in it are removed when the test ends.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("lobby.hvp"));
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[ HVN-K26 1.0.4 ]\r\n");
    }
    QtPrompter prompter;
    const QString filter = QStringLiteral("Project Files (*.hvp)|*.hvp");

    // Open: a name typed and Return.
    QString title;
    onNextModal(this, [&](QWidget *w) {
        title = w->windowTitle();
        typeFileName(w, existing);
    });
    // The result holds the full path and, separately, the bare file name as its title.
    auto picked = prompter.openFile(QStringLiteral("Open"), filter, QString());
    QVERIFY(picked);
    QCOMPARE(title, QStringLiteral("Open"));
    QCOMPARE(picked->path, existing);
    QCOMPARE(picked->title, QStringLiteral("lobby.hvp"));

    // Open: Escape.
    onNextModal(this, [&](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!prompter.openFile(QStringLiteral("Open"), filter, QString()));

    // Save: a name without extension gets the filter's.
    onNextModal(this, [&](QWidget *w) { typeFileName(w, dir.filePath(QStringLiteral("hall"))); });
    picked = prompter.saveFile(QStringLiteral("Save"), filter, QString(), 0);
    QVERIFY(picked);
    // "hall" typed without an extension comes back as "hall.hvp", taken from the filter's pattern.
    QCOMPARE(picked->path, dir.filePath(QStringLiteral("hall.hvp")));

    // Save over an existing file: the chooser asks first; No keeps the chooser open, whose
    // Cancel then gives nothing.
    onNextModal(this, [&](QWidget *chooser) {
        onNextModal(this, [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            box->button(QMessageBox::No)->click();
            QTimer::singleShot(50, chooser, [chooser] {
                auto *cancel = dialogButton(chooser, QDialogButtonBox::Cancel);
                QVERIFY(cancel);
                QTest::mouseClick(cancel, Qt::LeftButton);
            });
        });
        typeFileName(chooser, existing);
    });
    QVERIFY(!prompter.saveFile(QStringLiteral("Save"), filter, QString(), 0));
}

void TestQtPrompter::colourPicker()
{
    QtPrompter prompter;
    onNextModal(this, [&](QWidget *w) {
        auto *dialog = qobject_cast<QColorDialog *>(w);
        QVERIFY(dialog);
        // Red 0x12, green 0x34 and blue 0x56 come back packed as 0x563412.
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // 0x00BBGGRR both ways.
    QCOMPARE(prompter.chooseColor(0x0000FF), std::optional<quint32>(0x563412));

    quint32 shown = 0;
    onNextModal(this, [&](QWidget *w) {
        const QColor c = qobject_cast<QColorDialog *>(w)->currentColor();
        // Rebuilds the dialog's starting colour in the same 0x00BBGGRR layout, to check that the
        // value passed in was unpacked correctly: 0x00FF8040 is red 0x40, green 0x80, blue 0xFF.
        shown = quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Escape cancels, so chooseColor gives nothing even though a colour was shown.
    QVERIFY(!prompter.chooseColor(0x00FF8040));
    QCOMPARE(shown, 0x00FF8040u);
}

void TestQtPrompter::fontPicker()
{
    QtPrompter prompter;
    onNextModal(this, [&](QWidget *w) {
        auto *dialog = qobject_cast<QFontDialog *>(w);
        QVERIFY(dialog);
        QFont f = dialog->currentFont();
        f.setPointSize(14);
        dialog->setCurrentFont(f);
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    const auto chosen = prompter.chooseFont({QStringLiteral("DejaVu Sans"), 9, false, true});
    QVERIFY(chosen);
    // The size comes back as the 14 the dialog was set to. The name is only checked to be
    // non-empty, not to equal the requested family.
    QCOMPARE(chosen->size, 14.0);
    QVERIFY(!chosen->name.isEmpty());

    onNextModal(this, [&](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // Escape closes the font dialog, so chooseFont gives nothing.
    QVERIFY(!prompter.chooseFont({QStringLiteral("DejaVu Sans"), 9, false, false}));
}

QTEST_MAIN(TestQtPrompter)
#include "tst_qt_prompter.moc"
