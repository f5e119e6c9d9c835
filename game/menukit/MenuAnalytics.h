// The menu's analytics events go through one replaceable hook (tests record them).
#pragma once

#include <functional>
#include <string>

#include "framework/analytics/EventParam.h"

struct MenuAnalytics {
    using Hook = std::function<void(const std::string&, const Quenor::Ostrel::EventParams&)>;
    // Analytics::LogEvent unless replaced; null restores it.
    static void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& parameters);
    static void SetHook(Hook hook);
};
