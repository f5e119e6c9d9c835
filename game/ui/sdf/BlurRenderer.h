// A softened picture of what lies behind a UI element, as a popup's backdrop: a capture through the
// element's SceneCapturer reduced to half its resolution with bilinear filtering.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

class SceneCapturer;
namespace Engine {
class RawImage;
}

class BlurRenderer : public Engine::Component {
public:
    static inline const std::string _Offset = "_Offset";

    SceneCapturer* sceneCapturer = nullptr;
    // The blur shader's name; the material is made on the first capture (no blur pass runs yet).
    std::string kawaseBlur = "UI/KawaseBlur";

    Engine::RawImage* Graphic() const;
    void CaptureScene();
    // 0 or less hides the backdrop; above shows the half-resolution copy (capturing once first).
    void UpdateBlur(float amount);
    // Whether new textures were made.
    bool UpdateBlurTextures(int width, int height);

    const std::shared_ptr<Engine::RenderTexture>& BlurTextureA() const { return _blurTextureA; }
    const std::shared_ptr<Engine::RenderTexture>& BlurTextureB() const { return _blurTextureB; }
    bool HasSource() const { return _hasSource; }

    void OnDestroy() override;

private:
    bool _hasSource = false;
    std::shared_ptr<Engine::RenderTexture> _source;
    std::shared_ptr<Engine::RenderTexture> _blurTextureA, _blurTextureB;
    std::shared_ptr<Engine::Material> _blurMaterial;
    int _lastSafeIterationAmount = INT_MAX;
};
