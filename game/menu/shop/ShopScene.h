// "Shop": the main menu with the shop tab chosen, as the bar's shop button opens it. A look at the
// page from the command line.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace ShopScene {
inline constexpr const char* Name = "Shop";
void Build();
}  // namespace ShopScene

// Chooses the shop tab once the home page has made its entrance.
class ShopSceneOpener : public Engine::Component {
public:
    static constexpr double Delay = 1.2;   // seconds of the menu's entrance
    void Update() override;
    bool Sent() const { return _sent; }

private:
    double _readySince = -1;
    bool _sent = false;
};

LEXORA_TYPE(ShopSceneOpener, "ShopSceneOpener") { t.Base<Engine::Component>(); }
