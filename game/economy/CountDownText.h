// The time left until a UTC moment: "59:59" under an hour, "01:00:00" under a day, the localised
// days-and-hours text beyond. It rewrites itself only when its text can change (each second under a
// day, each hour beyond), warns its owner before the text changes shape, and tells it when the moment
// has come. Disabling it stops it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "game/ui/animation/GameAnimator.h"

class QuenorTMP;

class CountDownText : public Engine::Component {
public:
    static constexpr const char* LONGEST_HOUR_FORMAT = "88:88:88";
    static constexpr const char* LONGEST_MINUTE_FORMAT = "88:88";
    static constexpr const char* TIME_TEXT_NONE = "00:00";
    static constexpr int TIME_FORMAT_UNSET = -1;
    static constexpr int TIME_FORMAT_MINUTES = 0;
    static constexpr int TIME_FORMAT_HOURS = 1;
    static constexpr int TIME_FORMAT_DAYS_OFFSET = 2;

    QuenorTMP* textHolder = nullptr;
    GameEvent OnUnlock;
    // Raised after the longest text of the new shape has been written, before the real text.
    GameEvent OnTimeFormatChanged;

    // `useDateTimeAPI`: the game's trusted clock, else the device's UTC clock. The first text is
    // written at once.
    void StartCountdown(Engine::DateTime unlockTimeUtc, bool useDateTimeAPI = false);
    void StopCountdown();
    bool Running() const { return _running; }

    // 0 under an hour, 1 under a day, 2 + days / 10 beyond.
    static int GetTimeFormat(Engine::TimeSpan remaining);
    std::string GetLongestForm(int timeFormat) const;
    std::string FormatRemainingTime(Engine::TimeSpan remaining) const;
    // Seconds to the next step: to the next whole second under a day; beyond, to the earlier of the
    // next hour plus one second and the moment one day is left.
    static double GetWaitDuration(Engine::DateTime now, Engine::TimeSpan remaining);

    void Update() override;
    void OnDisable() override { StopCountdown(); }

private:
    Engine::DateTime Now() const;
    void Step();
    void Write(const std::string& text);

    std::string _cachedDayHourFormat;
    Engine::DateTime _unlockTimeUtc;
    bool _useDateTimeAPI = false;
    bool _running = false;
    double _nextStepAt = 0;   // real time since start-up
    int _durationTimeFormat = TIME_FORMAT_UNSET;
};

LEXORA_DECLARE_TYPE(CountDownText);
