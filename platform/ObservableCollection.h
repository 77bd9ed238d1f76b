#pragma once

#include <QAbstractTableModel>
#include <QMetaProperty>

#include <functional>
#include <vector>

namespace Quorvel {

// A list that tells its observers of every insertion: a Qt item model whose rows are the items
// and whose columns are the item type's properties, so views and chart series address them by
// name. One column past the properties holds each item's position.
class ObservableCollectionBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The column of a property, -1 when there is none; an empty name is the position column.
    virtual int columnOf(const QString &bindingPath) const = 0;
    int Count() const { return rowCount(); }
};

// T is a Q_GADGET whose Q_PROPERTYs are the members that bindings read.
template<class T>
class ObservableCollection final : public ObservableCollectionBase
{
public:
    explicit ObservableCollection(QObject *parent = nullptr)
        : ObservableCollectionBase(parent)
    {
    }

    void Add(T item)
    {
        const int row = int(items.size());
        beginInsertRows({}, row, row);
        items.push_back(std::move(item));
        endInsertRows();
    }
    const T &operator[](int position) const { return items.at(size_t(position)); }
    const T &at(int position) const { return items.at(size_t(position)); }
    auto begin() const { return items.cbegin(); }
    auto end() const { return items.cend(); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(items.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : T::staticMetaObject.propertyCount() + 1;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        if (index.column() == positionColumn())
            return index.row();
        return T::staticMetaObject.property(index.column()).readOnGadget(&items[size_t(index.row())]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > positionColumn())
            return {};
        if (section == positionColumn())
            return QString();
        return QString::fromLatin1(T::staticMetaObject.property(section).name());
    }
    int columnOf(const QString &bindingPath) const override
    {
        if (bindingPath.isEmpty())
            return positionColumn();
        return T::staticMetaObject.indexOfProperty(bindingPath.toLatin1().constData());
    }

private:
    static int positionColumn() { return T::staticMetaObject.propertyCount(); }

    std::vector<T> items;
};

} // namespace Quorvel
