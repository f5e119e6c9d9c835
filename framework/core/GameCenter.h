// The framework's sign-in facade for the platform games service and its platform family. The
// platform object is made on first use through ReflectionHelper and kept.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/TypeDeclare.h"

namespace Quenor::Ostrel {

enum class GameCenterAuthResult { Fail = -1, AlreadyAuthenticated = 0, Success = 1 };

class BaseGameCenterManager {
public:
    virtual ~BaseGameCenterManager() = default;
    virtual void AuthenticateInternal(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
    virtual bool IsAuthenticated() = 0;
    // AlreadyAuthenticated when signed in, else the outcome of AuthenticateInternal.
    void Authenticate(std::function<void(GameCenterAuthResult)> callback);
};

// Reports a successful sign-in at once; never signed in beforehand.
class GameCenterManagerPlaceholder : public BaseGameCenterManager {
public:
    void AuthenticateInternal(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    bool IsAuthenticated() override { return false; }
};

namespace Tools {

class GameCenterManager {
public:
    static void Authenticate(std::function<void(GameCenterAuthResult)> callback);
    static bool IsAuthenticated();
    static void Reset();   // tests: a new platform object at the next use

private:
    static BaseGameCenterManager& Instance();
};

}  // namespace Tools

LEXORA_DECLARE_TYPE(BaseGameCenterManager);
LEXORA_DECLARE_TYPE(GameCenterManagerPlaceholder);

}  // namespace Quenor::Ostrel
