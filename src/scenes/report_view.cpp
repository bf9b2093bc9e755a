/*
 * Two builders for the scene dialogs: reportView makes a flat, single-level QTreeWidget with
 * headed columns at given starting widths, and plainButton makes a named button that is not
 * auto-default.
 */
#include "scenes/report_view.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace k26 {

QTreeWidget *reportView(const QStringList &columns, const QList<int> &widths,
                        QAbstractItemView::SelectionMode mode, QWidget *parent)
{
    auto *view = new QTreeWidget(parent);
    view->setColumnCount(int(columns.size()));
    view->setHeaderLabels(columns);
    int width = 0;
    // Only as many widths as given are set; their sum sizes the view.
    for (int i = 0; i < widths.size(); ++i) {
        view->setColumnWidth(i, widths[i]);
        width += widths[i];
    }
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(mode);
    view->header()->setStretchLastSection(true);
    // Room for every column and the scroll bar.
    view->setMinimumWidth(width + 24);
    return view;
}

QPushButton *plainButton(const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

} // namespace k26
