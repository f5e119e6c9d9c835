// Ratios over repeated runs on a shared, noisy machine: every repetition's time is kept, and a pair
// is printed as min / min and median / median. Run with --benchmark_repetitions=N; the subject and
// its baseline are interleaved at random (unless the command line says otherwise), so a slow spell of
// the machine falls on both rather than on one of them.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace LexoraBench {

class SampleReporter : public benchmark::ConsoleReporter {
public:
    explicit SampleReporter(bool realTime) : _realTime(realTime) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                samples[r.run_name.str()].push_back(_realTime ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime());
                for (const auto& [name, counter] : r.counters) counters[r.run_name.str()][name].push_back(counter.value);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // Min and median of a benchmark's repetitions; false when it did not run.
    bool Stats(const std::string& name, double& min, double& median) const {
        auto it = samples.find(name);
        if (it == samples.end() || it->second.empty()) return false;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        min = v.front();
        median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        return true;
    }
    std::map<std::string, std::vector<double>> samples;
    // Each reported repetition's counters, by benchmark and counter name.
    std::map<std::string, std::map<std::string, std::vector<double>>> counters;

private:
    bool _realTime;
};

// Adds random interleaving to the arguments unless they choose themselves.
inline std::vector<char*> WithInterleaving(int argc, char** argv) {
    static char flag[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    bool chosen = false;
    for (int i = 1; i < argc; ++i) chosen |= std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    if (!chosen) args.push_back(flag);
    args.push_back(nullptr);
    return args;
}

// Prints "ratio <subject> / <baseline> (<what>) = min X, median Y" for each pair that ran.
inline void PrintRatios(const SampleReporter& reporter, const std::vector<std::pair<std::string, std::string>>& pairs,
                        const char* what) {
    for (const auto& [subject, baseline] : pairs) {
        double sMin, sMed, bMin, bMed;
        if (!reporter.Stats(subject, sMin, sMed) || !reporter.Stats(baseline, bMin, bMed) || bMin <= 0 || bMed <= 0) continue;
        std::printf("ratio %s / %s (%s) = min %.2f, median %.2f\n", subject.c_str(), baseline.c_str(), what, sMin / bMin,
                    sMed / bMed);
    }
}

// Use as main: runs what the command line picks, interleaved, and prints the pairs' ratios of real or
// CPU time; `after`, if given, reads the samples before the library shuts down.
inline int RunRepeated(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs, bool realTime,
                       const std::function<void(const SampleReporter&)>& after = {}) {
    auto args = WithInterleaving(argc, argv);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    SampleReporter reporter(realTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter, pairs, realTime ? "real time" : "CPU time");
    if (after) after(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace LexoraBench
