/*
 * Builds a bid request for a banner or a full-screen video and hands it to whichever PreBidSdk is
 * current at that moment. Both request methods end in the same helper, which wraps the caller's
 * callback so that success and failure reach it on the main thread under different keys. Without a
 * current SDK, initialization does nothing, IsInitialized reports false and a request ends without
 * any callback. The type descriptions at the end register the interpreter classes under their full
 * names.
 */
#include "framework/ads/mediation/core/AmazonInterpreter.h"

#include <memory>

#include "engine/core/Application.h"
#include "framework/ads/mediation/core/PreBidSdk.h"
#include "framework/core/MainThreadDispatcher.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

// Any mediation other than LevelPlay is sent as Max, so a new Mediations value lands there unless
// it gets a case here.
PreBidNetwork GetAdNetworkInfo(Mediations mediation) { return mediation == Mediations::LevelPlay ? PreBidNetwork::LevelPlay : PreBidNetwork::Max; }

// The SDK answers on its own thread; the callback sets state of the mediation SDK, so it runs on
// the main thread.
void Send(const PreBidRequest& request, const std::string& adUnit, PreBidCallback callback) {
    // With no SDK the callback is dropped unanswered, so a caller must not hold back its ad load
    // until an answer comes.
    PreBidSdk* sdk = PreBidSdk::Current();
    if (!sdk) return;
    // The success and the failure handler share this one callback object, which lives until the
    // last handler or queued task holding it is gone.
    auto shared = std::make_shared<PreBidCallback>(std::move(callback));
    const auto answer = [shared, adUnit](const char* key) {
        // The ad unit is captured by value because the caller's string may be gone when the answer
        // comes. The key stays a bare pointer, so it must point to text that outlives the request,
        // as the two class constants do.
        return [shared, adUnit, key](std::any payload) {
            MainThreadDispatcher::Enqueue([shared, adUnit, key, payload = std::move(payload)] {
                // Calling an empty std::function would throw std::bad_function_call on the main
                // thread, so a request made without a callback has its answer discarded here.
                if (*shared) (*shared)(adUnit, key, payload);
            });
        };
    };
    sdk->Request(request, answer(BaseAmazonInterpreter::RESPONSE_KEY), answer(BaseAmazonInterpreter::ERROR_KEY));
}

}  // namespace

void AmazonInterpreterAndroid::Initialize(const std::string& appKey) {
    if (PreBidSdk* sdk = PreBidSdk::Current()) sdk->Initialize(appKey);
}

bool AmazonInterpreterAndroid::IsInitialized() {
    PreBidSdk* sdk = PreBidSdk::Current();
    return sdk && sdk->IsInitialized();
}

void AmazonInterpreterAndroid::RequestBanner(const std::string& adUnit, const std::string& slotId, PreBidCallback callback, bool leader,
                                             Mediations mediation) {
    PreBidRequest request;
    request.kind = PreBidRequest::Kind::Banner;
    request.width = leader ? 728 : 320;
    request.height = leader ? 90 : 50;
    request.slotId = slotId;
    request.network = GetAdNetworkInfo(mediation);
    Send(request, adUnit, std::move(callback));
}

void AmazonInterpreterAndroid::RequestVideoAd(const std::string& adUnit, const std::string& slotId, PreBidCallback callback,
                                              Mediations mediation) {
    PreBidRequest request;
    request.kind = PreBidRequest::Kind::Video;
    // The screen size is read for each request, so one made after a rotation or resize carries the
    // new size.
    request.width = Engine::Application::ScreenWidth();
    request.height = Engine::Application::ScreenHeight();
    request.slotId = slotId;
    request.network = GetAdNetworkInfo(mediation);
    Send(request, adUnit, std::move(callback));
}

}  // namespace Quenor::Ostrel::Monetization::Internal

// Type descriptions of AmazonInterpreter.h.
namespace Quenor::Ostrel::Monetization::Internal {
LEXORA_TYPE(BaseAmazonInterpreter, "Quenor.Ostrel.Monetization.Internal.BaseAmazonInterpreter") { t.Module("Ostrel.Mediation.Core"); }
// CreateServiceInstance must get from this class to BaseAmazonInterpreter, and throws
// std::bad_cast when the upcast gives null.
LEXORA_TYPE(AmazonInterpreterAndroid, "Quenor.Ostrel.Monetization.Internal.AmazonInterpreterAndroid") {
    t.Module("Ostrel.Mediation.Android").Base<BaseAmazonInterpreter>();
}
LEXORA_TYPE(AmazonInterpreterPlaceholder, "Quenor.Ostrel.Monetization.Internal.AmazonInterpreterPlaceholder") {
    t.Module("Ostrel.Mediation.Core").Base<BaseAmazonInterpreter>();
}
}  // namespace Quenor::Ostrel::Monetization::Internal
