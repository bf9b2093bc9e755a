/*
 * Connects the program to a panel over the LAN by address and password, and can search the network
 * for panels. SearchList is a read-only text list of search answers that reports double-clicks as
 * caret positions. frmSetIp places its controls at fixed pixel positions. "Advance" switches
 * between a short and a tall height to hide or show the search area. Search answers arrive through
 * MduNet's searchAnswer signal and are appended one per line. Double-clicking a line copies its
 * address into the IP boxes. OK checks the password and address, stores them on the net and link
 * objects, and asks the panel. A panel that answers with the right password marks the link as
 * linked over the LAN.
 */
#include "devicedialogs/frm_set_ip.h"

#include "device/mdu_net.h"
#include "device/panel_link.h"
#include "device/wait_cursor.h"
#include "model/prompter.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

namespace k26 {

namespace {

// Heights are kept in twips and divided by this value to get pixels; for example, 3000 twips gives
// 200 pixels.
constexpr int TwipsPerPixel = 15;
// The dialog width in pixels. Control widths are derived from it, as in DialogWidth - 32 for a row
// with 16-pixel margins on both sides.
constexpr int DialogWidth = 340;

QTextCharFormat colourFormat(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    return f;
}

} // namespace

SearchList::SearchList(QWidget *parent) : QTextEdit(parent)
{
    // The list is read-only but stays selectable, so answers can be copied.
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::NoWrap);
}

void SearchList::appendLine(const QString &line)
{
    // A new block is added only when text already exists, so the first answer does not start with
    // an empty line. Each line is written in black.
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    if (!document()->isEmpty())
        c.insertBlock();
    c.insertText(line, colourFormat(Qt::black));
}

void SearchList::markRange(int start, int end)
{
    // Everything is repainted black first, so at most one picked line stays red.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(colourFormat(Qt::black));

    QTextCursor line(document());
    line.setPosition(start);
    line.setPosition(end, QTextCursor::KeepAnchor);
    line.mergeCharFormat(colourFormat(Qt::red));
    // No selection left behind: its highlight would hide the red.
    line.setPosition(start);
    setTextCursor(line);
}

void SearchList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler is not called, so Qt's word selection does not happen. Only the caret
    // position under the pointer is emitted.
    const int caret = cursorForPosition(event->position().toPoint()).position();
    emit doubleClickedAt(caret);
    event->accept();
}

frmSetIp::frmSetIp(PanelLink &link, Prompter &prompter, QWidget *parent)
    : QDialog(parent, fixedDialogFlags()), m_link(link), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmSetIp"));
    setWindowTitle(QStringLiteral("IP set"));
    buildControls();
    setFixedSize(DialogWidth, StartHeightTwips / TwipsPerPixel);

    MduNet &net = m_link.net();
    // Search answers are appended as they arrive. Each computer IP change replaces the whole label
    // text, including the "Computer IP:" caption.
    connect(&net, &MduNet::searchAnswer, this, &frmSetIp::appendAnswer);
    connect(&net, &MduNet::computerIpChanged, m_pcIp, &QLabel::setText);
}

void frmSetIp::buildControls()
{
    auto *title = new QLabel(QStringLiteral("HVN-K26 IP Set"), this);
    title->setObjectName(QStringLiteral("Label1_2"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    title->setGeometry(16, 12, DialogWidth - 32, 28);

    auto *linkIp = new QLabel(QStringLiteral("Link IP"), this);
    linkIp->setObjectName(QStringLiteral("Label1_0"));
    linkIp->setGeometry(16, 56, 80, 22);

    m_ip.create(this);
    for (int i = 0; i < 4; ++i) {
        // Boxes sit at x = 100, 156, 212 and 268, each 44 pixels wide. The dots at 144, 200 and
        // 256 fill the 12-pixel gaps between them.
        m_ip.boxes[i]->setGeometry(100 + i * 56, 54, 44, 24);
        if (i < 3) {
            auto *dot = new QLabel(QStringLiteral("."), this);
            dot->setAlignment(Qt::AlignCenter);
            dot->setGeometry(144 + i * 56, 54, 12, 24);
        }
    }

    auto *passwordLabel = new QLabel(QStringLiteral("Password:"), this);
    passwordLabel->setObjectName(QStringLiteral("Label1_1"));
    passwordLabel->setGeometry(16, 96, 80, 22);
    m_password = newPasswordBox(this);
    m_password->setGeometry(100, 94, 100, 24);

    m_pcIp = new QLabel(QStringLiteral("Computer IP:"), this);
    m_pcIp->setObjectName(QStringLiteral("lblPcIP"));
    m_pcIp->setGeometry(16, 136, DialogWidth - 32, 22);

    const auto button = [this](const QString &name, const QString &text, int x, int y) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setGeometry(x, y, 96, 30);
        return b;
    };
    m_advance = button(QStringLiteral("cmdAdvance"), QStringLiteral("Advance"), 16, 184);
    m_ok = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), 122, 184);
    m_cancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 228, 184);
    // OK is the default button, so Enter in the address or password boxes runs cmdOK_Click.
    m_ok->setDefault(true);

    // Below the short height: hidden while the dialog is short.
    m_search = new SearchList(this);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setGeometry(16, 274, DialogWidth - 32, 90);
    m_searchButton = button(QStringLiteral("cmdSearch"), QStringLiteral("Search"), 16, 370);
    m_sendButton =
        button(QStringLiteral("cmdSendPanels"), QStringLiteral("Send to panels..."), 122, 370);
    // 340 - 16 - 122 = 202 pixels, which stretches the button to the same right margin as the
    // list.
    m_sendButton->setFixedWidth(DialogWidth - 16 - 122);
    // The button stays hidden until setSendToPanels supplies a callback.
    m_sendButton->hide();

    connect(m_advance, &QPushButton::clicked, this, &frmSetIp::cmdAdvance_Click);
    connect(m_ok, &QPushButton::clicked, this, &frmSetIp::cmdOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_searchButton, &QPushButton::clicked, this, &frmSetIp::cmdSearch_Click);
    connect(m_search, &SearchList::doubleClickedAt, this, &frmSetIp::pickLineAt);
    connect(m_sendButton, &QPushButton::clicked, this, [this] {
        // The callback gets the panels parsed from the current list, and lines that do not parse
        // are dropped.
        if (m_send)
            m_send(this, found());
    });
}

void frmSetIp::setSendToPanels(SendToPanels send)
{
    m_send = std::move(send);
    // Passing an empty function hides the button again.
    m_sendButton->setVisible(bool(m_send));
}

QList<FoundPanel> frmSetIp::found() const
{
    QList<FoundPanel> panels;
    // Splitting on newlines matches appendLine's one block per answer.
    const QStringList lines = m_search->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (const auto panel = parseSearchAnswer(line))
            panels << *panel;
    return panels;
}

void frmSetIp::cmdAdvance_Click()
{
    const int shortHeight = ShortHeightTwips / TwipsPerPixel;
    const int tallHeight = TallHeightTwips / TwipsPerPixel;
    // Only the exact short height switches to tall. Any other height switches to short.
    setFixedSize(width(), height() == shortHeight ? tallHeight : shortHeight);
}

void frmSetIp::cmdSearch_Click()
{
    const WaitCursor busy;
    MduNet &net = m_link.net();
    // The flag is set and the list is emptied before the search is sent, so the answers land in an
    // empty list.
    net.Searching = true;
    m_search->clear();
    net.NetSearch();
}

void frmSetIp::appendAnswer(const QString &line)
{
    QString text = line;
    // Trailing CR and LF are removed, so each answer stays one line and no blank lines appear
    // between answers.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    m_search->appendLine(text);
}

void frmSetIp::pickLineAt(int caret)
{
    const QString text = m_search->toPlainText();
    caret = qBound(0, caret, int(text.size()));
    // The line runs from just after the newline before the caret up to and including the next
    // newline, or to the end of the text.
    const int start = caret == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), caret - 1)) + 1;
    const int feed = int(text.indexOf(QLatin1Char('\n'), start));
    const int end = feed < 0 ? int(text.size()) : feed + 1;
    const QString line = text.mid(start, end - start);

    // The address ends two characters before "(" (a blank lies between them). A line that
    // holds no address is not picked at all.
    const int paren = int(line.indexOf(QLatin1Char('(')));
    // A missing "(" (index -1) or one at index 0 leaves no room for an address.
    if (paren < 1)
        return;
    QString rest = line.left(paren - 1);
    for (int i = 0; i < 3; ++i) {
        const int dot = int(rest.indexOf(QLatin1Char('.')));
        if (dot < 0)
            break;
        m_ip.boxes[i]->setText(rest.left(dot));
        rest = rest.mid(dot + 1);
    }
    m_ip.boxes[3]->setText(rest);
    m_search->markRange(start, end);
}

std::optional<std::array<quint8, 6>> frmSetIp::parsePassword()
{
    // An empty box counts as the number 0 and still goes through the same pattern and digits
    // steps.
    double number = 0;
    if (!m_password->text().isEmpty()) {
        const auto typed = devicetext::passwordNumber(m_password->text());
        if (!typed) {
            m_prompter.message(devicetext::passwordInvalid(), devicetext::alarmTitle(),
                               Prompter::Icon::Information);
            return std::nullopt;
        }
        number = *typed;
    }
    const auto digits = devicetext::passwordDigits(devicetext::passwordPattern(number));
    if (!digits)
        m_prompter.message(devicetext::passwordInvalid(), devicetext::alarmTitle(),
                           Prompter::Icon::Information);
    return digits;
}

bool frmSetIp::askPassword()
{
    MduNet &net = m_link.net();
    // Both flags are cleared so this exchange sets them fresh. There are at most two requests,
    // each followed by a wait, and the method returns true at the first acknowledgement.
    net.NetAck = false;
    net.PasswordOk = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        net.NetReadPassword();
        if (net.NetWaitAck())
            return true;
    }
    return false;
}

void frmSetIp::failConnection(const QString &text)
{
    // The error is shown first, and then the net's address is emptied.
    m_prompter.message(text, devicetext::alarmTitle(), Prompter::Icon::Error);
    // No panel: an empty address sends nowhere, where a made-up one would leave the machine.
    m_link.net().DeviceIp.clear();
}

void frmSetIp::cmdOK_Click()
{
    const auto password = parsePassword();
    if (!password)
        return;
    MduNet &net = m_link.net();
    net.TypedPassword = *password;

    const QString address = m_ip.joined();
    if (!MduNet::IsValidIp(address)) {
        m_prompter.message(devicetext::invalidIp(address), devicetext::alarmTitle(),
                           Prompter::Icon::Information);
        return;
    }
    // The address text and its bytes are recorded before the panel is asked.
    net.DeviceIp = address;
    m_link.DeviceIpBytes = m_ip.bytes();

    // The wait cursor covers only the exchange and is dropped before any message box appears.
    std::optional<WaitCursor> busy(std::in_place);
    const bool answered = askPassword();
    busy.reset();
    if (!answered) {
        failConnection(QStringLiteral("No finded device!"));
        return;
    }
    // The panel answered, but it did not accept the password.
    if (!net.PasswordOk) {
        failConnection(QStringLiteral("Password is not correct!"));
        return;
    }
    // The panel answered over the LAN: the link uses the LAN from now on, and shows it.
    m_link.UseLan = true;
    m_link.DeviceLinked = true;
    m_link.LinkMissCount = 0;
    // The indicator is refreshed only after all three link fields are set, so it shows the new LAN
    // link.
    m_link.refreshIndicator();
    m_prompter.message(QStringLiteral("Already link to device!"), devicetext::alarmTitle(),
                       Prompter::Icon::Information);
    accept();
}

} // namespace k26
