// What a look-at-one-screen scene adds to the main menu: once the home page is up and has made its
// entrance, it opens its screen, once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Quenor::Kelvar {
class Context;
}

class MenuSceneOpener : public Engine::Component {
public:
    static constexpr double Delay = 1.2;   // seconds of the menu's entrance
    void Update() override;
    bool Sent() const { return _sent; }

protected:
    // Whether the home page the screen needs is up.
    virtual bool Ready(Quenor::Kelvar::Context& project) = 0;
    virtual void Open(Quenor::Kelvar::Context& project) = 0;

private:
    double _readySince = -1;
    bool _sent = false;
};

LEXORA_DECLARE_TYPE(MenuSceneOpener);
