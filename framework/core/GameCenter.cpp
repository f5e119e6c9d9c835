/*
 * Answers a sign-in request with one of three results and leaves the sign-in itself to a platform
 * object. The static facade in Tools finds or makes that object, whose Authenticate first asks
 * IsAuthenticated and only then starts AuthenticateInternal. Results go to the caller's callback
 * through SafeInvoke.
 */
#include "framework/core/GameCenter.h"

#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/ReflectionHelper.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::shared_ptr<BaseGameCenterManager>& GameCenterInstance() {
    static std::shared_ptr<BaseGameCenterManager> instance;
    return instance;
}

void AnswerGameCenter(const std::function<void(GameCenterAuthResult)>& callback, GameCenterAuthResult result) {
    // An empty callback is allowed and simply gets no answer; the sign-in still runs.
    if (callback) ListenerControlExtensions::SafeInvoke(Listener<GameCenterAuthResult>(callback), result);
}

}  // namespace

void BaseGameCenterManager::Authenticate(std::function<void(GameCenterAuthResult)> callback) {
    if (IsAuthenticated()) {
        AnswerGameCenter(callback, GameCenterAuthResult::AlreadyAuthenticated);
        return;
    }
    // Each lambda holds its own copy of the callback, so a platform object may answer after this
    // call has returned.
    AuthenticateInternal([callback] { AnswerGameCenter(callback, GameCenterAuthResult::Success); },
                         [callback] { AnswerGameCenter(callback, GameCenterAuthResult::Fail); });
}

void GameCenterManagerPlaceholder::AuthenticateInternal(std::function<void()> onSuccess, std::function<void()>) {
    // The failure callback is left unnamed because this sign-in has no failing path.
    if (onSuccess) onSuccess();
}

namespace Tools {

BaseGameCenterManager& GameCenterManager::Instance() {
    auto& instance = GameCenterInstance();
    // Empty before the first use and again after Reset; both cases look the service up anew.
    if (!instance) instance = ReflectionHelper::GetServiceInstance<BaseGameCenterManager>();
    return *instance;
}

void GameCenterManager::Authenticate(std::function<void(GameCenterAuthResult)> callback) { Instance().Authenticate(std::move(callback)); }

bool GameCenterManager::IsAuthenticated() { return Instance().IsAuthenticated(); }

void GameCenterManager::Reset() { GameCenterInstance().reset(); }

}  // namespace Tools

}  // namespace Quenor::Ostrel

// Type descriptions of GameCenter.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseGameCenterManager, "Quenor.Ostrel.Core.BaseGameCenterManager") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(GameCenterManagerPlaceholder, "Quenor.Ostrel.Core.GameCenterManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseGameCenterManager>();
}
}  // namespace Quenor::Ostrel
