// The drill-down of a clicked record: two pies, the age-group bars and the stored frame.
#include "GraphPage.h"

#include "LineSeries.h"

namespace Quorvel {

void GraphPage::Series_PointerReleased(LineSeries *, QPointF)
{
}

QCoro::Task<> GraphPage::ImageSearch(QString)
{
    co_return;
}

} // namespace Quorvel
