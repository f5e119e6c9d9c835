/*
 * Gives the two enums and the event types of GameSignals.h their runtime descriptions. An enum
 * lists its values by name, and an event gets its name and its event base through the macro.
 */
#include "game/core/signals/GameSignals.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of GameSignals.h.
LEXORA_TYPE(ToggleType, "ToggleType") {
    t.Value("Music", ToggleType::Music).Value("Sfx", ToggleType::Sfx).Value("Vibration", ToggleType::Vibration);
}
// Pairs each name with its enumerator by hand, so a new EntryType value needs its own line here.
LEXORA_TYPE(EntryType, "EntryType") {
    t.Value("ValidWord", EntryType::ValidWord)
        .Value("InvalidWord", EntryType::InvalidWord)
        .Value("SubmittedWord", EntryType::SubmittedWord)
        .Value("HintUsed", EntryType::HintUsed);
}
// The macro makes the described name from the class name itself, so renaming a class also renames
// its description, which the table test compares with a literal.
LEXORA_GAME_EVENT(ChangeLevelSignal)
LEXORA_GAME_EVENT(LevelStartedSignal)
LEXORA_GAME_EVENT(LevelCompletedSignal)
LEXORA_GAME_EVENT(PlayButtonClickSignal)
LEXORA_GAME_EVENT(LoadMenuSignal)
LEXORA_GAME_EVENT(ExitedMainMenuSignal)
LEXORA_GAME_EVENT(SettingsButtonClicked)
LEXORA_GAME_EVENT(ToggleButtonClickedSignal)
LEXORA_GAME_EVENT(SettingsChangedSignal)
LEXORA_GAME_EVENT(LogEntrySignal)
LEXORA_GAME_EVENT(LanguagePanelSignal)
LEXORA_GAME_EVENT(LoadDictionarySignal)
LEXORA_GAME_EVENT(CloseSettingsPanelSignal)
LEXORA_GAME_EVENT(WinLevelFromAdminSignal)
LEXORA_GAME_EVENT(CloseLoaderSignal)
LEXORA_GAME_EVENT(MenuPopupClosedSignal)
LEXORA_GAME_EVENT(DailyPuzzlePlayButtonClickedSignal)
LEXORA_GAME_EVENT(DailyPuzzleButtonClickedSignal)
LEXORA_GAME_EVENT(ReloadLevelInSceneSignal)
