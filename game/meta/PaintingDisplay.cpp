/*
 * Fills the widgets that show one painting from data handed in by the screens. SetMetaBackground
 * does most of the work: it sets the picture or its locked tint, works out the proportions, and
 * from them picks the frame sprite and feeds the aspect ratio fitter. PaintingInfo and
 * RequiredStarInfo only write texts. Widgets that are not assigned are skipped, so a layout may
 * leave some of them out.
 */
#include "game/meta/PaintingDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

const Engine::Color PaintingOrientationHandler::LockedTint(0.6392157f, 0.5215687f, 0.4235294f, 1.0f);

// Reads the rect of the artwork image, not of the whole component, so the frame around it is not
// counted. Without an image the width is 0.
float PaintingOrientationHandler::Width() const {
    if (!_artworkImage) return 0;
    return Engine::RectTransform::Ensure(_artworkImage->GameObject())->GetRect().width;
}

PaintingOrientation PaintingOrientationHandler::OrientationOf(float aspect) {
    // Near 1 the tolerance is 0.000001, which absorbs rounding but no real difference: 512x512 is
    // Square, while 513x512 gives about 1.002 and is Landscape.
    const float tolerance = std::max(0.000001f * std::max(1.0f, std::abs(aspect)), 8 * std::numeric_limits<float>::denorm_min());
    if (std::abs(1 - aspect) < tolerance) return PaintingOrientation::Square;
    return aspect > 1 ? PaintingOrientation::Landscape : PaintingOrientation::Portrait;
}

void PaintingOrientationHandler::SetMetaBackground(const std::shared_ptr<Engine::Sprite>& paintingSprite, bool isCollected, float sizeAddition) {
    if (!paintingSprite) return;
    // A sprite whose textureRect has no width is measured by its full rect instead.
    const Engine::Rect r = paintingSprite->textureRect.width > 0 ? paintingSprite->textureRect : paintingSprite->rect;
    if (_artworkImage) {
        // An uncollected painting keeps whatever sprite the image already had and is just tinted.
        // The frame and proportions below still follow the sprite passed in.
        if (isCollected) {
            _artworkImage->SetSprite(paintingSprite);
            _artworkImage->SetColor(Engine::Color::White());
        } else {
            _artworkImage->SetColor(LockedTint);
        }
    }
    // The addition goes on both sides, which pulls the ratio toward 1: 300x200 with 20 added
    // becomes 320/220, about 1.45 instead of 1.5.
    const float h = r.height + sizeAddition;
    // A sprite without height keeps the frame as it is.
    if (h <= 0) return;
    const float aspect = (r.width + sizeAddition) / h;
    _paintingOrientation = OrientationOf(aspect);
    // The enum's values run portrait, landscape, square, but the sprite list runs square,
    // landscape, portrait. Casting the enum to an index would swap the square and portrait frames.
    const std::size_t index = _paintingOrientation == PaintingOrientation::Square ? 0 : _paintingOrientation == PaintingOrientation::Landscape ? 1 : 2;
    if (_frameImage && index < _frameSprites.size() && _frameSprites[index]) _frameImage->SetSprite(_frameSprites[index]);
    if (_artworkAspectRatioFitter) _artworkAspectRatioFitter->SetAspectRatio(aspect);
}

void PaintingInfo::SetTexts(const std::string& artworkName, const std::string& artistName, const std::string& paintingYear) {
    if (_paintingNameText) _paintingNameText->SetText(artworkName);
    if (_artistNameText) _artistNameText->SetText(artistName);
    if (_paintingYearText && !paintingYear.empty()) _paintingYearText->SetText(paintingYear);
}

void RequiredStarInfo::Initialize(bool isPortrait, const std::string& amountText) {
    _isPortrait = isPortrait;
    if (GameObject()) GameObject()->SetActive(true);
    const std::string unlock = Quenor::Ostrel::Localization::GetText("Unlock");
    if (isPortrait) {
        if (_amountText) _amountText->SetText("<sprite index=0> " + amountText);
        if (_unlockText) _unlockText->SetText(unlock);
    } else if (_unlockText) {
        // Without a separate amount label the star icon tag and the number join the unlock text:
        // for "12" the line ends in "<sprite index=0> 12".
        _unlockText->SetText(unlock + " <sprite index=0> " + amountText);
    }
}

// Type descriptions of PaintingDisplay.h.
LEXORA_TYPE(PaintingShine, "PaintingShine") { t.Base<ShineSweep>(); }
LEXORA_TYPE(PaintingOrientationHandler, "PaintingOrientationHandler") { t.Base<Engine::Component>(); }
LEXORA_TYPE(PaintingInfo, "PaintingInfo") { t.Base<Engine::Component>(); }
LEXORA_TYPE(RequiredStarInfo, "RequiredStarInfo") { t.Base<Engine::Component>(); }
