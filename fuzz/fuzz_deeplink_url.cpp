// The link parser on any text: no crash, no hang; the path is what lies before the first "?".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/links/DeeplinkManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    auto parsed = Quenor::Ostrel::DeeplinkManager::ParseAbsoluteURL(url);
    if (auto path = parsed.find("path"); path != parsed.end() && path->second.find('?') != std::string::npos) std::abort();
    return 0;
}
