// The gameplay scene's real context with the level-end stream played into it on the manual clock: a
// level of three rows of letters, routes recorded, remote values faked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/tests/ScriptedAdNetwork.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/GameModeManager.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace LevelEndTesting {

namespace K = Quenor::Kelvar;

// Three rows of distinct letters: ABCDEF, GHIJK, LMNO (a row is a path: its cells are neighbours).
inline std::shared_ptr<LevelModel> Rows(std::vector<std::string> found) {
    // The shared pointer is new on each call, so a test may change the words of its own model
    // freely, as the unfound-words test does.
    auto model = std::make_shared<LevelModel>();
    model->width = 6;
    model->height = 3;
    const char* rows[] = {"ABCDEF", "GHIJK", "LMNO"};
    // Each row ends at its terminating zero, so the shorter rows leave cells of the 6 by 3 board
    // empty: 6 + 5 + 4 = 15 tiles, not 18.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; rows[y][x]; ++x) model->tilesModels.emplace_back(std::string(1, rows[y][x]), x, y);
    // The words share no cell and together cover the 15 tiles, so with all three found no tile is
    // left over.
    model->placedWords = {"ABCDEF", "LMNO", "GHIJK"};
    model->foundWords = std::move(found);
    model->levelId = 7;
    model->category = "Animals";
    return model;
}

// A test calls OpenScene before EndLevel, which resolves the mode manager through project. Values
// the scene should find in the remote configuration go into fake before that, and time moves only
// through Run and Pump.
class LevelEndFixture : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        // StartAds writes into the fake, so the fake has to be installed first.
        StartAds();
        int index = 0;
        // The builders are empty, so loading one of these names adds no objects; the indices are
        // 0, 1 and 2 in the order listed.
        for (const char* name : {"LanguageSelection", "MainMenu", "Gameplay"}) Engine::SceneManager::Register(name, index++, [](Engine::Scene&) {});
    }
    void TearDown() override {
        // The ads stop while the remote configuration they were started with is still in place;
        // the base fixture goes last, as it came first.
        Ads::Stop();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    void OpenScene() {
        project = Project();
        auto* holder = Engine::GameObject::Create("GameplayScene");
        // The holder stays inactive until contextPrefab is set, because the creator makes its
        // context on activation and needs the prefab by then.
        holder->SetActive(false);
        auto* creator = holder->AddComponent<K::SceneContextCreator>();
        creator->contextPrefab = Engine::Templates::Get(GameContextTemplates::GameplayScene);
        holder->SetActive(true);
        scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
        win = scene->Resolve<LevelWinViewController>();
        daily = scene->Resolve<DailyLevelWinViewController>();
        // Routes are recorded as they are asked for, in order of arrival, so a test can check both
        // that nothing has left yet and where the page finally goes.
        Bootstrap()->FollowEvent<LoadMenuSignal>(K::Callback<LoadMenuSignal&>([this](LoadMenuSignal& s) { trace.push_back(s.isDaily ? "menu daily" : "menu"); }), nullptr);
        Bootstrap()->FollowEvent<PlayButtonClickSignal>(K::Callback<PlayButtonClickSignal&>([this](PlayButtonClickSignal&) { trace.push_back("play"); }), nullptr);
    }
    // The level end as the game flow plays it, "CurrentLevel" already advanced.
    void EndLevel(GameMode mode, int currentLevel, std::shared_ptr<LevelModel> model) {
        // Mode and level are set before the stream plays, since the pages open during it: with
        // currentLevel 5 the win page shows level 4.
        project->Resolve<IGameModeManager>()->SetGameMode(mode);
        PersistentDataService::SetInt("CurrentLevel", currentLevel);
        auto stream = std::make_shared<LevelEndStream>(true, mode);
        stream->finishedLevel = std::move(model);
        Bootstrap()->PlayStream(stream, nullptr);
    }
    void Run(double seconds, double step = 1.0 / 60) {
        // The margin absorbs the rounding of the summed steps, which could otherwise add a frame.
        // A time between frames is rounded up: Run(0.11) pumps 7 frames of 1/60 s, about 0.117 s.
        for (double t = 0; t < seconds - 1e-9; t += step) Pump(step);
    }
    // The ads facade over the scripted test network, with no pacing between interstitials.
    using Ads = Quenor::Ostrel::Testing::ScriptedAdNetwork;
    void StartAds() {
        fake->live[Quenor::Ostrel::FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":0,"default":0,"change":0,"minimum":0})";
        Quenor::Ostrel::FullscreenAdConfig::Refresh();
        Ads::Start();
    }
    void FillInter(bool filled) {
        // False fills nothing, but it does not take back an interstitial filled earlier.
        if (filled) Ads::Fill(Quenor::Ostrel::AdType::Inter);
    }
    void EndInter(bool played) { Ads::Play(Quenor::Ostrel::AdType::Inter, played); }
    int InterShows() const { return Ads::Shows(Quenor::Ostrel::AdType::Inter); }
    void Pump(double seconds = 0) {
        // The frame comes before the ad network, so what the network reports is handled after that
        // frame's updates.
        Frame(seconds);
        Ads::Pump();
    }
    static void Tap(BaseButtonView* button) {
        button->OnPress();
        button->OnClick();
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    K::Context* project = nullptr;
    K::Context* scene = nullptr;
    std::shared_ptr<LevelWinViewController> win;
    std::shared_ptr<DailyLevelWinViewController> daily;
    // Nothing here clears the trace; a test with several level ends does so itself between them.
    std::vector<std::string> trace;
};

}  // namespace LevelEndTesting
