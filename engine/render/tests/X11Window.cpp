/*
 * Fetches a window's image from the X server in one request and converts it to Color32 through the
 * image's own channel masks, so no fixed pixel layout is assumed.
 */
#include "engine/render/tests/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Scales one masked channel to 0..255. For mask 0xF800 the shift is 11 and the mask becomes 31, so
// a raw 16 gives 16 * 255 / 31 = 131. A zero mask returns early, as the loop below would never end
// on it.
int Channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<int>(((pixel >> shift) & mask) * 255 / mask);
}

}  // namespace

std::vector<Engine::Color32> X11WindowPixels(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<Engine::Color32> out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // X images store the top row first, so walking y downwards gives the bottom row first.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            out.emplace_back(Channel(p, image->red_mask), Channel(p, image->green_mask), Channel(p, image->blue_mask), 255);
        }
    // The image from XGetImage belongs to the caller and is freed here.
    XDestroyImage(image);
    return out;
}
