// The replay of a capture run into the line chart and the engagement gauge.
#include "GraphPage.h"

#include "ExceptionText.h"
#include "FailureReport.h"
#include "Image.h"
#include "LineSeries.h"
#include "RadialGauge.h"
#include "RunRecord.h"
#include "SfChart.h"
#include "SfChart3D.h"
#include "TextBlock.h"
#include "UnhandledError.h"
#include "ViewModel.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Quorvel {

namespace {

using Json = nlohmann::ordered_json;

double numberOf(const Json &record, const char *name)
{
    const Json &value = RunRecord::member(record, name);
    if (!value.is_number())
        throw std::invalid_argument(std::string("\"") + name + "\" is not a number");
    return value.get<double>();
}

int imageIdOf(const Json &record)
{
    const Json &value = RunRecord::member(record, "ImageID");
    if (!value.is_number())
        throw std::invalid_argument("\"ImageID\" is not a number");
    // A whole number written with a point (2.0) is still that number.
    const double number = value.get<double>();
    if (std::trunc(number) != number)
        throw std::invalid_argument("\"ImageID\" is not a whole number");
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw std::out_of_range("\"ImageID\" is out of the 32-bit range");
    return int(number);
}

LineSeries *firstLineSeries(SfChart *lineChart)
{
    auto *series = lineChart && !lineChart->Series().isEmpty() ? qobject_cast<LineSeries *>(lineChart->Series().first()) : nullptr;
    if (!series)
        throw std::logic_error("the line chart has no line series");
    return series;
}

} // namespace

void GraphPage::DispatcherTimerEvent()
{
    AddData();
}

const Json &GraphPage::parsedRun()
{
    if (!runParsed) {
        if (!JsonDatabase)
            throw std::invalid_argument("there is no run text to replay");
        Json parsed = Json::parse(JsonDatabase->toStdString());
        if (!parsed.is_array())
            throw std::invalid_argument(std::string("the run text is a JSON ") + parsed.type_name() + ", not an array");
        array = std::move(parsed);
        runParsed = true;
    }
    return array;
}

void GraphPage::AddData()
{
    const char *step = "parsing the run text";
    try {
        const Json &records = parsedRun();

        step = "ending the replay";
        if (size_t(Count) >= records.size()) {
            if (!groupingStarted) {
                groupingStarted = true;
                startDetached(GroupSimilarFaces());
            }
            dispatcherTimer->stop();
            return;
        }

        const Json &R = records.at(size_t(Count));
        Male = Female = under18 = youth = middleAged = oldAged = 0;
        HappyFaces = SurpriseFaces = NeutralFaces = SadFaces = AngryFaces = ContemptFaces = DisgustFaces = FearFaces = 0;

        step = "reading the record's \"TimeStamp\"";
        time = RunRecord::timeOf(R);
        step = "reading the record's percentages";
        PosPerc = numberOf(R, "Positive");
        NeuPerc = numberOf(R, "Neutral");
        NegPerc = numberOf(R, "Negative");

        step = "counting the record's faces";
        const Json &faces = RunRecord::faces(R);
        TotalFaces = int(faces.size());
        for (const Json &F : faces) {
            const QString emotion = RunRecord::memberText(F, "Emotion");
            if (emotion == QLatin1String("Happy"))
                ++HappyFaces;
            else if (emotion == QLatin1String("Surprise"))
                ++SurpriseFaces;
            else if (emotion == QLatin1String("Neutral"))
                ++NeutralFaces;
            else if (emotion == QLatin1String("Sad"))
                ++SadFaces;
            else if (emotion == QLatin1String("Angry"))
                ++AngryFaces;
            else if (emotion == QLatin1String("Disgust"))
                ++DisgustFaces;
            else if (emotion == QLatin1String("Fear"))
                ++FearFaces;
            else
                ++ContemptFaces;

            if (RunRecord::memberText(F, "Gender") == QLatin1String("male"))
                ++Male;
            else
                ++Female;

            const QString age = RunRecord::memberText(F, "AgeGroup");
            if (age == QLatin1String("Below18"))
                ++under18;
            else if (age == QLatin1String("Youth"))
                ++youth;
            else if (age == QLatin1String("MiddleAged"))
                ++middleAged;
            else
                ++oldAged;
        }

        step = "reading the record's \"ImageID\"";
        index = imageIdOf(R);
        PosFaces = HappyFaces + SurpriseFaces;
        NegFaces = DisgustFaces + AngryFaces + FearFaces + ContemptFaces + SadFaces;

        step = "collecting the record's face ids";
        for (const Json &F : faces)
            faceIDList.append(RunRecord::memberText(F, "FaceID"));

        step = "adding the record to the line chart";
        LineSeries *series = firstLineSeries(chart);
        auto *items = dynamic_cast<ObservableCollection<Model> *>(series->ItemsSource());
        if (!items)
            throw std::logic_error("the line chart's items are not a list of records");
        Model point;
        point.ImageIndex = index;
        point.Time = time;
        point.Positive = PosPerc;
        point.Neutral = NeuPerc;
        point.Negative = NegPerc;
        point.TotalFaces = TotalFaces;
        point.Male = Male;
        point.Female = Female;
        point.Under18 = under18;
        point.Youth = youth;
        point.MiddleAged = middleAged;
        point.OldAged = oldAged;
        point.HappyFaces = HappyFaces;
        point.SurpriseFaces = SurpriseFaces;
        point.NeutralFaces = NeutralFaces;
        point.SadFaces = SadFaces;
        point.AngryFaces = AngryFaces;
        point.ContemptFaces = ContemptFaces;
        point.DisgustFaces = DisgustFaces;
        point.FearFaces = FearFaces;
        point.PosFaces = PosFaces;
        point.NegFaces = NegFaces;
        items->Add(std::move(point));
        ++Count;

        step = "showing the engagement";
        const auto &context = std::any_cast<const std::shared_ptr<ViewModel> &>(series->DataContext());
        const ObservableCollection<Model> &collection = *context->Collection();
        if (collection.Count() <= Count)
            throw std::out_of_range("the chart's records end before record " + std::to_string(Count));
        // The Collection only grows, so adding the records not summed yet gives the same sum,
        // in the same order, as summing positions 1 to Count afresh.
        for (; summedRecords < Count; ++summedRecords)
            nonengagement += collection[summedRecords + 1].Neutral;
        EngagementRadialControl->setValue(100 - nonengagement / Count);
    } catch (...) {
        showReplayFailure(std::current_exception(), step);
    }
}

void GraphPage::showReplayFailure(std::exception_ptr error, const char *step)
{
    const QString description = exceptionDescription(error) + QStringLiteral(" (replay step: ") + QString::fromUtf8(step)
                                + QStringLiteral(")");
    // A text that fails on every tick is told once on standard error, not every second.
    if (description != output->Text())
        reportFailure("Replaying the run", error);
    output->setText(description);
    Imageview->setSource(QImage());
    Imageview->setText(QString());
    PieChart2->setVisible(false);
}

} // namespace Quorvel
