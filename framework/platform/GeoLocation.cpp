/*
 * Finds the player's country, region and continent through a web lookup and answers whether the
 * device uses a proxy or mobile data. A location is taken from this run's session first, then from
 * stored preferences less than 7 days old, and only then from a new lookup. Request performs the
 * lookup and fills both session and storage, while InvokeCallback waits beside it for each caller.
 * The two yes-or-no questions run apart from it, each with its own list of waiting callbacks. All
 * routines share one State, whose counters tell a routine whether the flag it raised is still its
 * own.
 */
#include "framework/platform/GeoLocation.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/JsonObject.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel {

namespace {

struct FieldQuery {
    bool running = false;
    std::vector<Listener<bool>> callbacks;
};

struct State {
    LocationData session;
    bool isRequesting = false;
    FieldQuery proxy, mobileData;
    // A caller waits for the lookup it joined, and a stopped routine clears only a flag of its own.
    std::uint64_t lookups = 0;   // counts lookups and resets
    // Moves only in Reset, whereas lookups also moves with each Request. Field queries compare
    // against this one, so a location lookup that starts meanwhile does not keep them from
    // clearing their flag.
    std::uint64_t resets = 0;
};

// Never destroyed: routines may end (and clean up) while the process exits.
State& S() {
    static State* state = new State;
    return *state;
}

// Clears the flag when its routine ends, also when the routine is stopped mid-way, unless the
// counter moved on meanwhile.
struct ClearOnEnd {
    bool& flag;
    // A reference, so the destructor sees the counter as it is then, while id keeps the value from
    // the start. With id 3, a Reset moves the counter to 4 and the old routine leaves the flag
    // alone.
    const std::uint64_t& counter;
    std::uint64_t id;
    ~ClearOnEnd() {
        if (counter == id) flag = false;
    }
};

// Not marked as IP-based, so holding it as the session never stops a later lookup.
LocationData DefaultLocation() { return {"US", std::nullopt, "", false}; }

// The reply's country as kept: two ASCII letters, upper-cased; none for anything else (a number, an
// object, a path, a long text).
std::optional<std::string> CountryCode(const JsonObject& value) {
    if (value.Kind() != JsonKind::Text) return std::nullopt;
    std::string code(value.HeldText());
    if (code.size() != 2) return std::nullopt;
    for (char& c : code) {
        // isalpha depends on the locale and may accept bytes above 0x7F, hence the second test.
        // "tr" becomes "TR"; "T1" gives none.
        if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

// The reply's region as kept: a text of at most 64 bytes without control characters; empty otherwise.
std::string RegionName(const JsonObject& value) {
    if (value.Kind() != JsonKind::Text) return {};
    std::string region(value.HeldText());
    // The size is in bytes, so a letter that takes two bytes in UTF-8 counts twice.
    if (region.size() > 64) return {};
    for (char c : region)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
    return region;
}

// Without resource data the build counts as not Arcade.
bool IsArcadeBuild() { return ResourceData::Instance() && ResourceData::GetStore() == Store::Arcade; }

// An Arcade build never looks up, so what it stored is not an IP location.
LocationData StoredLocation() {
    return {GeoLocation::GetLastValidCountry(), std::nullopt, GeoLocation::GetLastValidRegion(), !IsArcadeBuild()};
}


// Percent-encodes all but letters, digits and - _ . ~ so that a key containing & or = cannot split
// the query. '&' is 0x26: the high half gives 2, the low half 6, so "%26". The unsigned loop
// variable keeps the table index between 0 and 15 for bytes above 0x7F.
std::string Encoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// None when no usable service URL is set. Holds the key: never log it.
std::optional<std::string> RequestUrl(const char* fields) {
    auto settings = OstrelData::Instance();
    if (!settings || !Engine::Http::IsSecureOrLoopback(settings->GeoLocationServiceUrl)) return std::nullopt;
    // Trailing slashes of the setting are removed, so the path begins with exactly one.
    std::string url = settings->GeoLocationServiceUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/json/?fields=";
    url += fields;
    if (!settings->GeoLocationApiKey.empty()) url += "&key=" + Encoded(settings->GeoLocationApiKey);
    return url;
}

// The reply's body; empty when no request could be sent, it failed to connect, or it did not
// answer within the time-out.
Engine::Task<std::string> FetchBody(const char* fields) {
    std::optional<std::string> url = RequestUrl(fields);
    if (!url) co_return std::string();
    auto op = Engine::Http::Get(std::move(*url), static_cast<int>(GeoLocation::REQUEST_TIMEOUT_SECONDS));
    // A second limit beside the request's own time-out: the wait ends at this moment even if the
    // operation never reports that it is done. It runs on real time, so a changed game speed does
    // not stretch it.
    const double deadline = Engine::Time::RealtimeSinceStartup() + GeoLocation::REQUEST_TIMEOUT_SECONDS;
    Engine::WaitUntil finished([op, deadline] { return op->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline; });
    co_await finished;
    if (!op->IsDone()) {
        op->Abort();
        co_return std::string();
    }
    co_return op->Response().body;
}

// Throws for an absent member, so that an incomplete reply ends in the same catch as an unreadable
// one.
const JsonObject& Member(const JsonDict& dict, std::string_view name) {
    const JsonObject* member = dict.Find(name);
    if (!member) throw std::out_of_range("The reply has no member " + std::string(name));
    return *member;
}

// Has no time limit. Offline, a lookup stays in the requesting state until the network returns;
// callers of RequestCountryCodeAsync are released by their own time-out, those of the field
// queries wait on.
Engine::Routine WaitForConnection() {
    if (ConnectionListener::Reachable()) co_return;
    Engine::WaitUntil reachable([] { return ConnectionListener::Reachable(); });
    co_await reachable;
}

// Writes the answer only after the whole reply was read, so any failure leaves the false that
// RunFieldQuery put there. The result is shared because two routines hold it and either may be
// stopped first.
Engine::Routine RequestField(const char* fields, std::string fieldName, std::shared_ptr<bool> result) {
    Engine::WaitForRoutine connection(RoutineRunner::Invoke(WaitForConnection()));
    co_await connection;
    auto fetch = FetchBody(fields);
    std::string body = co_await fetch;
    try {
        JsonObject root = OstrelJson::Deserialize(body);
        *result = Member(*root.DictValue(), fieldName).BoolValue();
    } catch (const std::exception&) {
        Log::Warning("CLOUD", "Failed to get " + fieldName + " status");
    }
}

Engine::Routine RunFieldQuery(FieldQuery& query, const char* fields, const char* fieldName) {
    ClearOnEnd flag{query.running, S().resets, S().resets};
    auto result = std::make_shared<bool>(false);
    Engine::WaitForRoutine field(RoutineRunner::Invoke(RequestField(fields, fieldName, result)));
    co_await field;
    // The list is moved out before the calls, so a callback that asks again adds to the query's
    // own list and not to the one being walked.
    std::vector<Listener<bool>> callbacks = std::move(query.callbacks);
    query.callbacks.clear();
    query.running = false;
    for (const auto& callback : callbacks) ListenerControlExtensions::SafeInvoke(callback, *result);
}

// The callback is queued before the flag is tested, so a caller that finds a query running simply
// shares its answer. `start` is a function rather than a routine, so joining callers create none.
void AskField(FieldQuery& query, Listener<bool> callback, Engine::Routine (*start)()) {
    query.callbacks.push_back(std::move(callback));
    if (query.running) return;
    query.running = true;
    RoutineRunner::Invoke(start());
}

std::int64_t ParseStamp(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" stops at the x and is refused, as is an empty text. A
    // leading minus is accepted, a space or plus is not.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("The stored geolocation refresh time is not a number: " + text);
    return value;
}

}  // namespace

void GeoLocation::RequestCountryCodeAsync(Listener<LocationData> callback, int timeout) {
    State& s = S();
    // Tested first, so callers arriving during a lookup join it instead of starting a second one.
    if (s.isRequesting) {
        if (callback) RoutineRunner::Invoke(InvokeCallback(std::move(callback), static_cast<float>(timeout)));
        return;
    }
    // An IP-based session serves for the rest of the run; its age is not checked again.
    if (s.session.IsIPBased) {
        ListenerControlExtensions::SafeInvoke(callback, s.session);
        return;
    }
    if (IsFresh()) {
        s.session = StoredLocation();
        ListenerControlExtensions::SafeInvoke(callback, s.session);
        return;
    }
    // The order matters: Request raises the flag and the count that InvokeCallback reads when it
    // begins. The other way round it would find nothing running and answer at once. The lookup
    // goes ahead without a callback too.
    RoutineRunner::Invoke(Request());
    if (callback) RoutineRunner::Invoke(InvokeCallback(std::move(callback), static_cast<float>(timeout)));
}

LocationData GeoLocation::GetLocationData() {
    State& s = S();
    if (s.session.IsIPBased) return s.session;
    if (IsFresh()) {
        s.session = StoredLocation();
        return s.session;
    }
    return DefaultLocation();
}

// With nothing stored the stamp is "0", a date in year 1, so neither check holds. At exactly 7
// days the location is no longer fresh.
bool GeoLocation::IsFresh() { return GetLastRefreshTime() + Engine::TimeSpan::FromDays(7) > Engine::WallClock::Now(); }
bool GeoLocation::IsConfident() { return GetLastRefreshTime() + Engine::TimeSpan::FromDays(30) > Engine::WallClock::Now(); }
bool GeoLocation::IsRequesting() { return S().isRequesting; }

std::string GeoLocation::GetLastValidCountry() {
    const std::string stored = Engine::PlayerPrefs::GetString(GEOLOCATION_LATEST_KEY, "TR");
    if (stored.empty()) return stored;   // a lookup that found no country
    // A value an earlier build stored unchecked counts as none.
    return CountryCode(JsonObject(stored)).value_or("TR");
}
std::string GeoLocation::GetLastValidRegion() { return Engine::PlayerPrefs::GetString(GEOLOCATION_LATEST_REGION_KEY, ""); }

void GeoLocation::AddGeoLocation(const std::string& countryCode, const std::string& region) {
    Engine::PlayerPrefs::SetString(GEOLOCATION_LATEST_KEY, countryCode);
    Engine::PlayerPrefs::SetString(GEOLOCATION_LATEST_REGION_KEY, region);
}

void GeoLocation::SetLastRefreshTime() {
    Engine::PlayerPrefs::SetString(GEOLOCATION_REFRESH_KEY, std::to_string(Engine::WallClock::Now().ToBinary()));
}

Engine::DateTime GeoLocation::GetLastRefreshTime() {
    return Engine::DateTime::FromBinary(ParseStamp(Engine::PlayerPrefs::GetString(GEOLOCATION_REFRESH_KEY, "0")));
}

void GeoLocation::IsUsingProxyAsync(Listener<bool> callback) { AskField(S().proxy, std::move(callback), &RequestProxyField); }
void GeoLocation::IsUsingMobileDataAsync(Listener<bool> callback) {
    AskField(S().mobileData, std::move(callback), &RequestMobileDataField);
}

Engine::Routine GeoLocation::Request() {
    State& s = S();
    s.isRequesting = true;
    // The initialisers run left to right, and the incremented count becomes this lookup's id.
    // Should another Request begin before this one ends, the count has moved and the flag is left
    // to the newer lookup.
    ClearOnEnd flag{s.isRequesting, s.lookups, ++s.lookups};

    Engine::WaitForRoutine connection(RoutineRunner::Invoke(WaitForConnection()));
    co_await connection;

    // The stamp makes the stored default fresh, so later calls are answered from storage for 7
    // days instead of coming here again.
    if (IsArcadeBuild()) {
        s.session = DefaultLocation();
        AddGeoLocation("US", "");
        SetLastRefreshTime();
        co_return;
    }

    auto fetch = FetchBody(LOOKUP_FIELD_ID);
    std::string body = co_await fetch;
    try {
        JsonObject root = OstrelJson::Deserialize(body);
        auto members = root.DictValue();
        // Any other status leaves session and storage as they were.
        if (Member(*members, "status").StringValue() == std::optional<std::string>("success")) {
            const std::optional<std::string> country = CountryCode(Member(*members, "countryCode"));
            if (!country) {
                Log::Warning("CLOUD", "Geolocation refused: the reply's country is no two-letter code");
                co_return;
            }
            // Every member is read before anything is written, so a reply lacking one throws here
            // and leaves the previous location whole.
            const std::string region = RegionName(Member(*members, "region"));
            std::optional<std::string> continent = Member(*members, "continentCode").StringValue();
            // The country check serves only as a test of form. A malformed continent is dropped,
            // but the lookup still succeeds.
            if (continent && !CountryCode(Member(*members, "continentCode"))) continent.reset();
            s.session = {*country, continent, region, true};
            AddGeoLocation(*country, region);
            SetLastRefreshTime();
            Log::Info("CLOUD", "Geolocation received: " + *country + " - " + region);
        }
    } catch (const std::exception&) {
        Log::Warning("CLOUD", "Failed to get geolocation");
    }
}

Engine::Routine GeoLocation::InvokeCallback(Listener<LocationData> action, float timeout) {
    // Remembers which lookup this caller waits for. If that one ends and another starts between
    // two frames, the flag alone would look unchanged; the count shows the difference.
    const std::uint64_t joined = S().lookups;
    float elapsed = 0;
    Engine::NextFrame next;
    // With a time-out of 3 and frames of 0.5 seconds it waits six frames; with 0 it does not wait.
    // Running out of time does not stop the lookup, whose result still serves later callers.
    while (elapsed < timeout && S().isRequesting && S().lookups == joined) {
        co_await next;
        elapsed += Engine::Time::UnscaledDeltaTime();
    }
    // Called directly: an error of the callback ends this routine and reaches the engine's log.
    if (action) action(GetLocationData());
}

Engine::Routine GeoLocation::RequestProxyField() { return RunFieldQuery(S().proxy, PROXY_DATA_FIELD_ID, "proxy"); }
Engine::Routine GeoLocation::RequestMobileDataField() {
    return RunFieldQuery(S().mobileData, MOBILE_DATA_FIELD_ID, "mobile");
}

// Stored preferences stay, so a fresh stored location is found again by the next call.
void GeoLocation::Reset() {
    State& s = S();
    s.session = LocationData{};
    s.isRequesting = false;
    s.proxy = FieldQuery{};
    s.mobileData = FieldQuery{};
    // Ends the waits in InvokeCallback even if a new lookup raises the flag before their next
    // frame.
    ++s.lookups;
    ++s.resets;
}

}  // namespace Quenor::Ostrel
