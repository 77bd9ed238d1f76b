// Capture of one frame and its face analysis.
#include "MainPage.h"

#include "AgeGroup.h"
#include "Border.h"
#include "Canvas.h"
#include "FaceServiceClient.h"
#include "MediaCapture.h"
#include "Storage.h"
#include "TextBlock.h"
#include "UnhandledError.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QFile>
#include <QImageReader>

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
} // namespace

QCoro::Task<> MainPage::FrameCapture()
{
    auto hold = holdOperation();
    auto frame = std::make_shared<FrameContext>();
    // The number is the one the expiry advanced to, even if another expiry comes before step 2.
    frame->IDcounter = FrameCounter;
    try {
        const QString folder = co_await Storage::GetFolderAsync(rootFolder, projectFolderName);
        if (!hold)
            co_return;
        projectFolder = frame->projectFolder = folder;
        frame->photoname = QString::number(frame->IDcounter) + QStringLiteral(".jpg");
        photoname = frame->photoname;
        IDcounter = frame->IDcounter;

        const QString file = co_await Storage::CreateFileReplacingAsync(folder, frame->photoname);
        if (!hold)
            co_return;
        photo = frame->photo = file;

        const auto camera = mediaCapture;
        if (!camera)
            fail("no camera has been started");
        co_await camera->CapturePhotoToStorageFileAsync(ImageEncodingProperties::CreateJpeg(), file);
        if (!hold)
            co_return;
        Time = frame->Time = localTimeOfDay();
        output->setText(QStringLiteral("Frame Captured"));
        startDetached(FetchEmotion(frame));
    } catch (...) {
        if (!hold)
            co_return;
        output->setText(QStringLiteral("Failed to capture frame"));
    }
}

QCoro::Task<> MainPage::FetchEmotion(std::shared_ptr<FrameContext> frame)
{
    auto hold = holdOperation();
    try {
        {
            // Open until detection has answered; closed when this block is left, also on failure.
            QFile photoStream(frame->photo);
            if (!photoStream.open(QIODevice::ReadOnly))
                fail("the stored frame cannot be opened");
            QImageReader reader(&photoStream);
            frame->picture = reader.read();
            if (frame->picture.isNull())
                fail("the stored frame cannot be decoded");
            frame->picHeight = frame->picture.height();
            frame->picWidth = frame->picture.width();
            picHeight = frame->picHeight;
            picWidth = frame->picWidth;

            ImageGrid->setBackground(frame->picture);
            // The frame's own canvas: what its snapshots render, whatever the page shows by then.
            frame->stage = std::make_unique<Canvas>();
            frame->stage->setAttribute(Qt::WA_DontShowOnScreen);
            frame->stage->setObjectName(ImageGrid->objectName());
            frame->stage->setStyleSheet(styleSheet());
            frame->stage->setDeclaredWidth(ImageGrid->Width());
            frame->stage->setDeclaredHeight(ImageGrid->Height());
            frame->stage->setBackground(frame->picture);

            photoStream.seek(0);
            const QList<Face> faces = co_await client->DetectAsync(
                &photoStream, true, true, QStringLiteral("age,gender,smile,facialHair,headPose,glasses,emotion"));
            if (!hold)
                co_return;
            frame->detectedFaces = faces;
            frame->TotalFaces = int(faces.size());
            detectedFaces = frame->detectedFaces;
            TotalFaces = frame->TotalFaces;
        }

        if (frame->TotalFaces == 0) {
            output->setText(QStringLiteral("No Face detected"));
            Result->setText(QStringLiteral("No Faces Detected!!!"));
            PosPerc = NeuPerc = NegPerc = 0;
            PosBlock->setWidth(0);
            NeuBlock->setWidth(0);
            NegBlock->setWidth(0);
            hinttxt1->setText(QStringLiteral(" Positiveness = 0%"));
            hinttxt2->setText(QStringLiteral(" Neutral = 0%"));
            hinttxt3->setText(QStringLiteral(" Negativeness = 0%"));
        } else {
            Result->setText(QString());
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
                if (i >= FrameContext::FaceCapacity)
                    fail("more faces than the page can hold");
                frame->faceRect[i] = face.FaceRectangle;
                frame->facearray[i] = face.FaceId.toString(QUuid::WithoutBraces);
                publish(*frame);

                guidArray = {face.FaceId};
                const QList<IdentifyResult> identified = co_await client->IdentifyAsync(checkGroup, guidArray, 1);
                if (!hold)
                    co_return;
                if (identified.isEmpty() || !identified.first().Candidates)
                    fail("identification gave no candidate list");
                const QList<Candidate> candidates = *identified.first().Candidates;
                if (candidates.isEmpty()) {
                    frame->nameArray[i] = QStringLiteral("Unknown");
                } else {
                    const Person person = co_await client->GetPersonAsync(checkGroup, candidates.first().PersonId);
                    if (!hold)
                        co_return;
                    frame->nameArray[i] = person.Name;
                }

                co_await QCoro::sleepFor(100ms);
                if (!hold)
                    co_return;
                if (!face.FaceAttributes->Gender || !face.FaceAttributes->Age)
                    fail("a face came without its gender or age");
                frame->genderData[i] = *face.FaceAttributes->Gender;
                frame->ageData[i] = ageGroup(*face.FaceAttributes->Age);
                publish(*frame);
            }
            EmotionAnalysis(frame);
        }

        Clear();
        shownFrame = frame;
    } catch (...) {
        if (!hold)
            co_return;
        output->setText(QStringLiteral("Error Returning Emotion"));
    }
}

void MainPage::publish(const FrameContext &frame)
{
    projectFolder = frame.projectFolder;
    photoname = frame.photoname;
    photo = frame.photo;
    IDcounter = frame.IDcounter;
    Time = frame.Time;
    picWidth = frame.picWidth;
    picHeight = frame.picHeight;
    detectedFaces = frame.detectedFaces;
    TotalFaces = frame.TotalFaces;
    emotionarray = frame.emotionarray;
    faceRect = frame.faceRect;
    facearray = frame.facearray;
    nameArray = frame.nameArray;
    genderData = frame.genderData;
    ageData = frame.ageData;
    emotionData = frame.emotionData;
    PosCount = frame.PosCount;
    NeuCount = frame.NeuCount;
    NegCount = frame.NegCount;
    PosPerc = frame.PosPerc;
    NeuPerc = frame.NeuPerc;
    NegPerc = frame.NegPerc;
}

} // namespace Quorvel
