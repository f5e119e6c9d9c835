/*
 * Turns calls to the analytics, attribution and social services into JSON lines in a local file.
 * Each service method builds the inner text of a JSON object and hands it to
 * AnalyticsRecorder::Record, which adds time, service and call, rotates the file when it would
 * grow too large, appends the line and, if a collector URL is set, queues it for posting. One
 * mutex covers both the file and the collector queue. The accessors at the end hand out the
 * service in use and create a recording one on first request if none was installed.
 */
#include "framework/analytics/RecordingServices.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/Log.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// The static sits inside a function, so it is built on first use and needs no start-up order
// between source files. An empty pointer means the settings have not been loaded yet.
std::shared_ptr<AnalyticsServiceSettings>& CachedSettings() {
    static std::shared_ptr<AnalyticsServiceSettings> cached;
    return cached;
}

// Lines move from pending to inFlight when they are posted and stay there until the result is
// known, so a failed batch can be put back. inFlight is filled only just before operation is set,
// which keeps it to one batch at a time.
struct Collector {
    std::deque<std::string> pending;
    std::vector<std::string> inFlight;
    std::shared_ptr<Engine::HttpOperation> operation;
};

// The lock guards the collector and also the record file, because size check, rotation and append
// must happen as one step. It is not recursive: code that runs under Record must not take it
// again.
struct RecorderState {
    std::mutex lock;
    Collector collector;
};

RecorderState& R() {
    static RecorderState r;
    return r;
}

// Gives UTC with milliseconds. The seconds come from the calendar split and the milliseconds from
// the remainder of the count since the epoch: 5007 ms gives seconds 05 and the ending ".007Z".
std::string NowText() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // gmtime_r fills the local struct, so calls from several threads do not share a static buffer.
    gmtime_r(&seconds, &utc);
    char buffer[96];  // room for any int the format could print
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

// Returns the id kept under the key, or makes one of 32 random hex digits and stores it, so later
// calls with the same key get the same text. An empty stored value counts as no id.
std::string StoredId(const char* key) {
    std::string id = Engine::PlayerPrefs::GetString(key);
    if (id.empty()) {
        std::random_device device;
        std::uniform_int_distribution<int> digit(0, 15);
        for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
        Engine::PlayerPrefs::SetString(key, id);
    }
    return id;
}

std::string Field(const char* name, const std::string& text) { return JsonQuote(name) + ":" + JsonQuote(text); }

// Builds a JSON object in the order of the vector; keys are not checked for duplicates. An empty
// vector gives "{}".
std::string ParamsObject(const std::vector<ServiceParam>& params) {
    std::string out = "{";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) out += ",";
        out += JsonQuote(params[i].key) + ":";
        std::visit(
            [&out](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Strings are quoted, and the alternatives that are neither string nor double go
                // through std::to_string. JSON has no NaN or infinity, so a double that is not
                // finite is written as null.
                if constexpr (std::is_same_v<V, std::string>) out += JsonQuote(v);
                else if constexpr (std::is_same_v<V, double>) out += std::isfinite(v) ? InvariantText(v) : "null";
                else out += std::to_string(v);
            },
            params[i].value);
    }
    return out + "}";
}

// Serves both maps of plain strings and maps of optional strings. For the optional kind a missing
// value becomes null, which stays distinct from an empty string, written as "".
template <class M> std::string TextMap(const M& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ",";
        first = false;
        out += JsonQuote(key) + ":";
        // The binding has a const type, so decay is needed before the comparison; without it the
        // optional branch would not match.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<std::string>>) out += value ? JsonQuote(*value) : "null";
        else out += JsonQuote(value);
    }
    return out + "}";
}

}  // namespace

// Loads the asset once and keeps the result. Defaults are cached as well, so a missing asset is
// not looked for again until Reset.
const AnalyticsServiceSettings& AnalyticsServiceSettings::Get() {
    auto& cached = CachedSettings();
    if (!cached) {
        cached = LoadSettingsAsset<AnalyticsServiceSettings>("AnalyticsService");
        if (!cached) cached = std::make_shared<AnalyticsServiceSettings>();
    }
    return *cached;
}
// The next Get loads the settings again. A reference obtained from Get before this call must not
// be used after it.
void AnalyticsServiceSettings::Reset() { CachedSettings().reset(); }

std::string AnalyticsRecorder::FilePath() {
    return (std::filesystem::path(Engine::Application::PersistentDataPath()) / FOLDER / FILE).string();
}

// Shifts every copy up by one and frees the live name. With maxFiles 3, ".2" is deleted, ".1"
// becomes ".2" and the live file becomes ".1". With 1 or less no copies are kept and the live file
// is simply deleted. Errors go to ec and are ignored, since some copies may not exist yet.
void AnalyticsRecorder::Rotate(const std::string& path, int maxFiles) {
    std::error_code ec;
    if (maxFiles <= 1) {
        std::filesystem::remove(path, ec);
        return;
    }
    std::filesystem::remove(path + "." + std::to_string(maxFiles - 1), ec);
    // Runs from the highest number down, so each target name has already been vacated; going
    // upwards would overwrite copies that have not been moved.
    for (int i = maxFiles - 2; i >= 1; --i)
        std::filesystem::rename(path + "." + std::to_string(i), path + "." + std::to_string(i + 1), ec);
    std::filesystem::rename(path, path + ".1", ec);
}

// The line is built before the lock is taken; file and queue work happen under it. A failed write
// gives a warning and does not throw, and the line still goes to the collector.
void AnalyticsRecorder::Record(std::string_view service, std::string_view call, const std::string& fields) {
    const auto& settings = AnalyticsServiceSettings::Get();
    std::string line = "{" + Field("time", NowText()) + "," + Field("service", std::string(service)) + "," +
                       Field("call", std::string(call)) + (fields.empty() ? "" : "," + fields) + "}\n";
    std::lock_guard guard(R().lock);
    std::string path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and skips rotation. An empty file is not rotated either, so a line
    // longer than the limit is still written whole. The limit is at least 256 bytes: with 250
    // bytes in the file and a line of 100, rotation comes first.
    if (!ec && size > 0 && size + line.size() > static_cast<std::uintmax_t>(std::max(settings.MaxFileBytes, 256)))
        Rotate(path, settings.MaxFiles);
    // The file is opened anew for each line, so the first append after a rotation creates a fresh
    // live file. Binary mode keeps the newline at one byte, in step with the size sum above.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    if (!out) Engine::Debug::LogWarning("The analytics record " + path + " cannot be written");
    if (!settings.CollectorUrl.empty()) Collect(std::move(line));
}

// Must be called with the recorder lock held, as Record does. There is no timer: a finished post
// is noticed, and the next one started, only when another line is recorded. When the queue is over
// its limit the oldest lines are dropped first.
void AnalyticsRecorder::Collect(std::string line) {
    const auto& settings = AnalyticsServiceSettings::Get();
    auto& c = R().collector;
    c.pending.push_back(std::move(line));
    while (c.pending.size() > static_cast<std::size_t>(std::max(settings.CollectorMaxPendingLines, 1))) c.pending.pop_front();
    if (c.operation) {
        // Only one post runs at a time; until it is done, new lines just wait in pending.
        if (!c.operation->IsDone()) return;
        if (!c.operation->Response().Succeeded()) {
            // Sent again, ahead of the newer lines.
            for (auto it = c.inFlight.rbegin(); it != c.inFlight.rend(); ++it) c.pending.push_front(std::move(*it));
        }
        c.inFlight.clear();
        c.operation.reset();
    }
    // Nothing is sent until a full batch is waiting. With a batch size of 20, 19 lines stay queued
    // and the twentieth starts a post. A setting below 1 counts as 1.
    if (c.pending.size() < static_cast<std::size_t>(std::max(settings.CollectorBatchSize, 1))) return;
    std::string body;
    // Each line already ends in a newline, so plain joining gives one JSON object per line, as the
    // NDJSON content type requires.
    while (!c.pending.empty() && c.inFlight.size() < static_cast<std::size_t>(std::max(settings.CollectorBatchSize, 1))) {
        body += c.pending.front();
        c.inFlight.push_back(std::move(c.pending.front()));
        c.pending.pop_front();
    }
    c.operation = Engine::Http::Post(settings.CollectorUrl, std::move(body), "application/x-ndjson", 30);
}

// Counts the posted batch too, because its lines may still have to be sent again.
std::size_t AnalyticsRecorder::PendingLines() {
    std::lock_guard guard(R().lock);
    return R().collector.pending.size() + R().collector.inFlight.size();
}

// Forgets queued and posted lines, so a failed batch is not repeated. The record file stays as it
// is.
void AnalyticsRecorder::Reset() {
    std::lock_guard guard(R().lock);
    R().collector = Collector{};
}

// --- analytics service ---

void RecordingAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    std::error_code ec;
    auto folder = std::filesystem::path(AnalyticsRecorder::FilePath()).parent_path();
    std::filesystem::create_directories(folder, ec);
    answer(std::filesystem::is_directory(folder, ec) ? DependencyStatus::Available : DependencyStatus::UnavailablePermission);
}

// A null params leaves out the "params" member, while an empty vector writes "params":{}.
void RecordingAnalyticsService::LogEvent(const std::string& name, const std::vector<ServiceParam>* params) {
    AnalyticsRecorder::Record("analytics", "event", Field("name", name) + (params ? ",\"params\":" + ParamsObject(*params) : ""));
}

// A property without a value is recorded as null, which keeps clearing it apart from setting an
// empty string.
void RecordingAnalyticsService::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    AnalyticsRecorder::Record("analytics", "user_property",
                              Field("name", name) + ",\"value\":" + (value ? JsonQuote(*value) : std::string("null")));
}

void RecordingAnalyticsService::SetUserId(const std::string& id) { AnalyticsRecorder::Record("analytics", "user_id", Field("id", id)); }

void RecordingAnalyticsService::CrashSetCustomKey(const std::string& key, const std::string& value) {
    AnalyticsRecorder::Record("crash", "custom_key", Field("key", key) + "," + Field("value", value));
}

void RecordingAnalyticsService::CrashLog(const std::string& message) { AnalyticsRecorder::Record("crash", "log", Field("message", message)); }

void RecordingAnalyticsService::CrashRecordException(const std::string& description) {
    AnalyticsRecorder::Record("crash", "exception", Field("description", description));
}

void RecordingAnalyticsService::CrashSetUserId(const std::string& id) { AnalyticsRecorder::Record("crash", "user_id", Field("id", id)); }

// Succeeds every time and calls answer before returning, so the caller must be ready for the
// callback within its own call.
void RecordingAnalyticsService::GetInstallationId(std::function<void(bool, std::string)> answer) {
    answer(true, StoredId("DEZ.Analytics.InstallationId"));
}

// --- attribution service ---

void RecordingAttributionService::SetHost(const std::string& prefix, const std::string& name) {
    AnalyticsRecorder::Record("attribution", "host", Field("prefix", prefix) + "," + Field("name", name));
}
void RecordingAttributionService::SetIsDebug(bool debug) {
    AnalyticsRecorder::Record("attribution", "debug", std::string("\"value\":") + (debug ? "true" : "false"));
}
void RecordingAttributionService::InitSDK(const std::string& devKey, const std::string& appId) {
    // The developer key is a secret: only whether one is set is recorded.
    AnalyticsRecorder::Record("attribution", "init",
                              std::string("\"dev_key_set\":") + (devKey.empty() ? "false" : "true") + "," + Field("app_id", appId));
}
void RecordingAttributionService::EnableTCFDataCollection(bool enable) {
    AnalyticsRecorder::Record("attribution", "tcf", std::string("\"value\":") + (enable ? "true" : "false"));
}
void RecordingAttributionService::SetOutOfStore(const std::string& store) {
    AnalyticsRecorder::Record("attribution", "out_of_store", Field("store", store));
}
void RecordingAttributionService::WaitForATTUserAuthorization(int seconds) {
    AnalyticsRecorder::Record("attribution", "att_wait", "\"seconds\":" + std::to_string(seconds));
}
void RecordingAttributionService::StartSDK() { AnalyticsRecorder::Record("attribution", "start", ""); }
// Uses another key than the installation id, so the two ids are drawn independently.
std::string RecordingAttributionService::GetAppsFlyerId() { return StoredId("DEZ.Attribution.InstallId"); }
void RecordingAttributionService::SendEvent(const std::string& name, const std::map<std::string, std::optional<std::string>>* values) {
    AnalyticsRecorder::Record("attribution", "event", Field("name", name) + (values ? ",\"params\":" + TextMap(*values) : ""));
}
void RecordingAttributionService::LogAdRevenue(const std::string& network, int mediationCode, const std::string& currency,
                                               double revenue, const std::map<std::string, std::string>& extra) {
    AnalyticsRecorder::Record("attribution", "ad_revenue",
                              Field("network", network) + ",\"mediation\":" + std::to_string(mediationCode) + "," +
                                  Field("currency", currency) + ",\"revenue\":" + (std::isfinite(revenue) ? InvariantText(revenue) : "null") +
                                  ",\"extra\":" + TextMap(extra));
}

// --- social service ---

void RecordingSocialService::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    // Set before the callback runs, so code inside it already sees IsInitialized as true. The
    // second callback is accepted but not called.
    _initialized = true;
    AnalyticsRecorder::Record("social", "init", "");
    if (onInitComplete) onInitComplete();
}
void RecordingSocialService::ActivateApp() { AnalyticsRecorder::Record("social", "activate", ""); }
void RecordingSocialService::LogAppEvent(const std::string& name, std::optional<float> value, const std::map<std::string, std::string>& params) {
    AnalyticsRecorder::Record("social", "event",
                              Field("name", name) + ",\"value\":" + (value ? InvariantText(*value) : std::string("null")) +
                                  ",\"params\":" + TextMap(params));
}
void RecordingSocialService::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                      std::function<void(bool, std::string)> answer) {
    // Records only how many permissions were asked for, then answers false at once.
    AnalyticsRecorder::Record("social", "login", "\"permissions\":" + std::to_string(permissions.size()));
    if (answer) answer(false, {});
}
void RecordingSocialService::LogOut() { AnalyticsRecorder::Record("social", "logout", ""); }
void RecordingSocialService::GraphGet(const std::string& path, std::function<void(std::string, std::vector<std::string>)> answer) {
    AnalyticsRecorder::Record("social", "graph", Field("path", path));
    if (answer) answer("No social network is reachable", {});
}

// --- the services in use ---

namespace {
// An empty pointer means that the service has not been chosen yet; the accessors below fill it
// with the recording kind.
struct Services {
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IAttributionService> attribution;
    std::shared_ptr<ISocialService> social;
};
Services& Svc() {
    static Services s;
    return s;
}
}  // namespace

// The reference is to the object held in the slot, so callers should fetch it again rather than
// keep it across a Use call or Reset.
IAnalyticsService& AnalyticsServices::Analytics() {
    if (!Svc().analytics) Svc().analytics = std::make_shared<RecordingAnalyticsService>();
    return *Svc().analytics;
}
IAttributionService& AnalyticsServices::Attribution() {
    if (!Svc().attribution) Svc().attribution = std::make_shared<RecordingAttributionService>();
    return *Svc().attribution;
}
ISocialService& AnalyticsServices::Social() {
    if (!Svc().social) Svc().social = std::make_shared<RecordingSocialService>();
    return *Svc().social;
}
// Passing null empties the slot, and the next access creates a recording service again.
void AnalyticsServices::UseAnalytics(std::shared_ptr<IAnalyticsService> service) { Svc().analytics = std::move(service); }
void AnalyticsServices::UseAttribution(std::shared_ptr<IAttributionService> service) { Svc().attribution = std::move(service); }
void AnalyticsServices::UseSocial(std::shared_ptr<ISocialService> service) { Svc().social = std::move(service); }
void AnalyticsServices::Reset() { Svc() = Services{}; }

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        default: return "UnavailableOther";
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of RecordingServices.h.
namespace Quenor::Ostrel {
// Names the six data fields of the settings struct. A field added to the struct does not appear
// here by itself and needs its own line.
LEXORA_TYPE(AnalyticsServiceSettings, "Quenor.Ostrel.AnalyticsServiceSettings") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(MaxFileBytes);
    LEXORA_FIELD(MaxFiles);
    LEXORA_FIELD(CollectorUrl);
    LEXORA_FIELD(CollectorBatchSize);
    LEXORA_FIELD(CollectorMaxPendingLines);
    LEXORA_FIELD(AttributionHost);
}
}  // namespace Quenor::Ostrel
