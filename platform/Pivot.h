#pragma once

#include <QTabWidget>

namespace Quorvel {

// Pages of content under a row of headers; the user switches between them.
class Pivot : public QTabWidget
{
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
};

} // namespace Quorvel
