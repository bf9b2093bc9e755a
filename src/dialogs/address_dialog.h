#pragma once

#include "model/prompter.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;

namespace k26 {

class PositionFrame;

// The Value and Bar dialogs: the place of a component whose size is fixed, and the DMX channel
// it shows. The two differ only in their caption and record.
class AddressDialog : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *leftBox() const;
    QLineEdit *topBox() const;
    QComboBox *addressList() const { return m_cmbAddress; }

protected:
    AddressDialog(const QString &caption, qint16 left, qint16 top, qint16 channel,
                  Prompter &prompter, QWidget *parent);

    // Left, Top and DmxChannel as OK reads them from the boxes and the list; false (the user
    // was told, nothing stored) when a box does not hold a 16-bit whole number. A channel the
    // list cannot show stays as it was.
    template <typename Rec> bool store(Rec &rec)
    {
        const auto v = read();
        if (!v)
            return false;
        rec.Left = v->left;
        rec.Top = v->top;
        rec.DmxChannel = v->channel.value_or(rec.DmxChannel);
        return true;
    }

private:
    struct Values
    {
        qint16 left = 0;
        qint16 top = 0;
        std::optional<qint16> channel;
    };
    std::optional<Values> read();

    Prompter &m_prompter;
    PositionFrame *m_position = nullptr;
    QComboBox *m_cmbAddress = nullptr;
};

} // namespace k26
