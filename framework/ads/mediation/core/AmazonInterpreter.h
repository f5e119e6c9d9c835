// The gate to the pre-bidding SDK: the ad managers start it, and their controllers ask it for a
// banner or video bid for one of their ad units. The answer ("amazon_ad_response" with the bid,
// "amazon_ad_error" with the error) comes back through the caller's callback, on the main thread.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel::Monetization::Internal {

// (ad unit, key, payload): the caller's ad unit, the answer's key, the SDK's object.
using PreBidCallback = std::function<void(const std::string& adUnit, const std::string& key, const std::any& payload)>;

class BaseAmazonInterpreter {
public:
    static constexpr const char* RESPONSE_KEY = "amazon_ad_response";
    static constexpr const char* ERROR_KEY = "amazon_ad_error";

    virtual ~BaseAmazonInterpreter() = default;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool IsInitialized() = 0;
    // leader: the 728 x 90 leaderboard slot of tablets, else 320 x 50.
    virtual void RequestBanner(const std::string& adUnit, const std::string& slotId, PreBidCallback callback, bool leader,
                               Mediations mediation) = 0;
    virtual void RequestVideoAd(const std::string& adUnit, const std::string& slotId, PreBidCallback callback, Mediations mediation) = 0;
};

// Over the pre-bid SDK seam (PreBidSdk).
class AmazonInterpreterAndroid : public BaseAmazonInterpreter {
public:
    void Initialize(const std::string& appKey) override;
    bool IsInitialized() override;
    void RequestBanner(const std::string& adUnit, const std::string& slotId, PreBidCallback callback, bool leader,
                       Mediations mediation) override;
    void RequestVideoAd(const std::string& adUnit, const std::string& slotId, PreBidCallback callback, Mediations mediation) override;
};

// Where no pre-bid SDK exists: initialised at once, and no request is ever answered.
class AmazonInterpreterPlaceholder : public BaseAmazonInterpreter {
public:
    void Initialize(const std::string&) override {}
    bool IsInitialized() override { return true; }
    void RequestBanner(const std::string&, const std::string&, PreBidCallback, bool, Mediations) override {}
    void RequestVideoAd(const std::string&, const std::string&, PreBidCallback, Mediations) override {}
};

LEXORA_DECLARE_TYPE(BaseAmazonInterpreter);
LEXORA_DECLARE_TYPE(AmazonInterpreterAndroid);
LEXORA_DECLARE_TYPE(AmazonInterpreterPlaceholder);

}  // namespace Quenor::Ostrel::Monetization::Internal
