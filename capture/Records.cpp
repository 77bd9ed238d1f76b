// The run's capture records and the file they are written to.
#include "MainPage.h"

#include "ContentDialog.h"
#include "FailureReport.h"
#include "Guarded.h"
#include "RunJson.h"
#include "Storage.h"
#include "TextBlock.h"
#include "UnhandledError.h"

#include <QCoro/QCoroTimer>
#include <QDir>

#include <chrono>

namespace Quorvel {

using namespace std::chrono_literals;

void MainPage::SaveData(const FrameContext &frame, int ImageID)
{
    const auto record = RunJson::makeRecord(frame.Time, frame.PosPerc, frame.NeuPerc, frame.NegPerc,
                                            frame.facearray.value_or(QStringList()), frame.nameArray,
                                            frame.emotionData, frame.genderData, frame.ageData, ImageID);
    // The append changes the text last, and not at all when it fails.
    RunJson::appendRecord(JsonDatabase, record);
}

QCoro::Task<> MainPage::CreateJSON()
{
    auto hold = holdOperation();
    const QString path = QDir(Storage::PicturesLibrary()).filePath(QStringLiteral("emotiondata.json"));
    co_await guarded(this, QCoro::sleepFor(0ms));
    try {
        RunJson::writeFile(path, JsonDatabase);
    } catch (...) {
        // By now the statistics page is showing: tell the user there, and keep the run in memory.
        reportFailure("The run could not be saved", std::current_exception());
        const QString message = failureReason(std::current_exception());
        if (!isRetired() && output)
            output->setText(message);
        ContentDialog::showError(QStringLiteral("The run could not be saved"), message);
    }
}

} // namespace Quorvel
