// Answers of the platform games-service client, brought to the main thread through the dispatcher and
// dropped once their receiver is gone.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/core/MainThreadDispatcher.h"

namespace GamesServiceCalls {

// `alive` is the receiver's token: an answer arriving after the receiver was destroyed does nothing.
template <class... A, class F> std::function<void(A...)> OnMainThread(const std::shared_ptr<bool>& alive, F&& handler) {
    return [token = std::weak_ptr<bool>(alive), handler = std::function<void(A...)>(std::forward<F>(handler))](A... args) {
        Quenor::Ostrel::MainThreadDispatcher::Enqueue([token, handler, args...] {
            if (token.lock()) handler(args...);
        });
    };
}

}  // namespace GamesServiceCalls
