// Building the individuals from a grouping answer must cost about one pass over the run, not
// one pass per grouped face: the page looks each face id up in an index of where it occurs.
// A run at the service's limit of 1,000 faces, over 10,000 records of which most are empty,
// in 100 groups.
#include "GraphPageProbe.h"

#include "FaceTypes.h"
#include "RunRecord.h"
#include "QtBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Quorvel;
using Json = nlohmann::ordered_json;

namespace {

constexpr int records = 10000;
constexpr int faces = 1000;
constexpr int groups = 100;

QUuid faceId(int n)
{
    return QUuid::fromString(QStringLiteral("3d7e5b2a-91c4-4f0e-8b6d-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// One face on every tenth record.
Json run()
{
    static const char *emotions[] = {"Happy", "Neutral", "Sad", "Surprise", "Angry"};
    Json all = Json::array();
    for (int r = 0; r < records; ++r) {
        Json list = Json::array();
        if (r % (records / faces) == 0) {
            const int n = r / (records / faces);
            list.push_back({{"FaceID", faceId(n).toString(QUuid::WithoutBraces).toStdString()},
                            {"Name", n % 3 ? "Unknown" : "Maren Holt"},
                            {"Emotion", emotions[n % 5]},
                            {"Gender", n % 2 ? "male" : "female"},
                            {"AgeGroup", "MiddleAged"}});
        }
        const int second = r % 86400;
        const QString stamp = QStringLiteral("%1:%2:%3.5000000")
                                  .arg(second / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(second % 60, 2, 10, QLatin1Char('0'));
        all.push_back({{"TimeStamp", stamp.toStdString()}, {"Positive", 50.0}, {"Neutral", 50.0}, {"Negative", 0.0},
                       {"FaceIDArray", list}, {"ImageID", 2 + r}});
    }
    return all;
}

// Each group holds faces from all over the run, as one person comes and goes.
GroupResult answer()
{
    GroupResult result;
    for (int g = 0; g < groups; ++g) {
        QList<QUuid> ids;
        for (int n = g; n < faces; n += groups)
            ids.append(faceId(n));
        result.Groups.append(ids);
    }
    return result;
}


double buildSeconds = 0;
double passSeconds = 0;

void buildIndividuals(benchmark::State &state)
{
    GraphPage page;
    GraphPageProbe::setArray(page, run());
    const GroupResult grouped = answer();
    std::vector<double> seconds;
    for (auto _ : state) {
        page.setIndividuals(new GraphPage::IndividualList);
        const auto start = std::chrono::steady_clock::now();
        GraphPageProbe::buildIndividuals(page, grouped);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        int points = 0;
        for (const IndividualData &person : *page.Individuals())
            points += person.IndividualChartData->Count();
        if (page.Individuals()->Count() != groups || points != faces)
            state.SkipWithError("the individuals are not those of the answer");
    }
    buildSeconds = median(seconds);
}

// The floor: one pass over the run reading every record's "FaceIDArray" and each face id in it,
// which a scan does once per grouped face.
void onePass(benchmark::State &state)
{
    const Json all = run();
    const QUuid sought = faceId(faces - 1);
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int found = 0;
        for (const Json &record : all) {
            for (const Json &face : RunRecord::faces(record))
                found += QUuid::fromString(RunRecord::memberText(face, "FaceID")) == sought;
        }
        benchmark::DoNotOptimize(found);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        if (found != 1)
            state.SkipWithError("the pass missed the face");
    }
    passSeconds = median(seconds);
}

} // namespace

BENCHMARK(buildIndividuals)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(onePass)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, [] {
        if (buildSeconds > 0 && passSeconds > 0)
            std::printf("individuals over one pass = %.3f\n", buildSeconds / passSeconds);
    });
}
