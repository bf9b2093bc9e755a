#pragma once

#include "dialogs/address_dialog.h"
#include "model/project.h"

namespace k26 {

// The Value dialog `frmSetVal`: place and channel of a Value read-out.
class frmSetVal : public AddressDialog
{
    Q_OBJECT
public:
    frmSetVal(const ValueRec &rec, Prompter &prompter, QWidget *parent = nullptr);

    // The record as OK stored it; the record handed in until then.
    ValueRec record() const { return m_rec; }

public slots:
    void accept() override;

private:
    ValueRec m_rec;
};

} // namespace k26
