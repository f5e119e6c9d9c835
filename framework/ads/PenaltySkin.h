// What the bottom strip shows in the banner's place while a penalty applies: a soft house banner or
// a hard one whose images cycle every second of game time. The strip's template sets the fields.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace Quenor::Ostrel {

class PenaltySkin : public Engine::Component {
public:
    Engine::GameObject* _hardBanner = nullptr;
    Engine::GameObject* _softBanner = nullptr;

    void ActivateSoftBanner();
    void ActivateHardBanner();
    void DeactivateAll();
};

// Cycles its images on the banner image, one per second, from image 0 each time it is enabled.
// Without images it shows none and does not cycle.
class NoConnectionHardBanner : public Engine::Component {
public:
    Engine::Image* _bannerImage = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> _hardBannerImages;

    void OnEnable() override;
    void OnDisable() override;
    int ShownIndex() const { return _shown; }   // -1 before the first image

private:
    Engine::Routine Cycle();
    int _shown = -1;
};

LEXORA_DECLARE_TYPE(PenaltySkin);
LEXORA_DECLARE_TYPE(NoConnectionHardBanner);

}  // namespace Quenor::Ostrel
