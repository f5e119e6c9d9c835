/*
 * Passes each menu event either to the installed hook or, while that is empty, to Analytics, but
 * not to both.
 */
#include "game/menukit/MenuAnalytics.h"

#include "framework/analytics/Analytics.h"

namespace {
MenuAnalytics::Hook& Current() {
    // Created on first use, so it is ready even for a call made during static initialization.
    static MenuAnalytics::Hook hook;
    return hook;
}
}  // namespace

void MenuAnalytics::LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& parameters) {
    if (Current()) Current()(name, parameters);
    else Quenor::Ostrel::Analytics::LogEvent(name, parameters);
}

void MenuAnalytics::SetHook(Hook hook) { Current() = std::move(hook); }
