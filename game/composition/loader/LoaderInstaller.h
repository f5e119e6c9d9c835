// The "Loader" scene: its context (bound to the bootstrap context, since the project context is made
// only when the loading hold ends) with the loader's controller.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class LoaderInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace LoaderScene {
inline constexpr const char* Name = "Loader";
inline constexpr const char* ContextTemplate = "Loader/SceneContext";
// Builds the scene's objects: a camera and the scene context holder.
void Build();
}  // namespace LoaderScene

LEXORA_DECLARE_TYPE(LoaderInstaller);
