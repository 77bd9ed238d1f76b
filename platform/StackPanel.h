#pragma once

#include <QWidget>

namespace Quorvel {

// A layout container; its arrangement comes from the page markup.
class StackPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace Quorvel
