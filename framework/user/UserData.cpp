/*
 * Keeps the player's progress, ad-free and pro entitlements, test group and first version in
 * PlayerPrefs, and tells listeners when an effective answer changes. Temporary grants are applied
 * at once when the clock is server based; otherwise they are stored as a JSON queue and drained
 * when a date-time request calls back. Applying a grant rewrites its end date and schedules a
 * recheck, which either revokes the grant or schedules itself again. Methods that change an
 * entitlement read the old answers, write the store, read again and notify on a difference, so the
 * before values must be taken before the write. Listeners, recheck handles and activity counters
 * live in one process-wide state that Reset replaces.
 */
#include "framework/user/UserData.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Routine.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/NativeData.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SuperUser.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/DeviceClassifier.h"
#include "framework/platform/GeoLocation.h"
#include "framework/platform/PreciseLocale.h"
#include "framework/user/RecordText.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Engine::DateTime;
using Engine::PlayerPrefs;
using Engine::TimeSpan;

// Holds what lasts for the process only; anything that must survive a restart is in PlayerPrefs.
struct State {
    std::optional<int> group;
    std::optional<std::string> firstVersion;
    // The largest int stands for "no last level set": SetProgress then turns no number away as too
    // high.
    int lastLevel = std::numeric_limits<int>::max();
    // Index of the next entry of ACTIVITY_TICK_EVENT_LEVELS to report; it equals the table size
    // once all are reported.
    int activityIndex = 0;
    float activityTime = 0;
    // At most one recheck per grant kind is tracked here; the expiry checks stop the previous one
    // before scheduling another.
    Engine::RoutineHandle noAdsRecheck;
    Engine::RoutineHandle proRecheck;
    ListenerDelegate<int> progress;
    ListenerDelegate<> lastLevelReached;
    ListenerDelegate<bool> noAdsStatus;
    ListenerDelegate<bool> permanentNoAds;
    ListenerDelegate<bool> proStatus;
    // Not written to PlayerPrefs, so suppression ends with the process or with Reset.
    bool adsSuppressed = false;
};

// Built on the first call, so it can be used whatever order static objects are initialized in.
State& S() {
    static State state;
    return state;
}

// The value itself is not read; the lambda's side effect matters. It runs while static objects are
// initialized and registers Init by name.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.UserData", "Init", &UserData::Init);
    return true;
}();

constexpr const char* TAG = UserData::LOG_TAG;

// Runs the callbacks in order without the guard: a failure stops the rest and reaches the caller.
template <class... A> void InvokeDirect(const ListenerDelegate<A...>& list, const A&... args) {
    auto entries = list.Snapshot();
    if (!entries) return;
    for (const auto& entry : *entries) entry(args...);
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 give where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Looks the value up in the enum's type description. A value without a member comes back as its
// number, so the report still tells unknown stores apart.
std::string StoreName(Store store) {
    for (const auto& member : Engine::TypeOf<Store>().EnumMembers())
        if (member.value == static_cast<std::int64_t>(store)) return member.name;
    return std::to_string(static_cast<int>(store));
}

std::string DeviceClassName(DeviceClass type) {
    switch (type) {
        case DeviceClass::Tier1: return "Tier1";
        case DeviceClass::Tier2: return "Tier2";
        case DeviceClass::Tier3: return "Tier3";
        default: return "Unknown";
    }
}

// Guards the casts to NoAdsReason of numbers read from storage. Both callers fall back to Default
// for other numbers, so a reason stored under a number not accepted here reads back as Default.
bool IsDefined(std::int64_t reason) { return reason == 0 || reason == 1; }

// `days` after `from`; none when that leaves the calendar.
std::optional<DateTime> AddDays(const DateTime& from, double days) {
    try {
        return from + TimeSpan::FromDays(days);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Parsed form of the stored text, which ApplyTempNoAds writes as the end date, a bar and the
// reason's number.
struct TempNoAdsRecord {
    DateTime end;   // the smallest date when none or unreadable
    NoAdsReason reason = NoAdsReason::Default;
};

// Only reads: an unreadable record stays stored, and HasTempNoAds keeps answering true until
// CheckTempNoAdsExpiry sees the smallest date and revokes it.
TempNoAdsRecord ReadTempNoAds() {
    TempNoAdsRecord record;
    std::string text = PlayerPrefs::GetString(UserData::TEMP_NO_ADS_KEY);
    if (text.empty()) return record;
    std::size_t bar = text.find('|');
    // Without a bar, find gives npos and substr takes the whole text, so a record holding just a
    // date is still read, with the Default reason.
    auto end = RecordText::ParseDate(std::string_view(text).substr(0, bar));
    if (!end) {
        Log::Error(TAG, "Unreadable temporary no-ads record, counted as expired: " + text);
        return record;
    }
    record.end = *end;
    if (bar != std::string::npos) {
        auto reason = RecordText::ParseInteger(std::string_view(text).substr(bar + 1));
        if (reason && IsDefined(*reason)) record.reason = static_cast<NoAdsReason>(*reason);
    }
    return record;
}

// The stored end of the temporary pro grant; the smallest date when unreadable.
DateTime ReadTempProEnd(const std::string& text) {
    auto end = RecordText::ParseDate(text);
    if (end) return *end;
    Log::Error(TAG, "Unreadable temporary pro end, counted as expired: " + text);
    return DateTime();
}

void Stop(Engine::RoutineHandle& handle) {
    if (handle.Valid()) RoutineRunner::Stop(handle);
    handle = {};
}

// Settles a stored grant: revokes it when its end has passed, otherwise schedules this same
// function for later. It may be called at any time and repeatedly, since each call that finds a
// record replaces the pending recheck. A recheck left over after a revoke finds no record and
// returns.
void CheckTempNoAdsExpiry() {
    if (!UserData::HasTempNoAds()) return;
    Stop(S().noAdsRecheck);
    TempNoAdsRecord record = ReadTempNoAds();
    DateTime now = DateTimeAPI::UtcNow();
    // The comparison is strict: a grant ending exactly now still counts as running and is looked
    // at again 10 seconds later.
    if (record.end < now) {
        Log::Info(TAG, "Temporary no ads status expired");
        UserData::RevokeTempNoAds();
        return;
    }
    TimeSpan remaining = record.end - now;
    Log::Info(TAG, "Temporary no ads status remaining time: " + remaining.ToString());
    // The 10 extra seconds put the recheck past the end, so the strict comparison can hold by
    // then. With 3600 seconds left it runs after 3610. Should the clock still be short of the end,
    // the check just schedules itself again.
    S().noAdsRecheck = RoutineRunner::InvokeAfterSecondsRealtime(&CheckTempNoAdsExpiry, static_cast<float>(remaining.TotalSeconds() + 10));
}

// Works like CheckTempNoAdsExpiry, on a record that is only a date. HasTempPro has already ruled
// out empty text, so ReadTempProEnd logs an error only for text that really fails to parse.
void CheckTempProExpiry() {
    if (!UserData::HasTempPro()) return;
    Stop(S().proRecheck);
    DateTime end = ReadTempProEnd(PlayerPrefs::GetString(UserData::TEMP_PRO_KEY));
    DateTime now = DateTimeAPI::UtcNow();
    if (end < now) {
        Log::Info(TAG, "Temporary pro status expired");
        UserData::RevokeTempPro();
        return;
    }
    TimeSpan remaining = end - now;
    Log::Info(TAG, "Temporary pro status remaining time: " + remaining.ToString());
    S().proRecheck = RoutineRunner::InvokeAfterSecondsRealtime(&CheckTempProExpiry, static_cast<float>(remaining.TotalSeconds() + 10));
}

// Pro changes tell the pro listeners, then the no-ads listeners when that answer moved too.
void NotifyProChange(bool proBefore, bool noAdsBefore) {
    bool pro = UserData::HasPro();
    if (pro == proBefore) return;
    InvokeDirect(S().proStatus, pro);
    // Pro is one of several sources of the ad-free answer. When a player with permanent no-ads
    // gains pro, the pro listeners are told but the no-ads listeners are not, as that answer was
    // true before and after.
    bool noAds = UserData::HasNoAds();
    if (noAds != noAdsBefore) InvokeDirect(S().noAdsStatus, noAds);
}

// Extends the running grant or starts one now. With 2 days left, a grant of 3 days ends 5 days
// from now; with no record or an ended one it ends 3 days from now. The new reason replaces the
// stored one for the whole period.
void ApplyTempNoAds(float days, NoAdsReason reason) {
    bool before = UserData::HasNoAds();
    TempNoAdsRecord record = ReadTempNoAds();
    DateTime now = DateTimeAPI::UtcNow();
    // Grants add up while one runs.
    auto end = AddDays(record.end > now ? record.end : now, days);
    // Catches a date outside the calendar and negative days that reach back past now. With 3 days
    // left, -1 is accepted and leaves 2; with nothing running, -1 is refused and the store stays
    // as it was.
    if (!end || *end < now) {
        Log::Error(TAG, "End date is in the past. Revoke instead.");
        return;
    }
    PlayerPrefs::SetString(UserData::TEMP_NO_ADS_KEY, RecordText::FormatDate(*end) + "|" + std::to_string(static_cast<int>(reason)));
    // Must follow the write, as it reads the stored end; it also replaces a recheck scheduled for
    // the earlier end.
    CheckTempNoAdsExpiry();
    bool noAds = UserData::HasNoAds();
    if (noAds != before) ListenerControlExtensions::SafeInvoke(S().noAdsStatus, noAds);
    AnalyticsReport::LogEvent("temp_no_ads_granted", {{"days", days}, {"reason", ToString(reason)}});
    Log::Info(TAG, "Temporary no ads status has been granted (reason: " + ToString(reason) + "). Remaining time: " + (*end - now).ToString());
}

// Adds days by the same rule as ApplyTempNoAds: an unreadable stored end reads as the smallest
// date, so the grant then counts from now. Both before values are needed because NotifyProChange
// judges the pro and the ad-free answers separately.
void ApplyTempPro(float days) {
    bool proBefore = UserData::HasPro();
    bool noAdsBefore = UserData::HasNoAds();
    DateTime now = DateTimeAPI::UtcNow();
    std::string stored = PlayerPrefs::GetString(UserData::TEMP_PRO_KEY);
    DateTime storedEnd = stored.empty() ? now : ReadTempProEnd(stored);
    auto end = AddDays(storedEnd < now ? now : storedEnd, days);
    if (!end || *end < now) {
        Log::Error(TAG, "End date is in the past. Revoke instead.");
        return;
    }
    PlayerPrefs::SetString(UserData::TEMP_PRO_KEY, RecordText::FormatDate(*end));
    CheckTempProExpiry();
    NotifyProChange(proBefore, noAdsBefore);
    Log::Info(TAG, "Temporary pro status has been granted. Remaining time: " + (*end - now).ToString());
}

// A queue that does not parse is dropped with its key; one that parses to nothing is empty.
template <class T> std::vector<T> LoadQueue(const char* key, const char* failure) {
    std::string text = PlayerPrefs::GetString(key);
    if (text.empty()) return {};
    try {
        return OstrelJson::Deserialize<std::vector<T>>(std::string_view(text));
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string(failure) + e.what());
        // Deleting the key keeps the same bad text from failing on each later load. A caller
        // adding a grant then goes on with an empty queue.
        PlayerPrefs::DeleteKey(key);
        return {};
    }
}

// What is left of a queued grant at `now`: all of it when the queued time does not read.
double RemainingDays(float days, const std::string& queuedAt, const DateTime& now) {
    auto queued = RecordText::ParseDate(queuedAt);
    if (!queued) return days;
    // Time spent waiting in the queue is used up: 7 days queued 2.5 days ago leave 4.5, and queued
    // 8 days ago leave 0. A queued time ahead of `now` gives a negative difference, which is
    // raised to 0, so the full 7 remain.
    double elapsed = std::max(0.0, (now - *queued).TotalDays());
    return elapsed >= days ? 0 : days - elapsed;
}

// Applies queued grants once server time is there. It may be reached from several callbacks; after
// a completed drain the key is gone, so a further call finds an empty queue and does not grant
// twice.
void DrainPendingNoAds() {
    auto queue = LoadQueue<PendingNoAdsGrant>(UserData::TEMP_NO_ADS_PENDING_KEY, "Failed to parse pending no-ads queue, resetting: ");
    if (queue.empty()) return;
    // Without server time nothing is applied and the key is kept, so a later callback or the next
    // run can drain it.
    if (!DateTimeAPI::IsServerBased()) {
        Log::Info(TAG, "Server time unavailable; " + std::to_string(queue.size()) + " pending no-ads grant(s) kept for later retry.");
        return;
    }
    DateTime now = DateTimeAPI::UtcNow();
    for (const PendingNoAdsGrant& grant : queue) {
        NoAdsReason reason = IsDefined(grant.reason) ? static_cast<NoAdsReason>(grant.reason) : NoAdsReason::Default;
        // Waiting time is taken off each grant on its own, then ApplyTempNoAds adds up what is
        // left. Grants of 3 and 2 days, both queued one day ago, leave 2 and 1, so 3 days run from
        // now if nothing was running. The last grant applied decides the stored reason.
        double remaining = RemainingDays(grant.days, grant.queuedAtUtc, now);
        if (remaining <= 0) {
            Log::Info(TAG, "Pending no-ads grant expired before drain (days=" + RecordText::Number(grant.days) + ", queuedAt=" +
                               grant.queuedAtUtc + ", reason=" + ToString(reason) + ").");
            continue;
        }
        Log::Info(TAG, "Draining pending no-ads grant: queuedAt=" + grant.queuedAtUtc + ", originalDays=" + RecordText::Number(grant.days) +
                           ", remainingDays=" + RecordText::Number(remaining) + ", reason=" + ToString(reason));
        ApplyTempNoAds(static_cast<float>(remaining), reason);
    }
    PlayerPrefs::DeleteKey(UserData::TEMP_NO_ADS_PENDING_KEY);
}

// Follows DrainPendingNoAds step by step for pro grants, which carry no reason.
void DrainPendingPro() {
    auto queue = LoadQueue<PendingProGrant>(UserData::TEMP_PRO_PENDING_KEY, "Failed to parse pending pro queue, resetting: ");
    if (queue.empty()) return;
    if (!DateTimeAPI::IsServerBased()) {
        Log::Info(TAG, "Server time unavailable; " + std::to_string(queue.size()) + " pending pro grant(s) kept for later retry.");
        return;
    }
    DateTime now = DateTimeAPI::UtcNow();
    for (const PendingProGrant& grant : queue) {
        double remaining = RemainingDays(grant.days, grant.queuedAtUtc, now);
        if (remaining <= 0) {
            Log::Info(TAG, "Pending pro grant expired before drain (days=" + RecordText::Number(grant.days) + ", queuedAt=" +
                               grant.queuedAtUtc + ").");
            continue;
        }
        Log::Info(TAG, "Draining pending pro grant: queuedAt=" + grant.queuedAtUtc + ", originalDays=" + RecordText::Number(grant.days) +
                           ", remainingDays=" + RecordText::Number(remaining));
        ApplyTempPro(static_cast<float>(remaining));
    }
    PlayerPrefs::DeleteKey(UserData::TEMP_PRO_PENDING_KEY);
}

// Repeats the expiry checks of Init with the time now available, and does so before draining: an
// ended grant is revoked and its listeners told before queued days start a new one.
void OnServerTime() {
    CheckTempNoAdsExpiry();
    CheckTempProExpiry();
    DrainPendingNoAds();
    DrainPendingPro();
}

// Registered by Init so that a status turning on gets its expiry recheck. If it came from a
// permanent purchase or from pro, there may be no temporary record, and the check returns at once.
void OnNoAdsStatus(bool on) {
    if (on) CheckTempNoAdsExpiry();
}

void OnProStatus(bool on) {
    if (on) CheckTempProExpiry();
}

// Declared ahead because the listener needs the function's address while the function removes that
// listener.
void ActivityTick(float);
// One shared instance, so that Init adds the same listener that ActivityTick and Reset later
// remove.
const Listener<float>& ActivityTickListener() {
    static const Listener<float> listener(&ActivityTick, "ActivityTick");
    return listener;
}

// Counts the fixed interval, not the time handed in; at most one event per tick.
void ActivityTick(float) {
    auto& s = S();
    constexpr int levels = static_cast<int>(std::size(UserData::ACTIVITY_TICK_EVENT_LEVELS));
    s.activityTime += UserData::ACTIVITY_TICK_INTERVAL;
    if (s.activityIndex < levels) {
        // Levels are lengths added end to end, not points in time. If the first two were 10 and
        // 20, their events would come once the time passes 10 and then 30. The test is strict, so
        // reaching a sum exactly waits for the next tick.
        float sum = 0;
        for (int i = 0; i <= s.activityIndex; ++i) sum += UserData::ACTIVITY_TICK_EVENT_LEVELS[i];
        if (sum < s.activityTime) {
            AnalyticsReport::LogEvent("activity_tick", {{"dur", UserData::ACTIVITY_TICK_EVENT_LEVELS[s.activityIndex]}});
            // Set with the first event already. Init does not register the tick when it finds this
            // flag, so later levels are reported only within the current run.
            PlayerPrefs::SetInt(UserData::ACTIVITY_TICK_EVENT_KEY, 1);
            ++s.activityIndex;
        }
    }
    if (s.activityIndex >= levels) PeriodicUpdater::RemovePeriodicUpdateListener(ActivityTickListener());
}

// Reports only when the size text differs from the stored one, so a repeated Init with the same
// screen stays silent, while 1080x1920 turning into 1920x1080 counts as a change. The ratio is
// height over width, about 1.78 for 1080x1920, with 0 in place of a division by zero width.
void ReportScreenSize() {
    int width = Engine::Application::ScreenWidth();
    int height = Engine::Application::ScreenHeight();
    std::string text = std::to_string(width) + "x" + std::to_string(height);
    if (text == PlayerPrefs::GetString(UserData::SCREEN_RESOLUTION_KEY, "0x0")) return;
    PlayerPrefs::SetString(UserData::SCREEN_RESOLUTION_KEY, text);
    float ratio = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
    AnalyticsReport::LogEvent("screen_resolution", {{"x", width}, {"y", height}, {"ratio", ratio}});
}

void ReportInstallSource() {
    Store store = NativeData::InstallSource();
    AnalyticsReport::SetUserProperty("active_store", Lower(StoreName(store)));
    // The user property goes out on each Init, the event only while no installer package name is
    // stored. Saving the name below is what stops the repeat; an empty name does not.
    if (store != Store::Unknown || !PlayerPrefs::GetString(UserData::INSTALL_SOURCE_KEY).empty()) return;
    std::string package = NativeData::InstallerPackageName();
    AnalyticsReport::LogEvent("unknown_store", {{"installer_package_name", package}});
    UserData::SetInstallerPackageName(package);
}

void ReportDevice() {
    // The locale's region stands in when geolocation is not confident.
    std::string country = GeoLocation::IsConfident() ? Lower(GeoLocation::GetLocationData().CountryCode) : PreciseLocale::GetRegion();
    AnalyticsReport::SetCustomKey("country", country);
    DeviceClass tier = DeviceClassifier::GetDeviceType();
    AnalyticsReport::SetUserProperty("device_tier", std::to_string(static_cast<int>(tier)));
    AnalyticsReport::SetCustomKey("device_tier", DeviceClassName(tier));
}

// The version is written only when the key is absent, so updates leave it alone. IsNewUser depends
// on that.
void SettleFirstVersion() {
    if (!PlayerPrefs::HasKey(UserData::FIRST_VERSION_KEY)) PlayerPrefs::SetString(UserData::FIRST_VERSION_KEY, Engine::Application::Version());
    std::string version = PlayerPrefs::GetString(UserData::FIRST_VERSION_KEY);
    S().firstVersion = version;
    AnalyticsReport::SetUserProperty("first_version", version);
    AnalyticsReport::SetCustomKey("first_version", version);
}

// The group is drawn once and then kept across runs; debug builds that find none stored get group
// 0.
void SettleGroup() {
    if (!PlayerPrefs::HasKey(UserData::GROUP_KEY)) {
        int group = 0;
        if (!Initializer::IsDebug) {
            std::random_device device;
            // The 10000 equally likely numbers fall evenly on groups 0 to 99, 100 numbers to each:
            // 4271 gives group 71.
            group = std::uniform_int_distribution<int>(0, 9999)(device) % 100;
        }
        PlayerPrefs::SetInt(UserData::GROUP_KEY, group);
    }
    int group = PlayerPrefs::GetInt(UserData::GROUP_KEY);
    S().group = group;
    AnalyticsReport::SetUserProperty("user_group", std::to_string(group));
}

}  // namespace

// A value outside the named reasons comes back as its number, so logs and events still show it.
std::string ToString(NoAdsReason reason) {
    switch (reason) {
        case NoAdsReason::Default: return "Default";
        case NoAdsReason::Reengagement: return "Reengagement";
    }
    return std::to_string(static_cast<int>(reason));
}

// Settles first what can be answered locally, then asks for server time; OnServerTime repeats the
// expiry checks and drains the queues when the request calls back.
void UserData::Init() {
    ReportScreenSize();
    // Server time is not known yet: these read the device's UTC time.
    CheckTempNoAdsExpiry();
    CheckTempProExpiry();
    AddNoAdsStatusListener(Listener<bool>(&OnNoAdsStatus, "OnNoAdsStatus"));
    AddProStatusListener(Listener<bool>(&OnProStatus, "OnProStatus"));
    ReportInstallSource();
    ReportDevice();
    SettleFirstVersion();
    SettleGroup();
    DateTimeAPI::RequestDateTimeInfoAsync(Listener<>(&OnServerTime, "OnServerTime"), SERVER_TIME_TIMEOUT);
    if (PlayerPrefs::GetInt(ACTIVITY_TICK_EVENT_KEY, 0) != 1)
        PeriodicUpdater::AddPeriodicUpdateListener(ActivityTickListener(), ACTIVITY_TICK_INTERVAL, false, PauseReason::All);
}

int UserData::GetProgress() { return PlayerPrefs::GetInt(PROGRESS_KEY, 0); }

// Progress only rises, unless the super user is active, who may also repeat or lower it. With 5
// stored and last level 10: 4 and 5 are ignored, 7 is stored and goes to the progress listeners,
// 10 goes to the last-level listeners alone, and 11 is ignored. The store is written first, so
// listeners reading GetProgress see the new number.
void UserData::SetProgress(int progress) {
    auto& s = S();
    if (s.lastLevel < progress) return;
    if (GetProgress() >= progress && !SuperUser::IsActive()) return;
    PlayerPrefs::SetInt(PROGRESS_KEY, progress);
    if (progress == s.lastLevel) ListenerControlExtensions::SafeInvoke(s.lastLevelReached);
    else ListenerControlExtensions::SafeInvoke(s.progress, progress);
}

// A negative level is ignored and the earlier limit stays. Stored progress is not looked at again,
// so setting a limit tells no listener.
void UserData::SetLastLevel(int level) {
    if (level >= 0) S().lastLevel = level;
}

void UserData::AddProgressListener(Listener<int> listener) { S().progress.Add(std::move(listener)); }
void UserData::RemoveProgressListener(const Listener<int>& listener) { S().progress.Remove(listener); }
void UserData::AddLastLevelReachedListener(Listener<> listener) { S().lastLevelReached.Add(std::move(listener)); }
void UserData::RemoveLastLevelReachedListener(const Listener<>& listener) { S().lastLevelReached.Remove(listener); }

// The order is the precedence: suppression for this run wins, then the super user's forced
// setting, which can show ads even to an owner of permanent no-ads, and only then the stored
// entitlements. While one of the first two decides, changes to the store do not move this answer,
// so the no-ads listeners stay silent.
bool UserData::HasNoAds() {
    if (S().adsSuppressed) return true;
    if (SuperUser::HasForcedAdsStatus()) return !SuperUser::GetForcedAds();
    return HasTempNoAds() || HasPermanentNoAds() || HasPro();
}

// Listeners hear of it only if the overall answer moves; for a player who already has no ads,
// switching suppression changes nothing for them.
void UserData::SetAdsSuppressed(bool suppressed) {
    if (S().adsSuppressed == suppressed) return;
    bool before = HasNoAds();
    S().adsSuppressed = suppressed;
    Log::Info(TAG, suppressed ? "Ads suppressed for this run" : "Ads no longer suppressed");
    bool noAds = HasNoAds();
    if (noAds != before) ListenerControlExtensions::SafeInvoke(S().noAdsStatus, noAds);
}

bool UserData::AdsSuppressed() { return S().adsSuppressed; }

// Only the exact marker counts; any other stored number means not owned.
bool UserData::HasPermanentNoAds() { return PlayerPrefs::GetInt(NO_ADS_KEY, 0) == NO_ADS_MARKER; }
// Tests that a record is present, not its date. A grant past its end counts until
// CheckTempNoAdsExpiry revokes it.
bool UserData::HasTempNoAds() { return !PlayerPrefs::GetString(TEMP_NO_ADS_KEY).empty(); }

NoAdsReason UserData::GetTempNoAdsReason() {
    if (!HasTempNoAds()) return NoAdsReason::Default;
    return ReadTempNoAds().reason;
}

// Serves two audiences: no-ads listeners hear a change of the overall answer, permanent listeners
// a change of the purchase itself. Buying during a temporary grant tells only the second group,
// and a repeated call tells neither.
void UserData::SetNoAds() {
    bool before = HasNoAds();
    bool permanentBefore = HasPermanentNoAds();
    PlayerPrefs::SetInt(NO_ADS_KEY, NO_ADS_MARKER);
    bool noAds = HasNoAds();
    if (noAds != before) {
        Log::Info(TAG, "Status changed: No Ads status set");
        ListenerControlExtensions::SafeInvoke(S().noAdsStatus, noAds);
    }
    if (!permanentBefore) ListenerControlExtensions::SafeInvoke(S().permanentNoAds, true);
}

// A temporary grant or pro may keep the overall answer true; then only the permanent listeners are
// told.
void UserData::RevokeNoAds() {
    bool before = HasNoAds();
    bool permanentBefore = HasPermanentNoAds();
    PlayerPrefs::SetInt(NO_ADS_KEY, 0);
    bool noAds = HasNoAds();
    if (noAds != before) {
        Log::Info(TAG, "Status changed: No Ads status removed");
        ListenerControlExtensions::SafeInvoke(S().noAdsStatus, noAds);
    }
    if (permanentBefore) ListenerControlExtensions::SafeInvoke(S().permanentNoAds, false);
}

// A grant made without server time does not take effect here: HasTempNoAds is unchanged until the
// queue is drained.
void UserData::SetTempNoAds(float days, NoAdsReason reason) {
    if (DateTimeAPI::IsServerBased()) {
        ApplyTempNoAds(days, reason);
        return;
    }
    auto queue = LoadQueue<PendingNoAdsGrant>(TEMP_NO_ADS_PENDING_KEY, "Failed to parse pending no-ads queue, resetting: ");
    // The queued time lets RemainingDays take off the days spent waiting.
    queue.push_back({days, static_cast<std::int32_t>(reason), RecordText::FormatDate(DateTimeAPI::UtcNow())});
    PlayerPrefs::SetString(TEMP_NO_ADS_PENDING_KEY, OstrelJson::Serialize(queue));
    Log::Info(TAG, "Temp no-ads grant queued (server time pending): " + RecordText::Number(days) + "d, reason=" + ToString(reason));
    // Requested only after the queue is stored, so the callback finds this grant however early it
    // comes.
    DateTimeAPI::RequestDateTimeInfoAsync(Listener<>(&DrainPendingNoAds, "DrainPendingNoAds"), SERVER_TIME_TIMEOUT);
}

void UserData::SetTempNoAds(float days) { SetTempNoAds(days, NoAdsReason::Default); }

// Removes the applied grant only; grants still queued stay and can be drained later. The record is
// cleared before the listeners run, so a listener that fails cannot bring the grant back.
void UserData::RevokeTempNoAds() {
    if (!HasTempNoAds()) return;
    bool before = HasNoAds();
    PlayerPrefs::SetString(TEMP_NO_ADS_KEY, "");
    Log::Info(TAG, "Status changed: Temp No Ads status removed");
    bool noAds = HasNoAds();
    if (noAds != before) InvokeDirect(S().noAdsStatus, noAds);
}

bool UserData::HasPro() { return HasTempPro() || PlayerPrefs::GetInt(PRO_KEY, 0) == PRO_MARKER; }
bool UserData::HasTempPro() { return !PlayerPrefs::GetString(TEMP_PRO_KEY).empty(); }

// While a temporary pro grant runs, HasPro is already true, so the marker is stored without a log
// line or a notification.
void UserData::SetPro() {
    bool proBefore = HasPro();
    bool noAdsBefore = HasNoAds();
    PlayerPrefs::SetInt(PRO_KEY, PRO_MARKER);
    if (HasPro() != proBefore) Log::Info(TAG, "Status changed: Pro status set");
    NotifyProChange(proBefore, noAdsBefore);
}

// A running temporary grant keeps HasPro true; the purchase is then removed silently and pro ends
// with the grant.
void UserData::RevokePro() {
    bool proBefore = HasPro();
    bool noAdsBefore = HasNoAds();
    PlayerPrefs::SetInt(PRO_KEY, 0);
    if (HasPro() != proBefore) Log::Info(TAG, "Status changed: Pro status removed");
    NotifyProChange(proBefore, noAdsBefore);
}

// Uses the same queue scheme as SetTempNoAds: store the grant first, then request the time, with
// the status unchanged until the drain.
void UserData::SetTempPro(float days) {
    if (DateTimeAPI::IsServerBased()) {
        ApplyTempPro(days);
        return;
    }
    auto queue = LoadQueue<PendingProGrant>(TEMP_PRO_PENDING_KEY, "Failed to parse pending pro queue, resetting: ");
    queue.push_back({days, RecordText::FormatDate(DateTimeAPI::UtcNow())});
    PlayerPrefs::SetString(TEMP_PRO_PENDING_KEY, OstrelJson::Serialize(queue));
    Log::Info(TAG, "Temp pro grant queued (server time pending): " + RecordText::Number(days) + "d");
    DateTimeAPI::RequestDateTimeInfoAsync(Listener<>(&DrainPendingPro, "DrainPendingPro"), SERVER_TIME_TIMEOUT);
}

// Listeners are told only if no permanent pro remains behind the grant.
void UserData::RevokeTempPro() {
    if (!HasTempPro()) return;
    bool proBefore = HasPro();
    bool noAdsBefore = HasNoAds();
    PlayerPrefs::SetString(TEMP_PRO_KEY, "");
    NotifyProChange(proBefore, noAdsBefore);
}

void UserData::AddNoAdsStatusListener(Listener<bool> listener) { S().noAdsStatus.Add(std::move(listener)); }
void UserData::RemoveNoAdsStatusListener(const Listener<bool>& listener) { S().noAdsStatus.Remove(listener); }
void UserData::AddNoAdsPermanentStatusListener(Listener<bool> listener) { S().permanentNoAds.Add(std::move(listener)); }
void UserData::RemoveNoAdsPermanentStatusListener(const Listener<bool>& listener) { S().permanentNoAds.Remove(listener); }
void UserData::AddProStatusListener(Listener<bool> listener) { S().proStatus.Add(std::move(listener)); }
void UserData::RemoveProStatusListener(const Listener<bool>& listener) { S().proStatus.Remove(listener); }

// Before Init the stored values answer.
int UserData::GetGroup() { return S().group ? *S().group : PlayerPrefs::GetInt(GROUP_KEY, 0); }
std::string UserData::GetFirstVersion() { return S().firstVersion ? *S().firstVersion : PlayerPrefs::GetString(FIRST_VERSION_KEY); }

// True during all runs of the version first started, not just the first run: first version 1.0 and
// running 1.0 gives true, after an update to 1.1 false. Before Init has stored a version it is
// also true.
bool UserData::IsNewUser() {
    if (!PlayerPrefs::HasKey(FIRST_VERSION_KEY)) return true;
    return PlayerPrefs::GetString(FIRST_VERSION_KEY) == Engine::Application::Version();
}

std::string UserData::GetFBID() { return PlayerPrefs::GetString(FBID_KEY); }
void UserData::SetFBID(const std::string& id) { PlayerPrefs::SetString(FBID_KEY, id); }
void UserData::SetInstallerPackageName(const std::string& packageName) { PlayerPrefs::SetString(INSTALL_SOURCE_KEY, packageName); }

// Returns the process state to its start and leaves PlayerPrefs as it is. All listeners go,
// including the two Init added, so Init has to run again for those.
void UserData::Reset() {
    auto& s = S();
    // The routines and the periodic listener must be stopped before the state is replaced: the new
    // state has empty handles, and the old routines could no longer be reached.
    Stop(s.noAdsRecheck);
    Stop(s.proRecheck);
    PeriodicUpdater::RemovePeriodicUpdateListener(ActivityTickListener());
    s = State{};
}

}  // namespace Quenor::Ostrel

// Type descriptions of UserData.h.
namespace Quenor::Ostrel {
// Describes the elements of the stored queue. The short names are part of the saved format, and
// queues already on devices use them, so they have to stay stable.
LEXORA_TYPE(PendingNoAdsGrant, "Quenor.Ostrel.PendingNoAdsGrant") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(days).Mark(JsonAlias{"d"});
    LEXORA_FIELD(reason).Mark(JsonAlias{"r"});
    LEXORA_FIELD(queuedAtUtc).Mark(JsonAlias{"t"});
}
LEXORA_TYPE(PendingProGrant, "Quenor.Ostrel.PendingProGrant") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(days).Mark(JsonAlias{"d"});
    LEXORA_FIELD(queuedAtUtc).Mark(JsonAlias{"t"});
}
}  // namespace Quenor::Ostrel
