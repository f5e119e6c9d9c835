/*
 * Builds two sample views of the main menu, one with the progressive mission panel open and one
 * with its info popup as well. Both Build functions only set up the menu and an opener object.
 * Ready then tells when the menu can take the signals, and Open sends them on the project context.
 * Seed is a separate step that neither Build calls: it serves a mission config for the run, moves
 * the player to the feature's level and stores this week's record. SampleLadder feeds both the
 * served config and the stored events, so the two agree on steps and rewards.
 */
#include "game/menu/scenes/ProgressiveMissionScenes.h"

#include <memory>

#include "architecture/Context.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "framework/core/OstrelJson.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/ProgressiveMissionConfig.h"
#include "game/core/data/RCService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/LookAtSeeds.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace ProgressiveMissionScene {

// The three arrays run in parallel: index 3, for example, makes step 4 a target of 60 letters for
// 2 rubies. The loop's bound is a literal 10, so adding or removing a step means changing all
// three arrays and the bound together.
MissionConfig SampleLadder() {
    const int targets[] = {30, 40, 50, 60, 80, 100, 120, 150, 180, 250};
    const char* types[] = {"coin", "hint", "coin", "ruby", "coin", "hint", "coin", "ruby", "coin", "coin"};
    const int amounts[] = {25, 1, 50, 2, 100, 2, 150, 3, 250, 500};
    MissionConfig config;
    config.isActive = true;
    // Both containers are dereferenced below, so they have to exist before the loops fill them.
    config.targetAmountsByLanguage.emplace();
    config.steps.emplace();
    for (int i = 0; i < 10; ++i) {
        MissionStepConfig step;
        step.reward = std::make_shared<MissionRewardConfig>();
        step.reward->type = types[i];
        step.reward->amount = amounts[i];
        config.steps->push_back(step);
    }
    // Each language gets its own copy of the same ten targets, so the sample looks alike whichever
    // language the run uses.
    for (const char* language : {"en", "tr", "fi", "hu", "es", "ru", "de", "br", "fr", "it", "nl", "pl", "uk", "bu", "cs", "gr", "id", "ro", "se", "sk"})
        (*config.targetAmountsByLanguage)[language] = std::vector<int>(std::begin(targets), std::end(targets));
    return config;
}

MissionEventData SampleEvent(const Engine::DateTime& start) {
    MissionEventData record = BuildMissionEventData(SampleLadder(), start);
    // Step indices count from zero: entries 0 to 2 are steps 1 to 3, and currentStep 3 is step 4,
    // whose progress stands at 12 of 60.
    for (int i = 0; i < 3; ++i) record.completedSteps[i] = record.claimedSteps[i] = true;
    // The last displayed step and progress equal the current ones, so the record holds no gain
    // that has yet to be shown.
    record.currentStep = record.lastDisplayedStepIndex = 3;
    record.currentProgress = record.lastDisplayedProgress = 12;
    return record;
}

void Seed() {
    // Starting from the served config keeps the fields not replaced here, such as minLevel; with
    // none served, the type's defaults stand.
    ProgressiveMissionConfig config;
    if (auto served = RCService::GetProgressiveMissionConfig()) config = *served;
    config.isActive = true;
    config.mondayToThursdayMission = std::make_shared<MissionConfig>(SampleLadder());
    config.fridayToSundayMission = std::make_shared<MissionConfig>(SampleLadder());
    LookAtSeeds::ServeForTheRun("progressive_mission_parameters_v4", Quenor::Ostrel::OstrelJson::Serialize(config));
    // The level comes from the same config that was just served, so the player meets exactly the
    // gate in force.
    LookAtSeeds::ReachLevel(config.minLevel);
    LookAtSeeds::FirstVisitsSeen();

    // Both events of this week, today's at step 4.
    const Engine::DateTime now = Engine::WallClock::Now();
    // The clock is read once, so the dates of both events and the choice of today's event rest on
    // the same moment. Both events start out untouched, then the one that EventOfDay names is
    // replaced by the sample with progress.
    ProgressiveMissionData data;
    data.mondayToThursdayEvent = BuildMissionEventData(SampleLadder(), ProgressiveMissionService::LastMonday(now));
    data.fridayToSundayEvent = BuildMissionEventData(SampleLadder(), ProgressiveMissionService::LastFriday(now));
    if (ProgressiveMissionService::EventOfDay(now) == ActiveEvent::MondayToThursday)
        data.mondayToThursdayEvent = SampleEvent(ProgressiveMissionService::LastMonday(now));
    else
        data.fridayToSundayEvent = SampleEvent(ProgressiveMissionService::LastFriday(now));
    PersistentDataService::SetSerializableObject(ProgressiveMissionService::DATA_KEY, data, ProgressiveMissionService::DOMAIN);
}

void Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("ProgressiveMissionSceneOpener")->AddComponent<ProgressiveMissionSceneOpener>();
}

}  // namespace ProgressiveMissionScene

namespace ProgressiveMissionInfoScene {

void Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("ProgressiveMissionSceneOpener")->AddComponent<ProgressiveMissionSceneOpener>()->info = true;
}

}  // namespace ProgressiveMissionInfoScene

// A helper that can't be resolved yet, or one that has no navigation bar view, counts as not
// ready.
bool ProgressiveMissionSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void ProgressiveMissionSceneOpener::Open(K::Context& project) {
    auto service = project.Resolve<ProgressiveMissionService>(nullptr, K::ServiceType::DEFAULT_ID, false);
    if (!service) return;
    project.SendEvent(std::make_shared<ProgressiveMissionOpenSignal>(false), nullptr);
    // The panel's signal goes first and the popup's second, the order in which a player would
    // reach them. The popup is told which event to explain, which is why the service is needed
    // here.
    if (info) project.SendEvent(std::make_shared<OpenProgressiveMissionInfoSignal>(service->GetActiveEvent(), false), nullptr);
}

// Type descriptions of ProgressiveMissionScenes.h.
LEXORA_TYPE(ProgressiveMissionSceneOpener, "ProgressiveMissionSceneOpener") { t.Base<MenuSceneOpener>(); }
