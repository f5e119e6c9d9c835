// What a window shows on its X server, read back for the tests (X11's macros stay in its own file).
#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"

struct SDL_Window;

// The window's pixels from its X server, bottom row first like Renderer::ReadPixels; empty when the
// window is not on X11 or cannot be read.
std::vector<Engine::Color32> X11WindowPixels(SDL_Window* window, int width, int height);
