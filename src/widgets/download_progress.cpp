/*
 * Shows a window with one row per panel during a download: the panel's name, a bar of rows sent,
 * and the step being sent. begin rebuilds the rows from the given names and shows the window,
 * setRows and setStep update one row by index, and end hides it. Cancel, Escape and the close
 * button all lead to requestCancel, which only marks the window as cancelling, disables Cancel and
 * emits cancelRequested once; the window stays until the caller calls end.
 */
#include "widgets/download_progress.h"

#include "model/own_texts.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace k26 {

namespace {

enum Column { NameColumn, BarColumn, StepColumn };
constexpr int BarMinWidth = 260;

// A bold heading in the palette's placeholder colour, set apart from the rows below.
QLabel *columnHeading(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

// Fills the text's lowest two placeholders with sent, then total.
QString rowsText(int sent, int total)
{
    return ownText(u"txtRowsSent").arg(sent).arg(total);
}

} // namespace

DownloadProgress::DownloadProgress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("downloadProgress"));
    setWindowTitle(QStringLiteral("Downloading"));
    // Application modal while shown with show(), so other windows take no input, yet begin returns
    // at once and the caller keeps sending.
    setWindowModality(Qt::ApplicationModal);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);

    auto *heading = new QLabel(
        QStringLiteral("Sending the project. Keep the panel linked until the download ends."),
        this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    layout->addWidget(heading);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(8);
    m_grid->addWidget(columnHeading("lblColumnPanel", QStringLiteral("Panel"), this), 0,
                      NameColumn);
    m_grid->addWidget(columnHeading("lblColumnProgress", QStringLiteral("Progress"), this), 0,
                      BarColumn);
    m_grid->addWidget(columnHeading("lblColumnStep", QStringLiteral("Sending"), this), 0,
                      StepColumn);
    m_grid->setColumnStretch(BarColumn, 1);
    m_grid->setColumnMinimumWidth(BarColumn, BarMinWidth);
    // Wide enough for the longest address and the longest step, so the columns hold still
    // while the texts change.
    const QFontMetrics fm = fontMetrics();
    m_grid->setColumnMinimumWidth(NameColumn,
                                  fm.horizontalAdvance(QStringLiteral("255.255.255.255")));
    m_grid->setColumnMinimumWidth(StepColumn,
                                  fm.horizontalAdvance(QStringLiteral("Album picture 21 of 21")));
    layout->addLayout(m_grid);

    auto *buttons = new QDialogButtonBox(this);
    // Our own button rather than the box's standard one, which the box would set back to its
    // English each time the language changes.
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setToolTip(QStringLiteral("Stop sending: the row on its way is the last"));
    connect(m_cancel, &QPushButton::clicked, this, &DownloadProgress::requestCancel);
    layout->addWidget(buttons);
}

void DownloadProgress::begin(const QStringList &panels)
{
    // Deletes the last download's widgets so repeated downloads do not stack rows.
    clearRows();
    // A new download accepts steps again and can be cancelled again.
    m_cancelling = false;
    m_cancel->setEnabled(true);
    for (const QString &panel : panels) {
        // Grid row 0 holds the headings, so panel i sits on grid row i + 1 while its object names
        // use i.
        const int gridRow = int(m_rows.size()) + 1;
        PanelRow row;
        row.name = new QLabel(panel, this);
        row.name->setObjectName(QStringLiteral("lblPanel_%1").arg(gridRow - 1));
        row.bar = new QProgressBar(this);
        row.bar->setObjectName(QStringLiteral("prgRows_%1").arg(gridRow - 1));
        row.bar->setAlignment(Qt::AlignCenter);
        row.bar->setTextVisible(true);
        row.step = new QLabel(this);
        row.step->setObjectName(QStringLiteral("lblStep_%1").arg(gridRow - 1));
        m_grid->addWidget(row.name, gridRow, NameColumn);
        m_grid->addWidget(row.bar, gridRow, BarColumn);
        m_grid->addWidget(row.step, gridRow, StepColumn);
        m_rows.push_back(row);
        // Starts as 0 of 0: range 0..1, value 0.
        setRows(gridRow - 1, 0, 0);
    }
    m_cancel->setFocus();
    show();
    raise();
    activateWindow();
}

void DownloadProgress::setRows(int panel, int sent, int total)
{
    // An index outside the rows from the last begin is ignored.
    if (panel < 0 || panel >= panelCount())
        return;
    QProgressBar *b = m_rows[size_t(panel)].bar;
    // A download without rows (the time alone) shows an empty bar, not a busy one.
    b->setRange(0, std::max(total, 1));
    // The value is clamped to the bar's range while the text keeps the raw numbers, so 15 of 10
    // shows a full bar reading 15 and 10.
    b->setValue(std::clamp(sent, 0, std::max(total, 1)));
    b->setFormat(rowsText(sent, total));
}

void DownloadProgress::setStep(int panel, const QString &step)
{
    // After a cancel request the step texts keep showing the cancelling message; rows sent still
    // update.
    if (panel < 0 || panel >= panelCount() || m_cancelling)
        return;
    m_rows[size_t(panel)].step->setText(step);
}

void DownloadProgress::end()
{
    // Rows stay until the next begin deletes them.
    hide();
}

void DownloadProgress::reject()
{
    // Escape: the download decides when the window goes.
    requestCancel();
}

void DownloadProgress::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps the window open; only end hides it.
    e->ignore();
    requestCancel();
}

void DownloadProgress::requestCancel()
{
    // Repeated presses, or a request while hidden, do nothing, so cancelRequested goes out at most
    // once per begin.
    if (m_cancelling || !isVisible())
        return;
    m_cancelling = true;
    m_cancel->setEnabled(false);
    for (const PanelRow &row : m_rows)
        row.step->setText(ownText(u"txtCancelling"));
    emit cancelRequested();
}

void DownloadProgress::clearRows()
{
    for (const PanelRow &row : m_rows) {
        // Deleting each widget also takes it out of the grid.
        delete row.name;
        delete row.bar;
        delete row.step;
    }
    m_rows.clear();
}

} // namespace k26
