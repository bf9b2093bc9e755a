/*
 * Edits a PageTransfer that the caller owns and reads back after the dialog closes. The
 * constructor copies name, picture and link from the transfer into the widgets and marks the
 * transfer cancelled. Only accept clears that flag and writes the edited values back. The link
 * list is filled but hidden, so its index passes through unedited. When the edited page is index
 * 0, the default box is ticked and cannot be changed.
 */
#include "dialogs/frm_set_page.h"

#include "dialogs/dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k26 {

frmSetPage::frmSetPage(const Project &project, Prompter &prompter, PageTransfer &transfer,
                       QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_transfer(transfer)
{
    setObjectName(QStringLiteral("frmSetPage"));
    setWindowTitle(QStringLiteral("Page Property"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *frame = new QGroupBox(QStringLiteral("Name/Picture"), this);
    // The "001" text is replaced by the transfer's name a few lines below.
    m_txtName = new QLineEdit(QStringLiteral("001"), frame);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtPath = new QLineEdit(frame);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    m_txtPath->setStyleSheet(QStringLiteral("QLineEdit { background: #c0c0c0; }"));
    m_txtPath->setMinimumWidth(260);
    // The "..." button opens a file chooser for the picture path.
    auto *browseBtn = new QPushButton(QStringLiteral("..."), frame);
    browseBtn->setObjectName(QStringLiteral("cmdBrowse"));
    browseBtn->setFixedWidth(32);
    // Clear empties the picture path box.
    auto *clearBtn = new QPushButton(QStringLiteral("Clear"), frame);
    clearBtn->setObjectName(QStringLiteral("cmdClear"));
    // Enter after the chooser closes goes to OK, not back to the button that has the focus.
    browseBtn->setAutoDefault(false);
    clearBtn->setAutoDefault(false);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Page Name"), frame), 0, 0);
    grid->addWidget(m_txtName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Picture Path"), frame), 1, 0);
    grid->addWidget(m_txtPath, 1, 1);
    grid->addWidget(browseBtn, 1, 2);
    grid->addWidget(clearBtn, 1, 3);

    // The link list keeps the page's link as it was; it is never shown.
    auto *linkFrame = new QGroupBox(QStringLiteral("Page Link"), this);
    m_cmbLink = new QComboBox(linkFrame);
    m_cmbLink->setObjectName(QStringLiteral("cmbPage"));
    linkFrame->setVisible(false);

    m_chkDefault = new QCheckBox(QStringLiteral("Set As Default Page"), this);
    m_chkDefault->setObjectName(QStringLiteral("chkDefault"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chkDefault);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The fixed-size constraint keeps the dialog at its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(browseBtn, &QPushButton::clicked, this, &frmSetPage::browse);
    connect(clearBtn, &QPushButton::clicked, this, &frmSetPage::clearPath);
    connect(ok, &QPushButton::clicked, this, &frmSetPage::accept);
    connect(cancel, &QPushButton::clicked, this, &frmSetPage::reject);

    // Opening: the cancelled flag stays set unless OK is pressed.
    m_txtName->setText(transfer.name);
    m_txtPath->setText(transfer.picture);
    // Entry 0 is "none" and entry k is page k - 1, matching the linkPage encoding.
    m_cmbLink->addItem(QStringLiteral("none"));
    // The bound is inclusive, so the list holds MaxPageIndex + 2 entries.
    for (int i = 0; i <= project.MaxPageIndex; ++i)
        m_cmbLink->addItem(project.pageName(i));
    m_cmbLink->setCurrentIndex(transfer.linkPage);
    // Cancel, Escape and the close button all leave cancelled set, because only accept clears it.
    m_transfer.cancelled = true;
    // Page 0 is always the default page: the box is ticked and locked, so OK always reports
    // makeDefault as true for it.
    if (transfer.pageIndex == 0) {
        m_chkDefault->setChecked(true);
        m_chkDefault->setEnabled(false);
    }
}

void frmSetPage::browse()
{
    const auto choice = m_prompter.openFile(QStringLiteral("Open"), PictureFilter, QString());
    // A cancelled chooser or an empty path leaves the current path in place.
    if (choice && !choice->path.isEmpty())
        m_txtPath->setText(choice->path);
}

void frmSetPage::clearPath()
{
    m_txtPath->clear();
}

void frmSetPage::accept()
{
    m_transfer.name = m_txtName->text();
    m_transfer.picture = m_txtPath->text();
    // The flag is cleared first among the flags, because this path always closes the dialog.
    m_transfer.cancelled = false;
    // A link the list cannot hold (a page beyond the table) passes through unchanged.
    if (m_cmbLink->currentIndex() >= 0)
        m_transfer.linkPage = m_cmbLink->currentIndex();
    // The checkbox state is written to makeDefault.
    m_transfer.makeDefault = m_chkDefault->isChecked();
    QDialog::accept();
}

} // namespace k26
