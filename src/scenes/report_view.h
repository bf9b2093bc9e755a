#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QStringList>

class QPushButton;
class QTreeWidget;
class QWidget;

namespace k26 {

// A list in report view: a header with these columns and widths (pixels), one row per item, no
// tree decoration; the last column takes the rest of the width.
QTreeWidget *reportView(const QStringList &columns, const QList<int> &widths,
                        QAbstractItemView::SelectionMode mode, QWidget *parent);
// A push button that Enter never presses: Enter belongs to the window's default button.
QPushButton *plainButton(const QString &caption, const QString &objectName, QWidget *parent);

} // namespace k26
