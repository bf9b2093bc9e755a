#pragma once

#include "devicedialogs/device_dialogs.h"
#include "devicedialogs/frm_send_panels.h"

#include <QDialog>
#include <QTextEdit>

class QLabel;
class QLineEdit;
class QPushButton;

namespace k26 {

class PanelLink;
class Prompter;

// The list of answering panels: read-only rich text, one line per panel, able to colour one
// line. A double-click reports the caret position it lands on.
class SearchList : public QTextEdit
{
    Q_OBJECT
public:
    explicit SearchList(QWidget *parent = nullptr);

    // Adds one line as plain text (a panel's description is never read as markup).
    void appendLine(const QString &line);
    // Colours the whole list black, then [start, end) red, and puts the caret on that line.
    void markRange(int start, int end);

signals:
    void doubleClickedAt(int caret);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// Device search and connection: finds panels by broadcast, lets the user pick or type one,
// and checks its password before the address is taken for the LAN link.
class frmSetIp : public QDialog
{
    Q_OBJECT
public:
    // Heights in twips: at start (list shown), and the two that "Advance" switches between.
    static constexpr int StartHeightTwips = 6135;
    static constexpr int ShortHeightTwips = 4050;
    static constexpr int TallHeightTwips = 6570;

    frmSetIp(PanelLink &link, Prompter &prompter, QWidget *parent = nullptr);

    // Picks the line of the search list around a caret position: fills the octet boxes from
    // its address and marks it red.
    void pickLineAt(int caret);

    // What "Send to panels..." does with the panels the search found; without it the button
    // is not shown.
    void setSendToPanels(SendToPanels send);
    // The panels of the search list, in its order.
    QList<FoundPanel> found() const;

private:
    void buildControls();
    void cmdAdvance_Click();
    void cmdSearch_Click();
    void cmdOK_Click();
    void appendAnswer(const QString &line);
    // The typed password as six digit values; nothing after telling the user it is invalid.
    std::optional<std::array<quint8, 6>> parsePassword();
    // Sends the read-password request up to twice; true when the panel acknowledged.
    bool askPassword();
    void failConnection(const QString &text);

    PanelLink &m_link;
    Prompter &m_prompter;
    OctetBoxes m_ip;
    QLineEdit *m_password = nullptr;
    QLabel *m_pcIp = nullptr;
    QPushButton *m_advance = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    SearchList *m_search = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_sendButton = nullptr;
    SendToPanels m_send;
};

} // namespace k26
