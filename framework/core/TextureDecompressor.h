// A readable 32-bit copy of any texture, so that one stored compressed or unreadable can be saved.
#pragma once

#include <memory>

namespace Engine {
class Texture;
}

namespace Quenor::Ostrel {

class TextureDecompressor {
public:
    // A new texture of the same size holding the pixels, applied. An unreadable texture is drawn
    // into a render target and read back, which needs the main renderer (std::runtime_error without).
    static std::shared_ptr<Engine::Texture> DecompressTexture(const std::shared_ptr<Engine::Texture>& source);
};

}  // namespace Quenor::Ostrel
