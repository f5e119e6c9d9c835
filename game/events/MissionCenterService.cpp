/*
 * Turns gameplay signals into mission progress, stage claims and milestone unlocks, all held in
 * one persisted record, _data. Signal handlers funnel into AddProgress, and a claim enters through
 * ClaimMission; both first run RefreshEventState, which loads the record, replaces it when the
 * window or event has changed, and fills its gaps. The helpers that evaluate, advance, log and
 * claim work on that record in a set order and mostly leave saving to their caller. Initialize
 * must come before signals can arrive, and Dismiss undoes its subscriptions.
 */
#include "game/events/MissionCenterService.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/NicknameCatalog.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::DateTime;
using Quenor::Ostrel::Analytics;
using Quenor::Ostrel::EventParam;
using Quenor::Ostrel::EventParams;

namespace {

// An absent list counts as one that lacks the value, so const queries can ask about a stage
// without repairing the record first.
bool MissionListHas(const std::optional<std::vector<int>>& list, int value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

int MissionCenterLevel() { return PersistentDataService::GetInt("CurrentLevel"); }

void AddToCounter(const char* key) { PersistentDataService::SetInt(key, PersistentDataService::GetInt(key) + 1); }

}  // namespace

// The range never runs backwards and never passes the target. With 8 last shown, progress 25 and
// target 20, now is 20 and before is 8, so the result runs from 8 to 20. If the last shown value
// is above the current one, both ends are equal.
AnimationUpdatableData<int> MissionState::GetProgressAnimationData(int target) const {
    // std::clamp needs its lower bound to be no greater than its upper one, so a negative target
    // is raised to 0 before it serves as the upper bound.
    const int t = std::max(target, 0);
    const int now = std::clamp(cumulativeProgress, 0, t);
    const int before = std::min(now, std::clamp(_lastShownProgress, 0, t));
    return AnimationUpdatableData<int>(before, now);
}

MissionCenterService::MissionCenterService() = default;
MissionCenterService::~MissionCenterService() = default;

// ---- lifecycle ----

void MissionCenterService::Initialize() {
    _monoActionService = K::ContextExtensions::Resolve<MonoActionService>(this, false);
    // A catalogue already handed over through UseCatalogs is kept; only the empty slots are
    // resolved from the context.
    if (!_setCatalog) _setCatalog = K::ContextExtensions::Resolve<MissionMuseumSetCatalog>(this, false);
    if (!_mapCatalog) _mapCatalog = K::ContextExtensions::Resolve<MissionMapCatalog>(this, false);
    if (!_nicknameCatalog) _nicknameCatalog = K::ContextExtensions::Resolve<NicknameCatalog>(this, false);
    // The refresh comes after the catalogues are in place, since it may draw visitors, and before
    // the signals are followed, so the first handler meets a prepared record.
    RefreshEventState();
    K::ContextExtensions::FollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, OnLevelCompleted));
    K::ContextExtensions::FollowEvent<LogEntrySignal>(this, KELVAR_BIND(this, OnLogEntry));
    K::ContextExtensions::FollowEvent<HintUsedSignal>(this, KELVAR_BIND(this, OnHintUsed));
    K::ContextExtensions::FollowEvent<RewardedHintRevealRequestedSignal>(this, KELVAR_BIND(this, OnRewardedHintReveal));
    K::ContextExtensions::FollowEvent<ProgressiveMissionCurrencyCollectedSignal>(this, KELVAR_BIND(this, OnProgressiveCurrency));
    K::ContextExtensions::FollowEvent<WinMissionCenterFromAdminSignal>(this, KELVAR_BIND(this, OnAdminProgress));
    K::ContextExtensions::FollowEvent<ResetMissionCenterFromAdminSignal>(this, KELVAR_BIND(this, OnAdminReset));
    K::ContextExtensions::FollowEvent<SetMissionCenterMapFromAdminSignal>(this, KELVAR_BIND(this, OnAdminSetMap));
    K::ContextExtensions::FollowEvent<FinishAllMissionsFromAdminSignal>(this, KELVAR_BIND(this, OnAdminFinishAllMissions));
    if (_monoActionService) _monoActionService->AddApplicationPauseListener(KELVAR_BIND(this, OnFocusChanged));
    // Dismiss does nothing until this flag is set.
    _following = true;
}

// Mirrors Initialize: each followed signal is unfollowed with the same handler. A second call
// returns at once because the flag is cleared before the work starts.
void MissionCenterService::Dismiss() {
    if (!_following) return;
    _following = false;
    try {
        K::ContextExtensions::UnfollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, OnLevelCompleted));
        K::ContextExtensions::UnfollowEvent<LogEntrySignal>(this, KELVAR_BIND(this, OnLogEntry));
        K::ContextExtensions::UnfollowEvent<HintUsedSignal>(this, KELVAR_BIND(this, OnHintUsed));
        K::ContextExtensions::UnfollowEvent<RewardedHintRevealRequestedSignal>(this, KELVAR_BIND(this, OnRewardedHintReveal));
        K::ContextExtensions::UnfollowEvent<ProgressiveMissionCurrencyCollectedSignal>(this, KELVAR_BIND(this, OnProgressiveCurrency));
        K::ContextExtensions::UnfollowEvent<WinMissionCenterFromAdminSignal>(this, KELVAR_BIND(this, OnAdminProgress));
        K::ContextExtensions::UnfollowEvent<ResetMissionCenterFromAdminSignal>(this, KELVAR_BIND(this, OnAdminReset));
        K::ContextExtensions::UnfollowEvent<SetMissionCenterMapFromAdminSignal>(this, KELVAR_BIND(this, OnAdminSetMap));
        K::ContextExtensions::UnfollowEvent<FinishAllMissionsFromAdminSignal>(this, KELVAR_BIND(this, OnAdminFinishAllMissions));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MissionCenterService] Error unsubscribing: ") + e.what());
    }
    // Standing outside the try block, this removal still runs when unfollowing a signal threw a
    // standard exception.
    if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(KELVAR_BIND(this, OnFocusChanged));
}

// Replaces all three catalogues, null arguments included. Call it before Initialize to have them
// used by the first refresh; a slot left null is then resolved from the context.
void MissionCenterService::UseCatalogs(std::shared_ptr<MissionMuseumSetCatalog> sets, std::shared_ptr<MissionMapCatalog> maps,
                                       std::shared_ptr<NicknameCatalog> nicknames) {
    _setCatalog = std::move(sets);
    _mapCatalog = std::move(maps);
    _nicknameCatalog = std::move(nicknames);
}

// The flag is ignored, so the refresh runs whichever way the pause state changed. A window that
// ended while the application was away is therefore replaced without waiting for a signal.
void MissionCenterService::OnFocusChanged(bool) { RefreshEventState(); }

// ---- configuration and event ----

std::shared_ptr<MissionCenterEventDefinition> MissionCenterService::GetTodaysEvent() {
    if (_event) return _event;
    auto config = RCService::GetMissionCenterConfig();
    if (!config || !config->isActive || !config->targets) return nullptr;
    _event = BuildEventFromConfig(*config);
    return _event;
}

// Requires config.targets to be present, which GetTodaysEvent checks. A target type with an empty
// list yields no mission, and the order of the table below decides the mission indices used by
// claims and analytics.
std::shared_ptr<MissionCenterEventDefinition> MissionCenterService::BuildEventFromConfig(const MissionCenterConfig& config) {
    auto event = std::make_shared<MissionCenterEventDefinition>();
    event->eventId = SYNTHETIC_EVENT_ID;
    event->titleKey = "MissionCenterTitle";
    event->themeId = "default";
    std::vector<int> points = config.stageRewards;
    // The same points list serves every mission and also sets the number of milestones, so an
    // empty configuration falls back to five entries.
    if (points.empty()) points.assign(std::begin(DefaultStagePoints), std::end(DefaultStagePoints));
    const MissionCenterTargets& t = *config.targets;
    const std::pair<MissionType, const std::vector<int>*> order[] = {
        {MissionType::FindWords, &t.word}, {MissionType::CompleteLevels, &t.level}, {MissionType::PassVeryHardLevels, &t.hardLevel},
        {MissionType::ProgressiveMissionCurrency, &t.progressiveMissionItem}, {MissionType::UseHints, &t.hint}};
    for (const auto& [type, targets] : order)
        if (!targets->empty()) event->missions.push_back({static_cast<int>(type), *targets, points});
    const int missionCount = static_cast<int>(event->missions.size());
    // Each milestone costs what all missions together pay for one stage. With five missions and
    // the default points 10 to 50 the costs are 50, 100, 150, 200 and 250; they add up to 750,
    // exactly what claiming every stage of every mission pays.
    for (int p : points) event->milestones.push_back({missionCount * p, std::string(), 0});
    return event;
}

// Reads the configuration afresh on each call, unlike the cached event, so switching it off takes
// effect even after the event was built. The level test passes one below the minimum: a minLevel
// of 10 admits a stored level of 9.
bool MissionCenterService::IsEventActive() const {
    auto config = RCService::GetMissionCenterConfig();
    return config && config->isActive && GetTodaysEvent() && MissionCenterLevel() >= config->minLevel - 1;
}

// ---- windows ----

DateTime MissionCenterService::GetLastMonday(const DateTime& now) {
    const DateTime d = now.Date();
    return d.AddDays(-((static_cast<int>(d.DayOfWeek()) + 6) % 7));
}

// The same calculation for Friday: Friday (5) gives 7 % 7 = 0, Sunday (0) gives 2 and Thursday (4)
// gives 6 days back.
DateTime MissionCenterService::GetLastFriday(const DateTime& now) {
    const DateTime d = now.Date();
    return d.AddDays(-((static_cast<int>(d.DayOfWeek()) + 2) % 7));
}

bool MissionCenterService::IsFridayToSunday(const DateTime& day) {
    const int w = static_cast<int>(day.DayOfWeek());
    return w == 5 || w == 6 || w == 0;
}

DateTime MissionCenterService::WindowStartOf(const DateTime& now) { return IsFridayToSunday(now) ? GetLastFriday(now) : GetLastMonday(now); }

// The end of a window is the start of the next: Friday plus 3 days is Monday, and Monday plus 4
// days is Friday.
DateTime MissionCenterService::ResetTimeUtcOf(const DateTime& now) {
    const DateTime end = IsFridayToSunday(now) ? GetLastFriday(now).AddDays(3) : GetLastMonday(now).AddDays(4);
    // The window is reckoned in local time, so the value is marked Local before the conversion;
    // the UTC moment therefore follows the device's time zone.
    return end.SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime();
}

DateTime MissionCenterService::GetCurrentWindowStart() const { return WindowStartOf(Engine::WallClock::Now()); }
DateTime MissionCenterService::GetEventResetTimeUtc() const { return ResetTimeUtcOf(Engine::WallClock::Now()); }

// ---- the record ----

void MissionCenterService::LoadRecord() {
    _data = std::make_unique<MissionCenterData>();
    const std::string text = Quenor::Ostrel::PersistentData::Get<std::string>(DATA_KEY, std::string(), DATA_DOMAIN);
    if (text.empty()) return;
    try {
        Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(text));
        if (node.Kind() == Quenor::Ostrel::JsonKind::None) return;   // a stored null: a new record
        // Thrown to reach the handler below, so valid JSON of the wrong kind, such as an array, is
        // treated like malformed text.
        if (node.Kind() != Quenor::Ostrel::JsonKind::Object) throw std::runtime_error("not a JSON object");
        *_data = Quenor::Ostrel::OstrelJson::Deserialize<MissionCenterData>(node, PersistentDataService::RecordFields);
    } catch (const std::exception& e) {
        // The unreadable text is kept aside, not overwritten by the fresh window below.
        Quenor::Ostrel::PersistentData::Set(UNREADABLE_KEY, text, DATA_DOMAIN);
        Engine::Debug::LogError(std::string("[MissionCenterService] Stored record unreadable, kept under ") + UNREADABLE_KEY +
                                "; a new window starts: " + e.what());
        _data = std::make_unique<MissionCenterData>();
    }
}

void MissionCenterService::SaveData() {
    if (_data) PersistentDataService::SetSerializableObject(DATA_KEY, *_data, DATA_DOMAIN);
}

// The optional lists may come back from storage as null, while ClaimMission,
// LogNewlyEligibleMissions and RefreshEventState dereference them unchecked. This must therefore
// run after loading and before any of those uses.
void MissionCenterService::RepairRecord() {
    for (auto& state : _data->missions) {
        if (!state.claimedStageIndices) state.claimedStageIndices.emplace();
        if (!state.loggedEligibleStages) state.loggedEligibleStages.emplace();
    }
    if (!_data->milestoneCountries) _data->milestoneCountries.emplace();
    if (!_data->milestoneNicknames) _data->milestoneNicknames.emplace();
}

// Brings the record up to date and may replace _data altogether, so references into the old record
// must not be held across a call. Without an event it returns early and leaves _data as it was,
// possibly null.
void MissionCenterService::RefreshEventState() {
    auto event = GetTodaysEvent();
    if (!event) return;
    const DateTime windowStart = GetCurrentWindowStart();
    if (!_data) LoadRecord();
    // Only an older start triggers a rebuild. If the clock is set back into an earlier window, the
    // stored start is the later one and the record is kept.
    if (_data->periodStart < windowStart || _data->eventId != event->eventId) BuildFreshData(*event, windowStart);
    RepairRecord();
    // The count comes from the record's own snapshot, not from the event, so it stays fixed for
    // the window.
    const int m = MilestoneCount();
    // A window's record written without its visitor museums (none rolled for its milestones) gets them
    // here, as a fresh window does.
    if (m > 0 && _data->milestoneMuseumLevels.empty()) {
        _data->milestoneMuseumLevels = RollVisitorLevels(m);
        _data->milestoneBustIds = RollVisitorCollectibles(m, GetReleasedBustIds());
        _data->milestoneArtifactIds = RollVisitorCollectibles(m, GetReleasedArtifactIds());
        // The bags advance only when no index was drawn yet; an index already in the record is
        // left alone.
        if (_data->activeSetIndex < 0) _data->activeSetIndex = AdvanceBag();
        if (_data->activeMapIndex < 0) _data->activeMapIndex = AdvanceMapBag();
    }
    const int countries = static_cast<int>(_data->milestoneCountries->size());
    const int nicknames = static_cast<int>(_data->milestoneNicknames->size());
    if (countries < m || nicknames < m) {
        // Country and nickname at one index describe the same visitor, so both lists are cut to
        // the shorter length and refilled together. With 5 milestones, 4 countries and 3
        // nicknames, both shrink to 3 and PopulateVisitorIdentity(3, 5) is called.
        const int from = std::min(countries, nicknames);
        _data->milestoneCountries->resize(from);
        _data->milestoneNicknames->resize(from);
        PopulateVisitorIdentity(from, m);
    } else if (!VisitorIdentityMatchesCatalog(m)) {
        _data->milestoneCountries->clear();
        _data->milestoneNicknames->clear();
        PopulateVisitorIdentity(0, m);
    }
    // The order matters: stages must be evaluated before they can be claimed, and advancing may
    // open a new stage, so logging comes after it and looks at the final current stage. The single
    // save at the end covers all of these steps.
    EvaluateAll();
    TryAdvanceStage();
    LogNewlyEligibleMissions();
    AutoClaimMilestones();
    SaveData();
}

// Starts a window with progress, points and claims at zero. Only the set and map bags, with their
// positions, pass over from the old record, so drawing continues across windows instead of
// starting again.
void MissionCenterService::BuildFreshData(const MissionCenterEventDefinition& definition, const DateTime& windowStart) {
    // These are copies, because the old record is destroyed when the fresh one is moved into _data
    // below.
    std::optional<std::vector<int>> setOrder = _data ? _data->shuffledSetOrder : std::nullopt;
    const int bagPosition = _data ? _data->bagPosition : 0;
    std::vector<int> mapOrder;
    int mapBagPosition = 0, layoutIndex = -1;
    // Map position and layout mean something only together with a shuffled order, so without one
    // they start at 0 and -1.
    if (_data && _data->shuffledMapOrder && !_data->shuffledMapOrder->empty()) {
        mapOrder = *_data->shuffledMapOrder;
        mapBagPosition = _data->mapBagPosition;
        layoutIndex = _data->layoutIndex;
    }
    const int m = static_cast<int>(definition.milestones.size());
    std::vector<int> levels = RollVisitorLevels(m);

    auto fresh = std::make_unique<MissionCenterData>();
    fresh->eventId = definition.eventId;
    fresh->periodStart = windowStart;
    // The definitions are copied into the record, and later evaluation reads only these copies. A
    // changed configuration thus cannot shift the targets of a window already under way.
    fresh->missionSnapshot = definition.missions;
    fresh->milestoneSnapshot = definition.milestones;
    for (const auto& mission : definition.missions) {
        MissionState state;
        state.type = mission.type;
        fresh->missions.push_back(std::move(state));
    }
    fresh->milestoneMuseumLevels = std::move(levels);
    fresh->milestoneBustIds = RollVisitorCollectibles(m, GetReleasedBustIds());
    fresh->milestoneArtifactIds = RollVisitorCollectibles(m, GetReleasedArtifactIds());
    fresh->shuffledSetOrder = setOrder;
    fresh->bagPosition = bagPosition;
    fresh->shuffledMapOrder = std::move(mapOrder);
    fresh->mapBagPosition = mapBagPosition;
    fresh->layoutIndex = layoutIndex;
    fresh->activeMapIndex = 0;
    // The new record must be in place before the bags advance and the visitors are drawn, since
    // those calls are given no record of their own. The draws also replace the map index set
    // above.
    _data = std::move(fresh);
    _data->activeSetIndex = AdvanceBag();
    _data->activeMapIndex = AdvanceMapBag();
    PopulateVisitorIdentity(0, m);
    SaveData();
}

int MissionCenterService::MilestoneCount() const { return _data ? static_cast<int>(_data->milestoneSnapshot.size()) : 0; }

// ---- missions ----

const MissionDefinition* MissionCenterService::DefinitionOf(int type) const {
    if (!_data) return nullptr;
    for (const auto& d : _data->missionSnapshot)
        if (d.type == type) return &d;
    return nullptr;
}

// Completes as many stages as progress allows, but none beyond the current one. With targets 5, 10
// and 20 and progress 12 in stage 0, completedStages becomes 1 and stops; once stage 1 opens, the
// same 12 satisfies 10 and it becomes 2. Progress is counted from the window's start and is never
// reset between stages.
void MissionCenterService::EvaluateMission(MissionState& state) {
    const MissionDefinition* def = DefinitionOf(state.type);
    if (!def || def->stageTargets.empty()) return;
    // The smaller of the two bounds also keeps the index inside stageTargets when a mission has
    // fewer targets than there are stages.
    const int limit = std::min(_data->currentStage, static_cast<int>(def->stageTargets.size()) - 1);
    while (state.completedStages <= limit && state.cumulativeProgress >= def->stageTargets[state.completedStages]) {
        state.completedStages += 1;
        _data->hasUnseenClaimable = true;
    }
}

void MissionCenterService::EvaluateAll() {
    for (auto& state : _data->missions) EvaluateMission(state);
}

// The common entry for all counted actions. Zero and negative amounts are dropped, as is anything
// counted while the event is inactive. Stages do not advance here, because that depends on claims.
void MissionCenterService::AddProgress(MissionType type, int amount) {
    if (amount <= 0 || !IsEventActive()) return;
    // Refreshing first credits an action made after a window turned to the new record. The mission
    // is looked up only afterwards, as the refresh may have replaced the list.
    RefreshEventState();
    if (!_data) return;
    auto it = std::find_if(_data->missions.begin(), _data->missions.end(), [&](const MissionState& s) { return s.type == static_cast<int>(type); });
    if (it == _data->missions.end()) return;
    it->cumulativeProgress += amount;
    EvaluateAll();
    LogNewlyEligibleMissions();
    SaveData();
    SendRefresh();
}

// A stage is claimable only while it is the current one, is already completed and has not been
// claimed. Since completedStages is a count, stage 0 needs at least 1. Bad indices simply give
// false.
bool MissionCenterService::CanClaimMission(int missionIndex, int stage) const {
    if (!_data || missionIndex < 0 || missionIndex >= static_cast<int>(_data->missions.size())) return false;
    const MissionState& state = _data->missions[missionIndex];
    return stage == _data->currentStage && stage < state.completedStages && !MissionListHas(state.claimedStageIndices, stage);
}

bool MissionCenterService::HasClaimableMission() const {
    if (!_data || !IsEventActive()) return false;
    for (int i = 0; i < static_cast<int>(_data->missions.size()); ++i)
        if (CanClaimMission(i, _data->currentStage)) return true;
    return false;
}

// Returns false without paying when the claim is not possible. The check follows the refresh, so a
// claim made on a view from an ended window is judged against the new record.
bool MissionCenterService::ClaimMission(int missionIndex, int stage) {
    if (!IsEventActive()) return false;
    RefreshEventState();
    if (!CanClaimMission(missionIndex, stage)) return false;
    MissionState& state = _data->missions[missionIndex];
    const MissionDefinition* def = DefinitionOf(state.type);
    if (!def || stage >= static_cast<int>(def->stagePoints.size())) return false;
    // Recording the stage before the calls below lets TryAdvanceStage count this claim, and makes
    // a repeated claim fail CanClaimMission.
    state.claimedStageIndices->push_back(stage);
    const int points = def->stagePoints[stage];
    _data->totalPoints += points;
    Analytics::LogEvent("mission_center_step_claimed", EventParams{EventParam("mission_index", missionIndex), EventParam("mission_stage", stage),
                                                                  EventParam("mission_reward", points)});
    // Advancing may make the next stage claimable at once, which the logging then reports;
    // milestones are settled from the raised total, and one save stores everything. No refresh
    // signal is sent from here.
    TryAdvanceStage();
    LogNewlyEligibleMissions();
    AutoClaimMilestones();
    SaveData();
    return true;
}

// The stage is shared by all missions: it moves on only when each of them has claimed it, and
// stops at index 4. Evaluating after each step matters because progress gathered earlier may
// already meet the next target.
void MissionCenterService::TryAdvanceStage() {
    while (_data->currentStage < STAGE_COUNT - 1 &&
           std::all_of(_data->missions.begin(), _data->missions.end(),
                       [&](const MissionState& s) { return MissionListHas(s.claimedStageIndices, _data->currentStage); })) {
        _data->currentStage += 1;
        EvaluateAll();
    }
}

// Reports each mission and stage once per record. The stages already reported are stored with the
// mission, so a refresh or restart does not report them again once the record is saved.
void MissionCenterService::LogNewlyEligibleMissions() {
    for (int i = 0; i < static_cast<int>(_data->missions.size()); ++i) {
        MissionState& state = _data->missions[i];
        if (!CanClaimMission(i, _data->currentStage) || MissionListHas(state.loggedEligibleStages, _data->currentStage)) continue;
        state.loggedEligibleStages->push_back(_data->currentStage);
        Analytics::LogEvent("mission_center_step_earned",
                            EventParams{EventParam("mission_index", i), EventParam("mission_stage", _data->currentStage)});
    }
}

// ---- milestones ----

int MissionCenterService::CurrentMilestoneIndex() const {
    if (!_data) return -1;
    for (int i = 0; i < MilestoneCount(); ++i)
        if (std::find(_data->claimedMilestones.begin(), _data->claimedMilestones.end(), i) == _data->claimedMilestones.end()) return i;
    return -1;
}

// Milestone costs are increments, so the total needed is their running sum: with costs 50, 100 and
// 150, index 2 needs 300. An index past the end gives the full sum, a negative one 0.
int MissionCenterService::CumulativeThreshold(int milestoneIndex) const {
    if (!_data || milestoneIndex < 0) return 0;
    const int last = std::min(milestoneIndex, MilestoneCount() - 1);
    int sum = 0;
    for (int i = 0; i <= last; ++i) sum += _data->milestoneSnapshot[i].pointsRequired;
    return sum;
}

// The fill is measured from zero points, not from the previous milestone: 90 points towards a
// threshold of 150 give 0.6. No open milestone, or a zero threshold that could not be divided by,
// counts as full.
float MissionCenterService::CurrentMilestoneFill() const {
    const int i = CurrentMilestoneIndex();
    if (!_data || i < 0) return 1.0f;
    const int threshold = CumulativeThreshold(i);
    if (threshold == 0) return 1.0f;
    return std::clamp(static_cast<float>(_data->totalPoints) / static_cast<float>(threshold), 0.0f, 1.0f);
}

// Points are compared, never spent. With 160 points and thresholds 50, 150 and 300, one call
// claims milestones 0 and 1 and stops at 300.
void MissionCenterService::AutoClaimMilestones() {
    if (!_data) return;
    for (;;) {
        const int i = CurrentMilestoneIndex();
        if (i < 0 || _data->totalPoints < CumulativeThreshold(i)) break;
        // This entry moves CurrentMilestoneIndex on to the next milestone, and so lets the loop
        // end.
        _data->claimedMilestones.push_back(i);
        _data->hasUnseenClaimable = true;
        AddToCounter("UnlockedMuseumCount");
        Analytics::LogEvent("mission_center_milestone_claimed",
                            EventParams{EventParam("milestone_index", i), EventParam("milestone_reward", _data->milestoneSnapshot[i].rewardAmount)});
    }
    TryCountCompletion();
}

// Counts a finished window once: completionCounted is stored in the record, so later refreshes of
// the same window return early. MilestoneCount is 0 without a record, so testing it first also
// guards the dereference.
void MissionCenterService::TryCountCompletion() {
    if (MilestoneCount() == 0 || CurrentMilestoneIndex() != -1 || _data->completionCounted) return;
    _data->completionCounted = true;
    AddToCounter("CompletedMissionCenterCount");
    SaveData();
}

bool MissionCenterService::HasUnseenClaimable() const { return _data && _data->hasUnseenClaimable && IsEventActive(); }

bool MissionCenterService::ShouldShowBadge() const { return HasUnseenClaimable() || HasClaimableMission(); }

// The count test is needed because CurrentMilestoneIndex also gives -1 when there are no
// milestones.
bool MissionCenterService::AreAllMilestonesCompleted() const { return IsEventActive() && MilestoneCount() > 0 && CurrentMilestoneIndex() == -1; }

// Clears only the stored flag, so ShouldShowBadge can stay true while a mission still waits to be
// claimed. If nothing was unseen, it neither saves nor signals.
void MissionCenterService::MarkBadgeSeen() {
    if (!_data || !_data->hasUnseenClaimable) return;
    _data->hasUnseenClaimable = false;
    SaveData();
    SendRefresh();
}

void MissionCenterService::SendRefresh() { K::ContextExtensions::SendEvent(this, std::make_shared<RefreshMissionCenterViewSignal>()); }

// ---- followed signals ----

void MissionCenterService::OnLevelCompleted(LevelCompletedSignal& signal) {
    if (!signal.isSuccess) return;
    AddProgress(MissionType::CompleteLevels, 1);
    if (signal.difficulty == Difficulty::VeryHard) AddProgress(MissionType::PassVeryHardLevels, 1);
}

void MissionCenterService::OnLogEntry(LogEntrySignal& signal) {
    if (signal.entryType == EntryType::SubmittedWord) AddProgress(MissionType::FindWords, 1);
}

void MissionCenterService::OnHintUsed(HintUsedSignal&) { AddProgress(MissionType::UseHints, 1); }
void MissionCenterService::OnRewardedHintReveal(RewardedHintRevealRequestedSignal&) { AddProgress(MissionType::UseHints, 1); }
void MissionCenterService::OnProgressiveCurrency(ProgressiveMissionCurrencyCollectedSignal& signal) {
    AddProgress(MissionType::ProgressiveMissionCurrency, signal.amount);
}
// Takes the same path as real play, so it too has no effect while the event is inactive or for a
// type without a mission.
void MissionCenterService::OnAdminProgress(WinMissionCenterFromAdminSignal& signal) { AddProgress(signal.MissionType, signal.Amount); }

// Saves a default record, then refreshes. That record matches no event, so an available event gets
// a fresh window, and the bags start over too because their old order is gone.
void MissionCenterService::OnAdminReset(ResetMissionCenterFromAdminSignal&) {
    _data = std::make_unique<MissionCenterData>();
    SaveData();
    RefreshEventState();
    SendRefresh();
}

// Resets the record like OnAdminReset and then overrides the drawn map and layout. The visitors
// are drawn again afterwards, because those from the refresh belonged to the earlier draw.
void MissionCenterService::OnAdminSetMap(SetMissionCenterMapFromAdminSignal& signal) {
    _data = std::make_unique<MissionCenterData>();
    SaveData();
    RefreshEventState();
    if (!_data) return;
    const int maps = _mapCatalog ? _mapCatalog->MapCount() : 0;
    // Without any known map there is no range to clamp to, so the requested index is stored as
    // given.
    _data->activeMapIndex = maps > 0 ? std::clamp(signal.MapIndex, 0, maps - 1) : signal.MapIndex;
    const int layouts = _mapCatalog ? _mapCatalog->GetLayoutCount(_data->activeMapIndex) : 0;
    // Wraps instead of clamping, and the added count keeps negatives in range: -1 with 4 layouts
    // gives (-1 + 4) % 4 = 3.
    _data->layoutIndex = layouts > 0 ? ((signal.LayoutIndex % layouts) + layouts) % layouts : signal.LayoutIndex;
    _data->milestoneCountries = std::vector<int>{};
    _data->milestoneNicknames = std::vector<std::string>{};
    PopulateVisitorIdentity(0, MilestoneCount());
    SaveData();
    SendRefresh();
}

// Raises progress only. EvaluateMission still stops at the current stage, so later stages open one
// by one as the claims are made.
void MissionCenterService::OnAdminFinishAllMissions(FinishAllMissionsFromAdminSignal&) {
    if (!IsEventActive()) return;
    RefreshEventState();
    if (!_data) return;
    for (auto& state : _data->missions) state.cumulativeProgress += 100000;
    EvaluateAll();
    LogNewlyEligibleMissions();
    SaveData();
    SendRefresh();
}

// Type descriptions of MissionCenterService.h.
LEXORA_TYPE(MissionDefinition, "MissionDefinition") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type); LEXORA_FIELD(stageTargets); LEXORA_FIELD(stagePoints);
}
LEXORA_TYPE(MilestoneDefinition, "MilestoneDefinition") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(pointsRequired); LEXORA_FIELD(rewardType); LEXORA_FIELD(rewardAmount);
}
// The two animation markers are listed beside the progress, so what the player has already been
// shown belongs to the persisted state.
LEXORA_TYPE(MissionState, "MissionState") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type); LEXORA_FIELD(cumulativeProgress); LEXORA_FIELD(completedStages); LEXORA_FIELD(claimedStageIndices);
    LEXORA_FIELD(loggedEligibleStages); LEXORA_FIELD(_lastShownProgress); LEXORA_FIELD(_claimableAnimationShownStage);
}
// Names every data member of the class, including the nested mission and milestone types described
// above; LoadRecord and SaveData pass the whole record through this description.
LEXORA_TYPE(MissionCenterData, "MissionCenterData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(eventId); LEXORA_FIELD(periodStart); LEXORA_FIELD(missions); LEXORA_FIELD(missionSnapshot);
    LEXORA_FIELD(milestoneSnapshot); LEXORA_FIELD(currentStage); LEXORA_FIELD(totalPoints); LEXORA_FIELD(claimedMilestones);
    LEXORA_FIELD(shuffledSetOrder); LEXORA_FIELD(bagPosition); LEXORA_FIELD(activeSetIndex); LEXORA_FIELD(shuffledMapOrder);
    LEXORA_FIELD(mapBagPosition); LEXORA_FIELD(layoutIndex); LEXORA_FIELD(activeMapIndex); LEXORA_FIELD(milestoneMuseumLevels);
    LEXORA_FIELD(milestoneBustIds); LEXORA_FIELD(milestoneArtifactIds); LEXORA_FIELD(milestoneCountries);
    LEXORA_FIELD(milestoneNicknames); LEXORA_FIELD(hasUnseenClaimable); LEXORA_FIELD(completionCounted);
}
LEXORA_TYPE(MissionCenterService, "MissionCenterService") {}
