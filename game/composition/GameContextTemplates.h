// The context templates of the game: "BootstrapContext", "ProjectContext", "Gameplay/SceneContext",
// and the templates their installers reference (sub-contexts, pooled items, views, sound, camera).
#pragma once

namespace GameContextTemplates {

inline constexpr const char* Bootstrap = "BootstrapContext";
inline constexpr const char* Project = "ProjectContext";
inline constexpr const char* GameplayScene = "Gameplay/SceneContext";

// Registers every template (again after Engine::Templates::Reset); the root context creator then
// builds the bootstrap and project contexts from them.
void Register();

}  // namespace GameContextTemplates
