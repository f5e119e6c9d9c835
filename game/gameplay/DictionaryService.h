// The current language's word list as a directed acyclic word graph, and the tools that build and write it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DictionaryService {
public:
    // The loaded graph, flat: node i's edges are labels/targets[firstEdge[i] .. firstEdge[i + 1]), in file order.
    struct DawgGraph {
        std::vector<uint32_t> firstEdge;
        std::vector<uint8_t> isEndOfWord;
        std::vector<char16_t> labels;
        std::vector<uint32_t> targets;

        // A double-array table built at load, for one memory step of four bytes per letter: node n's
        // child along a label sits in slots[base[n] + Code(label)] when that slot holds the same code.
        // Bases are unique per node with edges (0 marks a node without), so slot and code name the
        // parent. A slot also holds the child's base and end-of-word flag, so a walk reads nothing else;
        // slotTargets[s] names the child's node. Empty (the edge lists are scanned instead) when the
        // labels are more than a slot's code takes or the packing runs over its work bound.
        static constexpr uint32_t CodeMask = 0xFF;
        static constexpr uint32_t EndOfWordBit = 0x100;
        static constexpr int BaseShift = 9;
        static constexpr size_t MaxSlots = size_t{1} << (32 - BaseShift);
        std::vector<uint32_t> base;
        std::vector<uint32_t> slots;   // code | end of word | child's base << BaseShift; 0: free
        std::vector<uint32_t> slotTargets;
        std::array<uint16_t, 256> pageOf{};   // a label's high byte -> its page of codes + 1, 0 for none
        std::vector<uint16_t> codes;          // pages of 256 codes; 0: no edge has that label

        size_t NodeCount() const { return isEndOfWord.size(); }
        uint32_t Code(char16_t label) const {
            uint16_t page = pageOf[label >> 8];
            return page ? codes[(static_cast<size_t>(page) - 1) * 256 + (label & 0xFF)] : 0;
        }
        // The child along label, or -1.
        int64_t Child(uint32_t node, char16_t label) const {
            if (!slots.empty()) {
                uint32_t code = Code(label);
                uint32_t b = base[node];
                if (code == 0 || b == 0) return -1;
                size_t s = static_cast<size_t>(b) + code;
                return s < slots.size() && (slots[s] & CodeMask) == code ? static_cast<int64_t>(slotTargets[s]) : -1;
            }
            for (uint32_t e = firstEdge[node]; e < firstEdge[node + 1]; ++e)
                if (labels[e] == label) return targets[e];
            return -1;
        }
        // Whether the graph holds the word, letters taken literally (no wildcards).
        bool Contains(std::u16string_view word) const;
        // Fills base/slots/codes from the edge lists (which stay as they are).
        void BuildTable();
    };

    class DawgSearcher {
    public:
        explicit DawgSearcher(std::shared_ptr<const DawgGraph> root) : _root(std::move(root)) {}
        bool HasRoot() const { return _root && _root->NodeCount() > 0; }
        bool WordSearchSingle(std::u16string_view pattern) const;
        std::vector<std::u16string> WordSearchAll(std::u16string_view pattern) const;
        bool RecursiveWordSearchSingle(uint32_t node, std::u16string_view pattern, size_t index) const;
        void RecursiveWordSearchAll(uint32_t node, std::u16string_view pattern, size_t index, std::u16string& prefix,
                                    std::vector<std::u16string>& results) const;
        const DawgGraph* Graph() const { return _root.get(); }
        void Dispose() { _root.reset(); }

    private:
        bool Search(uint32_t node, std::u16string_view pattern, size_t index, std::unordered_set<uint64_t>* failed) const;
        std::shared_ptr<const DawgGraph> _root;
    };

    class DawgLoader {
    public:
        // Parses a whole file; nothing (with the error logged) when it is not a usable graph.
        static std::shared_ptr<const DawgGraph> Parse(const std::vector<uint8_t>& bytes);
        static std::filesystem::path PathFor(const std::filesystem::path& streamingAssets, std::string_view languageID);
    };

    // Builds the minimal graph of a word list (authoring).
    class DawgBuilder {
    public:
        struct Node {
            bool isEndOfWord = false;
            std::vector<std::pair<char16_t, uint32_t>> edges;  // in the order their labels were first added
        };

        DawgBuilder();
        void Insert(std::u16string_view word);
        // Inserts the words in the order given, then merges identical subtrees; returns the root.
        uint32_t Build(const std::vector<std::u16string>& words);
        // The same graph as Build for words in ascending UTF-16 order, built while inserting (much less memory).
        uint32_t BuildSorted(const std::vector<std::u16string>& words);
        uint32_t MinimizeNode(uint32_t node, std::unordered_map<std::string, uint32_t>& lookup);
        std::string NodeSignature(uint32_t node) const;
        uint64_t EstimateMemoryUsage() const;
        static uint64_t EstimateDawgNodeMemory(size_t edgeCount);
        static uint64_t EstimateDictionaryMemory(size_t entries);

        uint32_t Root() const { return _root; }
        const Node& NodeAt(uint32_t id) const { return _nodes[id]; }
        void Dispose();

    private:
        std::string Key(uint32_t node) const;
        uint32_t NewNode();

        std::vector<Node> _nodes;
        std::vector<uint32_t> _free;
        uint32_t _root = 0;
    };

    class DawgSerializer {
    public:
        std::unordered_map<uint32_t, int32_t> nodeIDs;
        std::vector<uint32_t> nodesList;

        void AssignIDs(const DawgBuilder& builder, uint32_t root);
        std::vector<uint8_t> SerializeToBytes(const DawgBuilder& builder, uint32_t root, int32_t imageID);
        // Writes the file through a temporary file and a rename.
        void Serialize(const DawgBuilder& builder, uint32_t root, const std::filesystem::path& filepath, int32_t imageID);
        void Dispose();
    };

    // A started load; done once its graph is installed, superseded or failed.
    class LoadTask {
    public:
        bool IsDone() const { return _done; }
        bool Succeeded() const { return _succeeded; }
        // Blocks until the file has been read (tools and tests); the graph still goes in on the next frame step.
        void WaitUntilRead() const {
            if (_bytes.valid()) _bytes.wait();
        }

    private:
        friend class DictionaryService;
        std::string _languageID;
        std::future<std::optional<std::vector<uint8_t>>> _bytes;
        std::string _error;
        bool _done = false;
        bool _succeeded = false;
    };

    // storedLanguage reads the stored "Language"; streamingAssets is where <lang>/dawg_data.bin lie
    // (the engine's streaming-assets folder when empty).
    explicit DictionaryService(std::function<std::string()> storedLanguage, std::filesystem::path streamingAssets = {});
    ~DictionaryService();
    DictionaryService(const DictionaryService&) = delete;
    DictionaryService& operator=(const DictionaryService&) = delete;

    void Initialize();
    // The hook the context wiring calls on LoadDictionarySignal.
    void OnLoadDictionarySignal() { LoadDictionary(); }
    void LoadDictionary();
    // Starts reading in the background; a frame-loop step finishes the load on a later frame, on the
    // main thread. The load requested last wins.
    std::shared_ptr<LoadTask> LoadDictionaryAsync(const std::string& languageID);
    // The frame step: installs the graph of the latest load when its bytes are in.
    void Update();
    bool IsReady() const;
    // A load has started and not ended yet.
    bool IsLoading() const { return _loader && !_loader->_done; }
    bool CheckIsWordValid(std::u16string_view word) const;
    bool CheckIsWordValid(std::string_view utf8Word) const;
    void ClearDictionary();
    uint64_t GetCurrentMemoryUsage() const;
    void Dismiss();
    void Dispose();

    const DawgSearcher* Searcher() const { return _searcher.get(); }
    // The latest load (done once it has ended); empty before any load and after a clear.
    std::shared_ptr<LoadTask> CurrentLoad() const { return _loader; }

private:
    void WatchLoad(const std::shared_ptr<LoadTask>& task);
    void StopFrameHook();
    void EndLoad();
    void ReapReads();

    std::function<std::string()> _storedLanguage;
    std::filesystem::path _streamingAssets;
    std::unique_ptr<DawgSearcher> _searcher;
    std::shared_ptr<LoadTask> _loader;
    bool _following = false;
    std::optional<int> _frameHook;
    // File reads in flight, superseded ones included; waited for on Dispose so none outlives the service.
    std::vector<std::future<void>> _reads;
};

// The memory estimate of a graph by the builder's rule.
uint64_t EstimateGraphMemory(const DictionaryService::DawgGraph& graph);
