// One replay tick must cost the same at any run length: the page parses its run text once and
// keeps the engagement sum running, where re-parsing and re-summing would grow with the run.
#include "GraphPageProbe.h"

#include "RunJson.h"
#include "QtBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

using namespace Quorvel;

namespace {

constexpr int facesPerRecord = 10;

std::string runOf(int records)
{
    std::string run = "[]";
    for (int r = 0; r < records; ++r) {
        QStringList ids, names, emotions, genders, ages;
        for (int i = 0; i < facesPerRecord; ++i) {
            ids << QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-%1").arg(r * 16 + i, 12, 16, QLatin1Char('0'));
            names << QStringLiteral("Unknown");
            emotions << (i % 2 ? QStringLiteral("Happy") : QStringLiteral("Neutral"));
            genders << (i % 3 ? QStringLiteral("male") : QStringLiteral("female"));
            ages << QStringLiteral("MiddleAged");
        }
        RunJson::appendRecord(run, RunJson::makeRecord(std::chrono::hours(14) + std::chrono::seconds(4 * r), 50.0, 50.0,
                                                       0.0, ids, names, emotions, genders, ages, 2 + r));
    }
    return run;
}

// A long run's next record lies far from what was read last, a short run's right beside it;
// reading it once beforehand, at every length alike, leaves the tick's own work to be timed.
void warm(const nlohmann::ordered_json &record)
{
    benchmark::DoNotOptimize(record.dump());
}

// Medians of the measured tick per run length, for the closing ratio.
std::map<int, double> medians;

// Each iteration: a page replays all but the last record untimed, then the last tick is timed.
void tickAtRunLength(benchmark::State &state)
{
    const int records = int(state.range(0));
    const QString run = QString::fromStdString(runOf(records));
    std::vector<double> seconds;
    for (auto _ : state) {
        GraphPage page;
        page.OnNavigatedTo(run);
        for (int i = 0; i < records - 1; ++i)
            GraphPageProbe::tick(page);
        warm(GraphPageProbe::parsedRecords(page).at(size_t(records - 1)));
        const auto start = std::chrono::steady_clock::now();
        GraphPageProbe::tick(page);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        if (GraphPageProbe::count(page) != records)
            state.SkipWithError("the measured tick replayed nothing");
    }
    medians[records] = median(seconds);
    state.counters["records"] = records;
}

} // namespace

BENCHMARK(tickAtRunLength)->Arg(10)->Iterations(61)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(tickAtRunLength)->Arg(1000)->Iterations(31)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(tickAtRunLength)->Arg(10000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, [] {
        if (medians.count(10) && medians.count(10000))
            std::printf("tick at 10,000 over tick at 10 = %.3f\n", medians[10000] / medians[10]);
    });
}
