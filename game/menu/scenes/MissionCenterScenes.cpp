/*
 * Prepares a half-played mission center window and opens its panel over the main menu. Seed serves
 * an active configuration, raises the level and stores a record that SampleWindow has filled in;
 * the mission service has to read that record afterwards, so the seed must run before it. The
 * Build functions differ only in the Over value given to the opener. Open sends the panel's
 * signal, then finds the panel's controller in the tree of contexts to put the museum preview or
 * the visit on top.
 */
#include "game/menu/scenes/MissionCenterScenes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/OstrelJson.h"
#include "game/core/data/MissionCenterConfig.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/events/MissionCenterPanel.h"
#include "game/events/MissionCenterService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/LookAtSeeds.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

void MissionCenterSceneWith(MissionCenterSceneOpener::Over over) {
    MainMenuScene::Build();
    Engine::GameObject::Create("MissionCenterSceneOpener")->AddComponent<MissionCenterSceneOpener>()->over = over;
}

// Walks the scene context and its descendants with an explicit stack, and returns the first
// controller that resolves. Null entries are skipped, which also covers a missing scene context;
// the result is null when no context has the panel.
std::shared_ptr<MissionCenterPanelViewController> McScenePanel() {
    std::vector<K::Context*> open = {K::SceneContextCreator::sceneContext()};
    while (!open.empty()) {
        K::Context* c = open.back();
        open.pop_back();
        if (!c) continue;
        if (auto found = c->Resolve<MissionCenterPanelViewController>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
        for (K::Context* child : c->ChildContexts()) open.push_back(child);
    }
    return nullptr;
}

}  // namespace

namespace MissionCenterScene {

void Build() { MissionCenterSceneWith(MissionCenterSceneOpener::Over::Nothing); }
void BuildPreview() { MissionCenterSceneWith(MissionCenterSceneOpener::Over::Preview); }
void BuildVisitor() { MissionCenterSceneWith(MissionCenterSceneOpener::Over::Visitor); }
void BuildInfo() { MissionCenterSceneWith(MissionCenterSceneOpener::Over::Info); }

// Works on a copy, so `fresh` stays as it was. Missions and definitions are paired by index, and
// the loop ends at the shorter of the two lists.
MissionCenterData SampleWindow(const MissionCenterData& fresh) {
    MissionCenterData data = fresh;
    constexpr int stage = 2;
    // Summed again below from the claimed stages, so that the points, the claims and the
    // milestones of the sample agree with each other.
    data.totalPoints = 0;
    for (size_t i = 0; i < data.missions.size() && i < data.missionSnapshot.size(); ++i) {
        MissionState& state = data.missions[i];
        const MissionDefinition& def = data.missionSnapshot[i];
        // Stage indices count from zero, so stage 2 needs at least three targets. A mission with
        // fewer keeps its fresh state and adds no points.
        if (static_cast<int>(def.stageTargets.size()) <= stage) continue;
        const int before = def.stageTargets[stage - 1], target = def.stageTargets[stage];
        // Progress inside the stage is measured from the previous target. With targets 10 and 25
        // the span is 15: mission 2 gets progress 10 + 10 = 20 and last shown 15, mission 4 gets
        // 25 and 17, and the default gets 17 for both. The minimum of 1 keeps the span positive
        // when the targets do not rise.
        const int span = std::max(target - before, 1);
        // Filled before the switch, because the claimed case appends to this list and the sum
        // below reads through it.
        state.claimedStageIndices = std::vector<int>{0, 1};
        state.loggedEligibleStages = std::vector<int>{0, 1};
        switch (i) {
            case 0: state.cumulativeProgress = state._lastShownProgress = target; break;   // ready to claim
            case 1:   // claimed
                state.cumulativeProgress = state._lastShownProgress = target;
                state.claimedStageIndices->push_back(stage);
                break;
            case 2:   // under way, a little more found since the last look
                state.cumulativeProgress = before + span * 2 / 3;
                state._lastShownProgress = before + span / 3;
                break;
            case 4:   // just reached
                state.cumulativeProgress = target;
                state._lastShownProgress = before + span / 2;
                break;
            default: state.cumulativeProgress = state._lastShownProgress = before + span / 2; break;
        }
        // Counts the targets at or below the progress, so a target met exactly is completed: with
        // targets 5, 10, 25, 40 a progress of 25 gives 3 and a progress of 20 gives 2.
        state.completedStages = static_cast<int>(std::count_if(def.stageTargets.begin(), def.stageTargets.end(),
                                                               [&](int t) { return t <= state.cumulativeProgress; }));
        // A claimed stage without an entry in stagePoints adds nothing.
        for (int claimed : *state.claimedStageIndices)
            if (claimed < static_cast<int>(def.stagePoints.size())) data.totalPoints += def.stagePoints[static_cast<size_t>(claimed)];
    }
    data.currentStage = stage;
    data.claimedMilestones.clear();
    int threshold = 0;
    // Each pointsRequired is a step on top of the milestones before it. Steps of 10, 20 and 30 put
    // the thresholds at 10, 30 and 60, so 35 points claim milestones 0 and 1. The loop stops at
    // the first threshold above the total.
    for (size_t k = 0; k < data.milestoneSnapshot.size(); ++k) {
        threshold += data.milestoneSnapshot[k].pointsRequired;
        if (threshold > data.totalPoints) break;
        data.claimedMilestones.push_back(static_cast<int>(k));
    }
    data.hasUnseenClaimable = false;
    return data;
}

void Seed() {
    MissionCenterConfig config;
    if (auto served = RCService::GetMissionCenterConfig()) config = *served;
    // Forced on in the copy that is served below, whatever the configuration read above says.
    config.isActive = true;
    // Returns before anything is served or stored, so the profile and the configuration stay as
    // they were.
    if (!config.targets) {
        Engine::Debug::LogError("[MissionCenterScene] The mission center's configuration has no targets; no window to show");
        return;
    }
    LookAtSeeds::ServeForTheRun("mission_center_parameters", Quenor::Ostrel::OstrelJson::Serialize(config));
    LookAtSeeds::ReachLevel(config.minLevel);
    LookAtSeeds::FirstVisitsSeen();

    // This window as the service starts it (its visitors are rolled when it reads the record), then part played.
    const auto event = MissionCenterService::BuildEventFromConfig(config);
    MissionCenterData fresh;
    fresh.eventId = event->eventId;
    // Taken from the current time, so the stored record belongs to the window that is running now.
    fresh.periodStart = MissionCenterService::WindowStartOf(Engine::WallClock::Now());
    fresh.missionSnapshot = event->missions;
    fresh.milestoneSnapshot = event->milestones;
    // One state for each mission in the event's order, which is the pairing by index that
    // SampleWindow relies on.
    for (const auto& mission : event->missions) {
        MissionState state;
        state.type = mission.type;
        fresh.missions.push_back(std::move(state));
    }
    // Written under the service's own key and domain, which is where the service's record lives.
    PersistentDataService::SetSerializableObject(MissionCenterService::DATA_KEY, SampleWindow(fresh), MissionCenterService::DATA_DOMAIN);
}

}  // namespace MissionCenterScene

bool MissionCenterSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void MissionCenterSceneOpener::Open(K::Context& project) {
    auto service = project.Resolve<MissionCenterService>(nullptr, K::ServiceType::DEFAULT_ID, false);
    // Without the service's data no signal is sent and the menu stays as it is.
    if (!service || !service->Data()) return;
    project.SendEvent(std::make_shared<OpenMissionCenterPanelSignal>(), nullptr);
    // Looked up after the signal, once its handlers have had their turn. Preview and Visitor do
    // nothing more when no panel is found; Info goes by signal and does not need it.
    auto panel = McScenePanel();
    switch (over) {
        case Over::Nothing: break;
        case Over::Preview:
            // Slots count from zero, so 1 is the second museum and the 0 below is the first.
            if (panel) panel->OpenMuseum(1, true, "auto_claim", nullptr, nullptr);
            break;
        case Over::Visitor:
            if (panel) panel->OnMuseumSlotClicked(0);
            break;
        case Over::Info: project.SendEvent(std::make_shared<MissionCenterInfoPopupSignal>(true), nullptr); break;
    }
}

// Type descriptions of MissionCenterScenes.h.
LEXORA_TYPE(MissionCenterSceneOpener, "MissionCenterSceneOpener") { t.Base<MenuSceneOpener>(); }
