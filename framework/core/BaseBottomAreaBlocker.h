// The platform's touch blocker over the bottom of the screen, below the banner: a native view of a
// given pixel height that swallows touches there. Elsewhere than Android it does nothing.
#pragma once

#include "engine/core/TypeDeclare.h"

namespace Quenor::Ostrel {

class BaseBottomAreaBlocker {
public:
    virtual ~BaseBottomAreaBlocker() = default;
    virtual void Create(int height) = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class BottomAreaBlockerPlaceholder : public BaseBottomAreaBlocker {
public:
    void Create(int) override {}
    void Destroy() override {}
    void Show() override {}
    void Hide() override {}
};

LEXORA_DECLARE_TYPE(BaseBottomAreaBlocker);
LEXORA_DECLARE_TYPE(BottomAreaBlockerPlaceholder);

}  // namespace Quenor::Ostrel
