// Parsing four documents of our own (a flat persistent-data domain document, a number-heavy one, a deeply
// nested one and a string-heavy one) and writing the first, with OstrelJson, nlohmann::json and RapidJSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/RepeatedRatios.h"
#include "framework/core/OstrelJson.h"

namespace {

using Quenor::Ostrel::JsonObject;
using Quenor::Ostrel::OstrelJson;

// One flat object: counters, flags, ratios, short texts and the JSON text of stored records.
std::string FlatDocument() {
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
}

// Tens of thousands of coordinate pairs, as in a map outline.
std::string NumberDocument() {
    std::string s = "{\"type\":\"outline\",\"points\":[";
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 30000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        char pair[64];
        std::snprintf(pair, sizeof pair, "%s[%.6f,%.6f]", i ? "," : "", -180.0 + (x % 36000000) / 100000.0,
                      -90.0 + ((x >> 32) % 18000000) / 100000.0);
        s += pair;
    }
    return s + "]}";
}

// Objects in arrays in objects: a catalogue of sections, each with items that hold variants.
std::string NestedDocument() {
    std::string s = "{\"sections\":[";
    for (int a = 0; a < 40; ++a) {
        s += (a ? ",{" : "{") + std::string("\"id\":") + std::to_string(a) + ",\"items\":[";
        for (int b = 0; b < 25; ++b) {
            s += (b ? ",{" : "{") + std::string("\"sku\":\"S") + std::to_string(a * 100 + b) + "\",\"variants\":[";
            for (int c = 0; c < 4; ++c)
                s += (c ? "," : "") + std::string("{\"size\":") + std::to_string(c) + ",\"stock\":{\"n\":" +
                     std::to_string(a + b + c) + ",\"ok\":true}}";
            s += "]}";
        }
        s += "]}";
    }
    return s + "]}";
}

// Long texts with escapes and non-ASCII letters, as in a feed of messages.
std::string StringDocument() {
    std::string s = "[";
    for (int i = 0; i < 600; ++i) {
        if (i) s += ',';
        s += "{\"user\":\"player_" + std::to_string(i) + "\",\"text\":\"";
        for (int k = 0; k < 3; ++k)
            s += "Jörð ve Çağrı: \\\"λέξη\\\" и слово — a line\\nwith a tab\\t and \\u00e9t\\u00e9 \\ud83d\\ude00 ";
        s += "\"}";
    }
    return s + "]";
}

struct Doc {
    const char* name;
    std::string (*make)();
};
const Doc Docs[] = {{"Flat", FlatDocument}, {"Numbers", NumberDocument}, {"Nested", NestedDocument}, {"Strings", StringDocument}};

const std::string& Text(int doc) {
    static std::string texts[4];
    if (texts[doc].empty()) texts[doc] = Docs[doc].make();
    return texts[doc];
}

// Each parse includes building and destroying its tree, for all three libraries.
void OstrelParse(benchmark::State& state, int doc) {
    const std::string& text = Text(doc);
    for (auto _ : state) benchmark::DoNotOptimize(OstrelJson::Deserialize(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
void NlohmannParse(benchmark::State& state, int doc) {
    const std::string& text = Text(doc);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
void RapidJsonParse(benchmark::State& state, int doc) {
    const std::string& text = Text(doc);
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(d.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_OstrelWrite(benchmark::State& state) {
    JsonObject node = OstrelJson::Deserialize(Text(0));
    for (auto _ : state) benchmark::DoNotOptimize(OstrelJson::Serialize(node));
}
BENCHMARK(BM_OstrelWrite);

void BM_NlohmannWrite(benchmark::State& state) {
    auto j = nlohmann::json::parse(Text(0));
    for (auto _ : state) benchmark::DoNotOptimize(j.dump());
}
BENCHMARK(BM_NlohmannWrite);

void BM_RapidJsonWrite(benchmark::State& state) {
    rapidjson::Document d;
    d.Parse(Text(0).c_str(), Text(0).size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
}
BENCHMARK(BM_RapidJsonWrite);

}  // namespace

// Run with --benchmark_repetitions=N for min and median ratios; the runs are interleaved at random.
int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int d = 0; d < 4; ++d) {
        const std::string n = Docs[d].name;
        benchmark::RegisterBenchmark(("BM_OstrelParse" + n).c_str(), OstrelParse, d);
        benchmark::RegisterBenchmark(("BM_NlohmannParse" + n).c_str(), NlohmannParse, d);
        benchmark::RegisterBenchmark(("BM_RapidJsonParse" + n).c_str(), RapidJsonParse, d);
        pairs.push_back({"BM_OstrelParse" + n, "BM_NlohmannParse" + n});
        pairs.push_back({"BM_OstrelParse" + n, "BM_RapidJsonParse" + n});
    }
    pairs.push_back({"BM_OstrelWrite", "BM_NlohmannWrite"});
    pairs.push_back({"BM_OstrelWrite", "BM_RapidJsonWrite"});
    // The C heap's adaptive thresholds hand large buffers back to the system in some runs and not in
    // others, whichever library happened to run before: pinned, all three work on the same steady heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return LexoraBench::RunRepeated(argc, argv, pairs, false);
}
