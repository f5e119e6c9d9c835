// The word graph reader on arbitrary bytes, then a few searches on whatever it accepted.
#include "engine/core/Debug.h"
#include "game/gameplay/DictionaryService.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
        return true;
    }();
    (void)quiet;
    auto graph = DictionaryService::DawgLoader::Parse(std::vector<uint8_t>(data, data + size));
    if (!graph) return 0;
    DictionaryService::DawgSearcher searcher(graph);
    for (const char16_t* pattern : {u"ABC", u"***", u"A*C*", u"*****"}) searcher.WordSearchSingle(pattern);
    auto all = searcher.WordSearchAll(u"A*B");
    (void)all;
    EstimateGraphMemory(*graph);
    return 0;
}
