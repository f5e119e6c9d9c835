/*
 * Collects the entries and hints of a level as signals arrive and turns them into one start event
 * and one end event for analytics. Initialize hooks the tracker to the update tick, the
 * application quit and the gameplay signals; LogEntry then fills the word list while the tick adds
 * up the level's duration. At the end the list is flattened into one text, cut into parameters and
 * passed through Send with the mode and level that Facts reads at that moment. LogLevelEnd sets
 * _levelCompleted, which keeps OnApplicationQuit from reporting the same level again.
 */
#include "game/gameplay/LevelTracker.h"

#include <algorithm>
#include <cmath>

#include "architecture/ContextExtensions.h"
#include "engine/core/Time.h"
#include "framework/analytics/Analytics.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/Utf.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/language/Language.h"
#include "game/core/language/Cultures.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::EventParam;

// Only a submitted entry can replace its predecessor, and only the last one. Tracing CAT (valid)
// and then submitting CAT leaves one entry, the submitted one with its duration; CAT, DOG, then a
// submitted CAT leaves three, and two unsubmitted CATs in a row leave two.
void LevelEventData::AddToWordsData(WordData data) {
    if (data.isSubmitted && !wordsData.empty() && wordsData.back().word == data.word) {
        wordsData.back() = std::move(data);
        return;
    }
    wordsData.push_back(std::move(data));
}

void LevelTracker::Initialize() {
    _levelEventData = LevelEventData{};
    _rewardedHintUsed = _levelCompleted = _rewardedHintShown = false;
    auto* mono = MonoActionService::Instance();
    if (mono) {
        mono->AddApplicationQuitListener(KELVAR_BIND(this, OnApplicationQuit));
        mono->AddUpdateListener(KELVAR_BIND(this, UpdateLevelDuration));
    }
    ContextExtensions::FollowEvent<LogEntrySignal>(this, KELVAR_BIND(this, LogEntry));
    ContextExtensions::FollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, LogLevelEnd));
    ContextExtensions::FollowEvent<LevelStartedSignal>(this, KELVAR_BIND(this, LogLevelStart));
    ContextExtensions::FollowEvent<RewardedHintOfferedSignal>(this, KELVAR_BIND(this, OnRewardedHintOffered));
    ContextExtensions::FollowEvent<RewardedHintRevealRequestedSignal>(this, KELVAR_BIND(this, OnRewardedHintRevealRequested));
    // Stands for the signal followers alone, so it is set even when there is no MonoActionService.
    // Dismiss clears it before unfollowing, so a second Dismiss does not unfollow twice.
    _listening = true;
}

void LevelTracker::Dismiss() {
    if (auto* mono = MonoActionService::Instance()) {
        mono->RemoveApplicationQuitListener(KELVAR_BIND(this, OnApplicationQuit));
        mono->RemoveUpdateListener(KELVAR_BIND(this, UpdateLevelDuration));
    }
    if (!_listening) return;
    _listening = false;
    KelvarExtensions::TryUnfollowEvent<LogEntrySignal>(this, KELVAR_BIND(this, LogEntry));
    KelvarExtensions::TryUnfollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, LogLevelEnd));
    KelvarExtensions::TryUnfollowEvent<LevelStartedSignal>(this, KELVAR_BIND(this, LogLevelStart));
    KelvarExtensions::TryUnfollowEvent<RewardedHintOfferedSignal>(this, KELVAR_BIND(this, OnRewardedHintOffered));
    KelvarExtensions::TryUnfollowEvent<RewardedHintRevealRequestedSignal>(this, KELVAR_BIND(this, OnRewardedHintRevealRequested));
}

void LevelTracker::UpdateLevelDuration() { AdvanceLevelDuration(Engine::Time::DeltaTime()); }
void LevelTracker::AdvanceLevelDuration(float seconds) { _levelDuration += seconds; }

void LevelTracker::LogEntry(LogEntrySignal& signal) {
    WordData data;
    switch (signal.entryType) {
        case EntryType::ValidWord:
        case EntryType::InvalidWord:
            if (signal.word.empty()) return;
            data = {signal.word, signal.deckCards, 0, signal.entryType == EntryType::ValidWord, false, signal.isMultiplierActive, 0};
            break;
        case EntryType::SubmittedWord:
            if (signal.word.empty()) return;
            // The duration runs from the previous submission, not from the start of the trace:
            // submissions at 12 s and 19.5 s get 12 and 7.5. Entries that are not submitted carry
            // 0 and leave _lastWordLogTime alone.
            data = {signal.word, signal.deckCards, _levelDuration - _lastWordLogTime, true, true, signal.isMultiplierActive, 0};
            _lastWordLogTime = _levelDuration;
            break;
        case EntryType::HintUsed:
            // A hint adds no entry of its own. One that names no word raises the level's total but
            // no word's count, so the total can exceed the sum over the words.
            ++_hintCount;
            if (!signal.word.empty()) ++_hintCountPerWord[signal.word];
            return;
        default: return;
    }
    // UTF-16 units, not bytes: a two-letter word in any script is left out.
    if (Utf::ToUtf16(data.word).size() > 2) _levelEventData.AddToWordsData(std::move(data));
}

// Joins the entries as word[+deckCards],seconds,correct,submitted,multiplier,hints with a bar
// between them. CAT without cards, submitted after 2.5 s with one hint and no multiplier, becomes
// "CAT,2,1,1,0,1". An empty list gives an empty text.
std::string LevelTracker::BuildWordsSummary() {
    std::string out;
    for (auto& entry : _levelEventData.wordsData) {
        int seconds = static_cast<int>(std::nearbyint(entry.answerDuration));   // halves to even
        // Hints are looked up only now, so one used after the word was logged still counts. The
        // result is stored in the entry too, and the key must match the word exactly, case
        // included.
        if (!entry.word.empty())
            if (auto it = _hintCountPerWord.find(entry.word); it != _hintCountPerWord.end()) entry.hintCount = it->second;
        out += entry.word;
        if (!entry.deckCards.empty()) out += "+" + entry.deckCards;
        out += "," + std::to_string(seconds) + "," + (entry.isCorrect ? "1" : "0") + "," + (entry.isSubmitted ? "1" : "0") + "," +
               (entry.isMultiplierActive ? "1" : "0") + "," + std::to_string(entry.hintCount) + "|";
    }
    if (!out.empty() && out.back() == '|') out.pop_back();
    return out;
}

LevelTracker::EventParams LevelTracker::BuildWordParams(const std::string& summary) {
    // Analytics counts a text's length in UTF-16 units: 99 of them a parameter, never half a letter.
    constexpr std::size_t limit = 99;
    const std::u16string units = Utf::ToUtf16(summary);
    EventParams params;
    // A short summary needs no cutting, and an empty one still yields words1 with an empty text,
    // so the parameter is always present.
    if (units.size() <= limit) {
        params.emplace_back("words1", summary);
        return params;
    }
    int i = 0;
    // 250 units become words1 and words2 with 99 each and words3 with 52. The cut ignores entry
    // borders, so the parts have to be joined in number order before they are read.
    for (std::size_t at = 0; at < units.size();) {
        std::size_t length = std::min(limit, units.size() - at);
        const char16_t last = units[at + length - 1];
        // A cut after a high surrogate would split one character into two invalid halves, so the
        // part ends one unit earlier, at 98, and the pair opens the next one. The last part is
        // never shortened, so the loop always moves forward.
        if (at + length < units.size() && last >= 0xD800 && last <= 0xDBFF) --length;   // a pair stays whole
        params.emplace_back("words" + std::to_string(++i), Utf::ToUtf8(std::u16string_view(units).substr(at, length)));
        at += length;
    }
    return params;
}

std::string LevelTracker::LanguageParam() {
    return Cultures::ToLowerInvariant(LanguageHandler::GetLanguageName(PersistentDataService::GetString("Language")));
}

// A missing service leaves the defaults in place: normal mode, level 0, not skippable, empty
// texts. In the daily mode the model's levelId stands in when DailyPuzzleService cannot be
// resolved.
LevelTracker::LevelFacts LevelTracker::Facts() {
    if (levelFacts) return levelFacts();
    LevelFacts facts;
    if (auto modes = ContextExtensions::Resolve<IGameModeManager>(this, false)) facts.mode = modes->CurrentGameMode();
    auto levels = ContextExtensions::Resolve<LevelService>(this, false);
    if (levels) {
        if (auto model = levels->CurrentLevelModel(); model && model->category) facts.category = *model->category;
        facts.isSkippable = levels->levelData.IsSkippable;
        facts.levelPathSuffix = levels->levelData.Suffix.value_or("");
    }
    if (facts.mode == GameMode::DailyPuzzle) {
        // The daily puzzle's own number, never the level sequence's.
        if (auto daily = ContextExtensions::Resolve<DailyPuzzleService>(this, false)) facts.level = daily->GetCurrentOrSelectedPuzzleLevel();
        else if (auto model = levels ? levels->CurrentLevelModel() : nullptr) facts.level = model->levelId;
    } else {
        facts.level = PersistentDataService::GetInt("CurrentLevel");
    }
    return facts;
}

// A sink takes the event in place of the analytics facade. The event is held by value, so the
// parameters handed on by pointer live for the whole call.
void LevelTracker::Send(SentEvent event) {
    if (sink) {
        sink(event);
        return;
    }
    if (event.isStart)
        Quenor::Ostrel::Analytics::LogLevelStartEvent(event.mode, event.level, &event.params);
    else
        Quenor::Ostrel::Analytics::LogLevelEndEvent(event.mode, event.level, event.success, event.duration, &event.params);
}

namespace {
const char* ModeName(GameMode mode) { return mode == GameMode::DailyPuzzle ? "daily_puzzle" : "standard"; }
}  // namespace

void LevelTracker::LogLevelStart() {
    LevelFacts facts = Facts();
    SentEvent event{true, ModeName(facts.mode), facts.level, false, 0, {EventParam("lang", LanguageParam())}};
    if (facts.mode == GameMode::DailyPuzzle && !facts.category.empty()) event.params.emplace_back("category_name", facts.category);
    Send(std::move(event));
}

void LevelTracker::LogLevelEnd(LevelCompletedSignal& signal) {
    // Set for a lost level as well as a won one: either way the end is reported here.
    _levelCompleted = true;
    EventParams params = BuildWordParams(BuildWordsSummary());
    if (_hintCount > 0) params.emplace_back("hint_count", _hintCount);
    LevelFacts facts = Facts();
    params.emplace_back("lang", LanguageParam());
    params.emplace_back("is_skippable", facts.isSkippable);
    params.emplace_back("level_path_suffix", facts.levelPathSuffix);
    params.emplace_back("rewarded_hint_shown", _rewardedHintShown);
    params.emplace_back("rewarded_hint_used", _rewardedHintUsed);
    // Rounded to hundredths in double before narrowing, so 12.344 s is sent as 12.34.
    float duration = static_cast<float>(std::nearbyint(static_cast<double>(_levelDuration) * 100.0) / 100.0);
    Send({false, ModeName(facts.mode), facts.level, signal.isSuccess, duration, std::move(params)});
}

// Reports the level as unsuccessful with is_quit set and the duration unrounded. Unlike
// LogLevelEnd it sends neither is_skippable nor level_path_suffix.
void LevelTracker::LogLevelEndForQuitting() {
    EventParams params{EventParam("lang", LanguageParam())};
    for (auto& p : BuildWordParams(BuildWordsSummary())) params.push_back(std::move(p));
    if (_hintCount > 0) params.emplace_back("hint_count", _hintCount);
    params.emplace_back("is_quit", true);
    params.emplace_back("rewarded_hint_shown", _rewardedHintShown);
    params.emplace_back("rewarded_hint_used", _rewardedHintUsed);
    LevelFacts facts = Facts();
    Send({false, ModeName(facts.mode), facts.level, false, _levelDuration, std::move(params)});
}

void LevelTracker::OnApplicationQuit() {
    if (!_levelCompleted) LogLevelEndForQuitting();
}

// Type descriptions of LevelTracker.h.
LEXORA_TYPE(LevelTracker, "LevelTracker") {}
