// Makes a consent popup from the developer's template when one is set (a top-level object when it
// brings its own canvas), else from the framework's, under the framework canvas.
#pragma once

#include <string>

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel::Privacy {

Engine::GameObject* InstantiatePopup(const std::string& customTemplate, const std::string& defaultTemplate);

}  // namespace Quenor::Ostrel::Privacy
