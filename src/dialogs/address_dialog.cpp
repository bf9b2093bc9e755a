#include "dialogs/address_dialog.h"

#include "dialogs/device_dialogs.h"
#include "model/project.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k26 {

AddressDialog::AddressDialog(const QString &caption, qint16 left, qint16 top, qint16 channel,
                             Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setWindowTitle(caption);
    setWindowFlags(fixedDialogFlags());

    auto *position = new QGroupBox(QStringLiteral("Position"), this);
    m_txtLeft = new QLineEdit(QString::number(left), position);
    m_txtLeft->setObjectName(QStringLiteral("txtLeft"));
    m_txtTop = new QLineEdit(QString::number(top), position);
    m_txtTop->setObjectName(QStringLiteral("txtTop"));
    auto *grid = new QGridLayout(position);
    grid->addWidget(new QLabel(QStringLiteral("Left"), position), 0, 0);
    grid->addWidget(m_txtLeft, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Top"), position), 0, 2);
    grid->addWidget(m_txtTop, 0, 3);

    auto *address = new QGroupBox(QStringLiteral("Address"), this);
    m_cmbAddress = new QComboBox(address);
    m_cmbAddress->setObjectName(QStringLiteral("cmbAddress"));
    for (int ch = 1; ch <= DmxChannels; ++ch)
        m_cmbAddress->addItem(QString::number(ch));
    m_cmbAddress->setCurrentIndex(channel);
    auto *row = new QHBoxLayout(address);
    row->addWidget(new QLabel(QStringLiteral("Dmx address"), address));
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

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(position);
    layout->addWidget(address);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &AddressDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &AddressDialog::reject);
}

std::optional<AddressDialog::Values> AddressDialog::read()
{
    // Placeholder until the shared position boxes arrive.
    Values v;
    v.left = m_txtLeft->text().toShort();
    v.top = m_txtTop->text().toShort();
    v.channel = qint16(m_cmbAddress->currentIndex());
    return v;
}

} // namespace k26
