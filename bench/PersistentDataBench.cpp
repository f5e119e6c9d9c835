// Saving a 1,000-key persistent-data domain (JSON, gzip, cipher, write, flush, read back, validate,
// rename, flush the folder) against zlib compressing the same JSON alone, and against the honest floor
// of a durable save: zlib, write a temporary file, fsync, rename, fsync the folder; that floor also
// interleaved with the save in one run. The save's own work before its write is timed in parts too
// (the domain's text; text, gzip and cipher).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/RepeatedRatios.h"
#include "engine/core/Application.h"
#include "framework/core/PersistentData.h"
#include "framework/core/PersistentDataDomain.h"

namespace {

using Quenor::Ostrel::PersistentData;

constexpr const char* Domain = "Bench";

void Fill() {
    for (int i = 0; i < 1000; ++i) {
        std::string key = "Key." + std::to_string(i);
        switch (i % 4) {
            case 0: PersistentData::Set(key, i * 7919, Domain); break;
            case 1: PersistentData::Set(key, i % 2 == 0, Domain); break;
            case 2: PersistentData::Set(key, i + 0.125, Domain); break;
            default: PersistentData::Set(key, "level_" + std::to_string(i) + "_done", Domain); break;
        }
    }
}

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        Engine::Application::SetPersistentDataPath(path.string());
        PersistentData::SetKeySuffix("0000");
    }
    ~Folder() {
        PersistentData::Reset();
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

void BM_SaveDomain(benchmark::State& state) {
    Folder folder;
    Fill();
    PersistentData::Save(Domain);
    PersistentData::WaitForSaves();
    int n = 0;
    for (auto _ : state) {
        PersistentData::Set("Key.0", ++n, Domain);   // a change, so the save has something to write
        PersistentData::Save(Domain);
        PersistentData::WaitForSaves();
    }
}
BENCHMARK(BM_SaveDomain)->UseRealTime();

void BM_ZlibCompressJson(benchmark::State& state) {
    Folder folder;
    Fill();
    std::string json = PersistentData::PersistentDataDomain::ToJson(PersistentData::GetDomainData(Domain)->Snapshot());
    std::vector<Bytef> out(compressBound(static_cast<uLong>(json.size())));
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(out.size());
        compress2(out.data(), &size, reinterpret_cast<const Bytef*>(json.data()), static_cast<uLong>(json.size()),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_ZlibCompressJson)->UseRealTime();

// The save's own work before its write, in parts: the domain's text, then text + gzip + cipher.
void BM_DomainToJson(benchmark::State& state) {
    Folder folder;
    Fill();
    const auto values = PersistentData::GetDomainData(Domain)->Snapshot();
    for (auto _ : state) benchmark::DoNotOptimize(PersistentData::PersistentDataDomain::ToJson(values));
}
BENCHMARK(BM_DomainToJson)->UseRealTime();

void BM_DomainEncode(benchmark::State& state) {
    Folder folder;
    Fill();
    const auto values = PersistentData::GetDomainData(Domain)->Snapshot();
    const auto& domain = *PersistentData::GetDomainData(Domain);
    for (auto _ : state) benchmark::DoNotOptimize(domain.Encode(values));
}
BENCHMARK(BM_DomainEncode)->UseRealTime();

// The floor's one durable write: zlib, a temporary file written and flushed, renamed, the folder flushed.
void FloorOnce(const std::vector<Bytef>& json, std::vector<Bytef>& out, const std::string& dir) {
    const std::string tmp = dir + "/Floor.tmp", file = dir + "/Floor";
    uLongf size = static_cast<uLongf>(out.size());
    compress2(out.data(), &size, json.data(), static_cast<uLong>(json.size()), Z_DEFAULT_COMPRESSION);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, out.data(), size) != static_cast<ssize_t>(size) || ::fsync(fd) != 0) std::abort();
    ::close(fd);
    if (std::rename(tmp.c_str(), file.c_str()) != 0) std::abort();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) std::abort();
    ::close(dfd);
}

void BM_DurableFloor(benchmark::State& state) {
    Folder folder;
    Fill();
    const std::string text = PersistentData::PersistentDataDomain::ToJson(PersistentData::GetDomainData(Domain)->Snapshot());
    const std::vector<Bytef> json(text.begin(), text.end());
    std::vector<Bytef> out(compressBound(static_cast<uLong>(json.size())));
    const std::string dir = PersistentData::FolderPath();
    std::filesystem::create_directories(dir);
    for (auto _ : state) FloorOnce(json, out, dir);
}
BENCHMARK(BM_DurableFloor)->UseRealTime();

// The save and the floor one after the other in every iteration (taking turns at going first), each
// timed on its own: a slow spell of the shared disk falls on both, so their ratio holds still where
// the ratio of two separate runs wanders.
void BM_SaveAndFloorInterleaved(benchmark::State& state) {
    Folder folder;
    Fill();
    PersistentData::Save(Domain);
    PersistentData::WaitForSaves();
    const std::string text = PersistentData::PersistentDataDomain::ToJson(PersistentData::GetDomainData(Domain)->Snapshot());
    const std::vector<Bytef> json(text.begin(), text.end());
    std::vector<Bytef> out(compressBound(static_cast<uLong>(json.size())));
    const std::string dir = PersistentData::FolderPath();
    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0, floorSeconds = 0;
    int n = 0;
    for (auto _ : state) {
        auto timeFloor = [&] {
            const auto start = Clock::now();
            FloorOnce(json, out, dir);
            floorSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        };
        auto timeSave = [&] {
            const auto start = Clock::now();
            PersistentData::Set("Key.0", ++n, Domain);
            PersistentData::Save(Domain);
            PersistentData::WaitForSaves();
            saveSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        };
        if (n % 2) timeFloor(), timeSave();
        else timeSave(), timeFloor();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["save_us"] = saveSeconds / iterations * 1e6;
    state.counters["floor_us"] = floorSeconds / iterations * 1e6;
    if (floorSeconds > 0) state.counters["save_over_floor"] = saveSeconds / floorSeconds;
}
BENCHMARK(BM_SaveAndFloorInterleaved)->UseRealTime();

}  // namespace

// The save's work runs on a worker thread and waits for the disk, so the ratios are of real (wall) time.
int main(int argc, char** argv) {
    return LexoraBench::RunRepeated(argc, argv,
                                    {{"BM_SaveDomain/real_time", "BM_ZlibCompressJson/real_time"},
                                     {"BM_SaveDomain/real_time", "BM_DurableFloor/real_time"}},
                                    true, [](const LexoraBench::SampleReporter& reporter) {
                                        auto runs = reporter.counters.find("BM_SaveAndFloorInterleaved/real_time");
                                        if (runs == reporter.counters.end() || !runs->second.count("save_over_floor")) return;
                                        std::vector<double> r = runs->second.at("save_over_floor");
                                        std::sort(r.begin(), r.end());
                                        const double median = r.size() % 2 ? r[r.size() / 2] : (r[r.size() / 2 - 1] + r[r.size() / 2]) / 2;
                                        std::printf("ratio save / durable floor (interleaved in each iteration) = min %.2f, median %.2f\n",
                                                    r.front(), median);
                                    });
}
