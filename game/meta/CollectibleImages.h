// The preview images of the exhibit popups: a painting in its frame with its pattern and shine, and a
// statue rendered by its preview camera that the player turns.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "game/meta/CollectiblePreview.h"

namespace Engine {
class AspectRatioFitter;
class Camera;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
struct Sprite;
}  // namespace Engine
class PaintingOrientationHandler;
class PatternInfo;
class PaintingShine;
class StatuePreviewInput;
class StatueView;

class PaintingImage : public Engine::Component, public ICollectibleImage {
public:
    PaintingOrientationHandler* _orientationHandler = nullptr;
    Engine::Image* _patternImage = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    PaintingShine* _shine = nullptr;

    Engine::RectTransform* RectTransform() const override { return _rectTransform; }
    Engine::CanvasGroup* CanvasGroup() const override { return _canvasGroup; }
    // The painting shown as collected; the pattern's sprite on the pattern image.
    void Setup(const std::shared_ptr<Engine::Sprite>& sprite, const PatternInfo* pattern);
    void InsertAppearTweens(Engine::Sequence& sequence, float startTime) override;
    // Every 11 s: a wait of 2 s, one sweep of 1 s, a wait of 8 s.
    void StartLoopingShine();
    void Cleanup() override { _loopingShineSequence.Kill(); }
    void Awake() override;
    void OnDestroy() override { _loopingShineSequence.Kill(); }

private:
    Engine::Sequence _loopingShineSequence;
    Engine::Vector3 _baseScale{1, 1, 1};
};

class StatueImage : public Engine::Component, public ICollectibleImage {
public:
    Engine::RawImage* _rawImage = nullptr;
    Engine::GameObject* _statueViewRoot = nullptr;
    StatuePreviewInput* _statuePreviewInput = nullptr;
    Engine::AspectRatioFitter* _aspectFitter = nullptr;
    Engine::RectTransform* _displayArea = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;

    Engine::RawImage* RawImage() const { return _rawImage; }
    Engine::GameObject* StatueViewRoot() const { return _statueViewRoot; }
    StatuePreviewInput* GetStatuePreviewInput() const { return _statuePreviewInput; }
    StatueView* GetStatueView() const { return _statue; }
    const std::shared_ptr<Engine::RenderTexture>& Texture() const { return _texture; }
    Engine::RectTransform* RectTransform() const override;
    Engine::CanvasGroup* CanvasGroup() const override { return _canvasGroup; }

    void Setup(const StatueView* statueTemplate, int month, int year, Engine::Camera* mainCamera, std::function<void()> onFirstRotate);
    void InsertAppearTweens(Engine::Sequence& sequence, float startTime) override;
    void Cleanup() override;
    void OnDestroy() override;

private:
    Engine::Camera* _mainCamera = nullptr;
    std::function<void()> _onFirstRotate;
    StatueView* _statue = nullptr;
    std::shared_ptr<Engine::RenderTexture> _texture;
};

LEXORA_DECLARE_TYPE(PaintingImage);
LEXORA_DECLARE_TYPE(StatueImage);
