// The JSON parser, views, reformatters and typed reader on any input: no crash, no hang.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "framework/core/OstrelJson.h"
#include "engine/core/TypeRegistry.h"

namespace FuzzJson {

// children makes the type recursive, so nested input can build nested nodes, and the virtual
// destructor lets a shared_ptr<Node> own a Leaf.
struct Node {
    virtual ~Node() = default;
    int id = 0;
    std::string label;
    std::vector<std::shared_ptr<Node>> children;
    std::map<std::string, double> weights;
    Engine::DateTime when;
    Engine::Vector3 at;
    Engine::Color tint;
    std::optional<std::int64_t> big;
    Quenor::Ostrel::JsonObject extra;
};
LEXORA_TYPE(Node, "FuzzJson.Node") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id); LEXORA_FIELD(label).Mark(Quenor::Ostrel::JsonAlias{"l"}); LEXORA_FIELD(children);
    LEXORA_FIELD(weights); LEXORA_FIELD(when); LEXORA_FIELD(at); LEXORA_FIELD(tint); LEXORA_FIELD(big); LEXORA_FIELD(extra);
}

// small holds 0 to 255, so a number such as 300 does not fit the member's type.
struct Leaf : Node {
    std::uint8_t small = 0;
};
LEXORA_TYPE(Leaf, "FuzzJson.Leaf") { t.Base<Node>(); LEXORA_FIELD(small); }

}  // namespace FuzzJson

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quenor::Ostrel::JsonException;
    using Quenor::Ostrel::OstrelJson;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Only JsonException is an accepted outcome in this block; the two reformatters run outside
    // it, so an exception from them ends the run.
    try {
        auto node = OstrelJson::Deserialize(text);
        auto compact = node.StringValue();
        (void)node.LongValue();
        (void)node.DoubleValue();
        (void)node.BoolValue();
        // A parse error in this second pass goes to the catch below and skips the typed read and
        // the view changes for that input.
        if (compact) (void)OstrelJson::Deserialize(*compact);
        auto tree = OstrelJson::Deserialize<std::shared_ptr<FuzzJson::Node>>(node);
        if (tree) (void)OstrelJson::Serialize(tree);
        // A member kept past its tree, and the tree changed through its views before it goes.
        using Quenor::Ostrel::JsonObject;
        // Filled before the tree changes, since adding an entry may move the stored ones. For
        // {"a":1,"b":2} it takes 2, and then the 40-character key is added. A scalar or an empty
        // container leaves it as built here.
        JsonObject kept;
        if (const auto* dict = node.AsDict(); dict && !dict->Empty()) {
            kept = dict->Entries().back().second;
            node.DictValue()->Set(std::string(40, 'k'), JsonObject(std::string(40, 'v')));
        } else if (const auto* array = node.AsArray(); array && !array->empty()) {
            kept = array->front();
            node.ArrayValue()->push_back(JsonObject(std::string(40, 'v')));
        }
        // The tree has to go before kept is read, or the read would not show that a member
        // outlives it.
        node = JsonObject();
        (void)kept.StringValue();
    } catch (const JsonException&) {
        // a reported error is a fine answer
    }
    (void)OstrelJson::Prettify(text);
    (void)OstrelJson::Uglify(text);
    return 0;
}
