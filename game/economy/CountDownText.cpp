/*
 * Shows the time left until a UTC moment and raises an event when it is reached. StartCountdown
 * takes the first step at once; a step writes the text, works out when it can next change and asks
 * the frame loop for a frame then. Update takes the next step once that moment has come. At zero
 * the countdown stops itself.
 */
#include "game/economy/CountDownText.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "framework/core/Localization.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

namespace {

constexpr double SecondTurnLag = 0.001;

std::string DayHour(std::string text, const std::string& days, const std::string& hours) {
    // The search goes on behind the inserted value, so inserted text is not searched again.
    for (auto [key, value] : {std::pair<const char*, const std::string*>{"%@", &days}, {"%#", &hours}})
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value->size()))
            text.replace(at, 2, *value);
    return text;
}

}  // namespace

void CountDownText::StartCountdown(Engine::DateTime unlockTimeUtc, bool useDateTimeAPI) {
    _cachedDayHourFormat = Quenor::Ostrel::Localization::GetText("DayHour");
    _unlockTimeUtc = unlockTimeUtc;
    _useDateTimeAPI = useDateTimeAPI;
    // Forces a format change in the first step, so that listeners are told at the start too.
    _durationTimeFormat = TIME_FORMAT_UNSET;
    _running = true;
    // A moment already past raises OnUnlock from inside this call.
    Step();
}

void CountDownText::StopCountdown() { _running = false; }

Engine::DateTime CountDownText::Now() const {
    return _useDateTimeAPI ? Quenor::Ostrel::DateTimeAPI::UtcNow() : Engine::WallClock::UtcNow();
}

int CountDownText::GetTimeFormat(Engine::TimeSpan remaining) {
    if (remaining.TotalDays() < 1) return remaining.TotalHours() < 1 ? TIME_FORMAT_MINUTES : TIME_FORMAT_HOURS;
    // Counts whole tens of days: 9 days give the offset itself and 12 days give offset + 1, so the
    // format changes every ten days.
    return TIME_FORMAT_DAYS_OFFSET + remaining.Days() / 10;
}

std::string CountDownText::GetLongestForm(int timeFormat) const {
    if (timeFormat == TIME_FORMAT_MINUTES) return LONGEST_MINUTE_FORMAT;
    if (timeFormat == TIME_FORMAT_HOURS) return LONGEST_HOUR_FORMAT;
    return DayHour(_cachedDayHourFormat, std::string(static_cast<std::size_t>(std::max(timeFormat - 1, 1)), '8'), "88");
}

std::string CountDownText::FormatRemainingTime(Engine::TimeSpan remaining) const {
    if (remaining.Ticks() <= 0) return TIME_TEXT_NONE;
    if (remaining.TotalDays() >= 1) return DayHour(_cachedDayHourFormat, std::to_string(remaining.Days()), std::to_string(remaining.Hours()));
    char buf[16];
    if (remaining.TotalHours() < 1)
        std::snprintf(buf, sizeof buf, "%02d:%02d", remaining.Minutes(), remaining.Seconds());
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
    return buf;
}

double CountDownText::GetWaitDuration(Engine::DateTime now, Engine::TimeSpan remaining) {
    using Engine::TimeSpan;
    if (remaining.TotalDays() < 1) {
        const std::int64_t intoSecond = now.Ticks() % TimeSpan::TicksPerSecond;
        return static_cast<double>(TimeSpan::TicksPerSecond - intoSecond) / TimeSpan::TicksPerSecond;
    }
    // Days and hours need no turn each second, so the wait runs to one second past the clock's
    // next full hour: 31 seconds at 10:59:30. With one day and 10 seconds left the other limit
    // wins, so the change to the format with seconds is not slept through.
    const std::int64_t toNextHour = TimeSpan::TicksPerHour - now.Ticks() % TimeSpan::TicksPerHour + TimeSpan::TicksPerSecond;
    const std::int64_t toOneDayLeft = remaining.Ticks() - TimeSpan::TicksPerDay;
    return static_cast<double>(std::min(toNextHour, toOneDayLeft)) / TimeSpan::TicksPerSecond;
}

void CountDownText::Write(const std::string& text) {
    if (textHolder) textHolder->SetText(text);
}

void CountDownText::Step() {
    const Engine::DateTime now = Now();
    const Engine::TimeSpan remaining = _unlockTimeUtc - now;
    if (const int format = GetTimeFormat(remaining); format != _durationTimeFormat) {
        _durationTimeFormat = format;
        if (!OnTimeFormatChanged.Empty()) {
            // The longest text stands in the holder while the listeners run, so they can measure
            // it. The real text replaces it right after.
            Write(GetLongestForm(format));
            OnTimeFormatChanged.Invoke();
        }
    }
    Write(FormatRemainingTime(remaining));
    if (remaining.Ticks() <= 0) {
        // Cleared before the event, so that a handler can start a new countdown without this step
        // stopping it.
        _running = false;
        OnUnlock.Invoke();
        return;
    }
    double wait = GetWaitDuration(now, remaining);
    // A second shows until it has passed whole: a step on the second itself, or a rounding before it,
    // would write the same text again and the next turn would come a second late.
    if (remaining.TotalDays() < 1) wait += SecondTurnLag;
    _nextStepAt = Engine::Time::RealtimeSinceStartup() + wait;
    Engine::FrameLoop::Instance().RequestFrameIn(wait);   // the loop sleeps between frames
}

void CountDownText::Update() {
    if (!_running) return;
    const double now = Engine::Time::RealtimeSinceStartup();
    if (now >= _nextStepAt) Step();
    else Engine::FrameLoop::Instance().RequestFrameIn(_nextStepAt - now);   // woken early: still due
}

// Type descriptions of CountDownText.h.
LEXORA_TYPE(CountDownText, "CountDownText") { t.Base<Engine::Component>(); }
