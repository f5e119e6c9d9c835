// The analytics of one played level: its start, and its end when won, quit from the HUD or when the
// application quits in the middle of it, with a compact summary of every word formed or submitted.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "framework/analytics/EventParam.h"
#include "game/core/level/LevelModel.h"

class LogEntrySignal;
class LevelCompletedSignal;

struct WordData {
    std::string word;
    std::string deckCards;
    float answerDuration = 0;
    bool isCorrect = false;
    bool isSubmitted = false;
    bool isMultiplierActive = false;
    int hintCount = 0;
};

class LevelEventData {
public:
    std::vector<WordData> wordsData;
    // A submitted word right after the same word replaces that entry.
    void AddToWordsData(WordData data);
};

class LevelTracker : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    using EventParams = Quenor::Ostrel::EventParams;

    // What the level's events name; read from the gameplay services unless a test sets it.
    struct LevelFacts {
        GameMode mode = GameMode::Normal;
        int level = 0;
        std::string category;
        bool isSkippable = false;
        std::string levelPathSuffix;
    };
    struct SentEvent {
        bool isStart = false;
        std::string mode;
        int level = 0;
        bool success = false;
        float duration = 0;
        EventParams params;
    };

    void Initialize() override;
    void Dismiss() override;

    void UpdateLevelDuration();
    void AdvanceLevelDuration(float seconds);
    void LogEntry(LogEntrySignal& signal);
    void LogLevelStart();
    void LogLevelEnd(LevelCompletedSignal& signal);
    void LogLevelEndForQuitting();
    void OnApplicationQuit();
    void OnRewardedHintOffered() { _rewardedHintShown = true; }
    void OnRewardedHintRevealRequested() { _rewardedHintUsed = true; }

    std::string BuildWordsSummary();
    static EventParams BuildWordParams(const std::string& summary);
    // The "lang" parameter: the language's English name, lower-cased with invariant rules.
    static std::string LanguageParam();

    // Seams: the level facts and where the events go (the analytics facade by default).
    std::function<LevelFacts()> levelFacts;
    std::function<void(const SentEvent&)> sink;

    const LevelEventData& EventData() const { return _levelEventData; }
    float LevelDuration() const { return _levelDuration; }

private:
    LevelFacts Facts();
    void Send(SentEvent event);

    LevelEventData _levelEventData;
    float _levelDuration = 0;
    float _lastWordLogTime = 0;
    int _hintCount = 0;
    std::map<std::string, int> _hintCountPerWord;
    bool _levelCompleted = false;
    bool _rewardedHintShown = false;
    bool _rewardedHintUsed = false;
    bool _listening = false;
};

LEXORA_DECLARE_TYPE(LevelTracker);
