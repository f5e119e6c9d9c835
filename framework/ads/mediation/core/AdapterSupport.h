// What the network adapters share: settings read safely, the rotation over a controller's ad units
// with its retry interval, decimal texts whatever the locale, and the pre-bid routine.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/ads/mediation/core/AmazonInterpreter.h"

namespace Quenor::Ostrel::Monetization::Internal {

// A setting of the framework's settings asset; empty when the asset is missing.
std::string Setting(std::string (*read)());
std::vector<std::string> Settings(std::vector<std::string> (*read)());

// The ad unit of the current attempt: units[failedLoads mod n]; empty for no units.
std::string ActiveUnit(const std::vector<std::string>& units, int failedLoads);
// 0 while another unit of the list is still to be tried, else 2^min(failedLoads div n, 7) + 5 seconds.
float RotationRetryInterval(int failedLoads, std::size_t unitCount);
bool Contains(const std::vector<std::string>& units, const std::string& unit);
// Logs (Verbose) that a controller left another controller's ad unit's event alone.
void IgnoreForeignUnit(const char* tag, const char* controller, const std::string& event, const std::string& unit);

// The action, run only while the owner's token lives (an SDK's callback may outlive a controller).
inline std::function<void()> WhileAlive(const std::shared_ptr<bool>& alive, std::function<void()> action) {
    return [weak = std::weak_ptr<bool>(alive), action = std::move(action)] {
        if (weak.lock() && action) action();
    };
}

// A number with a point as decimal separator.
std::string DecimalText(double value);

enum class PreBidSlot { Banner, Interstitial, Rewarded };

// The units a controller class has started its pre-bid request for in this process, by class name.
std::set<std::string>& PreBidUnits(const std::string& controllerClass);
void ResetPreBidUnits();   // tests

// Starts, on the framework's routine host, the one pre-bid request of the unit for the class owning
// `seen` (nothing when the class has started one for it): it waits 2^try - 1 s while the pre-bid SDK
// is not initialised (5 tries, 10 for rewarded ads), then requests with the slot id of the settings
// (none: no request); the answer goes to `attach`.
void StartPreBid(std::set<std::string>& seen, std::shared_ptr<BaseAmazonInterpreter> amazon, PreBidSlot slot, const std::string& adUnit,
                 bool tablet, PreBidCallback attach);

}  // namespace Quenor::Ostrel::Monetization::Internal
