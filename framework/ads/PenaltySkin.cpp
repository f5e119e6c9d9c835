/*
 * Switches the strip between its soft and hard banner, and runs the hard banner's image cycle as a
 * routine that lives from enable to disable.
 */
#include "framework/ads/PenaltySkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {
void Show(Engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void PenaltySkin::ActivateSoftBanner() {
    // DeactivateAll switches off this whole object, so it must be switched on again before a
    // banner can appear.
    GameObject()->SetActive(true);
    Show(_softBanner, true);
    Show(_hardBanner, false);
}

void PenaltySkin::ActivateHardBanner() {
    GameObject()->SetActive(true);
    Show(_softBanner, false);
    Show(_hardBanner, true);
}

void PenaltySkin::DeactivateAll() { GameObject()->SetActive(false); }

void NoConnectionHardBanner::OnEnable() {
    _shown = -1;
    // Cycle uses the banner image without a null check, so it must not start without one.
    if (_hardBannerImages.empty() || !_bannerImage) return;
    StartRoutine(Cycle());
}

// Without this, enabling again could leave two cycles running.
void NoConnectionHardBanner::OnDisable() { StopAllRoutines(); }

Engine::Routine NoConnectionHardBanner::Cycle() {
    for (int index = 0;; ++index) {
        // Checked on every round because the list may be emptied during the wait, and the modulo
        // below would divide by zero.
        if (_hardBannerImages.empty()) co_return;
        _shown = index % static_cast<int>(_hardBannerImages.size());
        _bannerImage->SetSprite(_hardBannerImages[static_cast<std::size_t>(_shown)]);
        Engine::WaitForSeconds second(1.0f);
        co_await second;
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of PenaltySkin.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(PenaltySkin, "Quenor.Ostrel.PenaltySkin") { t.Base<Engine::Component>(); }
LEXORA_TYPE(NoConnectionHardBanner, "Quenor.Ostrel.NoConnectionHardBanner") { t.Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
