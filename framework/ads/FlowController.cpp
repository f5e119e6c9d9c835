/*
 * Computes a price ceiling from ad fills and keeps the numbers behind it in PlayerPrefs. A loaded
 * ad passes through RegisterFill and CheckLoadData to SetCeilingECPM, which hands the result to
 * the setter; RegisterMaxFill then records the fill in the history. A pause saves this state, and
 * SetLatestData reads it back on resume and at construction. Settings are rebuilt after remote
 * fetches and count from the next calculation on.
 */
#include "framework/ads/FlowController.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonText.h"
#include "framework/core/RemoteConfigManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::int64_t SecondsSinceEpoch() { return Engine::WallClock::UtcNow().ToUnixMilliseconds() / 1000; }

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Number(double value) { return JsonText::FormatDouble(value); }

std::optional<double> ParseNumber(std::string_view text) { return JsonText::ParseDouble(text, JsonText::Float); }

// Writes the comma-separated form that LoadHistory splits again; an empty list gives an empty
// text.
std::string Joined(const std::vector<double>& values) {
    std::string text;
    for (double v : values) {
        if (!text.empty()) text += ',';
        text += Number(v);
    }
    return text;
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

FlowConfig::FlowConfig(AdType adType) {
    const std::string key = KEY_PREFIX + Lower(ToString(adType));
    const auto remote = RemoteConfigManager::GetJsonDictionary<JsonObject>(key);
    // Without a remote value the member defaults stand, with no hard caps and no floor factors.
    if (!remote) return;
    auto find = [&](const char* name) -> const JsonObject* {
        auto it = remote->find(name);
        // A key that is present but holds none counts as missing, so its default survives.
        return it == remote->end() || it->second.IsNone() ? nullptr : &it->second;
    };
    if (auto* v = find("ceiling_factor")) _ceilingFactor = v->FloatValue();
    if (auto* v = find("minimum_ceiling")) _minimumCeiling = v->FloatValue();
    // The remote limits are in minutes and the fields in seconds: 30 becomes 1800.
    if (auto* v = find("out_session_time_limit")) _outSessionTimeLimit = v->FloatValue() * 60;
    if (auto* v = find("in_session_time_limit")) _inSessionTimeLimit = v->FloatValue() * 60;
    if (auto* v = find("network_hard_caps"))
        if (const JsonDict* caps = v->AsDict())
            for (const auto& [name, cap] : *caps) _networkHardCaps[name] = cap.IntValue();
    if (auto* v = find("floor_factors"))
        if (const JsonArray* factors = v->AsArray())
            for (const JsonObject& f : *factors) _floorFactors.push_back(f.FloatValue());
}

int FlowConfig::GetNetworkHardCapForNetwork(const std::string& name) const {
    auto it = _networkHardCaps.find(name);
    return it == _networkHardCaps.end() ? 0 : it->second;
}

float FlowConfig::GetMinimumFloorFactorForIndex(std::size_t index) const {
    return index < _floorFactors.size() ? _floorFactors[index] : 0.0f;
}

FlowController::FlowController(AdType adType, std::function<void(double)> ceilingSetter)
    : _flowConfig(adType), _adType(adType), _typeName(ToString(adType)), _ceilingSetter(std::move(ceilingSetter)) {
    // The preference keys built here must exist before SetLatestData below, which reads through
    // them.
    _logTag = "ADS_FLOW_" + _typeName;
    _ecpmPrefKey = ECPM_KEY_PREFIX + _typeName;
    _timePrefKey = TIME_KEY_PREFIX + _typeName;
    _maxFillDataPrefKey = FILL_DATA_KEY_PREFIX + _typeName;
    SetFlowConfig();
    // No status means that no first fetch has finished yet, so its result is still worth waiting
    // for.
    if (!RemoteConfigManager::FetchStatus().has_value()) {
        _waitsForFirstFetch = true;
        RemoteConfigManager::AddFetchListener(Listener<bool>(this, &FlowController::OnFirstFetch));
    }
    RemoteConfigManager::AddPeriodicFetchListener(Listener<>(this, &FlowController::SetFlowConfig));
    // May already call the ceiling setter, so whatever the setter uses has to be ready before
    // construction.
    SetLatestData();
    BaseEngineHub::AddPauseListener(Listener<bool>(this, &FlowController::OnPause));
}

FlowController::~FlowController() {
    // The listeners point at this object and must not outlive it. The first-fetch one is removed
    // only while that fetch is still pending.
    BaseEngineHub::RemovePauseListener(Listener<bool>(this, &FlowController::OnPause));
    RemoteConfigManager::RemovePeriodicFetchListener(Listener<>(this, &FlowController::SetFlowConfig));
    if (_waitsForFirstFetch && !RemoteConfigManager::FetchStatus().has_value())
        RemoteConfigManager::RemoveFetchListener(Listener<bool>(this, &FlowController::OnFirstFetch));
}

// Replaces the settings whole; the ceiling already handed out stays until the next SetCeilingECPM.
void FlowController::SetFlowConfig() { _flowConfig = FlowConfig(_adType); }

void FlowController::OnFirstFetch(bool success) {
    _waitsForFirstFetch = false;
    if (success) SetFlowConfig();
}

void FlowController::OnPause(bool paused) {
    if (paused) SaveLatestData();
    else SetLatestData();
}

// A damaged history is dropped (with an error) rather than failing the step that reads it.
bool FlowController::LoadHistory() {
    _maxFillData.clear();
    if (!Engine::PlayerPrefs::HasKey(_maxFillDataPrefKey)) return true;
    const std::string text = Engine::PlayerPrefs::GetString(_maxFillDataPrefKey);
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma, find returns npos and the end of the text is used; start then
        // passes the size and the loop ends. Empty pieces are skipped, so "4,,6" gives two values.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view piece(text.data() + start, end - start);
        if (!piece.empty()) {
            const auto value = ParseNumber(piece);
            if (!value) {
                Log::Error(_logTag, "Dropped an unreadable max fill history: " + text);
                _maxFillData.clear();
                // Deleting the key keeps the same damaged text from being read and reported again
                // on the next resume.
                Engine::PlayerPrefs::DeleteKey(_maxFillDataPrefKey);
                return false;
            }
            _maxFillData.push_back(*value);
        }
        start = end + 1;
    }
    return true;
}

// Chooses the starting ceiling by the age of the stored fill time. Within the out-of-session limit
// the play period continues; otherwise a new one begins from the average of the history.
void FlowController::SetLatestData() {
    const std::int64_t now = SecondsSinceEpoch();
    const bool historyRead = LoadHistory();
    // An empty history leaves the average as it was, which is the reset value of 1000 if none was
    // ever loaded.
    if (!_maxFillData.empty()) _averageMaxFillECPM = Mean(_maxFillData);

    std::int64_t storedTime = 0;
    // A missing or unreadable time counts as 0, the epoch, so the elapsed time is huge and a new
    // play period starts under usual limits.
    const std::string timeText = Engine::PlayerPrefs::GetString(_timePrefKey, "0");
    if (auto parsed = JsonText::ParseInt64(timeText, JsonText::Integer)) storedTime = *parsed;
    else Log::Error(_logTag, "Dropped an unreadable fill time: " + timeText);
    const std::int64_t elapsed = now - storedTime;

    if (static_cast<double>(elapsed) < _flowConfig.GetOutSessionTimeLimit()) {
        // A reference above 999 is taken as lifted, since the reset value is 1000. Only then is
        // the stored one restored; a lower reference still in memory is kept, and its in-session
        // window goes on.
        if (_ceilingReferenceECPM > 999) {
            const std::string ecpmText = Engine::PlayerPrefs::GetString(_ecpmPrefKey, "1000");
            auto stored = ParseNumber(ecpmText);
            if (!stored) Log::Error(_logTag, "Dropped an unreadable ceiling reference: " + ecpmText);
            SetCeilingECPM(stored.value_or(CEILING_ECPM_RESET_VALUE));
            _initTime = now;
        }
        _firstFillRegistered = true;
    } else {
        // Makes the next fill open a new history entry instead of raising the last one.
        _firstFillRegistered = false;
        _initTime = now;
        SetCeilingECPM(_averageMaxFillECPM);
    }

    if (Log::CompareLevel(LogLevel::Info)) {
        Log::Any(_logTag, "Time passed after last impression: " + std::to_string(elapsed / 60) + "mins");
        Log::Any(_logTag, "Max fill ecpms loaded: " + (historyRead ? Joined(_maxFillData) : std::string()) + "(avg=" +
                              Number(_averageMaxFillECPM) + ")");
        Log::Any(_logTag, "Highest fill ecpm loaded: " + Number(_ceilingReferenceECPM));
    }
}

void FlowController::SaveLatestData() {
    // An empty history is not written, so a stored one is not overwritten with nothing.
    if (!_maxFillData.empty()) Engine::PlayerPrefs::SetString(_maxFillDataPrefKey, Joined(_maxFillData));
    Engine::PlayerPrefs::SetString(_timePrefKey, std::to_string(_timeStamp));
    Engine::PlayerPrefs::SetString(_ecpmPrefKey, Number(_ceilingReferenceECPM));
    Log::Info(_logTag, "Latest impression data is saved.");
}

void FlowController::SetCeilingECPM(double ecpm) {
    // Keeps the eCPM before the factor; this raw value is what is saved and reported, while the
    // setter gets the product.
    _ceilingReferenceECPM = ecpm;
    // With the default factor 5 and minimum 0.25, an eCPM of 12 gives 60 and one of 0.02 gives
    // 0.25 instead of 0.1. The reset value gives 5000.
    const double ceiling = std::max(static_cast<double>(_flowConfig.GetCeilingFactor()) * ecpm, static_cast<double>(_flowConfig.GetMinimumCeiling()));
    if (_ceilingSetter) ListenerControlExtensions::SafeInvoke(Listener<double>(_ceilingSetter), ceiling);
    if (Log::CompareLevel(LogLevel::Info)) Log::Info(_logTag, "ECPM ceiling is set to " + Number(ceiling));
}

void FlowController::OnAdLoaded(const std::string& adId, const std::string& network, double revenue) {
    RegisterFill(adId, network, revenue * 1000);
}

void FlowController::RegisterFill(const std::string& adId, const std::string& network, double ecpm) {
    // Stored before CheckLoadData, so the new fill takes part in the search for the best one. A
    // repeated ID replaces its earlier entry.
    _filledAdData[adId] = FlowFillData{adId, network, ecpm};
    const std::int64_t now = SecondsSinceEpoch();
    _timeStamp = now;
    CheckLoadData(now);
    RegisterMaxFill(ecpm);
}

void FlowController::CheckLoadData(std::int64_t now) {
    _networkRequestCounts.clear();
    for (const auto& [name, cap] : _flowConfig.GetNetworkHardCaps()) _networkRequestCounts[name] = 0;
    const FlowFillData* best = nullptr;
    for (const auto& [id, fill] : _filledAdData)
        if (!best || fill.ECPM > best->ECPM) best = &fill;
    // The window is checked on fills only; no timer runs. Once it has passed, this fill lifts the
    // ceiling instead of setting it from the best ad, and the window restarts. The next fill
    // inside it goes back to the best eCPM.
    if (now - _initTime > _flowConfig.GetInSessionTimeLimit()) {
        _initTime = now;
        Log::Info(_logTag, "Reset max ecpm limits due to in session time limit.");
        SetCeilingECPM(CEILING_ECPM_RESET_VALUE);
    } else if (best) {
        if (Log::CompareLevel(LogLevel::Info)) Log::Info(_logTag, "Filled max ecpm is: " + Number(best->ECPM) + " (" + best->Network + ")");
        SetCeilingECPM(best->ECPM);
    }
}

// Keeps one history entry per play period, its best fill. With {4, 6} and the period already open,
// a fill of 5 changes nothing and one of 7 gives {4, 7}. When a new period has begun, a fill of 3
// is appended even though it is lower: {4, 7, 3}.
void FlowController::RegisterMaxFill(double ecpm) {
    // The second test covers an open period whose history is empty, for example after a damaged
    // one was dropped: back() would have no element.
    if (_firstFillRegistered && !_maxFillData.empty()) {
        const double old = _maxFillData.back();
        if (ecpm < old) return;
        _maxFillData.back() = ecpm;
        if (Log::CompareLevel(LogLevel::Info)) {
            Log::Info(_logTag, "Updated latest max fill ecpm: " + Number(ecpm) + " vs " + Number(old));
            Log::Info(_logTag, "New average ecpm of max fills: " + Number(Mean(_maxFillData)));
        }
        return;
    }
    _firstFillRegistered = true;
    while (_maxFillData.size() >= MAX_HISTORY) _maxFillData.erase(_maxFillData.begin());
    // The oldest entries have been removed first, so the list ends with at most MAX_HISTORY
    // values.
    _maxFillData.push_back(ecpm);
    if (Log::CompareLevel(LogLevel::Info)) {
        Log::Info(_logTag, "Registered a new max fill ecpm: " + Number(ecpm));
        Log::Info(_logTag, "New max fill ecpm array length: " + std::to_string(_maxFillData.size()));
        Log::Info(_logTag, "New average ecpm of max fills: " + Number(Mean(_maxFillData)));
    }
}

void FlowController::OnAdShown(const std::string& adId) {
    // erase returns the number of entries removed, so a known ID ends here. The ceiling is not
    // recomputed; the shown ad drops out of the comparison at the next fill.
    if (_filledAdData.erase(adId)) return;
    Log::Error(_logTag, "An ad with unregistered ID is being shown: " + adId +
                            ". Registered ad data: " + OstrelJson::Serialize(_filledAdData));
}

}  // namespace Quenor::Ostrel

// Type descriptions of FlowController.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FlowFillData, "Quenor.Ostrel.FlowFillData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(ID);
    LEXORA_FIELD(Network);
    LEXORA_FIELD(ECPM);
}
}  // namespace Quenor::Ostrel
