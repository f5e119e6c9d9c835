/*
 * Decides which user data keys are tracked and how differing copies are combined, and carries that
 * data to and from a web service. The constructor fills the tables with built-in entries and
 * PrepareDataEntryRules adds those of the settings asset; the first entry for a key wins, so
 * built-in ones cannot be overridden. The tracked read and write calls report result, source and
 * duration before handing the outcome to the caller. A fetch ends in a success, empty or fail
 * callback. Writes go through a queue that one routine empties in order, one request at a time.
 */
#include "framework/user/BaseUserDataSynchronizer.h"

#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Utf16.h"
#include "engine/net/Http.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RoutineRunner.h"
#include "framework/user/CloudSnapshot.h"
#include "framework/user/UserDataService.h"
#include "framework/user/UserIdentification.h"
#include "framework/user/UserReports.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// One row of the built-in table. The constructor turns type and priority into a KeyConfig stored
// under the member name.
struct FrameworkKey {
    const char* member;
    DataType type;
    UpdatePriority priority;
};

// The framework's own tracked preference keys, whatever the game's asset says. The ad counters are
// the keys the analytics module writes (prefix and the ad type's name).
constexpr FrameworkKey FrameworkKeys[] = {
    {"DEZ.UserProperties", DataType::String, UpdatePriority::Secondary},
    {"DEZ.ExtraProperties", DataType::String, UpdatePriority::Secondary},
    {"DEZ.ImpressionCount.Banner", DataType::Int, UpdatePriority::Secondary},
    {"DEZ.ImpressionCount.Inter", DataType::Int, UpdatePriority::Secondary},
    {"DEZ.ImpressionCount.Rewarded", DataType::Int, UpdatePriority::Secondary},
    {"DEZ.TotalMoneySpent", DataType::Float, UpdatePriority::Secondary},
    {"DEZ.AdRevenue.Banner", DataType::Float, UpdatePriority::Secondary},
    {"DEZ.AdRevenue.Inter", DataType::Float, UpdatePriority::Secondary},
    {"DEZ.AdRevenue.Rewarded", DataType::Float, UpdatePriority::Secondary},
    {"DEZ.IAP.LastPurchase", DataType::String, UpdatePriority::Primary},
    {"DEZ.IAP.PurchaseCount", DataType::Int, UpdatePriority::Primary},
    {"DEZ.ExpiredSubscriptions", DataType::String, UpdatePriority::Primary},
    {"DEZ.SessionCount", DataType::Int, UpdatePriority::Primary},
    {"DEZ.ActiveDayCount", DataType::Int, UpdatePriority::Primary},
    {"DEZ.LastUserDay", DataType::Int, UpdatePriority::Primary},
    {"DEZ.FirstOpen", DataType::String, UpdatePriority::Secondary},
    {"DEZ.Group", DataType::Int, UpdatePriority::Secondary},
    {"DEZ.Progress", DataType::Int, UpdatePriority::Primary},
    {"DEZ.CrossPromotionRewards", DataType::String, UpdatePriority::Primary},
    {"DEZ.TempNoAds", DataType::String, UpdatePriority::Primary},
    {"DEZ.TmpPro", DataType::String, UpdatePriority::Primary},
    {"DEZ.Reengagement.LastSeen", DataType::String, UpdatePriority::Primary},
    {"DEZ.Reengagement.LastGrant", DataType::String, UpdatePriority::Primary},
};

// Each key tracked above has one rule here, so a new built-in key needs a row in both tables. The
// numeric keys take the higher value, except DEZ.Group, which keeps the first. The string keys
// take the latest, except DEZ.FirstOpen, which also keeps the first.
constexpr std::pair<const char*, ComparisonType> FrameworkCombinationRules[] = {
    {"DEZ.ImpressionCount.Banner", ComparisonType::Higher},
    {"DEZ.ImpressionCount.Inter", ComparisonType::Higher},
    {"DEZ.ImpressionCount.Rewarded", ComparisonType::Higher},
    {"DEZ.TotalMoneySpent", ComparisonType::Higher},
    {"DEZ.AdRevenue.Banner", ComparisonType::Higher},
    {"DEZ.AdRevenue.Inter", ComparisonType::Higher},
    {"DEZ.AdRevenue.Rewarded", ComparisonType::Higher},
    {"DEZ.SessionCount", ComparisonType::Higher},
    {"DEZ.ActiveDayCount", ComparisonType::Higher},
    {"DEZ.LastUserDay", ComparisonType::Higher},
    {"DEZ.Progress", ComparisonType::Higher},
    {"DEZ.FirstOpen", ComparisonType::First},
    {"DEZ.UserProperties", ComparisonType::Latest},
    {"DEZ.ExtraProperties", ComparisonType::Latest},
    {"DEZ.Group", ComparisonType::First},
    {"DEZ.IAP.PurchaseCount", ComparisonType::Higher},
    {"DEZ.IAP.LastPurchase", ComparisonType::Latest},
    {"DEZ.ExpiredSubscriptions", ComparisonType::Latest},
    {"DEZ.CrossPromotionRewards", ComparisonType::Latest},
    {"DEZ.TempNoAds", ComparisonType::Latest},
    {"DEZ.TmpPro", ComparisonType::Latest},
    {"DEZ.Reengagement.LastSeen", ComparisonType::Latest},
    {"DEZ.Reengagement.LastGrant", ComparisonType::Latest},
};

// One string for the whole process, shared by all synchronizers. It reads "init" until
// SetCurrentSource replaces it, and being local to the function it is built on first use, whatever
// the order of static initialization.
std::string& Source() {
    static std::string source = "init";
    return source;
}

std::int64_t MillisecondsSince(double start) {
    // Real time is used and the fraction is cut off, not rounded: a start at 2.0 and a clock of
    // 3.2507 give 1250.
    return static_cast<std::int64_t>((Engine::Time::RealtimeSinceStartup() - start) * 1000.0);
}

// The caller's callback (when present, guarded) after the outcome's report.
template <class Report, class... A> Listener<A...> ReportedFirst(Report report, const char* result, Listener<A...> then) {
    // The wrapper keeps `result` as a bare pointer, so callers must pass a string literal or text
    // that outlives the request. The report goes out even when the caller gave no callback, and
    // since it runs first, a failing callback cannot suppress it.
    return Listener<A...>(
        [report, result, then = std::move(then)](A... args) {
            report(result);
            ListenerControlExtensions::SafeInvoke(then, args...);
        },
        "ReportedFirst");
}

// Waits for the reply at most `seconds` of the engine's real time.
Engine::WaitUntil ReplyOrDeadline(std::shared_ptr<Engine::HttpOperation> op, double seconds) {
    // The deadline is fixed when this function is called, not when the result is awaited, so the
    // two should follow each other directly.
    const double deadline = Engine::Time::RealtimeSinceStartup() + seconds;
    // The predicate holds its own share of the operation, which keeps it alive for as long as the
    // wait exists. The wait ends the same way for a reply and for a time-out; Outcome tells them
    // apart.
    return Engine::WaitUntil([op = std::move(op), deadline] { return op->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline; });
}

// The reply, or a time-out when the operation is still going.
Engine::HttpResponse Outcome(const Engine::HttpOperation& op, double seconds) {
    // Completion is tested, not the clock, so a reply that arrives just as the deadline passes
    // still counts as a reply.
    if (op.IsDone()) return op.Response();
    Engine::HttpResponse timedOut;
    timedOut.result = Engine::HttpResult::TimedOut;
    // The cast drops fractions of a second, so a limit of 12.5 is reported as "12 s".
    timedOut.error = "No reply within " + std::to_string(static_cast<int>(seconds)) + " s";
    return timedOut;
}

}  // namespace

std::string ToString(CloudFetchStatus status) {
    switch (status) {
        case CloudFetchStatus::Empty: return "Empty";
        case CloudFetchStatus::Success: return "Success";
        case CloudFetchStatus::Fail: return "Fail";
        case CloudFetchStatus::NotActivated: return "NotActivated";
        case CloudFetchStatus::AlreadyFetching: return "AlreadyFetching";
        case CloudFetchStatus::NotVerified: return "NotVerified";
        case CloudFetchStatus::AlreadySynced: return "AlreadySynced";
        case CloudFetchStatus::NoData: return "NoData";
        case CloudFetchStatus::NewDataSchema: return "NewDataSchema";
    }
    // Reached only by a value outside the named ones, such as a number cast to the enum; it is
    // printed as that number. With no default label in the switch, compilers can warn when a new
    // status has no case.
    return std::to_string(static_cast<int>(status));
}

// LogUserDataError puts these names into the log and the crash report, so renaming one changes the
// text that later searches depend on.
std::string ToString(UserDataErrorReason reason) {
    switch (reason) {
        case UserDataErrorReason::Unknown: return "Unknown";
        case UserDataErrorReason::NoTypeRef: return "NoTypeRef";
        case UserDataErrorReason::TypeGetThrew: return "TypeGetThrew";
        case UserDataErrorReason::TypeNotFound: return "TypeNotFound";
        case UserDataErrorReason::NotCombinator: return "NotCombinator";
        case UserDataErrorReason::InstantiationFailed: return "InstantiationFailed";
        case UserDataErrorReason::SerializeFailed: return "SerializeFailed";
        case UserDataErrorReason::ReadLocalFailed: return "ReadLocalFailed";
        case UserDataErrorReason::CombineThrew: return "CombineThrew";
        case UserDataErrorReason::NullFinalValue: return "NullFinalValue";
        case UserDataErrorReason::UnsupportedSelectionRule: return "UnsupportedSelectionRule";
    }
    return std::to_string(static_cast<int>(reason));
}

UserDataConfig UserDataConfig::Defaults() {
    UserDataConfig config;
    // Only the address comes from the service settings; the other fields keep the initial values
    // given in the struct.
    config.apiUrl = UserDataService::Instance().ApiUrl;
    return config;
}

// The settings asset must be available before a synchronizer is created, otherwise construction
// ends in an exception. The cloud key is the application identifier with a suffix, so
// "com.example.game" gives "com.example.game.cloudData".
BaseUserDataSynchronizer::BaseUserDataSynchronizer()
    : cloudDataKey(Engine::Application::Identifier() + ".cloudData"), _userDataConfig(UserDataConfig::Defaults()) {
    auto config = CloudPrefsConfig::Instance();
    if (!config) throw std::runtime_error(std::string("The settings asset ") + CloudPrefsConfig::ASSET_NAME + " is missing");
    // These entries go in before any from the asset. TryAdd leaves an existing entry alone, which
    // is what gives the framework's type, priority and rule precedence.
    for (const auto& key : FrameworkKeys) _trackedKeyConfigsDict.TryAdd(key.member, KeyConfig{key.type, key.priority});
    for (const auto& [member, type] : FrameworkCombinationRules) _combinationDict.TryAdd(member, type);
    // With this option on, the higher total spent becomes a selection rule. It is added ahead of
    // the asset's rules, so an asset rule for the same key has no effect.
    if (config->SelectByIAPAmount) _selectionDict.TryAdd("DEZ.TotalMoneySpent", ComparisonType::Higher);
    // The same three data types get one operator for preferences and one for persistent data. Only
    // addresses are stored, so the operators must outlive the synchronizer. A new data type must
    // be added to this list, or OperatorOf returns null for its keys.
    for (DataType type : {DataType::String, DataType::Int, DataType::Float}) {
        _preferencesTypeOperators[type] = &PreferencesOperator(type);
        _persistentDataTypeOperators[type] = &PersistentDataOperator(type);
    }
}

BaseUserDataSynchronizer::~BaseUserDataSynchronizer() { StopListening(); }

// --- Tracked keys and rules ---

void BaseUserDataSynchronizer::PrepareDataEntryRules() {
    // Keys are loaded before rules because a rule is accepted only if its key is already tracked.
    // With no asset the built-in tables stay as they are. Running this again with the same asset
    // leaves the tables unchanged.
    auto config = CloudPrefsConfig::Instance();
    if (!config) return;
    for (const auto& [key, keyConfig] : config->TrackedPreferenceKeys) _trackedKeyConfigsDict.TryAdd(key, keyConfig);
    for (const auto& [domain, keys] : config->TrackedPersistentDataKeys) {
        // Persistent keys are grouped by domain, and the table for a domain is created on first
        // use. Rules and lookups name such a key as "domain/key".
        KeyConfigDict& table = _trackedDomainConfigsDict[domain];
        for (const auto& [key, keyConfig] : keys) table.TryAdd(key, keyConfig);
    }
    for (const auto& rule : config->CombinationRules) {
        // The test for an existing rule comes before any table is touched. Otherwise a duplicate
        // would lose in the combination table and yet add its linked keys or combinator type to
        // the others.
        if (!IsConfigTracked(rule) || _combinationDict.Contains(rule.key)) continue;
        if (rule.comparisonType != ComparisonType::Custom) {
            _combinationDict.TryAdd(rule.key, rule.comparisonType);
            if (!rule.linkedKeys.empty()) {
                _linkedKeysMap.TryAdd(rule.key, rule.linkedKeys);
                // The set gathers the linked keys of all accepted rules, so a key can be
                // recognized as linked without searching each rule's list. Empty names are left
                // out of it.
                for (const auto& linked : rule.linkedKeys)
                    if (!linked.empty()) _linkedKeysSet.insert(linked);
            }
        } else if (IsCustomRuleEligible(rule)) {
            // The rule and its combinator type are stored together, only after the eligibility
            // check, so a Custom entry has a type reference to go with it.
            _combinationDict.TryAdd(rule.key, ComparisonType::Custom);
            _customCombinatorTypeRefs.TryAdd(rule.key, rule.combinatorTypeRef);
        }
    }
    for (const auto& rule : config->SelectionRules) {
        if (!IsConfigTracked(rule)) continue;
        // A selection rule must give an order between two values, so only Higher and Lower are
        // accepted. Any other type is reported and skipped, and the remaining rules are still
        // read.
        if (rule.comparisonType != ComparisonType::Higher && rule.comparisonType != ComparisonType::Lower) {
            LogUserDataError(UserDataErrorReason::UnsupportedSelectionRule,
                             "Selection rule for key '" + rule.key + "' uses unsupported comparisonType " + ToString(rule.comparisonType) +
                                 " (selection rules only allow Higher/Lower)");
            continue;
        }
        // If the asset has two selection rules for one key, the first accepted one stays.
        _selectionDict.TryAdd(rule.key, rule.comparisonType);
    }
}

// Decides whether a custom rule can be used: it must name a combinator type, and its key must be
// tracked as a String. A refusal is logged with its reason and costs only that one rule.
bool BaseUserDataSynchronizer::IsCustomRuleEligible(const KeyComparisonInfo& rule) {
    if (rule.combinatorTypeRef.empty()) {
        Log::Error(TAG, "Custom rule for key '" + rule.key + "' has no combinator type assigned; rule skipped");
        return false;
    }
    // PrepareDataEntryRules has already dropped untracked keys, so the null case and its "none"
    // text matter only to a caller that has not checked.
    const KeyConfig* config = TrackedConfig(rule.key);
    if (config && config->dataType == DataType::String) return true;
    Log::Error(TAG, "Custom rule for key '" + rule.key + "' requires DataType=String but tracked DataType is " +
                        (config ? ToString(config->dataType) : std::string("none")) + "; rule skipped");
    return false;
}

bool BaseUserDataSynchronizer::TryGetDomainAndKey(const std::string& name, std::string& key, std::string& domain) {
    // The split is at the last slash, so "a/b/c" gives domain "a/b" and key "c". A name without a
    // slash is a plain preference key: it is returned whole, with the domain cleared. The return
    // value is what tells the two apart, since "/c" returns true with an empty domain.
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        key = name;
        domain.clear();
        return false;
    }
    domain = name.substr(0, slash);
    key = name.substr(slash + 1);
    return true;
}

// Looks a member up in the preference table or, when its name has a domain, in that domain's
// table. Null means untracked, including the case of an unknown domain. The pointer refers to an
// entry owned by the synchronizer's tables, so callers must not delete it.
const KeyConfig* BaseUserDataSynchronizer::TrackedConfig(const std::string& member) const {
    std::string key, domain;
    if (!TryGetDomainAndKey(member, key, domain)) return _trackedKeyConfigsDict.Find(member);
    const KeyConfigDict* keys = _trackedDomainConfigsDict.Find(domain);
    return keys ? keys->Find(key) : nullptr;
}

bool BaseUserDataSynchronizer::IsConfigTracked(const KeyComparisonInfo& rule) const { return TrackedConfig(rule.key) != nullptr; }

// Picks the operator in two steps: the slash in the name decides where the value lives, the
// tracked data type decides how it is handled. Null comes back for an untracked key or a type with
// no operator, so callers have to test for it.
const TypeOperator* BaseUserDataSynchronizer::OperatorOf(const std::string& member) const {
    const KeyConfig* config = TrackedConfig(member);
    if (!config) return nullptr;
    const auto& operators = member.find('/') == std::string::npos ? _preferencesTypeOperators : _persistentDataTypeOperators;
    auto it = operators.find(config->dataType);
    return it == operators.end() ? nullptr : it->second;
}

// --- Reports ---

void BaseUserDataSynchronizer::GetCloudDataTracked(Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) {
    // Source and start time are copied now because the answer may come later, when the current
    // source has already been changed for another operation.
    const std::string source = CurrentSource();
    const double start = Engine::Time::RealtimeSinceStartup();
    auto report = [source, start](const char* result) {
        UserReports::LogUserDataEvent("retrieve", result, {{"source", source}, {"dur", MillisecondsSince(start)}});
    };
    // Each of the three outcomes gets its own wrapper around a copy of the same report, so
    // whichever fires logs the duration measured from this call.
    GetCloudData(ReportedFirst(report, "success", std::move(onSuccess)), ReportedFirst(report, "no_data", std::move(onEmpty)),
                 ReportedFirst(report, "fail", std::move(onFail)));
}

void BaseUserDataSynchronizer::SetCloudDataTracked(const std::string& action, const std::string& text, int keyCount, Listener<> onSuccess,
                                                   Listener<> onFail) {
    const std::string source = CurrentSource();
    // The size is the number of UTF-16 units, so "abc" counts 3 and a character outside the basic
    // plane counts 2. It is taken before the write begins and travels with either result.
    const auto bytes = static_cast<std::int32_t>(Engine::ToUtf16(text, true).size());
    const double start = Engine::Time::RealtimeSinceStartup();
    auto report = [action, source, start, keyCount, bytes](const char* result) {
        UserReports::LogUserDataEvent(action, result,
                                      {{"source", source}, {"dur", MillisecondsSince(start)}, {"keys", keyCount}, {"bytes", bytes}});
    };
    SetCloudData(text, ReportedFirst(report, "success", std::move(onSuccess)), ReportedFirst(report, "fail", std::move(onFail)));
}

void BaseUserDataSynchronizer::LogNativeResult(const std::string& op, const std::string& dir, CloudSaveResult code, const std::string& errorText) {
    // Success is not reported, and neither is an unknown item on a read, which is the normal
    // answer when nothing has been saved under the key yet. The same code in any other direction
    // is logged.
    if (code == CloudSaveResult::Success || (code == CloudSaveResult::UnknownItem && dir == "get")) return;
    UserReports::Params params{{"source", CurrentSource()}, {"op", op}, {"dir", dir}, {"code", static_cast<std::int32_t>(code)}};
    // The text is cut to 90 UTF-16 units, and the parameter is left out altogether when there is
    // none.
    if (!errorText.empty()) params.emplace_back("info", Truncate(errorText, 90));
    UserReports::LogUserDataEvent("native_fail", ToString(code), params);
}

void BaseUserDataSynchronizer::FetchSpecificCloudData(const std::string& key, Listener<std::string> onSuccess, Listener<> onEmpty,
                                                      Listener<> onFail) {
    GetSpecificCloudData(key, std::move(onSuccess), std::move(onEmpty), std::move(onFail));
}

void BaseUserDataSynchronizer::DeleteSpecificCloudData(const std::string& key, Listener<> onSuccess, Listener<> onFail) {
    // Deleting overwrites the value with an empty JSON object; the key itself is not removed.
    // onSuccess therefore means that the write succeeded.
    SetSpecificCloudData(key, "{}", std::move(onSuccess), std::move(onFail));
}

void BaseUserDataSynchronizer::LogUserDataError(UserDataErrorReason reason, const std::string& message) {
    const std::string name = ToString(reason);
    Log::Error(TAG, "[" + name + "] " + message);
    AnalyticsReport::CrashReportLog("[UserDataSync/" + name + "] " + message);
    try {
        // Thrown and caught on the spot, because std::current_exception gives a pointer only while
        // an exception is being handled. The throw does not reach the caller, so a rule can be
        // reported and skipped without ending the loop.
        throw UserDataSyncException(reason, message);
    } catch (...) {
        AnalyticsReport::LogException(std::current_exception());
    }
}

std::string BaseUserDataSynchronizer::Truncate(const std::string& text, std::size_t max) {
    // Empty text becomes "_", so the result is never empty.
    if (text.empty()) return "_";
    const std::u16string units = Engine::ToUtf16(text, true);
    if (units.size() <= max) return text;
    // The two dots count toward the limit: with a max of 90, a text of 100 units keeps 88 and ends
    // at 90. The test for max below 2 prevents the unsigned subtraction from wrapping to a huge
    // length, which would keep the whole text; such a limit yields just the dots.
    return Engine::ToUtf8(std::u16string_view(units).substr(0, max < 2 ? 0 : max - 2)) + "..";
}

// The reference follows the shared string, so it shows a later SetCurrentSource too. Code that
// needs the value after a wait must copy it, as the tracked calls do.
const std::string& BaseUserDataSynchronizer::CurrentSource() { return Source(); }
void BaseUserDataSynchronizer::SetCurrentSource(std::string source) { Source() = std::move(source); }

// --- The web service ---

Engine::Routine BaseUserDataSynchronizer::FetchUserDataIEnumerator(std::string requestedDataTimestamp) {
    // The timestamp parameter is taken by value because the coroutine outlives the call; a
    // reference could dangle once the routine is suspended.
    std::string why;
    const auto url = UserDataService::ItemUrl(_userDataConfig.apiUrl, Engine::Application::Identifier(), UserIdentification::GetID(), why);
    if (!url) {
        Log::Error(TAG, why);
        // Without an address no request is made, but the fail callback still runs, so the fetch
        // does not end silently.
        FetchUserDataFailCallback();
        co_return;
    }
    auto op = Engine::Http::Get(*url);
    // The guard lives in the coroutine's frame, so its destructor runs after a time-out and also
    // when the routine is destroyed in the middle of the wait.
    Engine::AbortUnlessDone guard(op);
    Engine::WaitUntil replied = ReplyOrDeadline(op, GET_TIMEOUT_SECONDS);
    co_await replied;
    const Engine::HttpResponse reply = Outcome(*op, GET_TIMEOUT_SECONDS);
    if (reply.Succeeded()) {
        // A successful status is not enough: the body must also read as a snapshot. The callback
        // then gets the raw body, not the parsed result.
        const auto snapshot = CloudSnapshot::Read(reply.body);
        if (snapshot) {
            FetchUserDataSuccessCallback(reply.body, requestedDataTimestamp);
        } else {
            Log::Error(TAG, snapshot.error);
            FetchUserDataFailCallback();
        }
    } else if (reply.status == 404) {
        // A 404 is the answer for a user with nothing stored yet, so it goes to the empty callback
        // and is not logged as an error. Time-outs and other statuses end up in the branch below.
        FetchUserDataEmptyCallback();
    } else {
        Log::Error(TAG, "Failed to fetch user data: " + reply.error);
        FetchUserDataFailCallback();
    }
}

void BaseUserDataSynchronizer::SendToServer(JsonDict changed, std::function<void(bool)> done) {
    // The entry is queued before the flag is tested, so a write made while another is under way is
    // picked up by the running loop. That includes a write made from inside a `done` callback.
    // There is no lock, so calls must come from the thread that runs the routines.
    _pendingSends.push_back({std::move(changed), std::move(done)});
    if (_sending) return;
    // Set before the routine is started, so that a second call cannot start a second routine and
    // break the order of the writes.
    _sending = true;
    RoutineRunner::Invoke(SendQueued());
}

Engine::Routine BaseUserDataSynchronizer::SendQueued() {
    // Clears the flag however the routine ends, so a stopped routine cannot block later writes.
    struct Sending {
        // A reference to the synchronizer's own member, so the synchronizer must outlive the
        // routine. If the routine is stopped, entries still queued stay there and go out first on
        // the next SendToServer.
        bool& flag;
        ~Sending() { flag = false; }
    } sending{_sending};
    while (!_pendingSends.empty()) {
        // The entry is moved out and removed before the wait, because callbacks may add to the
        // queue meanwhile. It is not put back on failure, so each entry is tried once.
        const PendingSend send = std::move(_pendingSends.front());
        _pendingSends.pop_front();
        std::string why;
        // The address is built anew for each entry, so it uses the user ID valid at sending time,
        // not at queueing time.
        const auto url = UserDataService::ItemUrl(_userDataConfig.apiUrl, Engine::Application::Identifier(), UserIdentification::GetID(), why);
        if (!url) {
            Log::Error(TAG, "Failed to sync user data: " + why);
            if (send.done) send.done(false);
            // One entry without an address does not end the loop; those behind it get their own
            // attempt and answer.
            continue;
        }
        Engine::HttpRequest request;
        request.method = "PUT";
        request.url = *url;
        // The body is built from a copy of the changes, as the originals are still needed for the
        // success callback after the reply.
        request.body = OstrelJson::Serialize(JsonObject(send.changed));
        request.headers.emplace_back("Content-Type", "application/json");
        auto op = Engine::Http::Send(std::move(request));
        Engine::AbortUnlessDone guard(op);
        Engine::WaitUntil replied = ReplyOrDeadline(op, PUT_TIMEOUT_SECONDS);
        co_await replied;
        const Engine::HttpResponse reply = Outcome(*op, PUT_TIMEOUT_SECONDS);
        if (reply.Succeeded()) {
            Log::Info(TAG, "User data synced successfully.");
            // Success goes either to the entry's own `done` or, if it has none, to the shared
            // callback with the changes that were sent, never to both. A failed entry without
            // `done` leaves only the log line.
            if (send.done) send.done(true);
            else SendDataSuccessCallback(send.changed);
        } else {
            Log::Error(TAG, "Failed to sync user data: " + reply.error);
            if (send.done) send.done(false);
        }
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of BaseUserDataSynchronizer.h.
namespace Quenor::Ostrel {
// The description names the fields one by one, so a field added to the struct needs its own line
// here to be part of it.
LEXORA_TYPE(UserDataConfig, "Quenor.Ostrel.UserDataConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(dbActive);
    LEXORA_FIELD(serverSave);
    LEXORA_FIELD(apiUrl);
    LEXORA_FIELD(primaryCooldown);
    LEXORA_FIELD(secondaryCooldown);
    LEXORA_FIELD(daysBeforeInitialSync);
}
// The name comes from the locator's constant and not from a literal, so registration and any
// lookup through that constant cannot drift apart.
LEXORA_TYPE(BaseUserDataSynchronizer, BaseAssemblyLocator::USER_DATA_SYNCHRONIZER_BASE) { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(UserDataSynchronizerPlaceholder, "Quenor.Ostrel.UserDataSynchronizerPlaceholder") {
    // The base is stated explicitly so that the type description also records the placeholder as a
    // kind of BaseUserDataSynchronizer.
    t.Module("Quenor.Ostrel").Base<BaseUserDataSynchronizer>();
}
}  // namespace Quenor::Ostrel
