#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace Quorvel {

// The rows of a list as a chart draws them: rows appended to the source show up here once
// per turn of the event loop, all at once. Qt Charts lays a whole line out again on every
// new point, so drawing each append at once would make every append cost the run's length.
class RenderedRows : public QAbstractTableModel
{
public:
    explicit RenderedRows(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const { return source; }
    // Shows every row appended so far now.
    void catchUp();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void scheduleCatchUp();

    QPointer<QAbstractItemModel> source;
    QMetaObject::Connection appended;
    QMetaObject::Connection reset;
    int shown = 0;
    bool scheduled = false;
};

} // namespace Quorvel
