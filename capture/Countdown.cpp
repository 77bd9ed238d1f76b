// The capture countdown and the four control buttons.
#include "MainPage.h"

#include "CultureText.h"
#include "Frame.h"
#include "TextBlock.h"
#include "UnhandledError.h"

namespace Quorvel {

void MainPage::TimerFunction()
{
    connect(dispatcherTimer, &QTimer::timeout, this, &MainPage::DispatcherTimerEvent);
    dispatcherTimer->setInterval(std::chrono::seconds(1));
}

void MainPage::DispatcherTimerEvent()
{
    if (timerValue != 0) {
        output->setText(QStringLiteral("Frame Captures in ") + cultureInteger(timerValue) + QStringLiteral(" secs"));
        --timerValue;
        return;
    }
    Reset();
    startDetached(FrameCapture(newestFrame));
    timerValue = timerSet;
}

// Begins the next frame: its number is the one the expiry advanced to, even if another expiry
// comes before its capture has got far; its counts start at zero and its face ids empty, the
// list keeping its length until the frame's faces are known, as the system's one list does.
void MainPage::Reset()
{
    ++FrameCounter;
    auto next = std::make_shared<FrameContext>();
    next->IDcounter = FrameCounter;
    if (newestFrame->facearray)
        next->facearray = QStringList(newestFrame->facearray->size());
    newestFrame = std::move(next);
}

void MainPage::StopCapture()
{
    if (StartStopFlag) {
        dispatcherTimer->stop();
        output->setText(QStringLiteral("Stopped Timer"));
        StartStopFlag = false;
    } else {
        dispatcherTimer->start();
        output->setText(QStringLiteral("Started Timer"));
        StartStopFlag = true;
    }
}

void MainPage::UpTimer_Click()
{
    // The period has no upper limit but the integer's range.
    if (timerSet == std::numeric_limits<int>::max())
        return;
    ++timerSet;
    timerValue = timerSet;
    output->setText(QStringLiteral("Timer Set to ") + cultureInteger(timerSet) + QStringLiteral(" Secs"));
}

void MainPage::Downtimer_Click()
{
    if (timerSet > 3) {
        --timerSet;
        timerValue = timerSet;
        output->setText(QStringLiteral("Timer Set to ") + cultureInteger(timerSet) + QStringLiteral(" Secs"));
    } else {
        output->setText(QStringLiteral("Minimum Time is Set"));
    }
}

void MainPage::GraphLoad()
{
    dispatcherTimer->stop();
    startDetached(CreateJSON());
    // By type name: the capture side knows nothing of the statistics page but its name.
    if (class Frame *frame = Frame())
        frame->Navigate(QStringLiteral("Quorvel.GraphPage"), QString::fromStdString(JsonDatabase));
}

} // namespace Quorvel
