#include "Grid.h"

#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Quorvel {

Grid::Grid(QWidget *parent)
    : QWidget(parent)
{
    // Lets the page's style sheet give it a background.
    setAttribute(Qt::WA_StyledBackground);
}

int Grid::ChildrenCount() const
{
    return int(findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size());
}

void Grid::addChild(QWidget *child)
{
    if (!layout()) {
        auto *fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(child);
    child->show();
    update();
}

void Grid::setPlaceholderText(const QString &text)
{
    placeholder = text;
    // The placeholder is what a screen reader finds in an empty grid.
    setAccessibleDescription(text);
    update();
}

void Grid::paintEvent(QPaintEvent *)
{
    // The style sheet's background is painted before this.
    if (!placeholder.isEmpty() && ChildrenCount() == 0) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, placeholder);
    }
}

} // namespace Quorvel
