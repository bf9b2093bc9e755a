#pragma once

#include "model/project.h"
#include "model/prompter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace k26 {

// What the editor hands the page dialog and gets back.
struct PageTransfer
{
    QString name;
    QString picture;
    int linkPage = 0;  // 0 none, k = page k - 1
    int pageIndex = 0; // the page being edited; 0 is the default page
    bool cancelled = false;
    bool makeDefault = false; // "Set As Default Page" ticked
};

// The page dialog `frmSetPage`: page name and background picture.
class frmSetPage : public QDialog
{
    Q_OBJECT
public:
    frmSetPage(const Project &project, Prompter &prompter, PageTransfer &transfer,
               QWidget *parent = nullptr);

    QLineEdit *nameBox() const { return m_txtName; }
    QLineEdit *pathBox() const { return m_txtPath; }
    QCheckBox *defaultBox() const { return m_chkDefault; }

public slots:
    void browse();
    void clearPath();
    void accept() override;

private:
    Prompter &m_prompter;
    PageTransfer &m_transfer;
    QLineEdit *m_txtName = nullptr;
    QLineEdit *m_txtPath = nullptr;
    QComboBox *m_cmbLink = nullptr;
    QCheckBox *m_chkDefault = nullptr;
};

} // namespace k26
