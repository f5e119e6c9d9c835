/*
 * Tests the word graph from building to lookup, then the service that loads it from disk.
 * GraphBytes builds and serializes a word list, and PutInt helps to assemble the same format by
 * hand for expected or damaged files. DawgLoader::Parse turns bytes into a graph, which is asked
 * through DawgSearcher or directly by Child and Contains. Service tests with their own words write
 * such bytes to a TempDir, wait for the read and step the shared FrameLoop, because a loaded graph
 * goes in only on a frame step.
 */
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {
// The literals are UTF-8, so they need a real conversion: Ş is two bytes there but one char16_t in
// the graph.
std::vector<std::u16string> Words(std::initializer_list<const char*> list) {
    std::vector<std::u16string> out;
    for (const char* w : list) out.push_back(Utf::ToUtf16(w));
    return out;
}

std::vector<uint8_t> GraphBytes(const std::vector<std::u16string>& words) {
    DictionaryService::DawgBuilder builder;
    uint32_t root = builder.Build(words);
    DictionaryService::DawgSerializer serializer;
    // The 7 becomes the first integer of the file, ahead of the node count.
    return serializer.SerializeToBytes(builder, root, 7);
}

// Writes the low byte first: 258 becomes 2, 1, 0, 0.
void PutInt(std::vector<uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A folder that lives as long as the object. Its name uses current_test_info(), which is null
// outside a running test, so create it only inside a test body. Declare it before the service, so
// that the service is gone before the folder is deleted.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("lexora_dict_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    void Put(const std::string& lang, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories(path / lang);
        // Binary mode keeps Windows from expanding a byte of value 10 into a line ending. The
        // stream closes when Put returns, so the file is complete before a load starts.
        std::ofstream f(path / lang / "dawg_data.bin", std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Waits for the file read, then runs the one frame in which the load finishes.
void FinishLoad(DictionaryService&, const std::shared_ptr<DictionaryService::LoadTask>& task) {
    task->WaitUntilRead();
    Engine::FrameLoop::Instance().Step();
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(task->IsDone());
}
}  // namespace

TEST(WordGraph, PatternsWithStar) {
    auto bytes = GraphBytes(Words({"CAT", "CATS", "CAR", "DOG", "ŞEK", "AT"}));
    auto graph = DictionaryService::DawgLoader::Parse(bytes);
    ASSERT_TRUE(graph);
    DictionaryService::DawgSearcher searcher(graph);
    struct Case {
        const char* pattern;
        bool found;
    };
    // A star stands for exactly one letter: ** finds AT and **** finds CATS, but D* finds nothing,
    // as DOG is longer. A plain prefix such as CA is not a word.
    const Case cases[] = {{"CAT", true},  {"CATS", true}, {"CA", false},  {"CATSS", false}, {"*AT", true},
                          {"C*T", true},  {"CA*", true},  {"***", true},  {"****", true},   {"*****", false},
                          {"Ş*K", true},  {"cat", false}, {"D*", false},  {"", false},      {"*", false},
                          {"**", true}};
    for (const auto& c : cases) EXPECT_EQ(searcher.WordSearchSingle(Utf::ToUtf16(c.pattern)), c.found) << c.pattern;
    auto all = searcher.WordSearchAll(u"CA*");
    // CATS is too long for the pattern. CAT comes before CAR because results follow the order in
    // which the words were added, not the alphabet.
    EXPECT_EQ(all, (std::vector<std::u16string>{u"CAT", u"CAR"}));
    EXPECT_EQ(searcher.WordSearchAll(u"***").size(), 4u);
}

TEST(WordGraph, FileIsMinimalWithBreadthFirstIds) {
    // CAT and BAT share all but their first letter: the root, then one node each after C/B, A and T.
    auto bytes = GraphBytes(Words({"CAT", "BAT"}));
    // After the two leading integers, each node is an end-of-word byte, an edge count and its
    // edges, each a UTF-8 label and a target id. A node's id is its place in the file. Edges keep
    // the order of the words, so C stands before B. Without sharing, the two words would take
    // seven nodes instead of four.
    std::vector<uint8_t> expected;
    PutInt(expected, 7);
    PutInt(expected, 4);
    // root: edges C -> 1, B -> 1 (shared A node)
    expected.push_back(0);
    PutInt(expected, 2);
    expected.push_back('C');
    PutInt(expected, 1);
    expected.push_back('B');
    PutInt(expected, 1);
    expected.push_back(0);
    PutInt(expected, 1);
    expected.push_back('A');
    PutInt(expected, 2);
    expected.push_back(0);
    PutInt(expected, 1);
    expected.push_back('T');
    PutInt(expected, 3);
    expected.push_back(1);
    PutInt(expected, 0);
    EXPECT_EQ(bytes, expected);
}

TEST(WordGraph, SortedBuildGivesTheSameFile) {
    auto words = Words({"ABA", "ABAK", "ABC", "B", "BAK", "BC", "ŞAK", "ŞAKA", "ЖУК", "ЖУКИ"});
    // Sorts by UTF-16 code unit, which puts Ş after the Latin letters and before the Cyrillic
    // ones. Both builders get this same list, because the order of the words decides the order of
    // the edges in the file.
    std::sort(words.begin(), words.end());
    DictionaryService::DawgBuilder plain, sorted;
    uint32_t a = plain.Build(words);
    uint32_t b = sorted.BuildSorted(words);
    DictionaryService::DawgSerializer s1, s2;
    EXPECT_EQ(s1.SerializeToBytes(plain, a, 1), s2.SerializeToBytes(sorted, b, 1));
    EXPECT_EQ(plain.EstimateMemoryUsage(), sorted.EstimateMemoryUsage());
    auto graph = DictionaryService::DawgLoader::Parse(s1.SerializeToBytes(plain, a, 1));
    DictionaryService::DawgSearcher searcher(graph);
    for (const auto& w : words) EXPECT_TRUE(searcher.WordSearchSingle(w));
    EXPECT_EQ(EstimateGraphMemory(*graph), plain.EstimateMemoryUsage());
}

TEST(WordGraph, ReaderErrors) {
    Engine::Debug::Capture capture;
    EXPECT_FALSE(DictionaryService::DawgLoader::Parse({}));
    // A complete header that announces zero nodes is refused too.
    std::vector<uint8_t> zero;
    PutInt(zero, 0);
    PutInt(zero, 0);
    EXPECT_FALSE(DictionaryService::DawgLoader::Parse(zero));
    auto good = GraphBytes(Words({"CAT", "DOG"}));
    // Cuts the file at each length from one byte to one short of the whole; a count, label or id
    // that breaks off must never yield a partial graph.
    for (size_t cut = 1; cut < good.size(); ++cut)
        EXPECT_FALSE(DictionaryService::DawgLoader::Parse(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))))
            << cut;

    // A label outside the Basic Multilingual Plane (a four-byte sequence) makes the file unusable.
    std::vector<uint8_t> astral;
    PutInt(astral, 0);
    PutInt(astral, 1);
    astral.push_back(0);
    PutInt(astral, 1);
    for (uint8_t b : {0xF0, 0x9F, 0x98, 0x80}) astral.push_back(b);
    // Target 0 is in range for a file of one node, so the id is not what spoils it.
    PutInt(astral, 0);
    EXPECT_FALSE(DictionaryService::DawgLoader::Parse(astral));

    // An edge to id == node count is dropped and logged; the rest loads.
    std::vector<uint8_t> bad;
    PutInt(bad, 0);
    PutInt(bad, 2);
    bad.push_back(0);
    PutInt(bad, 2);
    bad.push_back('A');
    PutInt(bad, 2);
    bad.push_back('B');
    PutInt(bad, 1);
    bad.push_back(1);
    PutInt(bad, 0);
    auto graph = DictionaryService::DawgLoader::Parse(bad);
    ASSERT_TRUE(graph);
    DictionaryService::DawgSearcher searcher(graph);
    EXPECT_TRUE(searcher.WordSearchSingle(u"B"));
    EXPECT_FALSE(searcher.WordSearchSingle(u"A"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Invalid targetID 2 for edge 'A' in node 0"));
}

// A node whose labels repeat: the last edge of a label wins, in the first one's place. With more
// distinct labels than the lookup table takes, the edge lists answer alone, the same way.
TEST(WordGraph, RepeatedLabelsInLargeNodes) {
    // With 40 labels there are 120 edges in three rounds: edges 0 to 79 point at node 1 and 80 to
    // 119 at node 2. Both nodes are empty word ends, so only the id that Child returns tells which
    // edge won. 40 labels fit the table's limit of 255, 3000 do not.
    for (int distinct : {40, 3000}) {
        std::vector<uint8_t> bytes;
        PutInt(bytes, 0);
        PutInt(bytes, 3);
        bytes.push_back(0);
        const int edges = distinct * 3;
        PutInt(bytes, edges);
        for (int e = 0; e < edges; ++e) {
            std::string label = Utf::ToUtf8(std::u16string(1, static_cast<char16_t>(0x100 + e % distinct)));
            bytes.insert(bytes.end(), label.begin(), label.end());
            PutInt(bytes, e < edges - distinct ? 1 : 2);   // the last round points at node 2
        }
        bytes.push_back(1);
        PutInt(bytes, 0);
        bytes.push_back(1);
        PutInt(bytes, 0);
        auto graph = DictionaryService::DawgLoader::Parse(bytes);
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->labels.size(), static_cast<size_t>(distinct));
        EXPECT_EQ(graph->slots.empty(), distinct > 255);
        for (int l = 0; l < distinct; ++l) {
            EXPECT_EQ(graph->labels[l], static_cast<char16_t>(0x100 + l));
            EXPECT_EQ(graph->Child(0, static_cast<char16_t>(0x100 + l)), 2) << l;
        }
        // Child gives -1 both for a label the graph does not know and for a known label at a node
        // without edges.
        EXPECT_EQ(graph->Child(0, u'A'), -1);
        EXPECT_EQ(graph->Child(2, static_cast<char16_t>(0x100)), -1);
    }
}

// The lookup table answers every (node, label) exactly as the edge lists do.
TEST(WordGraph, LookupTableAgreesWithTheEdgeLists) {
    auto words = Words({"ABA", "ABAK", "ABC", "B", "BAK", "BC", "ŞAK", "ŞAKA", "ЖУК", "ЖУКИ", "ΛΟΓΟΣ", "CAT", "CATS", "ZZZ"});
    auto graph = DictionaryService::DawgLoader::Parse(GraphBytes(words));
    ASSERT_TRUE(graph);
    // With an empty table both sides would read the edge lists, and comparing them would prove
    // nothing.
    ASSERT_FALSE(graph->slots.empty());
    DictionaryService::DawgGraph lists = *graph;
    lists.slots.clear();
    std::vector<char16_t> alphabet(graph->labels.begin(), graph->labels.end());
    alphabet.push_back(u'Q');
    alphabet.push_back(0x4E00);
    for (uint32_t n = 0; n < graph->NodeCount(); ++n)
        for (char16_t c : alphabet) EXPECT_EQ(graph->Child(n, c), lists.Child(n, c)) << n << " " << int(c);
    // The word walk reads only the table: every stored word, its prefixes, its extensions by each
    // letter and the empty word answer as the edge lists do.
    for (const auto& w : words)
        for (size_t cut = 0; cut <= w.size(); ++cut) {
            std::u16string prefix = w.substr(0, cut);
            EXPECT_EQ(graph->Contains(prefix), lists.Contains(prefix)) << Utf::ToUtf8(prefix);
            for (char16_t c : alphabet) {
                std::u16string longer = prefix + c;
                EXPECT_EQ(graph->Contains(longer), lists.Contains(longer)) << Utf::ToUtf8(longer);
            }
        }
    // The loops only compare two lookups with each other; these lines pin the answers themselves,
    // with AB as a prefix that is no word.
    EXPECT_TRUE(graph->Contains(u"ABAK"));
    EXPECT_FALSE(graph->Contains(u"AB"));
}

TEST(DictionaryService, LoadsAcrossFramesAndChecksWords) {
    TempDir dir;
    dir.Put("EN", GraphBytes(Words({"CAT", "AT", "DOGS"})));
    // The service's lambda refers to this string, so it must outlive the service.
    std::string language = "EN";
    DictionaryService service([&] { return language; }, dir.path);
    EXPECT_FALSE(service.CheckIsWordValid(u"CAT"));
    service.Initialize();
    // The bytes are in, but the graph goes in only on a frame step.
    ASSERT_TRUE(service.CurrentLoad());
    // Waiting here rules out an unfinished read as the reason why the service is not ready.
    service.CurrentLoad()->WaitUntilRead();
    EXPECT_FALSE(service.IsReady());
    EXPECT_FALSE(service.CheckIsWordValid(u"CAT"));
    Engine::FrameLoop::Instance().Step();
    EXPECT_TRUE(service.IsReady());
    service.OnLoadDictionarySignal();
    auto task = service.LoadDictionaryAsync("EN");
    FinishLoad(service, task);
    ASSERT_TRUE(task->Succeeded());
    EXPECT_TRUE(service.IsReady());
    EXPECT_TRUE(service.CheckIsWordValid(u"CAT"));
    EXPECT_TRUE(service.CheckIsWordValid(u"C*T"));
    EXPECT_FALSE(service.CheckIsWordValid(u"AT"));  // fewer than three letters
    // DOG is only a prefix of DOGS. Unlike the board's path search, the lookup is case-sensitive.
    EXPECT_FALSE(service.CheckIsWordValid(u"DOG"));
    EXPECT_FALSE(service.CheckIsWordValid(u"cat"));
    EXPECT_GT(service.GetCurrentMemoryUsage(), 0u);
    service.ClearDictionary();
    EXPECT_FALSE(service.CheckIsWordValid(u"CAT"));
    EXPECT_EQ(service.GetCurrentMemoryUsage(), 0u);
}

TEST(DictionaryService, LastRequestedLoadWins) {
    TempDir dir;
    dir.Put("EN", GraphBytes(Words({"CAT"})));
    dir.Put("DE", GraphBytes(Words({"HUND"})));
    DictionaryService service([] { return std::string(); }, dir.path);
    auto first = service.LoadDictionaryAsync("EN");
    auto second = service.LoadDictionaryAsync("DE");
    // The second request ends the first at once, before any frame step: its task is done but not
    // succeeded.
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Succeeded());
    FinishLoad(service, second);
    EXPECT_TRUE(service.CheckIsWordValid(u"HUND"));
    EXPECT_FALSE(service.CheckIsWordValid(u"CAT"));
}

TEST(DictionaryService, FailedLoadsLeaveNoGraph) {
    TempDir dir;
    dir.Put("EN", GraphBytes(Words({"CAT"})));
    auto truncated = GraphBytes(Words({"DOG"}));
    // Cuts into the last node's four-byte edge count and leaves one byte of it.
    truncated.resize(truncated.size() - 3);
    dir.Put("DE", truncated);
    DictionaryService service([] { return std::string("../EN"); }, dir.path);
    Engine::Debug::Capture capture;
    for (std::string lang : {"DE", "FR", "../EN", ""}) {
        // Each round loads EN first, so that there is a working graph for the failing load to
        // remove.
        auto ok = service.LoadDictionaryAsync("EN");
        FinishLoad(service, ok);
        ASSERT_TRUE(service.IsReady());
        auto task = service.LoadDictionaryAsync(lang);
        EXPECT_FALSE(service.IsReady());  // the old graph is gone at once
        FinishLoad(service, task);
        EXPECT_FALSE(task->Succeeded()) << lang;
        EXPECT_FALSE(service.IsReady()) << lang;
        EXPECT_FALSE(service.CheckIsWordValid(u"CAT")) << lang;
    }
    int failed = 0;
    // Counts lines with exactly this text: one for each of the four failing loads, none for the EN
    // loads between them.
    for (const auto& e : capture.Lines()) failed += e.text == "Failed to load DAWG.";
    EXPECT_EQ(failed, 4);
}

TEST(DictionaryService, ShippedGraphsLoadFromTheStreamingAssets) {
    // Every language's graph as the game reads it, from the engine's streaming-assets folder.
    const std::pair<const char*, const char16_t*> words[] = {{"EN", u"CAT"}, {"TR", u"KUŞ"}, {"GR", u"ΓΑΤΑ"}, {"RU", u"КОТ"}};
    for (const auto& [lang, word] : words) {
        std::string id = lang;
        DictionaryService service([id] { return id; });
        service.Initialize();
        auto task = service.LoadDictionaryAsync(id);
        FinishLoad(service, task);
        ASSERT_TRUE(task->Succeeded()) << lang;
        EXPECT_TRUE(service.CheckIsWordValid(word)) << lang;
        // Four letters, so the minimum word length is not what rejects it.
        EXPECT_FALSE(service.CheckIsWordValid(u"QQQQ")) << lang;
        // The alphabet fits the lookup table: the language does not fall back to scanning edge lists.
        EXPECT_FALSE(service.Searcher()->Graph()->slots.empty()) << lang;
    }
}
