// A help-centre article's HTML on any input: its pieces, or a clear refusal of an article too long or
// nested too deep. No crash, no hang, no memory past the fuzzer's limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "framework/support/HtmlTextHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    (void)Quenor::Ostrel::HtmlTextHandler::ParseHtmlInitial(html);
    Quenor::Ostrel::HtmlTextHandler handler;
    handler.Init(nullptr, "Video");
    try {
        for (const auto& piece : handler.ParseHtml(html))
            if (piece.componentType == Quenor::Ostrel::HtmlTextComponentType::LINEBREAK && !piece.text.empty()) std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
