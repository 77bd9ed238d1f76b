// One append to the run JSON text must cost the record's size, not the run's.
#include "RunJson.h"

#include <benchmark/benchmark.h>

using namespace Quorvel;
using Json = nlohmann::ordered_json;

namespace {

constexpr int facesPerRecord = 10;

Json tenFaceRecord(int imageId)
{
    QStringList ids, names, emotions, genders, ages;
    for (int i = 0; i < facesPerRecord; ++i) {
        ids << QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-%1").arg(imageId * 16 + i, 12, 16, QLatin1Char('0'));
        names << (i % 3 ? QStringLiteral("Unknown") : QStringLiteral("Maren Holt"));
        emotions << QStringLiteral("Happy");
        genders << (i % 2 ? QStringLiteral("male") : QStringLiteral("female"));
        ages << QStringLiteral("MiddleAged");
    }
    return RunJson::makeRecord(std::chrono::hours(14) + std::chrono::milliseconds(250 * imageId), 33.33,
                               50.0, 16.67, ids, names, emotions, genders, ages, imageId);
}

std::string runOf(int records)
{
    std::string run = "[]";
    for (int i = 0; i < records; ++i)
        RunJson::appendRecord(run, tenFaceRecord(2 + i));
    return run;
}

void appendOneRecord(benchmark::State &state)
{
    const int records = int(state.range(0));
    std::string run = runOf(records);
    const std::size_t size = run.size();
    const Json added = tenFaceRecord(records + 2);
    for (auto _ : state) {
        RunJson::appendRecord(run, added);
        benchmark::DoNotOptimize(run.data());
        // Back to the earlier run, in constant time: drop the new record, keep the capacity.
        run.resize(size - 2);
        run += "\n]";
    }
    state.counters["records"] = records;
    state.counters["run MB"] = double(size) / 1e6;
}

// The parse-and-rewrite the append replaces, for comparison.
void parseAndRewrite(benchmark::State &state)
{
    const std::string run = runOf(int(state.range(0)));
    const Json added = tenFaceRecord(int(state.range(0)) + 2);
    for (auto _ : state) {
        Json all = Json::parse(run);
        all.push_back(added);
        benchmark::DoNotOptimize(RunJson::write(all));
    }
}

} // namespace

BENCHMARK(appendOneRecord)->Arg(10)->Arg(1000)->Arg(10000)->MinWarmUpTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(parseAndRewrite)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
