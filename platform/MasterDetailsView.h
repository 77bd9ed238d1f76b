#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QListView;
class QStackedWidget;

namespace Quorvel {

// A list of items beside a pane with the details of the selected one. The list follows its
// items source, so items added after the binding show up; the details pane's content is the
// page's (its "details template"), filled whenever the selection changes.
class MasterDetailsView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString noSelectionContent READ noSelectionContent WRITE setNoSelectionContent)
public:
    explicit MasterDetailsView(QWidget *parent = nullptr);
    ~MasterDetailsView() override;

    QAbstractItemModel *ItemsSource() const { return source; }
    void setItemsSource(QAbstractItemModel *items);

    // The text of a list entry, also what a screen reader reads for it.
    void setItemTemplate(std::function<QString(const QModelIndex &)> itemText);

    // The pane the page fills with its template for the selected item.
    QWidget *detailsPane() const;
    QListView *masterList() const { return list; }

    QString noSelectionContent() const;
    void setNoSelectionContent(const QString &text);

    int selectedIndex() const;
    void setSelectedIndex(int row);

signals:
    // The row of the items source now selected, -1 for none.
    void selectionChanged(int row);

private:
    void showSelection();

    class ItemTextModel;
    QPointer<QAbstractItemModel> source;
    ItemTextModel *proxy;
    QListView *list;
    QStackedWidget *pane;
    QLabel *empty;
    QWidget *details;
};

} // namespace Quorvel
