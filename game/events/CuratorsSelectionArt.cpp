/*
 * Draws sixteen small sprites pixel by pixel, without loading a picture. Every frame begins with
 * the same framed landscape, which depends on the coordinates alone, and then gets a band of light
 * or a star on top. The set is built at the first request and shared by all later callers.
 */
#include "game/events/CuratorsSelectionArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTypes.h"

namespace {

// The border widths, the band's path and the star's centre are plain pixel numbers that fit 64, so
// a new size means changing them too.
constexpr int ArtSize = 64;

Engine::Color32 ArtMix(Engine::Color32 a, Engine::Color32 b, float t) {
    // Kept within 0 to 1, so that the mix cannot leave the range between the two colours and
    // overflow a byte.
    t = std::clamp(t, 0.0f, 1.0f);
    auto lerp = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return Engine::Color32(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a));
}

// The framed landscape: a gold moulding, a teal sky fading to ivory, two sage hills. y grows upwards.
Engine::Color32 ArtBase(int x, int y) {
    const Engine::Color32 gold(0xD9, 0xA4, 0x41, 255), goldDark(0xA8, 0x7A, 0x2A, 255), teal(0x2F, 0x7F, 0x86, 255),
        ivory(0xF6, 0xF1, 0xE7, 255), sage(0x5F, 0xA3, 0x6A, 255), sageDark(0x3F, 0x7A, 0x4E, 255);
    // Distance to the nearest side: 0-1 dark gold, 2-5 gold, 6 dark gold, and the picture from 7
    // on.
    const int edge = std::min({x, y, ArtSize - 1 - x, ArtSize - 1 - y});
    if (edge < 2) return goldDark;
    if (edge < 7) return edge == 6 ? goldDark : gold;
    const float fx = static_cast<float>(x) / ArtSize, fy = static_cast<float>(y) / ArtSize;
    const float far = 0.42f + 0.08f * std::sin(fx * 6.0f + 1.0f), near = 0.30f + 0.10f * std::sin(fx * 4.0f + 3.2f);
    // The near hill is tested first, so it covers the far one.
    if (fy < near) return sageDark;
    if (fy < far) return sage;
    // Ivory at the far hill's edge, full teal from 0.86 of the height. The top picture row, 56 /
    // 64 = 0.875, lies beyond that and relies on the clamp in ArtMix.
    return ArtMix(ivory, teal, (fy - far) / (0.86f - far));
}

std::shared_ptr<Engine::Sprite> ArtFrame(int index) {
    auto texture = Engine::Texture::Create(ArtSize, ArtSize);
    for (int y = 0; y < ArtSize; ++y)
        for (int x = 0; x < ArtSize; ++x) {
            Engine::Color32 c = ArtBase(x, y);
            const int edge = std::min({x, y, ArtSize - 1 - x, ArtSize - 1 - y});
            if (index < 10 && edge >= 7) {
                // A diagonal band of light crossing from the left.
                const float centre = -20.0f + index * 11.0f;
                // The centre moves from -20 in frame 0 to 79 in frame 9, while the picture covers
                // 7 to 56 on this diagonal. The band therefore shows in frames 3 to 7, and the
                // sweep begins and ends on the plain picture.
                const float d = std::fabs(static_cast<float>(x + y) * 0.5f - centre);
                if (d < 5.0f) c = ArtMix(c, Engine::Color32(255, 253, 248, 255), 0.55f * (1.0f - d / 5.0f));
            } else if (index >= 10) {
                // A four-pointed twinkle at the upper right corner of the moulding.
                const float grow = std::sin((index - 9) / 7.0f * 3.14159f);
                // `grow` runs 0.43, 0.78, 0.97 and back, so the arms reach about 3.9 pixels in
                // frames 10 and 15 and 8.8 in frames 12 and 13.
                const float dx = std::fabs(x - 52.0f), dy = std::fabs(y - 52.0f);
                const float arm = 9.0f * grow;
                if ((dx < 1.5f && dy < arm) || (dy < 1.5f && dx < arm) || (dx + dy < 3.0f * grow))
                    c = Engine::Color32(255, 253, 248, 255);
            }
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, ArtSize, ArtSize));
}

}  // namespace

const std::vector<std::shared_ptr<Engine::Sprite>>& CuratorsSelectionArt::IdleFrames() {
    // A function-local static: the frames are drawn once, and the returned reference stays valid
    // after the call.
    static const std::vector<std::shared_ptr<Engine::Sprite>> frames = [] {
        std::vector<std::shared_ptr<Engine::Sprite>> out;
        for (int i = 0; i < 16; ++i) out.push_back(ArtFrame(i));
        return out;
    }();
    return frames;
}
