/*
 * Measures how long the player takes to finish normal levels and turns that into a segment, from
 * which a difficulty multiplier is looked up. Start loads the configuration and the saved record,
 * picks one of two strategies and computes the first multiplier. After that the level start and
 * end streams drive the work: time from failed or abandoned attempts is saved per level and added
 * when the level is won, then the strategy compares the total with two thresholds. The strategies
 * differ in where the thresholds come from, the configuration or the level itself, and share the
 * rules in their base class.
 */
#include "game/gameplay/PlayerSegmentationService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/RemoteConfigManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/GameModeManager.h"
#include "game/core/level/LevelModel.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

namespace {

void LogWarning(const std::string& text) { Engine::Debug::LogWarning(text); }

std::string Upper(std::string s) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// Accepts a text only if all of it is one number that fits into an int. "12" gives 12, while
// "12a", " 12", an empty text and an overflowing number give nullopt.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::string FormatDate(const Engine::DateTime& t) {
    char buffer[32];
    // A four-digit year makes 19 characters plus the terminator; snprintf would cut a longer text
    // instead of writing past the buffer.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
    return buffer;
}

}  // namespace

std::string SegmentDisplayName(PlayerSegment segment) {
    switch (segment) {
        case PlayerSegment::Undecided: return "Undecided";
        case PlayerSegment::Expert: return "Expert";
        case PlayerSegment::AvgWealthy: return "AvgWealthy";
        case PlayerSegment::Avg: return "Avg";
        case PlayerSegment::AvgPoor: return "AvgPoor";
        case PlayerSegment::Struggler: return "Struggler";
    }
    // Reached for a number that matches no enumerator. There is no default case above, so
    // compilers can warn when a new enumerator is left out.
    return "Unknown";
}

std::string VariantName(SegmentationVariant variant) {
    switch (variant) {
        case SegmentationVariant::None: return "None";
        case SegmentationVariant::Simple: return "Simple";
        case SegmentationVariant::Complex: return "Complex";
    }
    return "Unknown";
}

// --- Shared rules ---

PerformanceTier SegmentationStrategyBase::DeterminePerformanceTier(float duration, int low, int high) {
    // Both limits belong to the average range. With low 30 and high 60, a duration of 29.9 is
    // Expert, 30 and 60 are Average, and 60.1 is Struggler.
    if (duration < static_cast<float>(low)) return PerformanceTier::Expert;
    if (duration > static_cast<float>(high)) return PerformanceTier::Struggler;
    return PerformanceTier::Average;
}

// The two outer segments are sticky. An Expert stays one after an average result and leaves only
// after a Struggler result, and then into a wealth tier, not straight to Struggler. The way back
// from Struggler mirrors this. From Undecided or an average segment, one Expert or Struggler
// result is enough to move, and an average result recomputes the wealth tier, so the segment can
// change through spending alone.
PlayerSegment SegmentationStrategyBase::ApplyMovementRules(PlayerSegment current, PerformanceTier tier) const {
    switch (current) {
        case PlayerSegment::Undecided:
        case PlayerSegment::AvgWealthy:
        case PlayerSegment::Avg:
        case PlayerSegment::AvgPoor:
            if (tier == PerformanceTier::Expert) return PlayerSegment::Expert;
            if (tier == PerformanceTier::Struggler) return PlayerSegment::Struggler;
            return CalculateWealthTier();
        case PlayerSegment::Expert:
            return tier == PerformanceTier::Struggler ? CalculateWealthTier() : PlayerSegment::Expert;
        case PlayerSegment::Struggler:
            return tier == PerformanceTier::Expert ? CalculateWealthTier() : PlayerSegment::Struggler;
    }
    return current;
}

// Counts hints at their worth in coins. With a parity of 50, 200 coins and 3 hints make 200 + 3 *
// 50 = 350. Without an inventory the wealth is 0.
int SegmentationStrategyBase::CalculateTotalWealth() const {
    if (!_playerInventory) return 0;
    const int parity = RCService::GetHintCoinParityConfig()->GetHintCoinParity(0);
    return _playerInventory->GetCurrency<Coin>() + _playerInventory->GetCurrency<Hint>() * parity;
}

// Tests the highest tier first, since a wealthy player also passes the middle limit. With minimums
// of 1000 and 300, a wealth of 350 gives Avg. A limit missing from the configuration is skipped,
// and with neither limit the result is AvgPoor.
PlayerSegment SegmentationStrategyBase::CalculateWealthTier() const {
    int wealth = CalculateTotalWealth();
    const WealthTiers* tiers = _config ? _config->wealthTiers.get() : nullptr;
    if (tiers && tiers->wealthy && wealth >= tiers->wealthy->min) return PlayerSegment::AvgWealthy;
    if (tiers && tiers->mid && wealth >= tiers->mid->min) return PlayerSegment::Avg;
    return PlayerSegment::AvgPoor;
}

bool SegmentationStrategyBase::IsAverageTier(PlayerSegment segment) {
    return segment == PlayerSegment::AvgWealthy || segment == PlayerSegment::Avg || segment == PlayerSegment::AvgPoor;
}

float SegmentationStrategyBase::GetMultiplier(PlayerSegment segment, int level) const {
    // The range check relies on the enum order, with Expert first and Struggler last among the
    // decided segments. Undecided lies outside it and gets the neutral 1.0.
    if (segment < PlayerSegment::Expert || segment > PlayerSegment::Struggler || !_config) return 1.0f;
    const auto& first = _config->firstXLevelActions;
    // The limit x is inclusive: with x at 20, level 20 still uses the early table and level 21 the
    // other one. Without an early table, restActions serves all levels.
    const SegmentMultipliers* table = first && level <= first->x ? first.get() : _config->restActions.get();
    if (!table) return 1.0f;   // the configuration is expected to carry both tables
    switch (segment) {
        case PlayerSegment::Expert: return table->expert;
        case PlayerSegment::AvgWealthy: return table->avgWealthy;
        case PlayerSegment::Avg: return table->avg;
        case PlayerSegment::AvgPoor: return table->avgPoor;
        case PlayerSegment::Struggler: return table->struggler;
        default: return 1.0f;
    }
}

PlayerSegment SegmentationStrategyBase::Evaluate(std::optional<std::pair<int, int>> thresholds, float duration, PlayerSegment current) const {
    // Missing thresholds mean the result cannot be judged, so the player keeps the current
    // segment.
    if (!thresholds) return current;
    return ApplyMovementRules(current, DeterminePerformanceTier(duration, thresholds->first, thresholds->second));
}

// --- Simple: thresholds from the configuration ---

const std::vector<std::string>& SimpleSegmentationStrategy::SupportedLanguages() {
    // Built once, on the first call. This list gates evaluation and the multiplier for both
    // strategies, not just the simple one.
    static const std::vector<std::string> ids = {"EN", "ES", "TR", "RU", "FI", "HU", "DE", "BR", "FR", "IT",
                                                 "NL", "PL", "UK", "BU", "CS", "GR", "ID", "RO", "SE", "SK"};
    return ids;
}

bool SimpleSegmentationStrategy::IsLanguageSupported(const std::string& language) {
    if (language.empty()) return false;
    const auto& ids = SupportedLanguages();
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return EqualsIgnoreCase(id, language); });
}

// Maps the level's tag to the key used in the threshold configuration. Case does not matter, and a
// missing or unknown tag counts as normal.
std::string SimpleSegmentationStrategy::DifficultyKey(const LevelModel& level) {
    std::string tag = Upper(level.tag.value_or(""));
    if (tag == "H") return "hard";
    if (tag == "VH") return "veryHard";
    return "normal";
}

std::shared_ptr<DifficultyThreshold> SimpleSegmentationStrategy::GetThreshold(const LevelModel& level, const std::string& language) const {
    const std::string key = DifficultyKey(level);
    std::shared_ptr<DifficultyThreshold> found;
    if (_config && _config->simpleConfigParameters && _config->simpleConfigParameters->thresholds) {
        // The dictionary is kept in a local because the iterator found below points into it.
        auto languages = _config->simpleConfigParameters->thresholds->GetDictionary();
        auto it = languages.find(language);
        if (it != languages.end() && it->second) {
            auto byKey = it->second->GetDictionary();
            auto k = byKey.find(key);
            if (k != byKey.end()) found = k->second;
        }
    }
    // A gap at any depth, from the configuration down to the difficulty key, ends here with a
    // warning and a null result, which EvaluateSegment takes as no change.
    if (!found) LogWarning("[SimpleSegmentationStrategy] No threshold found for " + language + "/" + key);
    return found;
}

PlayerSegment SimpleSegmentationStrategy::EvaluateSegment(const LevelModel& level, float duration, const std::string& language,
                                                          PlayerSegment current) const {
    auto threshold = GetThreshold(level, language);
    if (!threshold) return current;
    return Evaluate(std::make_pair(threshold->expertDuration, threshold->strugglerDuration), duration, current);
}

// --- Complex: thresholds from the level ---

std::optional<std::pair<int, int>> ComplexSegmentationStrategy::ParseThresholds(const LevelModel& level) {
    // Expects two whole numbers joined by a dash, such as "30-60". A missing field becomes an
    // empty text, which fails like any other malformed one.
    const std::string p = level.p.value_or("");
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        auto dash = p.find('-', from);
        // Every dash splits, so "30-60-90" and "-5-60" both give three parts and are rejected. A
        // negative number can therefore never become a threshold.
        parts.push_back(p.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    if (parts.size() == 2) {
        auto low = ParseInt(parts[0]), high = ParseInt(parts[1]);
        if (low && high) return std::make_pair(*low, *high);
    }
    LogWarning("[ComplexSegmentationStrategy] Failed to parse thresholds from p field: " + p);
    return std::nullopt;
}

PlayerSegment ComplexSegmentationStrategy::EvaluateSegment(const LevelModel& level, float duration, PlayerSegment current) const {
    return Evaluate(ParseThresholds(level), duration, current);
}

// --- The service ---

PlayerSegmentationService::~PlayerSegmentationService() {
    // The engine's listener lists would otherwise keep a dangling this.
    if (_quitListener) Engine::Application::RemoveListener(*_quitListener);
    if (_pauseListener) Engine::Application::RemoveListener(*_pauseListener);
}

// _inContext has to be set before Start, because creating a strategy resolves the inventory and
// that is allowed only while the flag is set. _following records that there are streams for
// Dismiss to leave.
void PlayerSegmentationService::Initialize() {
    _inContext = true;
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart), 1);
    ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd), 10);
    _following = true;
    _quitListener = Engine::Application::AddQuitListener([this] { OnApplicationQuit(); });
    _pauseListener = Engine::Application::AddPauseListener([this](bool paused) { OnApplicationPause(paused); });
    Start();
}

void PlayerSegmentationService::Start() {
    auto text = Quenor::Ostrel::RemoteConfigManager::GetStringValue("dynamic_difficulty_adjustment_parameters_v3");
    // The typed configuration is requested only when the remote text exists and is not empty;
    // otherwise the null pointer keeps segmentation off.
    _config = text && !text->empty() ? RCService::GetDDAConfig() : nullptr;
    if (!_config) {
        LogWarning("[PlayerSegmentationService] DDA config not available. Segmentation disabled.");
        return;
    }
    // Leaving here, before LoadData, creates no record, and the getters answer with their neutral
    // values as long as none exists.
    if (!_config->isActive) return;
    // The order matters. The variant is assigned on the loaded record, a language change may reset
    // the segment, the strategy is built for the final variant, and the multiplier needs both the
    // strategy and the segment.
    LoadData();
    if (_segmentData->assignedVariant == SegmentationVariant::None) AssignVariant();
    CheckAndHandleLanguageChange();
    InitializeActiveVariant();
    UpdateDifficultyMultiplier();
}

// May be called more than once: the listener handles and _following are cleared, so a second call
// or the destructor does not remove the same registration again.
void PlayerSegmentationService::Dismiss() {
    if (_quitListener) Engine::Application::RemoveListener(*_quitListener);
    if (_pauseListener) Engine::Application::RemoveListener(*_pauseListener);
    _quitListener.reset();
    _pauseListener.reset();
    if (_following) {
        _following = false;
        // The two streams are left in separate try blocks, so a failure with the first does not
        // keep the second one connected.
        try {
            ContextExtensions::UnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[PlayerSegmentationService] Error unsubscribing from streams: ") + e.what());
        }
        try {
            ContextExtensions::UnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[PlayerSegmentationService] Error unsubscribing from streams: ") + e.what());
        }
    }
    _playerInventory.reset();
    _gameModeManager.reset();
    _levelService.reset();
}

// The level service is held weakly, so callers must expect null once its owner has released it.
std::shared_ptr<ICurrentLevelSource> PlayerSegmentationService::GetLevelService() { return _levelService.lock(); }

std::shared_ptr<PlayerInventory> PlayerSegmentationService::GetInventory() {
    // Resolved on first use and then kept. A null result is not remembered as final, so the next
    // call tries again.
    if (!_playerInventory && _inContext) _playerInventory = ContextExtensions::Resolve<PlayerInventory>(this, false);
    return _playerInventory;
}

bool PlayerSegmentationService::IsNormalMode() {
    if (!_gameModeManager && _inContext) _gameModeManager = ContextExtensions::Resolve<IGameModeManager>(this, false);
    // With no mode manager to ask, play counts as normal mode.
    return !_gameModeManager || _gameModeManager->CurrentGameMode() == GameMode::Normal;
}

void PlayerSegmentationService::LoadData() {
    PlayerSegmentData data;
    // An empty text means that nothing was saved yet. The default record is then written at once,
    // so the next start finds one.
    bool stored = Quenor::Ostrel::PersistentData::Get<std::string>(SEGMENT_DATA_KEY, std::string(), DOMAIN) != "";
    if (stored) PersistentDataService::GetSerializableObject(SEGMENT_DATA_KEY, data, DOMAIN);
    _segmentData = data;
    if (!stored) SaveData();
}

// Also republishes the segment name, so the stored preference and the analytics property follow
// each change of the record that is saved.
void PlayerSegmentationService::SaveData() {
    if (!_segmentData) return;
    PersistentDataService::SetSerializableObject(SEGMENT_DATA_KEY, *_segmentData, DOMAIN);
    SaveUserSegmentPreference();
}

void PlayerSegmentationService::SaveUserSegmentPreference() {
    const std::string name = GetSegmentDisplayName();
    PersistentDataService::SetString("user_segment", name);
    // Joins variant and segment, for example "Simple_Expert". Without a variant the value is
    // "None_Disabled".
    Quenor::Ostrel::Analytics::SetUserProperty("user_segment", VariantName(GetAssignedVariant()) + "_" + name);
}

void PlayerSegmentationService::AssignVariant() {
    const auto& simple = _config->simpleConfigParameters;
    const auto& complex = _config->complexConfigParameters;
    // Simple wins when both variants are active. If neither is, None is stored, and Start tries
    // again next time because None is the value it looks for.
    if (simple && simple->isActive) _segmentData->assignedVariant = SegmentationVariant::Simple;
    else if (complex && complex->isActive) _segmentData->assignedVariant = SegmentationVariant::Complex;
    else _segmentData->assignedVariant = SegmentationVariant::None;
    SaveData();
}

void PlayerSegmentationService::InitializeActiveVariant() {
    const auto& simple = _config->simpleConfigParameters;
    const auto& complex = _config->complexConfigParameters;
    // A segment earned under one variant's thresholds says nothing about the other's, so it goes
    // back to Undecided. If Simple was switched off while Complex is active, a stored Simple
    // becomes Complex here.
    auto reassign = [this](const char* text) {
        LogWarning(text);
        _segmentData->currentSegment = PlayerSegment::Undecided;
        _segmentData->assignedVariant = SegmentationVariant::None;
        AssignVariant();
    };
    if (_segmentData->assignedVariant == SegmentationVariant::Simple && !(simple && simple->isActive))
        reassign("[PlayerSegmentationService] Simple variant no longer active. Re-assigning.");
    else if (_segmentData->assignedVariant == SegmentationVariant::Complex && !(complex && complex->isActive))
        reassign("[PlayerSegmentationService] Complex variant no longer active. Re-assigning.");
    // Both are dropped first, so at most one strategy exists and it matches the assigned variant.
    _simpleStrategy.reset();
    _complexStrategy.reset();
    if (_segmentData->assignedVariant == SegmentationVariant::Simple)
        _simpleStrategy = std::make_unique<SimpleSegmentationStrategy>(_config, GetInventory());
    else if (_segmentData->assignedVariant == SegmentationVariant::Complex)
        _complexStrategy = std::make_unique<ComplexSegmentationStrategy>(_config, GetInventory());
}

void PlayerSegmentationService::CheckAndHandleLanguageChange() {
    const std::string language = PersistentDataService::GetString("Language");
    auto& data = *_segmentData;
    // Only a real change goes on: a stored "en" and a current "EN" count as the same language.
    if (!data.lastEvaluatedLanguage.empty() && EqualsIgnoreCase(data.lastEvaluatedLanguage, language)) return;
    // With no earlier language there is nothing to reset, and the current one is just noted. A
    // switch between two unsupported languages keeps the segment too, since neither is evaluated.
    // If at least one is supported, the evaluation starts over, while the variant and the partial
    // durations stay.
    if (!data.lastEvaluatedLanguage.empty() &&
        (SimpleSegmentationStrategy::IsLanguageSupported(data.lastEvaluatedLanguage) || SimpleSegmentationStrategy::IsLanguageSupported(language))) {
        data.currentSegment = PlayerSegment::Undecided;
        data.lastEvaluationLevel = 0;
        data.lastEvaluationDate = "";
    }
    data.lastEvaluatedLanguage = language;
    SaveData();
}

void PlayerSegmentationService::UpdateDifficultyMultiplier() {
    const SegmentationStrategyBase* strategy = nullptr;
    if (_segmentData && _segmentData->assignedVariant == SegmentationVariant::Simple) strategy = _simpleStrategy.get();
    if (_segmentData && _segmentData->assignedVariant == SegmentationVariant::Complex) strategy = _complexStrategy.get();
    // The result is cached in DifficultyMultiplier. It depends on the segment, the strategy and
    // the stored level, so it has to be refreshed after the first two change.
    DifficultyMultiplier = strategy ? strategy->GetMultiplier(_segmentData->currentSegment, PersistentDataService::GetInt("CurrentLevel")) : 1.0f;
}

// Checks the conditions again on every call instead of trusting the cached value alone. A switch
// to an unsupported language thus gives 1.0 right away, without a recalculation.
float PlayerSegmentationService::GetDifficultyMultiplier() const {
    if (!ConfigActive() || !_segmentData || _segmentData->assignedVariant == SegmentationVariant::None) return 1.0f;
    if (!_simpleStrategy && !_complexStrategy) return 1.0f;
    if (!SimpleSegmentationStrategy::IsLanguageSupported(PersistentDataService::GetString("Language"))) return 1.0f;
    return DifficultyMultiplier;
}

PlayerSegment PlayerSegmentationService::GetCurrentSegment() const {
    return _segmentData ? _segmentData->currentSegment : PlayerSegment::Undecided;
}

SegmentationVariant PlayerSegmentationService::GetAssignedVariant() const {
    return _segmentData ? _segmentData->assignedVariant : SegmentationVariant::None;
}

std::string PlayerSegmentationService::GetSegmentDisplayName() const {
    if (!_segmentData || _segmentData->assignedVariant == SegmentationVariant::None) return "Disabled";
    return SegmentDisplayName(_segmentData->currentSegment);
}

std::shared_ptr<DifficultyThreshold> PlayerSegmentationService::GetThresholds() const {
    // Thresholds are offered for the Simple variant only; under Complex the result is null, as it
    // is when no level is loaded.
    if (!_simpleStrategy) return nullptr;
    auto levelService = _levelService.lock();
    auto model = levelService ? levelService->CurrentLevelModel() : nullptr;
    if (!model) return nullptr;
    return _simpleStrategy->GetThreshold(*model, PersistentDataService::GetString("Language"));
}

double PlayerSegmentationService::ElapsedLevelSeconds() const {
    double now = Engine::Time::RealtimeSinceStartup();
    // Adds the pause still running to the finished ones. Started at 100, now 190, with 20 seconds
    // of earlier pauses and one running since 180, the level took 190 - 100 - (20 + 10) = 60
    // seconds.
    double paused = _pausedSeconds + (_pausedAt ? now - *_pausedAt : 0.0);
    return std::max(0.0, now - _levelStartRealtime - paused);
}

void PlayerSegmentationService::AddPartialDuration(const std::string& key, double seconds) {
    // A missing key starts at 0, so attempts add up: 40 seconds and then 25 give 65. Callers must
    // have checked that _segmentData exists.
    _segmentData->partialDurations[key] += static_cast<float>(seconds);
    SaveData();
}

void PlayerSegmentationService::OnLevelStart(LevelStartStream& stream) {
    try {
        if (IsNormalMode() && ConfigActive()) {
            // Two numbers are kept. The stream's level number is compared with the minimum level
            // for evaluation, while the stored "CurrentLevel" is the key for partial durations.
            _currentLevelNumber = stream.levelNumber;
            _currentMonotonicLevel = PersistentDataService::GetInt("CurrentLevel");
            _levelStartRealtime = Engine::Time::RealtimeSinceStartup();
            // Pauses from before this level must not be subtracted from its time, so both pause
            // fields are cleared before timing begins.
            _pausedSeconds = 0;
            _pausedAt.reset();
            _timing = true;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[PlayerSegmentationService] ") + e.what());
    }
    // Stands outside the try, so the stream is ended for skipped modes and after a caught
    // exception as well.
    stream.End();
}

void PlayerSegmentationService::OnApplicationPause(bool paused) {
    double now = Engine::Time::RealtimeSinceStartup();
    if (paused) {
        // A repeated pause event keeps the first time stamp, and a resume without a pause before
        // it changes nothing.
        if (!_pausedAt) _pausedAt = now;
    } else if (_pausedAt) {
        _pausedSeconds += now - *_pausedAt;
        _pausedAt.reset();
    }
}

// Handles an attempt once, and only if OnLevelStart began timing it. A win is evaluated with the
// time of all its attempts, while a loss only adds to the saved time.
void PlayerSegmentationService::OnLevelEnd(LevelEndStream& stream) {
    try {
        if (IsNormalMode()) {
            if (!_segmentData) {
                LogWarning("[PlayerSegmentationService] Segment data is null on level end.");
            } else if (_segmentData->assignedVariant != SegmentationVariant::None && _timing) {
                float duration = static_cast<float>(ElapsedLevelSeconds());
                const std::string key = std::to_string(_currentMonotonicLevel);
                // The attempt is accounted for here; a quit afterwards must not add it again.
                _timing = false;
                if (stream.isSuccessful) {
                    // After losses of 40 and 25 seconds, a win in 30 is judged as 95. The entry is
                    // removed, so playing the same level again starts from zero.
                    auto it = _segmentData->partialDurations.find(key);
                    if (it != _segmentData->partialDurations.end()) {
                        duration += it->second;
                        _segmentData->partialDurations.erase(it);
                    }
                    RecordLevelCompletion(_currentLevelNumber, duration);
                    CleanupStalePartialDurations(_currentMonotonicLevel);
                    // The taken and the stale entries must not come back with the next start.
                    SaveData();
                } else {
                    AddPartialDuration(key, duration);
                }
            }
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[PlayerSegmentationService] ") + e.what());
    }
    stream.End();
}

void PlayerSegmentationService::OnApplicationQuit() {
    // Saves the time of a level left unfinished. After OnLevelEnd has run, _timing is false and
    // nothing is added.
    if (!_segmentData || _segmentData->assignedVariant == SegmentationVariant::None || !_timing || _currentLevelNumber <= 0) return;
    if (!IsNormalMode()) return;
    _timing = false;
    AddPartialDuration(std::to_string(_currentMonotonicLevel), ElapsedLevelSeconds());
}

void PlayerSegmentationService::RecordLevelCompletion(int level, float duration) {
    // Levels below the minimum leave the segment alone; the minimum level itself is evaluated.
    if (!_config || level < _config->evaluationMinLevel) return;
    EvaluateSegment(level, duration);
    SaveData();
}

void PlayerSegmentationService::CleanupStalePartialDurations(int currentLevel) {
    if (!_segmentData) return;
    auto& partial = _segmentData->partialDurations;
    for (auto it = partial.begin(); it != partial.end();) {
        auto n = ParseInt(it->first);
        // Keeps the entries of the last five levels. At level 20 the limit is 15, so the key "14"
        // goes and "15" stays. Keys that are not numbers are kept as well. erase returns the next
        // entry, which is why the loop advances only in the other branch.
        if (n && *n < currentLevel - 5) it = partial.erase(it);
        else ++it;
    }
}

void PlayerSegmentationService::EvaluateSegment(int level, float duration) {
    // Thresholds are taken from the service's current level, so that must still be the level just
    // played when this runs.
    auto levelService = GetLevelService();
    auto model = levelService ? levelService->CurrentLevelModel() : nullptr;
    if (!model) {
        LogWarning("[PlayerSegmentationService] No level model available for evaluation at level " + std::to_string(level));
        return;
    }
    const std::string language = PersistentDataService::GetString("Language");
    // Leaves the whole record unchanged, including the last evaluation level and date.
    if (!SimpleSegmentationStrategy::IsLanguageSupported(language)) return;
    auto& data = *_segmentData;
    PlayerSegment segment = data.currentSegment;
    if (data.assignedVariant == SegmentationVariant::Simple && _simpleStrategy)
        segment = _simpleStrategy->EvaluateSegment(*model, duration, language, segment);
    else if (data.assignedVariant == SegmentationVariant::Complex && _complexStrategy)
        segment = _complexStrategy->EvaluateSegment(*model, duration, segment);
    // The evaluation is noted even if the segment stayed the same, for example when no thresholds
    // were found.
    data.currentSegment = segment;
    data.lastEvaluationLevel = level;
    data.lastEvaluationDate = FormatDate(Engine::WallClock::Now());
    data.lastEvaluatedLanguage = language;
    // Comes after the segment is stored, because the new multiplier is looked up from the record.
    UpdateDifficultyMultiplier();
}

// Type descriptions of PlayerSegmentationService.h.
LEXORA_TYPE(PlayerSegment, "PlayerSegment") {
    // The texts repeat those in SegmentDisplayName, so a new segment has to be added in both
    // places.
    t.Value("Undecided", PlayerSegment::Undecided).Value("Expert", PlayerSegment::Expert).Value("AvgWealthy", PlayerSegment::AvgWealthy)
        .Value("Avg", PlayerSegment::Avg).Value("AvgPoor", PlayerSegment::AvgPoor).Value("Struggler", PlayerSegment::Struggler);
}
LEXORA_TYPE(PerformanceTier, "PerformanceTier") {
    t.Value("Expert", PerformanceTier::Expert).Value("Average", PerformanceTier::Average).Value("Struggler", PerformanceTier::Struggler);
}
LEXORA_TYPE(SegmentationVariant, "SegmentationVariant") {
    t.Value("None", SegmentationVariant::None).Value("Simple", SegmentationVariant::Simple).Value("Complex", SegmentationVariant::Complex);
}
// Describes the record that LoadData and SaveData pass to the persistent storage. A new field of
// the record needs its own line here to be part of this description.
LEXORA_TYPE(PlayerSegmentData, "PlayerSegmentData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(assignedVariant);
    LEXORA_FIELD(currentSegment);
    LEXORA_FIELD(lastEvaluationLevel);
    LEXORA_FIELD(lastEvaluationDate);
    LEXORA_FIELD(lastEvaluatedLanguage);
    LEXORA_FIELD(partialDurations);
}
LEXORA_TYPE(PlayerSegmentationService, "PlayerSegmentationService") {}
