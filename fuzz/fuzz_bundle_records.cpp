// Asset-bundle texts on any input: the manifest's hash line, the stored record map (a map the game
// wrote reads back the same) and an older text record. No crash, no hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "framework/bundles/BundleNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace Names = Quenor::Ostrel::AssetBundleNames;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto hash = Names::ManifestHashText(text)) {
        if (auto parsed = Names::ParseHash(*hash); parsed && parsed->size() != 32) std::abort();
    }
    try {
        // What the game writes reads back the same. (A map read from a damaged text may lose
        // entries on its first rewrite: the lenient reader takes keys the writer spells otherwise.)
        const auto written = Names::WriteRecordMap(Names::ParseRecordMap(text));
        auto records = Names::ParseRecordMap(written);
        if (Names::ParseRecordMap(Names::WriteRecordMap(records)).size() != records.size()) std::abort();
    } catch (const std::exception&) {
    }
    try {
        (void)Quenor::Ostrel::Tools::Internal::BundleData::FromText(text);
    } catch (const std::exception&) {
    }
    return 0;
}
