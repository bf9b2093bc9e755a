/*
 * Edits a bar's position and channel through AddressDialog; OK replaces the kept record only when
 * store succeeds.
 */
#include "dialogs/frm_set_bar.h"

namespace k26 {

frmSetBar::frmSetBar(const BarRec &rec, Prompter &prompter, QWidget *parent)
    : AddressDialog(QStringLiteral("Bar Property"), rec.Left, rec.Top, rec.DmxChannel, prompter,
                    parent),
      m_rec(rec)
{
    setObjectName(QStringLiteral("frmSetBar"));
}

void frmSetBar::accept()
{
    // Storing into a copy means a refused store leaves m_rec as it was and the dialog stays open.
    BarRec edited = m_rec;
    if (!store(edited))
        return;
    m_rec = edited;
    QDialog::accept();
}

} // namespace k26
