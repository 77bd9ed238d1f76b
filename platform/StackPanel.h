#pragma once

#include <QWidget>

namespace Quorvel {

// A layout container; its arrangement comes from the page markup.
class StackPanel : public QWidget
{
    Q_OBJECT
public:
    explicit StackPanel(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Lets the page's style sheet give it a background.
        setAttribute(Qt::WA_StyledBackground);
    }
};

} // namespace Quorvel
