#include "framework/core/TextureDecompressor.h"

#include <stdexcept>

#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

namespace Quenor::Ostrel {

std::shared_ptr<Engine::Texture> TextureDecompressor::DecompressTexture(const std::shared_ptr<Engine::Texture>& source) {
    if (!source) return nullptr;
    const int width = source->Width(), height = source->Height();
    auto copy = Engine::Texture::Create(width, height);
    if (source->IsReadable() && !source->IsRenderTarget()) {
        copy->SetPixels32(source->GetPixels32());
    } else if (Engine::Renderer* renderer = Engine::Renderer::Main()) {
        auto target = Engine::RenderTexture::Create(width, height, 0);
        renderer->Blit(source, target.get());
        copy->SetPixels32(renderer->ReadPixels(0, 0, width, height, target.get()));
    } else {
        throw std::runtime_error("Copying an unreadable texture needs a renderer");
    }
    copy->name = source->name;
    copy->Apply();
    return copy;
}

}  // namespace Quenor::Ostrel
