// Capture of one frame and its face analysis.
#include "MainPage.h"

#include "AgeGroup.h"
#include "Border.h"
#include "Canvas.h"
#include "FaceServiceClient.h"
#include "FailureReport.h"
#include "Guarded.h"
#include "MediaCapture.h"
#include "Storage.h"
#include "TextBlock.h"
#include "Turn.h"
#include "UnhandledError.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <stdexcept>

namespace Quorvel {

using namespace std::chrono_literals;

namespace {
// QTime stops at milliseconds; the run text keeps 100 ns. So: the system clock at its own
// resolution, shifted by the local zone's offset at that instant.
TimeSpan localTimeOfDay()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const qint64 seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch).count();
    const auto offset = std::chrono::seconds(QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc());
    constexpr TimeSpan day = std::chrono::hours(24);
    const TimeSpan time = (std::chrono::floor<TimeSpan>(sinceEpoch) + offset) % day;
    return time < TimeSpan::zero() ? time + day : time;
}

[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(what);
}

struct Still
{
    QImage picture;
    QImage painted;
};

// Runs on a worker: decoding the still and scaling it to the canvas are the largest parts of a
// frame's start, and they need no page state.
Still decodeStill(QByteArray bytes, QSize canvas)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Still still{QImageReader(&buffer).read(), {}};
    if (!still.picture.isNull() && !still.picture.hasAlphaChannel() && !canvas.isEmpty())
        still.painted = Canvas::paintedOver(still.picture, canvas);
    return still;
}
} // namespace

QCoro::Task<> MainPage::FrameCapture(std::shared_ptr<FrameContext> frame)
{
    auto hold = holdOperation();
    try {
        const QString folder = co_await guarded(this, Storage::GetFolderAsync(rootFolder, projectFolderName));
        frame->projectFolder = folder;
        frame->photoname = QString::number(frame->IDcounter) + QStringLiteral(".jpg");

        // An earlier run's frame of this number stays whole until the new still replaces it.
        const QString file = co_await guarded(this, Storage::CreateFileAsync(folder, frame->photoname));
        frame->photo = file;

        const auto camera = mediaCapture;
        if (!camera)
            fail("no camera has been started");
        co_await guarded(this, camera->CapturePhotoToStorageFileAsync(ImageEncodingProperties::CreateJpeg(), file));
        frame->Time = localTimeOfDay();
        output->setText(QStringLiteral("Frame Captured"));
        startDetached(FetchEmotion(frame));
    } catch (const std::exception &) {
        reportFailure("Failed to capture frame", std::current_exception());
        output->setText(QStringLiteral("Failed to capture frame"));
    }
}

QCoro::Task<> MainPage::FetchEmotion(std::shared_ptr<FrameContext> frame)
{
    auto hold = holdOperation();
    // The client outlives the page while this frame's requests are under way.
    const std::shared_ptr<FaceServiceClient> service = client;
    try {
        {
            // Open until detection has answered; closed when this block is left, also on failure.
            QFile photoFile(frame->photo);
            if (!photoFile.open(QIODevice::ReadOnly))
                fail("the stored frame cannot be opened");
            {
                // The frames' pictures reach the page's canvas in capture order, whichever
                // decode ends first.
                const Turn showing(stillsShown);
                // No future is kept past this line, so the stage alone holds its painted picture.
                Still still = co_await guarded(this, QtConcurrent::run(decodeStill, photoFile.readAll(), ImageGrid->size()));
                co_await guarded(this, showing.before());
                frame->picture = std::move(still.picture);
                frame->paintedPicture = std::move(still.painted);
                if (frame->picture.isNull())
                    fail("the stored frame cannot be decoded");
                frame->picHeight = frame->picture.height();
                frame->picWidth = frame->picture.width();

                ImageGrid->setBackground(frame->picture);
                makeStage(*frame);
            }

            photoFile.seek(0);
            const QList<Face> faces = co_await guarded(this, service->DetectAsync(
                &photoFile, true, true, QStringLiteral("age,gender,smile,facialHair,headPose,glasses,emotion")));
            frame->detectedFaces = faces;
            frame->TotalFaces = int(faces.size());
        }

        if (frame->TotalFaces == 0) {
            output->setText(QStringLiteral("No Face detected"));
            Result->setText(QStringLiteral("No Faces Detected!!!"));
            frame->PosPerc = frame->NeuPerc = frame->NegPerc = 0;
            PosBlock->setWidth(0);
            NeuBlock->setWidth(0);
            NegBlock->setWidth(0);
            hinttxt1->setText(QStringLiteral(" Positiveness = 0%"));
            hinttxt2->setText(QStringLiteral(" Neutral = 0%"));
            hinttxt3->setText(QStringLiteral(" Negativeness = 0%"));
        } else {
            Result->setText(QString());
            // Before the first request: a frame the page cannot hold fails without asking about any face.
            if (frame->TotalFaces > FrameContext::FaceCapacity)
                fail("more faces than the page can hold");
            const int total = frame->TotalFaces;
            frame->emotionarray = QList<QList<double>>(total);
            frame->facearray = frame->nameArray = frame->genderData = frame->ageData = QStringList(total);
            for (int i = 0; i < total; ++i) {
                const Face face = frame->detectedFaces.at(i);
                if (!face.FaceAttributes || !face.FaceAttributes->Emotion)
                    fail("a face came without its emotion scores");
                const EmotionScores &s = *face.FaceAttributes->Emotion;
                frame->emotionarray[i] = {s.Happiness, s.Sadness, s.Surprise, s.Fear,
                                          s.Anger,     s.Contempt, s.Disgust, s.Neutral};
                frame->faceRect[i] = face.FaceRectangle;
                (*frame->facearray)[i] = face.FaceId.toString(QUuid::WithoutBraces);

                guidArray = {face.FaceId};
                const QList<IdentifyResult> identified = co_await guarded(this, service->IdentifyAsync(checkGroup, guidArray, 1));
                if (identified.isEmpty() || !identified.first().Candidates)
                    fail("identification gave no candidate list");
                const QList<Candidate> candidates = *identified.first().Candidates;
                if (candidates.isEmpty()) {
                    frame->nameArray[i] = QStringLiteral("Unknown");
                } else {
                    const Person person = co_await guarded(this, service->GetPersonAsync(checkGroup, candidates.first().PersonId));
                    frame->nameArray[i] = person.Name;
                }

                co_await guarded(this, QCoro::sleepFor(100ms));
                if (!face.FaceAttributes->Gender || !face.FaceAttributes->Age)
                    fail("a face came without its gender or age");
                frame->genderData[i] = *face.FaceAttributes->Gender;
                frame->ageData[i] = ageGroup(*face.FaceAttributes->Age);
            }
            EmotionAnalysis(frame);
        }

        Clear();
        shownFrame = frame;
    } catch (const std::exception &) {
        reportFailure("Error Returning Emotion", std::current_exception());
        output->setText(QStringLiteral("Error Returning Emotion"));
    }
}

} // namespace Quorvel
