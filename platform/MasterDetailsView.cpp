/*
 * Keeps a list and a details pane in step. Items reach the list through a proxy that swaps in the
 * template's text, and a change of the list's current entry leads to showSelection, which picks
 * the empty label or the details pane and then emits the row. Replacing the items source ends in
 * the same method. Rows passed in and out are rows of the items source, with -1 for no selection.
 */
#include "MasterDetailsView.h"

#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>

namespace Quorvel {

// Gives each entry the template's text, for display and for screen readers alike.
class MasterDetailsView::ItemTextModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    std::function<QString(const QModelIndex &)> itemText;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The template gets an index of the source model, so it can read the item's other columns
        // too. Without a template the source's own text is shown.
        if (itemText && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && index.column() == 0)
            return itemText(mapToSource(index));
        return QIdentityProxyModel::data(index, role);
    }

    // One entry per item: the list shows the template's column only, and a screen reader
    // would otherwise walk every other column of the items as cells of their own.
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // Zero stays zero, so a proxy whose source has no columns does not claim one.
        return QIdentityProxyModel::columnCount(parent) > 0 ? 1 : 0;
    }
};

MasterDetailsView::MasterDetailsView(QWidget *parent)
    : QWidget(parent)
    , proxy(new ItemTextModel(this))
    , list(new QListView(this))
    , pane(new QStackedWidget(this))
    , empty(new QLabel(this))
    , details(new QWidget(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    list->setObjectName(QStringLiteral("masterList"));
    list->setModel(proxy);
    list->setModelColumn(0);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setMinimumWidth(260);
    list->setAccessibleName(QStringLiteral("Individuals"));
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(list, 1);

    empty->setObjectName(QStringLiteral("noSelection"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    details->setObjectName(QStringLiteral("detailsPane"));
    pane->addWidget(empty);
    pane->addWidget(details);
    layout->addWidget(pane, 3);

    // setModel gives the list a new selection model, so this connection has to be made after it.
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, &MasterDetailsView::showSelection);
}

MasterDetailsView::~MasterDetailsView() = default;

void MasterDetailsView::setItemsSource(QAbstractItemModel *items)
{
    source = items;
    proxy->setSourceModel(items);
    // A new source resets the proxy, and the selection model drops its current index on a reset
    // without emitting a signal, so the pane is brought up to date here.
    showSelection();
}

void MasterDetailsView::setItemTemplate(std::function<QString(const QModelIndex &)> itemText)
{
    proxy->itemText = std::move(itemText);
}

QWidget *MasterDetailsView::detailsPane() const
{
    return details;
}

QString MasterDetailsView::noSelectionContent() const
{
    return empty->text();
}

void MasterDetailsView::setNoSelectionContent(const QString &text)
{
    empty->setText(text);
}

int MasterDetailsView::selectedIndex() const
{
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? proxy->mapToSource(current).row() : -1;
}

void MasterDetailsView::setSelectedIndex(int row)
{
    // A row outside the items, such as -1, gives an invalid index, which clears the current entry.
    list->setCurrentIndex(proxy->index(row, 0));
}

void MasterDetailsView::showSelection()
{
    const int row = selectedIndex();
    pane->setCurrentWidget(row < 0 ? empty : details);
    emit selectionChanged(row);
}

} // namespace Quorvel
