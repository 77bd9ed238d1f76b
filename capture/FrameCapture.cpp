// Capture of one frame and its face analysis.
#include "MainPage.h"

#include "Storage.h"

namespace Quorvel {

QCoro::Task<> MainPage::FrameCapture()
{
    auto hold = holdOperation();
    co_await Storage::yield();
}

} // namespace Quorvel
