#pragma once

#include <QString>
#include <QWidget>

namespace Quorvel {

// A layout container; its arrangement comes from the page markup. A grid that hosts elements
// added at run time shows its placeholder text while it is empty.
class Grid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText)
public:
    explicit Grid(QWidget *parent = nullptr);

    // The element children, as a panel counts them.
    int ChildrenCount() const;
    // Hosts the element, filling the grid.
    void addChild(QWidget *child);

    QString placeholderText() const { return placeholder; }
    void setPlaceholderText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString placeholder;
};

} // namespace Quorvel
