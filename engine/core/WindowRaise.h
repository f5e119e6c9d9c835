// Brings a minimised or hidden window back to the front (a desktop notification was answered); the
// window backend installs how, headless runs have none.
#pragma once

#include <functional>

namespace Engine::WindowRaise {

void Raise();
void SetRaiser(std::function<void()> raiser);

}  // namespace Engine::WindowRaise
