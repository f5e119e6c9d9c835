// Parsing and writing a persistent-data domain document (~100 KB) with OstrelJson, nlohmann::json and RapidJSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "bench/BenchSupport.h"
#include "framework/core/OstrelJson.h"

namespace {

using Quenor::Ostrel::JsonObject;
using Quenor::Ostrel::OstrelJson;

// One flat object: counters, flags, ratios, short texts and the JSON text of stored records.
const std::string& Document() {
    static const std::string doc = [] {
        std::string s = "{";
        for (int i = 0; s.size() < 100 * 1024; ++i) {
            if (i) s += ',';
            s += "\"Key." + std::to_string(i) + "\":";
            switch (i % 5) {
                case 0: s += std::to_string(i * 7919); break;
                case 1: s += i % 2 ? "true" : "false"; break;
                case 2: s += std::to_string(i) + ".125"; break;
                case 3: s += "\"level_" + std::to_string(i) + "_caf\\u00e9\""; break;
                default:
                    s += "\"{\\\"id\\\":" + std::to_string(i) + ",\\\"name\\\":\\\"item " + std::to_string(i) +
                         "\\\",\\\"amount\\\":12.5,\\\"owned\\\":True,\\\"tags\\\":[1,2,3]}\"";
                    break;
            }
        }
        return s + "}";
    }();
    return doc;
}

void BM_OstrelParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(OstrelJson::Deserialize(Document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_OstrelParse);

void BM_NlohmannParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_NlohmannParse);

void BM_RapidJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse(Document().c_str(), Document().size());
        benchmark::DoNotOptimize(d.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_RapidJsonParse);

void BM_OstrelWrite(benchmark::State& state) {
    JsonObject node = OstrelJson::Deserialize(Document());
    for (auto _ : state) benchmark::DoNotOptimize(OstrelJson::Serialize(node));
}
BENCHMARK(BM_OstrelWrite);

void BM_NlohmannWrite(benchmark::State& state) {
    auto j = nlohmann::json::parse(Document());
    for (auto _ : state) benchmark::DoNotOptimize(j.dump());
}
BENCHMARK(BM_NlohmannWrite);

void BM_RapidJsonWrite(benchmark::State& state) {
    rapidjson::Document d;
    d.Parse(Document().c_str(), Document().size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
}
BENCHMARK(BM_RapidJsonWrite);

}  // namespace

int main(int argc, char** argv) {
    return LexoraBench::RunWithRatios(argc, argv,
                                      {{"BM_OstrelParse", "BM_NlohmannParse"}, {"BM_OstrelParse", "BM_RapidJsonParse"},
                                       {"BM_OstrelWrite", "BM_NlohmannWrite"}, {"BM_OstrelWrite", "BM_RapidJsonWrite"}});
}
