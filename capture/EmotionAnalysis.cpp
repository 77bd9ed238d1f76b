// Dominant emotions, the frame's mood percentages and the hand-offs to overlay, mood bar and record.
#include "MainPage.h"

#include "CultureText.h"
#include "TextBlock.h"

#include <array>
#include <cmath>

namespace Quorvel {

namespace {
enum class Mood { Positive, Neutral, Negative };

struct Emotion
{
    const char *label;
    Mood mood;
};

// In score order: the position is the emotion index the overlay is given.
constexpr std::array<Emotion, 8> scoreOrder{{
    {"Happy", Mood::Positive},
    {"Sad", Mood::Negative},
    {"Surprise", Mood::Positive},
    {"Fear", Mood::Negative},
    {"Angry", Mood::Negative},
    {"Contempt", Mood::Negative},
    {"Disgust", Mood::Negative},
    {"Neutral", Mood::Neutral},
}};

// Two decimals, an exact half going to the even neighbour: 1 of 32 is 3.12.
double percentage(int count, double total)
{
    return std::nearbyint(count / total * 100 * 100) / 100;
}
} // namespace

void MainPage::EmotionAnalysis(std::shared_ptr<FrameContext> frame)
{
    frame->emotionData = QStringList(frame->TotalFaces);
    for (int i = 0; i < frame->TotalFaces; ++i) {
        const QList<double> &scores = frame->emotionarray.at(i);
        maxvalue = scores.at(0);
        maxIndex = 0;
        for (int e = 1; e < int(scoreOrder.size()); ++e) {
            if (scores.at(e) > maxvalue) {
                maxvalue = scores.at(e);
                maxIndex = e;
            }
        }
        MakeOverlay(maxIndex, i, frame);
        const Emotion &dominant = scoreOrder.at(maxIndex);
        switch (dominant.mood) {
        case Mood::Positive: ++frame->PosCount; break;
        case Mood::Neutral: ++frame->NeuCount; break;
        case Mood::Negative: ++frame->NegCount; break;
        }
        frame->emotionData[i] = QString::fromLatin1(dominant.label);
    }
    const double total = frame->PosCount + frame->NeuCount + frame->NegCount;
    frame->PosPerc = percentage(frame->PosCount, total);
    frame->NegPerc = percentage(frame->NegCount, total);
    frame->NeuPerc = percentage(frame->NeuCount, total);

    hinttxt1->setText(QStringLiteral(" Positiveness = ") + cultureGeneral(frame->PosPerc) + QStringLiteral("%"));
    hinttxt2->setText(QStringLiteral(" Neutral = ") + cultureGeneral(frame->NeuPerc) + QStringLiteral("%"));
    hinttxt3->setText(QStringLiteral(" Negativeness = ") + cultureGeneral(frame->NegPerc) + QStringLiteral("%"));
    LoadChart(*frame);
    SaveData(*frame, frame->IDcounter);
}

} // namespace Quorvel
