// The line chart saved as a picture file of the user's choice.
#include "GraphPage.h"

namespace Quorvel {

void GraphPage::SaveImage_Click()
{
}

QCoro::Task<> GraphPage::Save(QWidget *)
{
    co_return;
}

} // namespace Quorvel
