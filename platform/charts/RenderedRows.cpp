/*
 * Passes a source model's rows on through its own count, shown, which lags behind the source until
 * catchUp() runs. An insertion in the source only schedules that call, while a source reset goes
 * through setSourceModel() again.
 */
#include "RenderedRows.h"

#include <QTimer>

namespace Quorvel {

RenderedRows::RenderedRows(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RenderedRows::setSourceModel(QAbstractItemModel *model)
{
    beginResetModel();
    // A source reset re-enters here with the same model; without these, each reset would add
    // another pair of connections.
    disconnect(appended);
    disconnect(reset);
    source = model;
    shown = source ? source->rowCount() : 0;
    if (source) {
        appended = connect(source, &QAbstractItemModel::rowsInserted, this, &RenderedRows::scheduleCatchUp);
        reset = connect(source, &QAbstractItemModel::modelReset, this, [this] { setSourceModel(source); });
    }
    endResetModel();
}

void RenderedRows::scheduleCatchUp()
{
    if (scheduled)
        return;
    scheduled = true;
    QTimer::singleShot(0, this, &RenderedRows::catchUp);
}

void RenderedRows::catchUp()
{
    scheduled = false;
    const int rows = source ? source->rowCount() : 0;
    // Also the way out when a direct catchUp() came before the timer's.
    if (rows <= shown)
        return;
    // With 3 rows shown and 7 in the source, rows 3 to 6 are announced as one insertion.
    beginInsertRows({}, shown, rows - 1);
    shown = rows;
    endInsertRows();
}

int RenderedRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown;
}

int RenderedRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !source ? 0 : source->columnCount();
}

QVariant RenderedRows::data(const QModelIndex &index, int role) const
{
    if (!source || !index.isValid() || index.row() >= shown)
        return {};
    return source->index(index.row(), index.column()).data(role);
}

} // namespace Quorvel
