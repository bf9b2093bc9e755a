/*
 * Builds the shared body of a dialog that edits a component's place and DMX channel: a Position
 * frame with only Left and Top, an address list of channels, and OK/Cancel buttons. The
 * constructor fills the widgets from the values it is given. read() gathers them back, telling the
 * user through the prompter when a box is not a valid number, and the header's store() template
 * copies the result into a record. A stored channel that the list has no entry for is kept by an
 * extra entry, so an untouched dialog gives it back unchanged.
 */
#include "dialogs/address_dialog.h"

#include "dialogs/dialog_flags.h"
#include "dialogs/dialog_parts.h"
#include "model/project.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace k26 {

AddressDialog::AddressDialog(const QString &caption, qint16 left, qint16 top, qint16 channel,
                             Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setWindowTitle(caption);
    setWindowFlags(propertyDialogFlags());

    m_position = new PositionFrame({PositionField::Left, PositionField::Top}, this);
    PositionValues v;
    v.left = left;
    v.top = top;
    m_position->setValues(v);

    auto *address = new QGroupBox(QStringLiteral("Address"), this);
    m_cmbAddress = new QComboBox(address);
    m_cmbAddress->setObjectName(QStringLiteral("cmbAddress"));
    // Entry k stores channel k - 1, as the records count channels from 0.
    QStringList channels;
    // A stored channel of -1 has no entry here, so selectCode adds "(stored -1)" and selects it.
    for (int ch = 1; ch <= DmxChannels; ++ch)
        channels << QString::number(ch);
    fillCodeList(m_cmbAddress, channels);
    selectCode(m_cmbAddress, channel);
    auto *label = new QLabel(QStringLiteral("Dmx address"), address);
    label->setBuddy(m_cmbAddress);
    auto *row = new QHBoxLayout(address);
    row->addWidget(label);
    row->addWidget(m_cmbAddress);
    row->addStretch();

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // Wide enough for the caption in the title bar.
    m_position->setMinimumWidth(280);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_position);
    layout->addWidget(address);
    layout->addLayout(buttons);
    // The dialog takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &AddressDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &AddressDialog::reject);
}

QLineEdit *AddressDialog::leftBox() const
{
    return m_position->box(PositionField::Left);
}

QLineEdit *AddressDialog::topBox() const
{
    return m_position->box(PositionField::Top);
}

std::optional<AddressDialog::Values> AddressDialog::read()
{
    const auto pos = m_position->read(m_prompter);
    // A refused box has already been named to the user and focused by PositionFrame::read.
    if (!pos)
        return std::nullopt;
    Values v;
    v.left = pos->left;
    v.top = pos->top;
    // With nothing selected the channel stays empty, and store() keeps the record's own channel.
    if (const auto code = selectedCode(m_cmbAddress))
        v.channel = qint16(*code);
    return v;
}

} // namespace k26
