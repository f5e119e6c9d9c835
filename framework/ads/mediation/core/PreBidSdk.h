// The pre-bidding SDK's seam: the calls the pre-bid interpreter makes of it. A build installs the
// SDK it carries; off Android, with none installed, a desktop layer answers: initialised at once, and
// each bid request answered a moment later with a bid of its own (nothing reaches an exchange). On
// Android no pre-bid SDK is part of a build, so nothing answers there.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace Quenor::Ostrel::Monetization::Internal {

// The mediation platform a bid is meant for (the SDK's network descriptor).
enum class PreBidNetwork { Max, LevelPlay };

struct PreBidRequest {
    enum class Kind { Banner, Video };
    Kind kind = Kind::Banner;
    int width = 0, height = 0;   // the banner's slot size in points, the video's screen size in pixels
    std::string slotId;
    PreBidNetwork network = PreBidNetwork::Max;
};

class PreBidSdk {
public:
    // The SDK's response or error object; only the mediation SDK looks into it.
    using Answer = std::function<void(std::any)>;

    virtual ~PreBidSdk() = default;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool IsInitialized() = 0;
    // Each handler is called at most once, on whatever thread the SDK answers on.
    virtual void Request(const PreBidRequest& request, Answer onSuccess, Answer onFailure) = 0;

    // The SDK installed in this build (tests install a fake).
    static std::shared_ptr<PreBidSdk>& Installed();
    // The installed SDK, else off Android the desktop layer; null when there is none.
    static PreBidSdk* Current();
};

}  // namespace Quenor::Ostrel::Monetization::Internal
