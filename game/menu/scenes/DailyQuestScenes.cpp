/*
 * Opens the daily quest panel or its info popup over the main menu, and makes the sample record
 * the panel reads. The seed raises the level to the quests' gate, marks first visits as seen, and
 * stores a day built from the service's round-1 targets. One opener serves both scenes, with its
 * flag choosing the signal.
 */
#include "game/menu/scenes/DailyQuestScenes.h"

#include <algorithm>
#include <memory>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyQuestService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/LookAtSeeds.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
void DailyQuestSceneWith(bool info) {
    MainMenuScene::Build();
    Engine::GameObject::Create("DailyQuestSceneOpener")->AddComponent<DailyQuestSceneOpener>()->info = info;
}
}  // namespace

void DailyQuestScene::Build() { DailyQuestSceneWith(false); }
void DailyQuestInfoScene::Build() { DailyQuestSceneWith(true); }

DailyQuestData DailyQuestScene::SampleDay() {
    DailyQuestData day;
    const Engine::DateTime today = Engine::WallClock::Now().Date();
    day.lastGeneratedDate = today;
    // Day of the year plus the year: 1 February 2025 gives 32 + 2025 = 2057.
    day.seed = today.DayOfYear() + today.Year();
    auto targets = DailyQuestService::GetTargetsForRound(1);
    auto config = RCService::GetDailyQuestConfig();
    // A missing config or a length that isn't positive falls back to 5.
    const int x = config && config->x > 0 ? config->x : 5;
    for (QuestType type : {QuestType::LevelAdvance, QuestType::FindWords, QuestType::FindWordsByLength}) {
        std::vector<int> three = targets[type];
        // Targets that aren't positive become 3, so every step of the sample needs some progress.
        // The change is made on a copy of the service's list.
        for (int& t : three) t = t > 0 ? t : 3;
        day.quests.emplace_back(type, three, type == QuestType::FindWordsByLength ? x : 0);
    }
    // The indexes follow the order of the types in the loop above, so reordering that list would
    // give the progress to the wrong quests. The references are taken after the last quest is
    // added, so growth of the list can't invalidate them.
    Quest& levels = day.quests[0];
    // An easy target of 5 gives progress 4. The floor of 1 keeps some progress on a target of 1,
    // though that already reaches the step.
    levels.AddProgress(std::max(1, levels.Target(QuestStep::Easy) - 1));
    Quest& words = day.quests[1];
    words.AddProgress(words.Target(QuestStep::Easy) + 1);
    Quest& longWords = day.quests[2];
    // Progress up to the hard threshold comes first, so that all three steps are reached before
    // they are claimed.
    longWords.AddProgress(longWords.Threshold(QuestStep::Hard));
    for (QuestStep step : {QuestStep::Easy, QuestStep::Medium, QuestStep::Hard}) longWords.ClaimReward(step);
    longWords.MarkAnimationAsShown();
    // The badge's steps were counted as they completed, as play counts them.
    for (Quest& quest : day.quests)
        for (size_t i = 0; i < 3; ++i) quest.rewardGiven[i] = quest.completedSteps[i];
    return day;
}

void DailyQuestScene::Seed() {
    // Without an active config there is no gate to reach, and the level stays as it is.
    if (auto config = DailyQuestService::ActiveConfig()) LookAtSeeds::ReachLevel(config->minLevel);
    LookAtSeeds::FirstVisitsSeen();
    PersistentDataService::SetSerializableObject(DailyQuestService::QUEST_DATA_KEY, SampleDay(), DailyQuestService::QUEST_DOMAIN);
}

bool DailyQuestSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void DailyQuestSceneOpener::Open(K::Context& project) {
    if (info) {
        project.SendEvent(std::make_shared<OpenDailyQuestInfoSignal>(true), nullptr);
        return;
    }
    project.SendEvent(std::make_shared<OpenDailyQuestPanelSignal>(), nullptr);
}

// Type descriptions of DailyQuestScenes.h.
LEXORA_TYPE(DailyQuestSceneOpener, "DailyQuestSceneOpener") { t.Base<MenuSceneOpener>(); }
