/*
 * Edits a Value read-out's place and channel through the address dialog; OK commits an edited copy
 * only when store accepts it.
 */
#include "dialogs/frm_set_val.h"

namespace k26 {

frmSetVal::frmSetVal(const ValueRec &rec, Prompter &prompter, QWidget *parent)
    : AddressDialog(QStringLiteral("Value Property"), rec.Left, rec.Top, rec.DmxChannel, prompter,
                    parent),
      m_rec(rec)
{
    setObjectName(QStringLiteral("frmSetVal"));
}

void frmSetVal::accept()
{
    ValueRec edited = m_rec;
    if (!store(edited))
        return;
    m_rec = edited;
    QDialog::accept();
}

} // namespace k26
