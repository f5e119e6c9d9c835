/*
 * Turns the cloud texts into member dictionaries and date-times and back again. Both readers go
 * through ReadObject, and a text that cannot be used comes back as an error in Parsed, so callers
 * test the result instead of catching exceptions. The dictionary then goes to the small lookups
 * for version and stamp, and the two writers make JSON text from it. Nothing is kept between
 * calls.
 */
#include "framework/user/CloudSnapshot.h"

#include <charconv>
#include <stdexcept>

#include "framework/core/OstrelJson.h"
#include "framework/user/TypeOperators.h"

namespace Quenor::Ostrel::CloudSnapshot {

namespace {

Parsed<JsonDict> ReadObject(std::string_view text, const char* what) {
    // Empty text is answered before the parser sees it, so it yields an empty dictionary and not a
    // parse error.
    if (text.empty()) return {JsonDict(), ""};   // nothing stored
    JsonObject root;
    try {
        root = OstrelJson::Deserialize(text);
    } catch (const JsonException& e) {
        return {std::nullopt, std::string("The ") + what + " is not JSON: " + e.what()};
    }
    if (root.IsNone()) return {std::nullopt, std::string("The ") + what + " holds null, not a JSON object"};
    const JsonDict* dict = root.AsDict();
    if (!dict) return {std::nullopt, std::string("The ") + what + " is not a JSON object"};
    // The dictionary is copied out because root ends with this function.
    return {*dict, ""};
}

}  // namespace

std::string Write(const JsonDict& members, int version) {
    JsonDict out;
    out.Reserve(members.Count() + 1);
    // A version member that came in with `members` is skipped, so its old number cannot reach the
    // output.
    for (const auto& [name, value] : members)
        if (name != VERSION_MEMBER) out.Set(name, value);
    out.Set(VERSION_MEMBER, JsonObject(version));
    return OstrelJson::Serialize(JsonObject(std::move(out)));
}

Parsed<JsonDict> Read(std::string_view text) { return ReadObject(text, "cloud snapshot"); }

std::optional<std::string> StampOfCopy(const JsonDict& members) {
    const JsonObject* stamp = members.Find(STAMP_MEMBER);
    if (!stamp || stamp->Kind() != JsonKind::Text) return std::nullopt;
    return std::string(stamp->HeldText());
}

Parsed<int> DataVersion(const JsonDict& members, int own) {
    const JsonObject* member = members.Find(VERSION_MEMBER);
    if (!member) return {own, ""};
    try {
        // The conversion reports failure by throwing, which is turned into a Parsed error here.
        return {PreferencesIntOperator().GetTypedValue(*member), ""};
    } catch (const ConversionError& e) {
        return {std::nullopt, std::string("The cloud snapshot's data version cannot be read: ") + e.what()};
    }
}

Parsed<JsonDict> ReadTimestamps(std::string_view text, std::string_view applicationId) {
    Parsed<JsonDict> record = ReadObject(text, "cloud timestamp record");
    if (!record) return record;
    const JsonObject* own = record.value->Find(applicationId);
    // Only a stamp of the wrong kind spoils the record; a missing one passes, and StampOf then
    // returns none.
    if (own && own->Kind() != JsonKind::Text) return {std::nullopt, "The cloud timestamp record holds no stamp text for this application"};
    return record;
}

std::optional<std::string> StampOf(const JsonDict& timestamps, std::string_view applicationId) {
    const JsonObject* own = timestamps.Find(applicationId);
    if (!own || own->Kind() != JsonKind::Text) return std::nullopt;
    return std::string(own->HeldText());
}

std::string WriteTimestamp(JsonDict timestamps, const std::string& applicationId, const std::string& stamp) {
    timestamps.Set(applicationId, JsonObject(stamp));
    return OstrelJson::Serialize(JsonObject(std::move(timestamps)));
}

std::string StampText(const Engine::DateTime& time) { return std::to_string(time.ToBinary()); }

std::string NowStamp() { return StampText(Engine::WallClock::Now().SpecifyKind(Engine::DateTimeKind::Local)); }

std::string UnixEpochStamp() { return StampText(Engine::DateTime(1970, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc)); }

Parsed<Engine::DateTime> ReadStamp(std::string_view text) {
    std::int64_t code = 0;
    // Parsing stops at the first character that is no digit, so "12x" gives 12 with `end` at the
    // x; comparing `end` with the end of the text refuses it. A number beyond 64 bits is reported
    // through `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return {std::nullopt, "The cloud stamp is not a 64-bit integer"};
    try {
        Engine::DateTime time = Engine::DateTime::FromBinary(code);
        // A UTC stamp is shifted to local time: the epoch stamp reads as 02:00 in a zone that was
        // two hours ahead.
        return {time.Kind() == Engine::DateTimeKind::Utc ? time.ToLocalTime() : time, ""};
    } catch (const std::out_of_range&) {
        return {std::nullopt, "The cloud stamp is not a date-time"};
    }
}

}  // namespace Quenor::Ostrel::CloudSnapshot
