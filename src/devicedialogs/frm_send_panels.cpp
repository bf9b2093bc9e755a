/*
 * Sends one project to several panels at once and tracks each panel's outcome. Each listed panel
 * is a table row with a check box, an optional password box, a progress bar, a row count and a
 * state. start and retryFailed pick rows, and run then builds a FleetDownload over the link's
 * socket. m_runRows maps each fleet index back to its table row. The fleet's panelChanged signal
 * drives showPanel, which copies each panel's state into m_results and into its row, and finished
 * drives endRun. m_results stays aligned with the table rows and feeds retries, the button states
 * and the saved JSON report.
 */
#include "devicedialogs/frm_send_panels.h"

#include "device/downloader.h"
#include "device/fleet_report.h"
#include "device/mdu_net.h"
#include "device/panel_access.h"
#include "device/panel_link.h"
#include "devicedialogs/device_dialogs.h"
#include "model/file_checks.h"
#include "model/own_texts.h"
#include "model/project.h"
#include "model/prompter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace k26 {

namespace {

// This caption is used as the window title and as the title of every message this dialog raises.
const QString Title = QStringLiteral("Send to panels");

// Pairs a combo caption with its DownloadWhat. The combo is filled in array order, so currentIndex
// indexes Choices directly.
struct Choice
{
    const char *caption;
    DownloadWhat what;
    const char *name; // as `k26 download --what` names it
};

// The designer's six download words.
const std::array<Choice, 6> Choices = {{
    {"All", DownloadWhat::All, "all"},
    {"All Page", DownloadWhat::Pages, "pages"},
    {"Now Page", DownloadWhat::Page, "page"},
    {"Now Time", DownloadWhat::Time, "time"},
    {"Album", DownloadWhat::Album, "album"},
    {"Scene", DownloadWhat::Scenes, "scenes"},
}};

// Converts milliseconds to seconds with one decimal; for example, 2500 gives "2.5".
QString seconds(qint64 ms)
{
    return QString::number(ms / 1000.0, 'f', 1);
}

// The text for the state column. A sending panel with a named step shows "name: step". An ended
// panel shows its time, as in "name (2.5 s)". Any other state shows its name alone.
QString stateText(const FleetDownload::Panel &p)
{
    const QString name = FleetDownload::stateName(p.state);
    if (p.state == FleetDownload::State::Sending && !p.step.isEmpty())
        return name + QStringLiteral(": ") + p.step;
    if (FleetDownload::ended(p.state))
        return name + QStringLiteral(" (%1 s)").arg(seconds(p.ms));
    return name;
}

} // namespace

std::optional<FoundPanel> parseSearchAnswer(const QString &line)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\S+) \(([0-9A-Fa-f:]*)\)-\[(.*) \]\s*$)"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch() || !MduNet::parseIp(m.captured(1)))
        return std::nullopt;
    return FoundPanel{m.captured(1), m.captured(2), m.captured(3)};
}

frmSendPanels::frmSendPanels(PanelLink &link, Prompter &prompter, const Project &project,
                             const QString &projectFile, int currentPage,
                             std::function<bool()> busy, QWidget *parent)
    : QDialog(parent), m_link(link), m_prompter(prompter), m_project(project),
      m_projectFile(projectFile), m_currentPage(currentPage), m_busy(std::move(busy))
{
    setObjectName(QStringLiteral("frmSendPanels"));
    setWindowTitle(Title);

    // Column count and indexes come from the Column enum, whose last member, Columns, is the
    // count.
    m_table = new QTableWidget(0, Columns, this);
    m_table->setObjectName(QStringLiteral("tblPanels"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Address"), QStringLiteral("Description"),
                                        QStringLiteral("MAC"), QStringLiteral("Password"),
                                        QStringLiteral("Progress"), QStringLiteral("Rows"),
                                        QStringLiteral("State")});
    m_table->verticalHeader()->hide();
    // Nothing is selectable or editable as text. Input comes only through the address check boxes
    // and the password cell widgets.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    m_table->setColumnWidth(ColAddress, 130);
    m_table->setColumnWidth(ColDescription, 130);
    m_table->setColumnWidth(ColMac, 130);
    m_table->setColumnWidth(ColPassword, 80);
    m_table->setColumnWidth(ColProgress, 150);
    m_table->setColumnWidth(ColRows, 110);
    // Checking or unchecking an address fires itemChanged, so Start turns on or off with it.
    connect(m_table, &QTableWidget::itemChanged, this, &frmSendPanels::updateButtons);

    // Buttons are created with auto-default off, so Enter in a password box does not start or
    // close anything.
    const auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    m_add = button(QStringLiteral("cmdAddAddress"), QStringLiteral("Add address..."));
    m_what = new QComboBox(this);
    m_what->setObjectName(QStringLiteral("cmbWhat"));
    // Captions are added in Choices order, which keeps each combo index equal to its Choices
    // index.
    for (const Choice &c : Choices)
        m_what->addItem(QString::fromLatin1(c.caption));
    m_start = button(QStringLiteral("cmdStart"), QStringLiteral("Start"));
    m_cancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    m_retry = button(QStringLiteral("cmdRetry"), QStringLiteral("Retry failed"));
    m_report = button(QStringLiteral("cmdReport"), QStringLiteral("Save report..."));
    m_close = button(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_add);
    top->addStretch();
    auto *whatCaption = new QLabel(QStringLiteral("Send:"), this);
    whatCaption->setObjectName(QStringLiteral("lblWhat"));
    top->addWidget(whatCaption);
    top->addWidget(m_what);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_summary, 1);
    for (QPushButton *b : {m_start, m_cancel, m_retry, m_report, m_close})
        bottom->addWidget(b);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_table, 1);
    column->addLayout(bottom);
    resize(900, 420);

    connect(m_add, &QPushButton::clicked, this, &frmSendPanels::askAddress);
    connect(m_start, &QPushButton::clicked, this, &frmSendPanels::start);
    connect(m_cancel, &QPushButton::clicked, this, &frmSendPanels::cancel);
    connect(m_retry, &QPushButton::clicked, this, &frmSendPanels::retryFailed);
    connect(m_report, &QPushButton::clicked, this, &frmSendPanels::saveReport);
    connect(m_close, &QPushButton::clicked, this, &frmSendPanels::reject);
    // The table starts empty, so only Add and the send choice start enabled, along with Close,
    // which is never disabled.
    updateButtons();
}

frmSendPanels::~frmSendPanels() = default;

bool frmSendPanels::running() const
{
    // This is false until the first run creates a fleet, and false again once that fleet stops
    // running.
    return m_fleet && m_fleet->running();
}

bool frmSendPanels::addPanel(const FoundPanel &panel)
{
    // Duplicates are found by exact address text. addAddress normalizes typed text first, so equal
    // addresses compare equal.
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->item(row, ColAddress)->text() == panel.address)
            return false;
    const int row = m_table->rowCount();
    // Signals stay blocked while the row is half built. Otherwise itemChanged would run
    // updateButtons, which reads every row's address item before this row has one.
    const QSignalBlocker quiet(m_table);
    m_table->insertRow(row);
    auto *address = new QTableWidgetItem(panel.address);
    address->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    address->setCheckState(Qt::Checked);
    m_table->setItem(row, ColAddress, address);
    m_table->setItem(row, ColDescription, new QTableWidgetItem(panel.description));
    m_table->setItem(row, ColMac, new QTableWidgetItem(panel.mac));
    auto *password = new QLineEdit(m_table);
    password->setObjectName(QStringLiteral("txtPassword%1").arg(row));
    password->setEchoMode(QLineEdit::Password);
    // At most six digits, or none. An empty box means this panel gets no password (passwordOf
    // returns nullopt).
    password->setMaxLength(6);
    password->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), password));
    password->setPlaceholderText(ownText(u"txtPasswordNone"));
    password->setToolTip(ownText(u"txtPasswordTip"));
    m_table->setCellWidget(row, ColPassword, password);
    auto *progress = new QProgressBar(m_table);
    // The range is a placeholder. showPanel sets the real range from the panel's row total once a
    // run includes this row.
    progress->setRange(0, 1);
    progress->setValue(0);
    m_table->setCellWidget(row, ColProgress, progress);
    m_table->setItem(row, ColRows, new QTableWidgetItem);
    m_table->setItem(row, ColState, new QTableWidgetItem);
    // One result slot per table row, in the same order, empty until the row is first sent to.
    m_results << std::nullopt;
    // This is called directly because the blocked table emits no itemChanged for the new checked
    // row.
    updateButtons();
    return true;
}

bool frmSendPanels::addAddress(const QString &text)
{
    const std::optional<quint32> ip = MduNet::parseIp(text.trimmed());
    if (!ip) {
        m_prompter.message(devicetext::invalidIp(text.trimmed()), Title,
                           Prompter::Icon::Information);
        return false;
    }
    // QHostAddress writes the parsed number back as dotted text, so the duplicate check compares
    // one form of the address.
    const QString address = QHostAddress(*ip).toString();
    // A typed address has no description or MAC until a search answer supplies them.
    if (!addPanel(FoundPanel{address, {}, {}})) {
        m_prompter.message(QStringLiteral("%1 is listed already.").arg(address), Title,
                           Prompter::Icon::Information);
        return false;
    }
    return true;
}

void frmSendPanels::askAddress()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Add address"),
                                               QStringLiteral("The panel's IPv4 address:"),
                                               QLineEdit::Normal, {}, &ok);
    // If the input dialog is cancelled, nothing is added and no message is shown.
    if (ok)
        addAddress(text);
}

std::optional<std::array<quint8, 6>> frmSendPanels::passwordOf(int row) const
{
    // Returns nullopt for an empty box or a missing widget, so the fleet gets no password for that
    // panel. Any other text goes through parsePasswordDigits.
    const auto *box = qobject_cast<QLineEdit *>(m_table->cellWidget(row, ColPassword));
    if (!box || box->text().isEmpty())
        return std::nullopt;
    return parsePasswordDigits(box->text());
}

QString frmSendPanels::whatName() const
{
    // The name recorded in the report. The single-page choice becomes "page N" with the current
    // page, for example "page 3". Every other choice keeps its command-line word.
    const Choice &c = Choices[size_t(m_what->currentIndex())];
    if (c.what == DownloadWhat::Page)
        return QStringLiteral("page %1").arg(m_currentPage);
    return QString::fromLatin1(c.name);
}

void frmSendPanels::start()
{
    // Collects the checked rows in table order. Unchecked rows keep their earlier results.
    QList<int> rows;
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->item(row, ColAddress)->checkState() == Qt::Checked)
            rows << row;
    run(rows);
}

QList<int> frmSendPanels::failedRows() const
{
    QList<int> rows;
    // Takes every row that has a result whose state did not succeed. Rows never sent to are not
    // included.
    for (int row = 0; row < m_results.size(); ++row)
        if (m_results[row] && !FleetDownload::succeeded(m_results[row]->state))
            rows << row;
    return rows;
}

void frmSendPanels::retryFailed()
{
    run(failedRows());
}

void frmSendPanels::run(const QList<int> &rows)
{
    // An empty row list or a run already in progress ends here silently.
    if (rows.isEmpty() || running())
        return;
    // An outside download holding the link blocks the run before anything is checked or sent.
    if (m_busy && m_busy()) {
        m_prompter.message(QStringLiteral("A download is running. Wait for it to end."), Title,
                           Prompter::Icon::Information);
        return;
    }
    const DownloadWhat what = Choices[size_t(m_what->currentIndex())].what;
    // Pages that do not fit are reported before any panel is contacted, so either every chosen
    // panel is sent to or none is.
    const QStringList refused = Downloader::refusals(m_project, what, m_currentPage);
    if (!refused.isEmpty()) {
        m_prompter.message(QStringLiteral("No panel was sent anything: these pages do not fit "
                                          "the panel's page image.\n\n") +
                               refused.join(QLatin1Char('\n')),
                           Title, Prompter::Icon::Warning);
        return;
    }
    QList<FleetTarget> targets;
    // Targets follow `rows` order, so fleet index i belongs to table row rows[i]. m_runRows keeps
    // that mapping below.
    for (int row : rows)
        targets << FleetTarget{QHostAddress(m_table->item(row, ColAddress)->text()),
                               passwordOf(row)};
    MduNet &net = m_link.net();
    // The panels answer to the link's own socket; the project is copied here, so editing it
    // afterwards changes nothing of what is sent.
    m_fleet = std::make_unique<FleetDownload>(net.port(), net.remotePort(), m_project, what,
                                              m_currentPage, targets);
    // Every panel in the run is also offered the link's master password.
    m_fleet->setMasterPassword(net.masterPassword());
    // A zero timeout leaves the fleet's own acknowledgement timeout in place.
    if (m_ackTimeoutMs > 0)
        m_fleet->setAckTimeoutMs(m_ackTimeoutMs);
    m_runRows = rows;
    m_ranWhat = whatName();
    m_began = QDateTime::currentDateTime();
    // Both connections are made before start, so no update from the fleet is missed.
    connect(m_fleet.get(), &FleetDownload::panelChanged, this, &frmSendPanels::showPanel);
    connect(m_fleet.get(), &FleetDownload::finished, this, &frmSendPanels::endRun);
    // Each chosen row is redrawn from the fleet's starting state. This clears a previous run's
    // progress, state and colour, and overwrites its m_results slot.
    for (int i = 0; i < rows.size(); ++i)
        showPanel(i);
    // The busy scope lasts for the whole run, and endRun releases it.
    m_busyLink.emplace(m_link);
    // The summary shows the fleet's total row count and how many panels are being sent to.
    m_summary->setText(ownText(u"txtFleetSending").arg(m_fleet->rowsTotal()).arg(rows.size()));
    updateButtons();
    // Starting comes last, after the mapping, the connections and the disabled buttons are all in
    // place.
    m_fleet->start();
}

void frmSendPanels::showPanel(int index)
{
    // `index` is the fleet's panel index, and m_runRows turns it into the table row.
    const FleetDownload::Panel &p = m_fleet->panels()[index];
    const int row = m_runRows[index];
    m_results[row] = p;
    auto *progress = qobject_cast<QProgressBar *>(m_table->cellWidget(row, ColProgress));
    // The maximum is at least 1. A QProgressBar whose range is 0..0 shows a busy indicator instead
    // of a bar.
    progress->setRange(0, std::max(p.rowsTotal, 1));
    progress->setValue(p.rowsSent);
    m_table->item(row, ColRows)->setText(ownText(u"txtFleetRows").arg(p.rowsSent).arg(p.rowsTotal));
    QTableWidgetItem *state = m_table->item(row, ColState);
    state->setText(stateText(p));
    // The state text uses the normal text colour while the panel is still going. It turns dark
    // green on success and red on any other ending.
    state->setForeground(!FleetDownload::ended(p.state)      ? palette().text().color()
                         : FleetDownload::succeeded(p.state) ? QColor(Qt::darkGreen)
                                                             : QColor(Qt::red));
}

void frmSendPanels::endRun()
{
    // The end time and the released link happen first, so the report and the link's own check see
    // the run as over.
    m_ended = QDateTime::currentDateTime();
    m_busyLink.reset();
    int ok = 0;
    // Counts the successes in this run only. For example, 3 of 4 panels gives the ended text with
    // 3 and 4.
    for (const FleetDownload::Panel &p : m_fleet->panels())
        ok += FleetDownload::succeeded(p.state) ? 1 : 0;
    m_summary->setText(ownText(u"txtFleetEnded").arg(ok).arg(m_fleet->panels().size()));
    updateButtons();
    emit runEnded();
}

void frmSendPanels::cancel()
{
    if (running())
        m_fleet->cancel();
}

// The report covers every row's latest result, including rows from earlier runs that were not in
// the last one. Rows never sent to are skipped, and with none at all nothing is asked.
void frmSendPanels::saveReport()
{
    QList<FleetDownload::Panel> panels;
    for (const auto &result : std::as_const(m_results))
        if (result)
            panels << *result;
    if (panels.isEmpty())
        return;
    const auto choice =
        m_prompter.saveFile(QStringLiteral("Save report"), QStringLiteral("Report (*.json)"),
                            QStringLiteral("report.json"), 0);
    if (!choice)
        return;
    // The JSON records the project file, the choice name, and the begin and end times of the most
    // recent run.
    const QJsonObject report = fleetReportJson(m_projectFile, m_ranWhat, m_began, m_ended, panels);
    QString why;
    // If the file cannot be written, replaceFile fills `why` and it is shown as an error.
    if (!replaceFile(choice->path, QJsonDocument(report).toJson(), &why))
        m_prompter.message(why, Title, Prompter::Icon::Error);
}

void frmSendPanels::reject()
{
    // Close and Escape both come here. While a run is in progress, "No" keeps the dialog open, and
    // "Yes" cancels every panel before closing.
    if (running()) {
        if (m_prompter.message(QStringLiteral("The panels are still being sent to. Cancel every "
                                              "panel's download and close?"),
                               Title, Prompter::Icon::Question,
                               Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
            return;
        m_fleet->cancel();
    }
    QDialog::reject();
}

void frmSendPanels::updateButtons()
{
    // While a run is in progress, only Cancel and Close stay usable, and the password boxes are
    // locked. Retry needs a failed row, and the report needs at least one run.
    const bool busy = running();
    bool checked = false;
    for (int row = 0; row < m_table->rowCount(); ++row)
        checked = checked || m_table->item(row, ColAddress)->checkState() == Qt::Checked;
    m_add->setEnabled(!busy);
    m_what->setEnabled(!busy);
    m_start->setEnabled(!busy && checked);
    m_cancel->setEnabled(busy);
    m_retry->setEnabled(!busy && !failedRows().isEmpty());
    m_report->setEnabled(!busy && m_fleet != nullptr);
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (QWidget *password = m_table->cellWidget(row, ColPassword))
            password->setEnabled(!busy);
}

} // namespace k26
