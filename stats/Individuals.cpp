// Individuals and their emotion timelines.
#include "GraphPage.h"

#include "NumericalAxis.h"

namespace Quorvel {

QCoro::Task<> GraphPage::GroupSimilarFaces()
{
    co_return;
}

void GraphPage::NumericalAxis_ActualRangeChanged(QObject *)
{
}

} // namespace Quorvel
