#include "game/ui/text/FontController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace {
std::weak_ptr<FontController> instance;
}  // namespace

// A controller destroyed with its scene stays in memory to the frame's end: the next scene's own
// controller, made in that frame, must not give way to it.
FontController* FontController::Instance() {
    FontController* live = instance.lock().get();
    return Engine::IsAlive(live) ? live : nullptr;
}

void FontController::SetInstance(FontController* controller) {
    instance = controller ? Engine::WeakOf(controller) : std::weak_ptr<FontController>();
}

void FontController::ResetInstance() { instance.reset(); }

void FontController::Awake() {
    if (FontController* live = Instance(); live && live != this) {
        Engine::Destroy(GameObject());
        return;
    }
    SetInstance(this);
    for (int i = 0; i < Count; ++i)
        if (const auto* slot = Engine::FontSlots::Get(_fontAssets[i])) _fontMaterials[i] = slot->material;
}

// Type descriptions of FontController.h.
LEXORA_TYPE(FontController, "FontController") { t.Base<Engine::Component>(); }
