// Runs the registered benchmarks and prints, for each (subject, baseline) pair, subject / baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace LexoraBench {

// Milliseconds since this process started (10 ms resolution: the kernel counts clock ticks).
inline double MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) start = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - start * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Runs the registered benchmarks into `reporter`; false (nothing run) where an argument is not the
// library's.
inline bool RunInto(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}

// Use as main: return LexoraBench::RunWithRatios(argc, argv, {{"BM_Subject", "BM_Baseline"}});
inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    RatioReporter reporter;
    if (!RunInto(argc, argv, reporter)) return 1;
    for (const auto& [subject, baseline] : pairs) {
        auto s = reporter.times.find(subject);
        auto b = reporter.times.find(baseline);
        if (s == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        std::printf("ratio %s / %s = %.2f\n", subject.c_str(), baseline.c_str(), s->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace LexoraBench
