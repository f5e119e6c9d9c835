/*
 * Answers each level start by loading a file, building a fresh model, scaling its required points
 * and then either continuing a matching save or starting anew, with the result written to the
 * stream. The language id must be set before any file is loaded, and the points must be scaled
 * before the save is compared. Each load attempt also updates levelData and the extended-board
 * flag, which the model builder reads next. GetNextLevelDifficulty goes through the same loader
 * and so overwrites both as well.
 */
#include "game/gameplay/LevelService.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "game/core/KelvarExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/LevelPaths.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/PlayerSegmentationService.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/gameplay/rewarded/RewardedHintStrategies.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

namespace {
void LogWarning(const std::string& text) { Engine::Debug::LogWarning(text); }
}  // namespace

void LevelService::Initialize() {
    // ResolveCollaborators does nothing until this is set. Without it the collaborators it would
    // look up are not fetched, and a level start with none set plays as a normal level with the
    // fallback strategy.
    _inContext = true;
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, CreateLevelModel), 2);
    _following = true;
}

void LevelService::Dismiss() {
    if (!_following) return;
    // Cleared before the unfollow, so a second Dismiss does nothing even if the first attempt
    // threw.
    _following = false;
    try {
        KelvarExtensions::TryUnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, CreateLevelModel));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LevelService] ") + e.what());
    }
}

void LevelService::ResolveCollaborators() {
    // Taken at the first level start, so that lazy services are not made with the project context.
    if (!_inContext) return;
    // Each collaborator is looked up only while it is still null, so one that was not available is
    // tried again at the next level start.
    if (!_gameModeManager) _gameModeManager = ContextExtensions::Resolve<IGameModeManager>(this, false);
    if (!_dailyPuzzleService) _dailyPuzzleService = ContextExtensions::Resolve<DailyPuzzleService>(this, false);
    if (!_newTutorialFlowManager) _newTutorialFlowManager = ContextExtensions::Resolve<NewTutorialFlowManager>(this, false);
    if (!_segmentationService) {
        _segmentationService = ContextExtensions::Resolve<PlayerSegmentationService>(this, false);
        // The segmentation reads the level in play from here; it does not look this service up itself.
        if (_segmentationService) _segmentationService->_levelService = ContextExtensions::Resolve<LevelService>(this, false);
    }
    if (!_rewardedHintStrategy) _rewardedHintStrategy = ContextExtensions::Resolve<IRewardedHintStrategyProvider>(this, false);
    if (!_dictionaryService) _dictionaryService = ContextExtensions::Resolve<DictionaryService>(this, false);
}

bool LevelService::IsDaily() const { return _gameModeManager && _gameModeManager->CurrentGameMode() == GameMode::DailyPuzzle; }

// Returns nothing both for a refused path and for a file that is not there; callers use that to
// try the next folder.
std::optional<std::vector<uint8_t>> LevelService::TryLoadFile(const std::optional<std::string>& suffix, int levelNumber, bool isSkippable) {
    std::optional<std::vector<uint8_t>> file;
    // A language id or folder suffix that could leave the level folders counts as no file.
    auto path = LevelResourcePath(_selectedLanguageId, suffix.value_or(""), levelNumber);
    if (path) file = Engine::Resources::LoadBytes(*path);
    else
        LogWarning("[LevelService] Refused level path for language '" + _selectedLanguageId + "', folder '" + suffix.value_or("") +
                   "', level " + std::to_string(levelNumber));
    // Runs whether or not a file was found. LoadLevelFile stops at its first hit, so the flag and
    // levelData end up describing the file it returns.
    LevelBoardExtendedService::OnLevelLoaded(suffix);
    levelData = {levelNumber, suffix, isSkippable};
    return file;
}

// Tries the folders in a fixed order. A normal level goes through the segmentation test, the A/B
// test, the skippable test and the default folder; a daily level knows only its own A/B test and
// the default. An exception while a test folder is loaded is logged and the search goes on.
std::optional<std::vector<uint8_t>> LevelService::LoadLevelFile(int levelNumber, const std::string& defaultSuffix) {
    levelData = {0, std::nullopt, false};
    std::optional<std::vector<uint8_t>> candidate;
    if (!IsDaily()) {
        if (levelNumber == 1 && _newTutorialFlowManager) {
            try {
                _newTutorialFlowManager->RecordConfigFetchStatus();
            } catch (const std::exception& e) {
                LogWarning(std::string("[LevelService] Failed to fetch remote config: ") + e.what());
                _newTutorialFlowManager->RecordConfigFetchStatus();
            }
        }
        auto dda = RCService::GetDDAConfig();
        if (dda->isActive && !dda->levelFolderSuffix.empty()) {
            try {
                // A hit here returns at once, so the A/B and skippable configs are not fetched for
                // this level.
                if (auto file = TryLoadFile(dda->levelFolderSuffix, levelNumber, false)) return file;
                LogWarning("[LevelService] Segmentation test active but level " + std::to_string(levelNumber) + " not found in " +
                           dda->levelFolderSuffix + " folder, falling back to default!");
            } catch (const std::exception& e) {
                LogWarning(std::string("[LevelService] Failed to load segmentation test level: ") + e.what());
            }
        }
        _levelAbTestConfig = RCService::GetLevelABTestConfig();
        if (_levelAbTestConfig->isActive) {
            try {
                candidate = TryLoadFile(_levelAbTestConfig->suffix, levelNumber, false);
                // The default folder stands in for a missing A/B file straight away. With an
                // active A/B test, the skippable folder is therefore reached only if neither has
                // the level.
                if (!candidate) candidate = TryLoadFile(defaultSuffix, levelNumber, false);
            } catch (const std::exception& e) {
                LogWarning(std::string("[LevelService] Failed to load A/B test level: ") + e.what());
                candidate = TryLoadFile(defaultSuffix, levelNumber, false);
            }
        }
        _levelSkippableTestConfig = RCService::GetLevelSkippableTestConfig();
        if (_levelSkippableTestConfig->isActive && !candidate) {
            try {
                // The only attempt that marks the level as skippable in levelData.
                candidate = TryLoadFile(_levelSkippableTestConfig->suffix, levelNumber, true);
            } catch (const std::exception& e) {
                LogWarning(std::string("[LevelService] Failed to load skippable level: ") + e.what());
            }
        }
    } else {
        _dailyLevelAbTestConfig = RCService::GetDailyLevelABTestConfig();
        if (_dailyLevelAbTestConfig->isActive) {
            try {
                candidate = TryLoadFile(_dailyLevelAbTestConfig->suffix, levelNumber, false);
                if (!candidate) candidate = TryLoadFile(defaultSuffix, levelNumber, false);
            } catch (const std::exception& e) {
                LogWarning(std::string("[LevelService] Failed to load A/B test level: ") + e.what());
                candidate = TryLoadFile(defaultSuffix, levelNumber, false);
            }
        }
    }
    if (!candidate) candidate = TryLoadFile(defaultSuffix, levelNumber, false);
    return candidate;
}

int LevelService::ScalePoints(int points, float multiplier) {
    float product = multiplier * static_cast<float>(points);
    return static_cast<int>(std::nearbyint(product));  // the default rounding mode: half to even
}

// Tries numbers n to n + LEVELS_TRIED - 1. On success played holds the number really used; when
// all fail the result is null and played is unchanged.
std::shared_ptr<LevelModel> LevelService::ReadPlayableLevel(ILevelLoadingStrategy& strategy, int n, int& played) {
    // A level that cannot be read is skipped for the next readable one, so that the player never gets a
    // board without tiles; the display number and the progress stay those of the level asked.
    for (int number = n; number < n + LEVELS_TRIED; ++number) {
        auto file = LoadLevelFile(number, strategy.GetLevelSuffix());
        if (!file) {
            Engine::Debug::LogError("[LevelService] Failed to load level file for level " + std::to_string(number));
            continue;
        }
        try {
            // Must follow LoadLevelFile for the same number, because the board height depends on
            // the folder just loaded. A file that does not read throws here and the loop moves on.
            auto model = strategy.CreateLevelModel(number, *file);
            played = number;
            if (number != n) LogWarning("[LevelService] Level " + std::to_string(n) + " cannot be played: playing level " + std::to_string(number));
            return model;
        } catch (const std::exception& e) {
            Engine::Debug::LogError("[LevelService] Level file for level " + std::to_string(number) + " does not read: " + e.what());
        }
    }
    return nullptr;
}

void LevelService::CreateLevelModel(LevelStartStream& stream) {
    ResolveCollaborators();
    _selectedLanguageId = PersistentDataService::GetString("Language");
    const bool daily = IsDaily();
    int n = stream.levelNumber;
    // For a daily puzzle the number in the stream is replaced by the puzzle's own.
    if (daily && _dailyPuzzleService) n = _dailyPuzzleService->GetCurrentOrSelectedPuzzleLevel();

    ILevelLoadingStrategy* strategy = _gameModeManager ? _gameModeManager->GetLevelLoadingStrategy() : nullptr;
    // Lives on this stack frame, so the strategy pointer must not be kept beyond the call.
    NormalLevelLoadingStrategy fallback;
    if (!strategy) strategy = &fallback;
    int played = n;
    auto fresh = ReadPlayableLevel(*strategy, n, played);
    if (!fresh) {
        // The stream is ended here too, but without its model fields being set, and _levelModel
        // keeps the previous level.
        stream.End();
        return;
    }
    _levelModel = fresh;

    if (!daily && _segmentationService) {
        float m = _segmentationService->GetDifficultyMultiplier();
        // A multiplier that is 1 within a small relative tolerance is skipped, leaving the points
        // as they are.
        if (!(std::fabs(1.0f - m) < 1e-6f * std::max(1.0f, std::fabs(m)))) fresh->requiredPoints = ScalePoints(fresh->requiredPoints, m);
    }
    // The board plays, and saves, the points after the required-points multiplier: the fresh model takes
    // it before a save is compared with it, and a restored model, saved with it, is not scaled again.
    auto points = RCService::GetLevelRequiredPointConfig();
    // The multiplier starts after minLevel: with 10, level 11 is the first one scaled. It goes by
    // the level asked for, not by a substitute file.
    const float k = points->isActive && points->minLevel < n ? points->multiplier : 1.0f;
    // Rounding happens after each multiplier, so the order matters: 5 points at 0.5 become 2 and
    // then at 2 become 4, not 5. A save compares equal only if it went through the same steps.
    fresh->requiredPoints = ScalePoints(fresh->requiredPoints, k);

    bool restored = false;
    // A substitute file takes no save, as its board is a different one. The unfinished flag then
    // stays set, so the save can still be offered once the level itself reads again.
    auto saved = played == n ? strategy->RestoreSavedLevel(*fresh, fresh->placedWords) : nullptr;
    if (saved) {
        int currentLevel = PersistentDataService::GetInt("CurrentLevel");
        // Stays empty until the dictionary is ready; the normal strategy then checks only the word
        // length, so that valid words are not lost.
        ILevelLoadingStrategy::WordCheck isWord;
        if (_dictionaryService && _dictionaryService->IsReady())
            isWord = [dictionary = _dictionaryService](const std::string& word) { return dictionary->CheckIsWordValid(std::string_view(word)); };
        // With looped levels the same file returns at a higher player level, so an old save could
        // match the board exactly. Comparing the stored level tells the two rounds apart; daily
        // puzzles use their levelId instead.
        if (!daily && saved->savedAtCurrentLevel != currentLevel) {
            LogWarning("[LevelLoop] Discarding unfinished blob: saved at level " + std::to_string(saved->savedAtCurrentLevel) +
                       ", currentLevel is " + std::to_string(currentLevel));
            // Clearing the flag keeps the same save from being offered at the next start.
            PersistentDataService::SetBool(strategy->GetUnfinishedKey(), false);
        } else if (strategy->CompareSavedAndCurrentLevel(saved.get(), fresh.get()) && strategy->CheckSavedProgress(*saved, *fresh, isWord)) {
            _levelModel = saved;
            restored = true;
            // With the rewarded hint switched off, a save that used it must not keep its traces (only a used
            // hint leaves any).
            auto rewarded = RCService::GetRewardedHintConfig();
            if (!rewarded->isActive && saved->rewardedHintWasUsed && _rewardedHintStrategy) {
                // Get may give null for a variant without a strategy, in which case the save is
                // left as it is.
                if (auto* reveal = _rewardedHintStrategy->Get(saved->rewardedHintVariant)) reveal->Scrub(*saved);
            }
        } else {
            PersistentDataService::SetBool(strategy->GetUnfinishedKey(), false);
        }
    }

    stream.levelModel = _levelModel;
    // Without a restored save this is the same object as levelModel, so a change through one shows
    // in the other.
    stream.originalLevelModel = fresh;
    stream.isLevelModelOriginal = !restored;
    stream.requiredPoints = _levelModel->requiredPoints;
    stream.currentPoints = _levelModel->currentPoints;
    // Ends the stream only after all its fields are filled.
    stream.End();
}

Difficulty LevelService::GetNextLevelDifficulty(int levelNumber) {
    ResolveCollaborators();
    _selectedLanguageId = PersistentDataService::GetString("Language");
    auto badge = RCService::GetDifficultyBadgeConfig();
    // Tested before loading, so no file is read and levelData stays untouched while badges are off
    // or the level is below the first hard one.
    if (!badge->isActive || levelNumber < badge->hardFirstLevel) return Difficulty::Normal;
    auto file = LoadLevelFile(levelNumber, "");
    if (!file) {
        LogWarning("[LevelService] Failed to load level file for difficulty check, level " + std::to_string(levelNumber));
        return Difficulty::Normal;
    }
    NormalLevelDataBinary data;
    data.Deserialize(*file);
    return NormalLevelLoadingStrategy::GetLevelDifficulty(data.levelDifficulty, levelNumber);
}

// Type descriptions of LevelService.h.
LEXORA_TYPE(LevelService, "LevelService") {}
