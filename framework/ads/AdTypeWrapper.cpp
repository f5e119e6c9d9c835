/*
 * Decides whether a mediation rule admits the player, from progress and days since first open, and
 * logs the rule's bounds. Both values are read on each call, so a rule can start or stop applying
 * without being rebuilt.
 */
#include "framework/ads/AdTypeWrapper.h"

#include "framework/core/Log.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Monetization::Internal {

AdTypeWrapper::AdTypeWrapper(IAdManager& manager, std::string managerWord, const MediationRule& rule, Interval levels, Interval days)
    : adManager(&manager), multiplier(rule.multiplier), _managerWord(std::move(managerWord)), _levels(levels), _days(days),
      _logic(rule.constraintLogic) {}

bool AdTypeWrapper::IsActive() const {
    const int progress = UserData::GetProgress();
    const int days = SessionTracker::DaysSinceFirstOpen();
    const bool level = _levels.min <= progress && progress <= _levels.max;
    const bool day = _days.min <= days && days <= _days.max;
    // Both bounds are inclusive. With levels 5-10 and days 3-7, a player at level 12 on day 4
    // passes under OR but not under AND.
    return _logic == LogicalExpression::OR ? (level || day) : (level && day);
}

void AdTypeWrapper::LogRule() const {
    if (!Log::CompareLevel(LogLevel::Verbose)) return;
    Log::Any("ADS", std::string(TypeWord()) + " rule is set for " + _managerWord + " | Level Interval: " + std::to_string(_levels.min) +
                        " - " + std::to_string(_levels.max) + " " + (_logic == LogicalExpression::OR ? "OR" : "AND") +
                        " Days Interval: " + std::to_string(_days.min) + " - " + std::to_string(_days.max));
}

}  // namespace Quenor::Ostrel::Monetization::Internal
