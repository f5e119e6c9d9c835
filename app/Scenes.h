// The scenes the lexora executable can start with (--scene NAME).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Lexora::App {

// "UiDemo": a sliced panel, a text, a masked picture, a half-transparent group and three canvases
// in sorting order, laid out on a 400 x 300 reference screen.
inline constexpr const char* UiDemoSceneName = "UiDemo";
// "Example": the architecture library's usage example running in a scene context.
inline constexpr const char* ExampleSceneName = "Example";

// Registers every scene with the scene manager (again after SceneManager::Reset).
void RegisterScenes();
std::vector<std::string> SceneNames();
// What a look-at scene writes to its run's throwaway profile before the services read their records
// (a player's stored state, the run's remote-configuration overrides); empty for every other scene,
// which plays on the player's own profile.
std::function<void()> SceneSeed(const std::string& name);

// Builds the UI demo's objects into the current scene; returns its main canvas object.
Engine::GameObject* BuildUiDemo();

}  // namespace Lexora::App
