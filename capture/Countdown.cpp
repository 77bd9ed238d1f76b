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
    startDetached(FrameCapture());
    timerValue = timerSet;
}

void MainPage::Reset()
{
    ++FrameCounter;
    if (facearray) {
        for (QString &id : *facearray)
            id = QString();
    }
    PosCount = 0;
    NeuCount = 0;
    NegCount = 0;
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
