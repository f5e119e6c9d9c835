// Parsing four documents of our own (a flat persistent-data domain document, a number-heavy one, a deeply
// nested one and a string-heavy one) and three of the public benchmarks' shapes, and writing the first
// and the public three, with OstrelJson, nlohmann::json and RapidJSON.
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

// The shapes of the three documents of the public JSON benchmarks, generated here: a GeoJSON polygon
// (long arrays of coordinate pairs written with 17 significant digits), an event catalogue (records in
// maps keyed by numeric strings, many small integers and nulls) and a feed of status records (long texts
// with escapes, raw non-ASCII letters and \u escapes).
std::string CanadaDocument() {
    std::string s = "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":"
                    "{\"name\":\"Canada\"},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[";
    std::uint64_t x = 0x2545F4914F6CDD1Dull;
    auto next = [&x] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
    constexpr int Pairs = 100000, Rings = 480;
    for (int ring = 0; ring < Rings; ++ring) {
        s += ring ? ",[" : "[";
        for (int i = 0; i < Pairs / Rings; ++i) {
            // Six decimals as the survey gave them, written back as the nearest double's 17 digits.
            const double lon = -141.0 + static_cast<double>(next() % 88000000) / 1e6;
            const double lat = 41.0 + static_cast<double>(next() % 42000000) / 1e6;
            char pair[64];
            std::snprintf(pair, sizeof pair, "%s[%.17g,%.17g]", i ? "," : "", lon, lat);
            s += pair;
        }
        s += ']';
    }
    return s + "]}}]}";
}

std::string CitmDocument() {
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&x] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
    auto id = [&] { return std::to_string(100000000 + next() % 300000000); };
    std::string s = "{\"areaNames\":{";
    for (int i = 0; i < 17; ++i) s += (i ? ",\"" : "\"") + id() + "\":\"Arri\u00e8re-sc\u00e8ne " + std::to_string(i) + "\"";
    s += "},\"audienceSubCategoryNames\":{\"337100890\":\"Abonn\u00e9\"},\"blockNames\":{},\"events\":{";
    std::vector<std::string> events;
    for (int i = 0; i < 184; ++i) {
        events.push_back(id());
        s += (i ? ",\"" : "\"") + events.back() + "\":{\"description\":null,\"id\":" + events.back() +
             ",\"logo\":" + (i % 3 ? "null" : "\"/images/UE0AAAAACEKo6QAAAAZDSVRN\"") + ",\"name\":\"Concert " +
             std::to_string(i) + "\",\"subTopicIds\":[" + id() + "," + id() + "," + id() +
             "],\"subjectCode\":null,\"subtitle\":null,\"topicIds\":[" + id() + "," + id() + "]}";
    }
    s += "},\"performances\":[";
    for (int i = 0; i < 243; ++i) {
        s += (i ? ",{" : "{") + std::string("\"eventId\":") + events[i % events.size()] + ",\"id\":" + id() +
             ",\"logo\":null,\"name\":null,\"prices\":[";
        for (int p = 0; p < 3; ++p)
            s += (p ? ",{" : "{") + std::string("\"amount\":") + std::to_string(9000 + 250 * (next() % 400)) +
                 ",\"audienceSubCategoryId\":337100890,\"seatCategoryId\":" + id() + "}";
        s += "],\"seatCategories\":[";
        for (int c = 0; c < 3; ++c) {
            s += (c ? ",{" : "{") + std::string("\"areas\":[");
            for (int a = 0; a < 10; ++a) s += (a ? ",{" : "{") + std::string("\"areaId\":") + id() + ",\"blockIds\":[]}";
            s += "],\"seatCategoryId\":" + id() + "}";
        }
        s += "],\"seatMapImage\":null,\"start\":" + std::to_string(1372701600000ull + 86400000ull * (next() % 300)) +
             ",\"venueCode\":\"PLEYEL_PLEYEL\"}";
    }
    s += "],\"seatCategoryNames\":{";
    for (int i = 0; i < 64; ++i) s += (i ? ",\"" : "\"") + id() + "\":\"1\u00e8re cat\u00e9gorie\"";
    return s + "},\"subTopicNames\":{},\"topicNames\":{},\"venueNames\":{\"PLEYEL_PLEYEL\":\"Salle Pleyel\"}}";
}

std::string TwitterDocument() {
    std::uint64_t x = 0xD1B54A32D192ED03ull;
    auto next = [&x] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
    const std::string text = "@aym0566x \\n\\n名前:前田あゆみ\\n第一印象:なんか怖っ！\\n今の印象:とりあえずキモい。噛み合わない\\n"
                             "好きなところ:ぶすでキモいとこ😋✨✨\\n思い出:んーーー、ありすぎ😊❤️\\nLINE交換できる？:あぁ……ごめん✋\\n"
                             "トプ画をみて:照れますがな😘✨\\n一言:お前は一生もんのダチ💖 \\\"\\u00e9t\\u00e9\\\"";
    const std::string source = "<a href=\\\"http:\\/\\/twitter.com\\/download\\/iphone\\\" rel=\\\"nofollow\\\">Twitter for iPhone<\\/a>";
    std::string s = "{\"statuses\":[";
    for (int i = 0; i < 100; ++i) {
        const std::string id = std::to_string(505874924095815681ull + next() % 1000000);
        const std::string user = std::to_string(1186275104ull + next() % 100000000);
        s += (i ? ",{" : "{") + std::string("\"metadata\":{\"result_type\":\"recent\",\"iso_language_code\":\"ja\"},") +
             "\"created_at\":\"Sun Aug 31 00:29:15 +0000 2014\",\"id\":" + id + ",\"id_str\":\"" + id + "\",\"text\":\"" +
             text + "\",\"source\":\"" + source +
             "\",\"truncated\":false,\"in_reply_to_status_id\":null,\"in_reply_to_user_id\":866260188,"
             "\"in_reply_to_screen_name\":\"aym0566x\",\"user\":{\"id\":" + user + ",\"id_str\":\"" + user +
             "\",\"name\":\"サイテーだけど大好きな人\",\"screen_name\":\"ayuu0123\",\"location\":\"\","
             "\"description\":\"元野球部マネージャー❤︎…最高の夏をありがとう…❤︎ \\u2661 \\\"sports\\\" fan\\n"
             "follow me please\",\"url\":null,\"entities\":{\"description\":{\"urls\":[]}},\"protected\":false,"
             "\"followers_count\":" + std::to_string(next() % 5000) + ",\"friends_count\":" + std::to_string(next() % 900) +
             ",\"listed_count\":0,\"created_at\":\"Fri Feb 17 12:49:43 +0000 2012\",\"favourites_count\":235,"
             "\"utc_offset\":null,\"time_zone\":null,\"geo_enabled\":false,\"verified\":false,\"statuses_count\":1769,"
             "\"lang\":\"en\",\"profile_background_color\":\"C0DEED\",\"profile_image_url\":"
             "\"http:\\/\\/pbs.twimg.com\\/profile_images\\/497760886795153410\\/LDjAwR_y_normal.jpeg\","
             "\"default_profile\":true},\"geo\":null,\"coordinates\":null,\"place\":null,\"contributors\":null,"
             "\"retweet_count\":0,\"favorite_count\":0,\"entities\":{\"hashtags\":[],\"symbols\":[],\"urls\":[],"
             "\"user_mentions\":[{\"screen_name\":\"aym0566x\",\"name\":\"前田あゆみ\",\"id\":866260188,"
             "\"id_str\":\"866260188\",\"indices\":[0,9]}]},\"favorited\":false,\"retweeted\":false,\"lang\":\"ja\"}";
    }
    return s + "],\"search_metadata\":{\"completed_in\":0.087,\"max_id\":505874924095815681,\"query\":\"%E4%B8%80\","
               "\"count\":100,\"since_id\":0}}";
}

struct Doc {
    const char* name;
    std::string (*make)();
};
const Doc Docs[] = {{"Flat", FlatDocument},     {"Numbers", NumberDocument}, {"Nested", NestedDocument},
                    {"Strings", StringDocument}, {"Canada", CanadaDocument},  {"Citm", CitmDocument},
                    {"Twitter", TwitterDocument}};
constexpr int DocCount = static_cast<int>(std::size(Docs));
constexpr int FirstPublic = 4;

const std::string& Text(int doc) {
    static std::string texts[DocCount];
    if (texts[doc].empty()) texts[doc] = Docs[doc].make();
    return texts[doc];
}

// Each parse includes building and destroying its tree, for all three libraries.
void OstrelParse(benchmark::State& state, int doc) {
    const std::string& text = Text(doc);
    for (auto _ : state) benchmark::DoNotOptimize(OstrelJson::Deserialize(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["document_bytes"] = static_cast<double>(text.size());
}
void NlohmannParse(benchmark::State& state, int doc) {
    const std::string& text = Text(doc);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
void RapidJsonParse(benchmark::State& state, int doc) {
    const std::string& text = Text(doc);
    if (rapidjson::Document check; check.Parse(text.c_str(), text.size()).HasParseError()) {
        state.SkipWithError("the generated document is not JSON");
        return;
    }
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(d.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Writing the tree each library parsed from the same document.
void OstrelWrite(benchmark::State& state, int doc) {
    JsonObject node = OstrelJson::Deserialize(Text(doc));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = OstrelJson::Serialize(node);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["written_bytes"] = static_cast<double>(bytes);
}
void NlohmannWrite(benchmark::State& state, int doc) {
    auto j = nlohmann::json::parse(Text(doc));
    for (auto _ : state) benchmark::DoNotOptimize(j.dump());
}
void RapidJsonWrite(benchmark::State& state, int doc) {
    rapidjson::Document d;
    d.Parse(Text(doc).c_str(), Text(doc).size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
}

}  // namespace

// Run with --benchmark_repetitions=N for min and median ratios; the runs are interleaved at random.
int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    auto add = [&pairs](const char* what, const std::string& doc, auto ours, auto nlohmann, auto rapid, int d) {
        const std::string o = std::string("BM_Ostrel") + what + doc, n = std::string("BM_Nlohmann") + what + doc,
                          r = std::string("BM_RapidJson") + what + doc;
        benchmark::RegisterBenchmark(o.c_str(), ours, d);
        benchmark::RegisterBenchmark(n.c_str(), nlohmann, d);
        benchmark::RegisterBenchmark(r.c_str(), rapid, d);
        pairs.push_back({o, n});
        pairs.push_back({o, r});
    };
    for (int d = 0; d < DocCount; ++d) add("Parse", Docs[d].name, OstrelParse, NlohmannParse, RapidJsonParse, d);
    // The flat document (a stored domain) and the public shapes are written too.
    for (int d : {0, 4, 5, 6}) add("Write", Docs[d].name, OstrelWrite, NlohmannWrite, RapidJsonWrite, d);
    // The C heap's adaptive thresholds hand large buffers back to the system in some runs and not in
    // others, whichever library happened to run before: pinned, all three work on the same steady heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return LexoraBench::RunRepeated(argc, argv, pairs, false);
}
