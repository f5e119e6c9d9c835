// The sound manager's decisions, recorded through the audio layer's recording backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/signals/GameSignals.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/Resources.h"
#include "framework/core/OstrelJson.h"
#include "game/core/services/SoundManager.h"

namespace {

using Lines = std::vector<std::string>;

// Drives the sound manager and compares the text lines the audio layer records. Settings and the
// level are written straight to PersistentDataService, Frame moves time on for delays, fades and
// cooldowns, and TakeAudioCalls empties the record, so each check sees only what happened since
// the last one.
class SoundManagerTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Engine::SceneManager::Register("MainMenu", 0, [](Engine::Scene&) {});
        Engine::SceneManager::Register("Gameplay", 1, [](Engine::Scene&) {});
        sound = Bootstrap()->Resolve<SoundManager>();
        // Throws away whatever was recorded during start-up, so each test begins with an empty
        // record.
        TakeAudioCalls();
    }
    // The calls that start, stop and play; the volume is checked on the source itself.
    static Lines TakeAudioCalls() {
        // Hides the base function of the same name and calls it by its qualified name. The rfind
        // at position 0 is a prefix test, which drops lines that begin with SetMusicVolume and
        // keeps, for instance, PlayMusic(music_menu, loop, 0.9).
        Lines out;
        for (auto& line : ShellFixture::TakeAudioCalls())
            if (line.rfind("SetMusicVolume", 0) != 0) out.push_back(line);
        return out;
    }
    // Only announces a change. The setting itself has to be written beforehand, since the manager
    // then acts on the stored value.
    void Toggle(ToggleType type) { Bootstrap()->SendEvent(std::make_shared<SettingsChangedSignal>(type), nullptr); }

    std::shared_ptr<SoundManager> sound;
};

TEST_F(SoundManagerTest, TheGameplayTrackFollowsTheLevelAndTheMenuTrackStartsAtFullMusicVolume) {
    EXPECT_EQ(SoundManager::Instance(), sound.get());
    struct Case {
        int level;
        const char* track;
    };
    // Divided by 3, the levels 7, 9 and 11 leave 1, 0 and 2, and each gets a track of its own.
    // Level 3, used further down, leaves 0 and gets the same track as 9.
    for (Case c : {Case{7, "music_gameplay_2"}, Case{9, "music_gameplay"}, Case{11, "music_gameplay_3"}}) {
        PersistentDataService::SetInt("CurrentLevel", c.level);
        sound->PlayGameplayMusic(0);
        EXPECT_EQ(TakeAudioCalls(), (Lines{std::string("PlayMusic(") + c.track + ", loop, 0.9)"})) << c.level;
        EXPECT_FLOAT_EQ(sound->MusicSource().Volume(), 0.9f);
    }
    sound->PlayMainMenuMusic();
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayMusic(music_menu, loop, 0.9)"}));
    // No signal is sent here, so the silence shows that each start checks the stored setting
    // itself.
    PersistentDataService::SetBool("Music", false);
    sound->PlayMainMenuMusic();
    sound->PlayGameplayMusic(0);
    sound->PlayDailyMusic(0);
    EXPECT_TRUE(TakeAudioCalls().empty());
}

// The gameplay track is due after 1.7 s. The daily one starts at 0.5 s, and the loop then runs on
// to 2.5 s, well past the due time, without a second start.
TEST_F(SoundManagerTest, ALaterStartKillsAPendingDelayedOne) {
    sound->PlayGameplayMusic(1.7f);
    EXPECT_TRUE(TakeAudioCalls().empty());
    Frame(0.5f);
    sound->PlayDailyMusic(0);
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayMusic(music_daily, loop, 0.9)"}));
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_TRUE(TakeAudioCalls().empty());
}

TEST_F(SoundManagerTest, AStartDuringAFadeKillsTheFadeAndPlaysAtFullMusicVolume) {
    sound->PlayMainMenuMusic();
    sound->StopMusic(true);
    TakeAudioCalls();
    Frame(0.4f);
    // Makes sure the fade is really under way; otherwise the rest would prove nothing about
    // interrupting it.
    ASSERT_LT(sound->MusicSource().Volume(), 0.9f);
    sound->PlayGameplayMusic(0);
    // One more second, enough for an untouched fade to finish and stop the music, as the second
    // half of the test shows.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FLOAT_EQ(sound->MusicSource().Volume(), 0.9f);
    EXPECT_TRUE(sound->MusicSource().IsPlaying());
    // A fade left alone ends in a stop.
    sound->StopMusic(true);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FALSE(sound->MusicSource().IsPlaying());
}

TEST_F(SoundManagerTest, EffectsObeyTheSettingAndTheCooldownIsCountedOnlyWhilePlayed) {
    PersistentDataService::SetBool("Sfx", false);
    sound->PlayProgressBar();
    sound->PlayCorrectWordSound();
    EXPECT_TRUE(TakeAudioCalls().empty());
    PersistentDataService::SetBool("Sfx", true);
    sound->PlayProgressBar();   // nothing was recorded while off: plays at once
    Frame(0.05f);
    // Comes 0.05 s after the first tick and is swallowed. The third request comes 0.11 s after it
    // and plays, which makes two lines for three requests.
    sound->PlayProgressBar();
    Frame(0.06f);
    sound->PlayProgressBar();
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayOneShot(sfx_progress_tick, 1)", "PlayOneShot(sfx_progress_tick, 1)"}));
    sound->PlayCorrectWordSound();
    sound->PlayMissionCenterHolderHit();
    sound->PlayDailyCompleteSound();
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayOneShot(sfx_correct, 1)", "PlayOneShot(sfx_reward_hit, 1)", "PlayOneShot(sfx_win, 1)"}));
}

// The index counts from 0, so 2 plays the third step and 5 the sixth and last. Index 12 lies
// beyond the set and repeats the sixth.
TEST_F(SoundManagerTest, SwipeStepsRiseAndStayOnTheLastBeyondTheSet) {
    for (int index : {0, 2, 5, 12}) sound->PlaySwipeStepSound(index);
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayOneShot(sfx_trace_step, 1)", "PlayOneShot(sfx_trace_step_3, 1)",
                                       "PlayOneShot(sfx_trace_step_6, 1)", "PlayOneShot(sfx_trace_step_6, 1)"}));
}

// Both are requested at the same moment and neither cancels the other, unlike music starts. The
// first has sounded by 0.25 s, the second by 0.55 s.
TEST_F(SoundManagerTest, LevelWinEffectsPlayAfterTheirDelays) {
    sound->PlayLevelWinFirstSound();
    sound->PlayLevelWinSecondSound();
    Frame(0.25f);
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayOneShot(sfx_celebrate, 1)"}));
    Frame(0.3f);
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayOneShot(sfx_win, 1)"}));
}

TEST_F(SoundManagerTest, SwitchingMusicOffPausesAndOnRestartsTheScenesTrack) {
    // The restart picks its track by the active scene, so Gameplay has to be loaded first.
    Engine::SceneManager::LoadScene("Gameplay");
    Frame();
    PersistentDataService::SetInt("CurrentLevel", 3);
    sound->PlayDailyMusic(0);
    TakeAudioCalls();
    PersistentDataService::SetBool("Music", false);
    Toggle(ToggleType::Music);
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PauseMusic()"}));
    PersistentDataService::SetBool("Music", true);
    // Music is enabled again in the settings, but a signal about another toggle must not restart
    // it.
    Toggle(ToggleType::Sfx);
    EXPECT_TRUE(TakeAudioCalls().empty());
    Toggle(ToggleType::Music);
    // In a daily level the gameplay track chosen by the level comes back, not the daily one.
    EXPECT_EQ(TakeAudioCalls(), (Lines{"PlayMusic(music_gameplay, loop, 0.9)"}));
    Toggle(ToggleType::Music);   // still playing: left alone
    EXPECT_TRUE(TakeAudioCalls().empty());
}

TEST(SoundManagerClipsTest, EveryShippedClipNameIsASoundOfTheRecipes) {
    SoundManagerClips asset;
    auto text = Engine::Resources::LoadText("assets/shell/SoundManagerClips");
    // An assertion that ends the test, because the text is dereferenced right after it.
    ASSERT_TRUE(text);
    Quenor::Ostrel::OstrelJson::PartialFill(asset, std::string_view(*text));
    ASSERT_TRUE(asset.music && asset.effects && asset.swipeStepsSet);
    // Six steps agree with the swipe test, where index 5 is the last one.
    EXPECT_EQ(asset.music->size(), 6u);
    EXPECT_EQ(asset.swipeStepsSet->size(), 6u);
    // Every name is a sound some recipe makes.
    std::set<std::string> made;
    // Reads the recipes from the source tree, so the check needs that folder to be present at run
    // time.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(LEXORA_SOURCE_DIR) / "data/audio")) {
        std::ifstream in(file.path());
        std::string kind, name;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            // Takes the second word of effect and music lines and cuts it at the first colon:
            // "music tune:90" gives "tune". Without a colon, find returns npos and the whole word
            // is kept.
            if (words >> kind >> name && (kind == "effect" || kind == "music")) made.insert(name.substr(0, name.find(':')));
        }
    }
    // Uses EXPECT, so one run lists all the missing names and not just the first.
    auto check = [&](const std::string& name) { EXPECT_TRUE(made.count(name)) << name << " is made by no recipe"; };
    for (const auto* table : {&*asset.music, &*asset.effects})
        for (const auto& [field, name] : *table) {
            EXPECT_EQ(field.front(), '_') << field;
            check(name);
        }
    for (const auto& name : *asset.swipeStepsSet) check(name);
}

}  // namespace
