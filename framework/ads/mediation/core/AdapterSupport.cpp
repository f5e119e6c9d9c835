/*
 * Implements the helpers that choose an ad unit, space out retries and run pre-bid requests. The
 * pre-bid path goes from StartPreBid, which filters repeats through a per-class set, to a
 * coroutine that looks up the slot, waits for the interpreter and sends one request. Those sets
 * are process-wide and shared by all instances of a controller class.
 */
#include "framework/ads/mediation/core/AdapterSupport.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "engine/core/Routine.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::Monetization::Internal {

// Only exceptions derived from std::exception are caught. Callers cannot tell a failed read from
// an empty setting, and the slot rules below treat both as not configured.
std::string Setting(std::string (*read)()) {
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> Settings(std::vector<std::string> (*read)()) {
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

std::string ActiveUnit(const std::vector<std::string>& units, int failedLoads) {
    if (units.empty()) return {};
    // With three units, four failed loads select index 1. A negative count is raised to 0 first,
    // since converting it to an unsigned type would give an unrelated index.
    return units[static_cast<std::size_t>(std::max(failedLoads, 0)) % units.size()];
}

float RotationRetryInterval(int failedLoads, std::size_t unitCount) {
    // An empty list counts as one unit, which avoids a modulo by zero.
    const int n = static_cast<int>(std::max<std::size_t>(unitCount, 1));
    failedLoads = std::max(failedLoads, 0);
    if (failedLoads % n != 0) return 0;
    // With three units, 1 or 2 failures give 0, 3 give 7 seconds and 6 give 9; from 21 on, full
    // rounds wait 133. Zero failures give 6, not 0.
    return static_cast<float>(std::pow(2.0, std::min(failedLoads / n, 7)) + 5.0);
}

bool Contains(const std::vector<std::string>& units, const std::string& unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

void IgnoreForeignUnit(const char* tag, const char* controller, const std::string& event, const std::string& unit) {
    Log::Verbose(tag, std::string(controller) + " ignored " + event + " of another controller's ad unit " + unit);
}

std::string DecimalText(double value) { return InvariantText(value); }

namespace {
std::map<std::string, std::set<std::string>>& AllPreBidUnits() {
    // Allocated once and never freed, so it stays usable during static destruction. Map references
    // survive later insertions, so a set from PreBidUnits stays valid until ResetPreBidUnits
    // clears the map.
    static auto* units = new std::map<std::string, std::set<std::string>>;
    return *units;
}
}  // namespace

std::set<std::string>& PreBidUnits(const std::string& controllerClass) { return AllPreBidUnits()[controllerClass]; }
void ResetPreBidUnits() { AllPreBidUnits().clear(); }

namespace {

struct SlotRule {
    std::string slotId;
    int waitLimit;
};

SlotRule RuleOf(PreBidSlot slot, bool tablet) {
    switch (slot) {
    case PreBidSlot::Banner: {
        const std::string leader = Setting(&OstrelData::GetHeaderBiddingLeaderboardSlot);
        // A tablet without a leaderboard slot falls back to the banner slot.
        return {tablet && !leader.empty() ? leader : Setting(&OstrelData::GetHeaderBiddingBannerSlot), 5};
    }
    case PreBidSlot::Interstitial:
        return {Setting(&OstrelData::GetHeaderBiddingInterstitialSlot), 5};
    case PreBidSlot::Rewarded:
        return {Setting(&OstrelData::GetHeaderBiddingRewardedSlot), 10};
    }
    return {{}, 0};
}

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// could dangle after the first suspension.
Engine::Routine PreBidRoutine(std::shared_ptr<BaseAmazonInterpreter> amazon, PreBidSlot slot, std::string adUnit, bool tablet,
                              PreBidCallback attach) {
    const SlotRule rule = RuleOf(slot, tablet);
    if (rule.slotId.empty()) co_return;
    for (int attempt = 0; !amazon->IsInitialized() && attempt < rule.waitLimit; ++attempt) {
        // The waits run 0, 1, 3, 7, 15 seconds, so five tries take up to 26 seconds and ten about
        // 17 minutes. Initialization is checked again before each wait.
        Engine::WaitForSecondsRealtime wait(std::pow(2.0, attempt) - 1);
        co_await wait;
    }
    // Asked whether the SDK has started or not: its answer may still come.
    if (slot == PreBidSlot::Banner)
        amazon->RequestBanner(adUnit, rule.slotId, std::move(attach), tablet, Mediations::Max);
    else
        amazon->RequestVideoAd(adUnit, rule.slotId, std::move(attach), Mediations::Max);
}

}  // namespace

void StartPreBid(std::set<std::string>& seen, std::shared_ptr<BaseAmazonInterpreter> amazon, PreBidSlot slot, const std::string& adUnit,
                 bool tablet, PreBidCallback attach) {
    // The null check comes first, so a missing interpreter does not mark the unit as seen.
    // Insertion precedes the routine, so a second call during the wait starts nothing; a unit
    // without a slot id stays marked too.
    if (!amazon || !seen.insert(adUnit).second) return;
    RoutineRunner::Invoke(PreBidRoutine(std::move(amazon), slot, adUnit, tablet, std::move(attach)));
}

}  // namespace Quenor::Ostrel::Monetization::Internal
