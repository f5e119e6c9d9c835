// The events of the app shell: level flow, scene changes, settings and sound, loader and language,
// the menu popup queue. Every follower subscribes at order 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "architecture/EventBus.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/level/LevelModel.h"

// In a .cpp: describes an event type under its own name with the library's event base (its header
// declares it with LEXORA_DECLARE_TYPE).
#define LEXORA_GAME_EVENT(Type) \
    LEXORA_TYPE(Type, #Type) { t.template Base<::Quenor::Kelvar::Event>(); }

// Declares an event that carries one value: a default constructor and an explicit one taking the
// value. `init1` is the value's default (empty: the type's own).
#define LEXORA_SIGNAL_1(Name, T1, f1, init1)                    \
    class Name : public ::Quenor::Kelvar::Event {               \
    public:                                                     \
        Name() = default;                                       \
        explicit Name(T1 f1##_) : f1(std::move(f1##_)) {}      \
        T1 f1{init1};                                           \
    }
// The same with two values, the constructor taking both.
#define LEXORA_SIGNAL_2(Name, T1, f1, init1, T2, f2, init2)                       \
    class Name : public ::Quenor::Kelvar::Event {                                 \
    public:                                                                       \
        Name() = default;                                                         \
        Name(T1 f1##_, T2 f2##_) : f1(std::move(f1##_)), f2(std::move(f2##_)) {} \
        T1 f1{init1};                                                             \
        T2 f2{init2};                                                             \
    }

// Both toggle signals below carry this value, and both start at Music, so a default-constructed
// one cannot be told from one sent for Music.
enum class ToggleType : int32_t { Music = 0, Sfx = 1, Vibration = 2 };
enum class EntryType : int32_t { ValidWord = 0, InvalidWord = 1, SubmittedWord = 2, HintUsed = 3 };

// Carries the level number to change to. The constructor is explicit, so a plain int never turns
// into this event by accident; a default-constructed one holds 0.
class ChangeLevelSignal : public Quenor::Kelvar::Event {
public:
    ChangeLevelSignal() = default;
    explicit ChangeLevelSignal(int level_) : level(level_) {}
    int level = 0;
};
// Has no payload: the type alone is the message, as with the other empty classes here.
class LevelStartedSignal : public Quenor::Kelvar::Event {};
// Reports how a level finished. No constructor takes the difficulty, so a sender that needs
// another value than Normal assigns the field before sending.
class LevelCompletedSignal : public Quenor::Kelvar::Event {
public:
    LevelCompletedSignal() = default;
    explicit LevelCompletedSignal(bool isSuccess_) : isSuccess(isSuccess_) {}
    // The two flags are both bool, so swapped arguments still compile. For example, (false, true)
    // means no success and a quit through the settings, with difficulty left at Normal.
    LevelCompletedSignal(bool isSuccess_, bool isSettingsQuit_) : isSuccess(isSuccess_), isSettingsQuit(isSettingsQuit_) {}
    bool isSuccess = false;
    bool isSettingsQuit = false;
    Difficulty difficulty = Difficulty::Normal;
};
class PlayButtonClickSignal : public Quenor::Kelvar::Event {};
// isDaily is false unless the sender passes it, so a default-constructed signal asks for the menu
// outside the daily case.
class LoadMenuSignal : public Quenor::Kelvar::Event {
public:
    LoadMenuSignal() = default;
    explicit LoadMenuSignal(bool isDaily_) : isDaily(isDaily_) {}
    bool isDaily = false;
};
class ExitedMainMenuSignal : public Quenor::Kelvar::Event {};
class SettingsButtonClicked : public Quenor::Kelvar::Event {
public:
    SettingsButtonClicked() = default;
    explicit SettingsButtonClicked(bool isInMenu_) : isInMenu(isInMenu_) {}
    bool isInMenu = false;
};
// Names the toggle that was clicked and not the state it should take.
class ToggleButtonClickedSignal : public Quenor::Kelvar::Event {
public:
    ToggleButtonClickedSignal() = default;
    explicit ToggleButtonClickedSignal(ToggleType toggleType_) : toggleType(toggleType_) {}
    ToggleType toggleType = ToggleType::Music;
};
// Names only which setting changed. The new value is not in the event, so a follower has to get it
// elsewhere.
class SettingsChangedSignal : public Quenor::Kelvar::Event {
public:
    SettingsChangedSignal() = default;
    explicit SettingsChangedSignal(ToggleType toggleType_) : toggleType(toggleType_) {}
    ToggleType toggleType = ToggleType::Music;
};
// One record for the log. Which fields are filled depends on the constructor used, so a reader
// must accept empty strings and a false multiplier flag.
class LogEntrySignal : public Quenor::Kelvar::Event {
public:
    LogEntrySignal() = default;
    // The strings are taken by value and moved in, which spares a copy when the caller passes a
    // temporary. Members initialize in declaration order, which this list follows.
    LogEntrySignal(std::string word_, EntryType entryType_, bool isMultiplierActive_, std::string letterCoordinates_)
        : word(std::move(word_)), entryType(entryType_), isMultiplierActive(isMultiplierActive_),
          letterCoordinates(std::move(letterCoordinates_)) {}
    // For an entry without a word: word and letterCoordinates stay empty.
    explicit LogEntrySignal(EntryType entryType_) : entryType(entryType_) {}
    // Takes the type first and the word second, the reverse of the four-argument constructor.
    LogEntrySignal(EntryType entryType_, std::string word_) : word(std::move(word_)), entryType(entryType_) {}
    std::string word;
    // No constructor fills this; it stays empty until the sender assigns it.
    std::string deckCards;
    EntryType entryType = EntryType::ValidWord;
    bool isMultiplierActive = false;
    std::string letterCoordinates;
};
class LanguagePanelSignal : public Quenor::Kelvar::Event {
public:
    LanguagePanelSignal() = default;
    // Where the request came from goes first and the open flag second. Both are bool, so the
    // compiler does not catch a swap.
    LanguagePanelSignal(bool isFromSettings_, bool isOpen_) : isFromSettings(isFromSettings_), isOpen(isOpen_) {}
    bool isFromSettings = false;
    bool isOpen = false;
};
class LoadDictionarySignal : public Quenor::Kelvar::Event {};
class CloseSettingsPanelSignal : public Quenor::Kelvar::Event {};
class WinLevelFromAdminSignal : public Quenor::Kelvar::Event {};
class CloseLoaderSignal : public Quenor::Kelvar::Event {};
// Has no constructor of its own for the id, so the sender creates the event and then sets popupId;
// otherwise it is empty.
class MenuPopupClosedSignal : public Quenor::Kelvar::Event {
public:
    std::string popupId;
};
class DailyPuzzlePlayButtonClickedSignal : public Quenor::Kelvar::Event {};
// Month and year are optional, so "no target" differs from any number, 0 included. The default
// constructor leaves both empty, and the other accepts one without the other, so a follower checks
// each before reading it.
class DailyPuzzleButtonClickedSignal : public Quenor::Kelvar::Event {
public:
    DailyPuzzleButtonClickedSignal() = default;
    DailyPuzzleButtonClickedSignal(std::optional<int> targetMonth, std::optional<int> targetYear)
        : TargetMonth(targetMonth), TargetYear(targetYear) {}
    std::optional<int> TargetMonth;
    std::optional<int> TargetYear;
};
class ReloadLevelInSceneSignal : public Quenor::Kelvar::Event {};

// A new signal takes its class above, a line in this list and a LEXORA_GAME_EVENT line in the
// .cpp. Once it is in the event table, the table test needs a matching row too.
LEXORA_DECLARE_TYPE(ToggleType);
LEXORA_DECLARE_TYPE(EntryType);
LEXORA_DECLARE_TYPE(ChangeLevelSignal);
LEXORA_DECLARE_TYPE(LevelStartedSignal);
LEXORA_DECLARE_TYPE(LevelCompletedSignal);
LEXORA_DECLARE_TYPE(PlayButtonClickSignal);
LEXORA_DECLARE_TYPE(LoadMenuSignal);
LEXORA_DECLARE_TYPE(ExitedMainMenuSignal);
LEXORA_DECLARE_TYPE(SettingsButtonClicked);
LEXORA_DECLARE_TYPE(ToggleButtonClickedSignal);
LEXORA_DECLARE_TYPE(SettingsChangedSignal);
LEXORA_DECLARE_TYPE(LogEntrySignal);
LEXORA_DECLARE_TYPE(LanguagePanelSignal);
LEXORA_DECLARE_TYPE(LoadDictionarySignal);
LEXORA_DECLARE_TYPE(CloseSettingsPanelSignal);
LEXORA_DECLARE_TYPE(WinLevelFromAdminSignal);
LEXORA_DECLARE_TYPE(CloseLoaderSignal);
LEXORA_DECLARE_TYPE(MenuPopupClosedSignal);
LEXORA_DECLARE_TYPE(DailyPuzzlePlayButtonClickedSignal);
LEXORA_DECLARE_TYPE(DailyPuzzleButtonClickedSignal);
LEXORA_DECLARE_TYPE(ReloadLevelInSceneSignal);
