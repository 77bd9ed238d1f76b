#pragma once

#include "TempHome.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

// What the statistics benchmarks share: pages need a headless Qt application and a home of
// their own, and each reports the median of its timed samples.
inline double median(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Runs the registered benchmarks, then prints the closing ratio.
inline int runQtBenchmarks(int argc, char **argv, const std::function<void()> &printRatio)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TempHome home;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio();
    return 0;
}
