/*
 * Gives static access to the platform's in-app review prompt. The service object is fetched on
 * first use and kept with a request counter in one shared state, which Reset replaces whole.
 */
#include "framework/platform/PlatformOpeners.h"

#include <stdexcept>

#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel {

namespace {
struct State {
    std::shared_ptr<BaseInAppRating> instance;
    int requests = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

BaseInAppRating& InAppRating::Instance() {
    auto& s = S();
    if (!s.instance) s.instance = ReflectionHelper::GetServiceInstance<BaseInAppRating>();
    // A failed lookup is not remembered, so the next call tries the registry again.
    if (!s.instance) throw std::runtime_error("No in-app rating service");
    return *s.instance;
}

void InAppRating::Request(Listener<bool> callback) {
    // Counted before the service is looked up, so a request that ends in the exception counts too.
    ++S().requests;
    Instance().Request(std::move(callback));
}

int InAppRating::RequestCount() { return S().requests; }
void InAppRating::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel
