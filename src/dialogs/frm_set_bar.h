#pragma once

#include "dialogs/address_dialog.h"
#include "model/project.h"

namespace k26 {

// The Bar dialog `frmSetBar`: place and channel of a level bar.
class frmSetBar : public AddressDialog
{
    Q_OBJECT
public:
    frmSetBar(const BarRec &rec, Prompter &prompter, QWidget *parent = nullptr);

    // The record as OK stored it; the record handed in until then.
    BarRec record() const { return m_rec; }

public slots:
    void accept() override;

private:
    BarRec m_rec;
};

} // namespace k26
