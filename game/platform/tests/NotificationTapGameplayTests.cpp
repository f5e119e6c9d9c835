// A notification tapped while a level is played (clicked on the desktop while the game was away): a daily-puzzle tap starts today's puzzle from a
// normal level; in a daily level, or for another reason, the tap is used up and nothing happens.
#include <gtest/gtest.h>

#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/BaseAnalyticsManager.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/signals/GameSignals.h"
#include "game/platform/NotificationTapRoutingService.h"
#include "game/platform/tests/NotificationTestShell.h"

namespace {

using Quenor::Ostrel::NotificationManager;

class GameplayTaps : public NotificationTesting::NotificationShell {
protected:
    void SetUp() override {
        NotificationShell::SetUp();
        Quenor::Ostrel::Analytics::UseInstance(analytics);
    }
    void TearDown() override {
        Quenor::Ostrel::Analytics::Reset();
        NotificationShell::TearDown();
    }
    // A level of the given mode is being played.
    void PlayLevel(int gameMode) {
        PersistentDataService::SetInt("GameMode", gameMode);
        // As the game flow sets it when it starts a level of that mode.
        Project()->Resolve<IGameModeManager>()->SetGameMode(static_cast<GameMode>(gameMode));
        Project()->FollowEvent<DailyPuzzlePlayButtonClickedSignal>(
            Quenor::Kelvar::Callback<DailyPuzzlePlayButtonClickedSignal&>([this](DailyPuzzlePlayButtonClickedSignal&) { ++dailyLevels; }),
            nullptr);
        auto* holder = Engine::GameObject::Create("GameplayScene");
        holder->SetActive(false);
        holder->AddComponent<Quenor::Kelvar::SceneContextCreator>()->contextPrefab = Engine::Templates::Get(GameContextTemplates::GameplayScene);
        holder->SetActive(true);
        Frame();
    }

    std::shared_ptr<NotificationTesting::TapRecorder> analytics = std::make_shared<NotificationTesting::TapRecorder>();
    int dailyLevels = 0;
};

TEST_F(GameplayTaps, WhatATapDoesDuringALevel) {
    struct Case {
        const char* what;
        int gameMode;
        const char* reason;
        int dailyLevels;
        std::vector<std::string> taps;
    };
    const Case cases[] = {
        {"daily tap in a normal level", 0, "DailyPuzzleNotification", 1,
         {"intent=DailyPuzzleNotification routed_to=DailyPuzzleLevel cold_start=0 platform=Desktop"}},
        {"daily tap in a daily level", 1, "DailyPuzzleNotification", 0, {}},
        {"quest tap", 0, "DailyQuestNotification", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();   // a new run: no scene, contexts or listeners of the last case
        SetUp();
        analytics->taps.clear();
        dailyLevels = 0;
        PlayLevel(c.gameMode);
        // The player leaves the level, clicks the notification on the desktop and is back in it.
        Leave();
        NotificationManager::CreateSingleNotification("Title", "Text", Engine::WallClock::Now().AddMinutes(1), c.reason);
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(1));
        Frame();
        ASSERT_FALSE(Notifications()->Open().empty());
        Notifications()->Click(Notifications()->Open().back()->handle);
        Frame();
        Return();
        Frames(2);
        auto routing = Project()->Resolve<INotificationTapRoutingService>();
        EXPECT_EQ(dailyLevels, c.dailyLevels);
        EXPECT_EQ(analytics->taps, c.taps);
        EXPECT_FALSE(dynamic_cast<NotificationTapRoutingService&>(*routing).PendingIntent()) << "used up";
    }
}

}  // namespace
