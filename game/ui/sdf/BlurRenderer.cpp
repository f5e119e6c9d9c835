/*
 * Shows a half-size copy of the captured scene in the scene capturer's image. UpdateBlur drives
 * it: an amount of zero or less hides the image, and otherwise the scene is captured on first use
 * and that capture is kept until CaptureScene is called again.
 */
#include "game/ui/sdf/BlurRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/ui/sdf/SceneCapturer.h"

Engine::RawImage* BlurRenderer::Graphic() const { return sceneCapturer ? sceneCapturer->CaptureRenderer() : nullptr; }

void BlurRenderer::CaptureScene() {
    if (!sceneCapturer) return;
    sceneCapturer->CaptureScene(true);
    _source = sceneCapturer->CapturedImage();
    if (!_blurMaterial) _blurMaterial = std::make_shared<Engine::Material>(kawaseBlur);
    _lastSafeIterationAmount = INT_MAX;
    // Stays false when the capture gave nothing, so the next UpdateBlur tries again.
    _hasSource = _source != nullptr;
}

bool BlurRenderer::UpdateBlurTextures(int width, int height) {
    // Checking one texture is enough, as both are made and dropped together.
    if (_blurTextureA && _blurTextureA->Width() == width && _blurTextureA->Height() == height) return false;
    _blurTextureA.reset();
    _blurTextureB.reset();
    auto make = [&](const char* name) {
        auto t = Engine::RenderTexture::Create(width, height, 0, 1);
        t->name = name;
        t->useMipMap = false;
        t->ColorTexture()->wrapMode = Engine::TextureWrapMode::Clamp;
        t->ColorTexture()->filterMode = Engine::FilterMode::Bilinear;
        return t;
    };
    _blurTextureA = make("BlurTextureA");
    _blurTextureB = make("BlurTextureB");
    return true;
}

void BlurRenderer::UpdateBlur(float amount) {
    Engine::RawImage* image = Graphic();
    if (amount <= 0) {
        if (image) image->SetEnabled(false);
        return;
    }
    if (!_hasSource) CaptureScene();
    if (!_hasSource || !image) return;
    const int width = _source->Width() / 2, height = _source->Height() / 2;
    // A source one pixel wide halves to 0, and no texture can be made of that.
    if (width < 1 || height < 1) return;
    UpdateBlurTextures(width, height);
    if (Engine::Renderer* renderer = Engine::Renderer::Main()) {
        auto source = _source->ColorTexture();
        // Bilinear filtering blends neighbouring pixels as the copy shrinks.
        source->filterMode = Engine::FilterMode::Bilinear;
        renderer->Blit(source, _blurTextureA.get());
    }
    image->SetEnabled(true);
    image->SetTexture(_blurTextureA->ColorTexture());
}

void BlurRenderer::OnDestroy() {
    _blurTextureA.reset();
    _blurTextureB.reset();
    _blurMaterial.reset();
}
