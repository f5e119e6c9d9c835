// One painting on the meta layer's screens: the painting in a frame chosen by its proportions, its
// name/artist/year texts (with handwriting faders), the pool of landscape paintings that info pages
// pick from, and the label naming the stars an item needs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/ShineSweep.h"

namespace Engine {
class AspectRatioFitter;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine
class QuenorTMP;
class TMPTextFader;

enum class PaintingOrientation { Portrait = 0, Landscape = 1, Square = 2 };

// The painting's sweep of light.
class PaintingShine : public ShineSweep {};

class PaintingOrientationHandler : public Engine::Component {
public:
    // The tint of a painting not collected yet: (163, 133, 108) of 255, opaque.
    static const Engine::Color LockedTint;

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Image* _artworkImage = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::AspectRatioFitter* _artworkAspectRatioFitter = nullptr;
    PaintingShine* _shine = nullptr;
    PaintingOrientation _paintingOrientation = PaintingOrientation::Square;
    Engine::Image* _frameImage = nullptr;
    // 0 square, 1 landscape, 2 portrait.
    std::vector<std::shared_ptr<Engine::Sprite>> _frameSprites;

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    float Width() const;
    PaintingOrientation GetPaintingOrientation() const { return _paintingOrientation; }
    PaintingShine* Shine() const { return _shine; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    Engine::Image* Frame() const { return _frameImage; }

    void SetMetaBackground(const std::shared_ptr<Engine::Sprite>& paintingSprite, bool isCollected, float sizeAddition = 0);
    void SetLocked(bool value, float totalProgress) {
        (void)value;
        (void)totalProgress;
    }
    static PaintingOrientation OrientationOf(float aspect);
};

class PaintingInfo : public Engine::Component {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    QuenorTMP* _paintingNameText = nullptr;
    QuenorTMP* _artistNameText = nullptr;
    QuenorTMP* _paintingYearText = nullptr;
    TMPTextFader* _paintingNameTextFader = nullptr;
    TMPTextFader* _artistNameTextFader = nullptr;

    TMPTextFader* PaintingNameTextFader() const { return _paintingNameTextFader; }
    TMPTextFader* ArtistNameTextFader() const { return _artistNameTextFader; }
    // An empty year leaves the year text as it was.
    void SetTexts(const std::string& artworkName, const std::string& artistName, const std::string& paintingYear);
};

class HorizontalPaintingSpritePool {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> _sprites;
    const std::vector<std::shared_ptr<Engine::Sprite>>& Sprites() const { return _sprites; }
};

class RequiredStarInfo : public Engine::Component {
public:
    QuenorTMP* _unlockText = nullptr;
    QuenorTMP* _amountText = nullptr;
    bool _isPortrait = false;

    void Initialize(bool isPortrait, const std::string& amountText);
};

LEXORA_DECLARE_TYPE(PaintingShine);
LEXORA_DECLARE_TYPE(PaintingOrientationHandler);
LEXORA_DECLARE_TYPE(PaintingInfo);
LEXORA_DECLARE_TYPE(RequiredStarInfo);
